#include "templates/GraphCollection.h"


#include "platform/Paths.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"

namespace {

constexpr size_t kHeader = 5;  // kind byte + number

PictureKind ToPictureKind(int kind) {
  switch (kind) {
    case 0: return PictureKind::Metafile;
    case 1: return PictureKind::Bitmap;
    case 2: return PictureKind::Jpeg;
    default: return PictureKind::None;
  }
}

std::string MakeItem(int kind, int32_t number, const std::string& name) {
  std::string item(1, static_cast<char>(kind & 0xFF));
  item += PackInt32(number);
  return item + name;
}

// The length of a record at `at` (int32 n, n bytes, int32 s, s bytes); 0 when its lengths do not fit.
size_t RecordLength(std::string_view text, size_t at) {
  size_t left = text.size() - at;
  if (left < 4) return 0;
  int32_t n = GetInt32At(text, at);
  if (n < 0 || static_cast<size_t>(n) > left - 4) return 0;
  size_t used = 4 + static_cast<size_t>(n);
  if (left - used < 4) return 0;
  int32_t s = GetInt32At(text, at + used);
  if (s < 0 || static_cast<size_t>(s) > left - used - 4) return 0;
  return used + 4 + static_cast<size_t>(s);
}

// kUniqueNameFormat with the base for %s and the counter for %d (the base taken as it is, NULs and
// '%' included).
std::string FormatUniqueName(const std::string& base, int counter) {
  std::string out;
  for (const char* f = kUniqueNameFormat; *f; ++f) {
    if (f[0] == '%' && f[1] == 's') {
      out += base;
      ++f;
    } else if (f[0] == '%' && f[1] == 'd') {
      out += std::to_string(counter);
      ++f;
    } else {
      out += *f;
    }
  }
  return out;
}

}  // namespace

const std::string& TGraphCollection::Item(int index) const {
  static const std::string empty;
  return Valid(index) ? items_[static_cast<size_t>(index)].item : empty;
}

void TGraphCollection::Clear() { items_.clear(); }

void TGraphCollection::Delete(int index) {
  if (Valid(index)) items_.erase(items_.begin() + index);
}

bool TGraphCollection::AddPicture(int kind, const std::string& name, TPicture pic) {
  if (IndexOfName(name) >= 0 || pic.IsEmpty()) return false;
  items_.push_back(Entry{MakeItem(kind, 0, name), std::make_unique<TPicture>(std::move(pic))});
  return true;
}

bool TGraphCollection::AddBlank(const std::string& name, int kind, int width, int height) {
  if (IndexOfName(name) >= 0) return false;
  PictureKind k = ToPictureKind(kind);
  if (k == PictureKind::None) return false;
  return AddPicture(kind, name, TPicture::Blank(k, width, height));
}

bool TGraphCollection::AddFromFile(const std::string& name, const std::string& fileName) {
  if (IndexOfName(name) >= 0) return false;
  PictureKind k = TPicture::KindFromExtension(ExtractFileExt(fileName));
  if (k == PictureKind::None) return false;
  auto path = FindExistingFile(fileName);
  if (!path) return false;
  TPicture pic;
  if (!pic.LoadFromFile(*path, k)) return false;
  return AddPicture(static_cast<int>(k), name, std::move(pic));
}

bool TGraphCollection::AddGraphic(const std::string& name, const TPicture& graphic) {
  if (IndexOfName(name) >= 0 || graphic.IsEmpty()) return false;
  return AddFromStream(static_cast<int>(graphic.Kind()), name, graphic.Bytes());
}

bool TGraphCollection::AddFromStream(int kind, const std::string& name, std::string_view stream) {
  if (IndexOfName(name) >= 0) return false;
  PictureKind k = ToPictureKind(kind);
  if (k == PictureKind::None) return false;
  TPicture pic;
  if (!pic.LoadFromBytes(k, stream)) return false;
  return AddPicture(kind, name, std::move(pic));
}

void TGraphCollection::AddAll(const TGraphCollection& other) {
  for (int i = 0; i < other.Count(); ++i)
    if (const TPicture* pic = other.GetGraphic(i)) AddGraphic(other.GetName(i), *pic);
}

bool TGraphCollection::ReplaceFromFile(const std::string& name, const std::string& fileName) {
  if (fileName == name) return true;
  if (fileName.empty()) {
    Delete(IndexOfName(name));
    return true;
  }
  // Read the new picture first: a file that cannot be read must not cost the old one.
  PictureKind k = TPicture::KindFromExtension(ExtractFileExt(fileName));
  auto path = FindExistingFile(fileName);
  TPicture pic;
  if (k == PictureKind::None || !path || !pic.LoadFromFile(*path, k)) return false;
  Delete(IndexOfName(name));
  return AddPicture(static_cast<int>(k), name, std::move(pic));
}

int TGraphCollection::NewItem() {
  items_.push_back(Entry{std::string(kHeader, '\0'), nullptr});
  return Count() - 1;
}

int TGraphCollection::IndexOfName(const std::string& name) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].item.compare(kHeader, std::string::npos, name) == 0) return static_cast<int>(i);
  return -1;
}

std::string TGraphCollection::GetName(int index) const {
  if (!Valid(index)) return std::string();
  const std::string& it = items_[static_cast<size_t>(index)].item;
  return it.size() > kHeader ? it.substr(kHeader) : std::string();
}

int TGraphCollection::GetKind(int index) const {
  if (!Valid(index)) return 0;
  return static_cast<unsigned char>(items_[static_cast<size_t>(index)].item[0]);
}

int32_t TGraphCollection::GetNumber(int index) const {
  if (!Valid(index)) return 0;
  return GetInt32At(items_[static_cast<size_t>(index)].item, 1);
}

const TPicture* TGraphCollection::GetGraphic(int index) const {
  return Valid(index) ? items_[static_cast<size_t>(index)].picture.get() : nullptr;
}

TPicture* TGraphCollection::GetGraphic(int index) {
  return Valid(index) ? items_[static_cast<size_t>(index)].picture.get() : nullptr;
}

void TGraphCollection::SetKind(int index, int kind) {
  if (Valid(index)) items_[static_cast<size_t>(index)].item[0] = static_cast<char>(kind & 0xFF);
}

void TGraphCollection::SetName(int index, const std::string& name) {
  if (Valid(index)) items_[static_cast<size_t>(index)].item.replace(kHeader, std::string::npos, name);
}

void TGraphCollection::SetNumber(int index, int32_t number) {
  if (!Valid(index)) return;
  std::string n;
  n += PackInt32(number);
  items_[static_cast<size_t>(index)].item.replace(1, 4, n);
}

std::string TGraphCollection::GetFileName(int index) const {
  std::string name = GetName(index);
  if (name.find('.') != std::string::npos) return name;
  static const char* kExt[] = {"wmf", "bmp", "jpg"};
  int kind = GetKind(index);
  return name + "." + (kind >= 0 && kind <= 2 ? kExt[kind] : "");
}

int TGraphCollection::GetDataSize(int index) const {
  const TPicture* pic = GetGraphic(index);
  return pic ? static_cast<int>(pic->Bytes().size()) : 0;
}

std::string TGraphCollection::UniqueName(const std::string& base) const {
  if (IndexOfName(base) < 0) return base;
  for (int i = 0;; ++i) {
    std::string name = FormatUniqueName(base, i);
    if (IndexOfName(name) < 0) return name;
  }
}

std::vector<std::string> TGraphCollection::SaveToItems() const {
  std::vector<std::string> out;
  out.reserve(items_.size());
  for (const auto& e : items_) {
    std::string rec;
    const std::string empty;
    const std::string& data = e.picture ? e.picture->Bytes() : empty;
    rec.reserve(8 + e.item.size() + data.size());
    rec += PackInt32(static_cast<int32_t>(e.item.size()));
    rec += e.item;
    rec += PackInt32(static_cast<int32_t>(data.size()));
    rec += data;
    out.push_back(std::move(rec));
  }
  return out;
}

std::string TGraphCollection::SaveToString() const {
  std::string s;
  for (auto& rec : SaveToItems()) s += rec;
  return s;
}

bool TGraphCollection::LoadRecord(std::string_view rec) {
  size_t len = RecordLength(rec, 0);
  if (len == 0 || len != rec.size()) return false;
  size_t n = static_cast<size_t>(GetInt32At(rec, 0));
  if (n < kHeader) return false;
  std::string_view item = rec.substr(4, n);
  std::string_view data = rec.substr(8 + n);
  int kind = static_cast<unsigned char>(item[0]);
  if (kind > 2) return false;
  int32_t number = GetInt32At(item, 1);
  std::string name(item.substr(kHeader));
  bool ok = true;
  // A name already present keeps its picture and takes the record's number.
  if (IndexOfName(name) < 0) ok = AddFromStream(kind, name, data);
  if (ok) SetNumber(IndexOfName(name), number);
  return ok;
}

bool TGraphCollection::LoadFromItems(const std::vector<std::string>& records) {
  bool ok = true;
  for (const auto& rec : records) {
    if (!LoadRecord(rec)) ok = false;
    ProcessMessages();
  }
  return ok;
}

bool TGraphCollection::LoadFromString(std::string_view text) {
  std::vector<std::string> records;
  size_t p = 0;
  bool whole = true;
  while (p < text.size()) {
    size_t len = RecordLength(text, p);
    if (len == 0) {
      whole = false;  // the lengths no longer fit: nothing after this point can be trusted
      break;
    }
    records.emplace_back(text.substr(p, len));
    p += len;
  }
  bool ok = LoadFromItems(records);
  return whole && ok;
}
