#include "dictionaries/WorkDictionary.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "dictionaries/DictMessages.h"
#include "dictionaries/WordIndex.h"
#include "platform/Paths.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"

TWorkDictionary* WorkDictionary = nullptr;
TWorkDictionary* OprDictionary = nullptr;

// The file a dictionary was loaded from, kept open so that definitions read on demand come from the
// very file whose entries were read, even after the name is rewritten by a rename.
struct TOprFile {
  int fd = -1;
  int64_t size = 0;
  int64_t mtimeNs = 0;
  ~TOprFile() {
    if (fd >= 0) close(fd);
  }
  bool Unchanged() const {
    struct stat st;
    if (fstat(fd, &st) != 0) return false;
    return st.st_size == size &&
           static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec == mtimeNs;
  }
  // Reads exactly len bytes at pos; false on any shortfall.
  bool ReadAt(int64_t pos, size_t len, std::string& out) const {
    out.resize(len);
    size_t done = 0;
    while (done < len) {
      ssize_t r = pread(fd, out.data() + done, len - done, static_cast<off_t>(pos + static_cast<int64_t>(done)));
      if (r <= 0) return false;
      done += static_cast<size_t>(r);
    }
    return true;
  }
};

namespace {

constexpr int kHeaderSize = 256;
const char kSignature[8] = {'W', 'o', 'r', 'k', 'D', 'i', 'c', 't'};

uint32_t GetU32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::string Pack32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

}  // namespace

TWorkDictionary::TWorkDictionary() : Alphabet(DefaultAlphabet()), index_(std::make_unique<TWordIndex>()) {
  BuildLengthIndex();
}

TWorkDictionary::~TWorkDictionary() = default;

void TWorkDictionary::ResetEmpty() {
  entries_.clear();
  entries_.shrink_to_fit();
  pool_.clear();
  pool_.shrink_to_fit();
  oprFile_.reset();
  BuildLengthIndex();
}

void TWorkDictionary::Clear() {
  ResetEmpty();
  OprText.clear();
}

int TWorkDictionary::CompareEntry(const Entry& e, int cells, std::string_view word) const {
  int ec = e.cells;
  if (ec == 255 || cells >= 255) {
    ec = TMask::WordCellCount(DictType, std::string_view(pool_.data() + e.wordOff, e.wordLen));
  }
  if (ec != cells) return ec < cells ? -1 : 1;
  std::string_view w(pool_.data() + e.wordOff, e.wordLen);
  int c = w.compare(word);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int TWorkDictionary::CompareEntries(const Entry& a, const Entry& b) const {
  std::string_view wb(pool_.data() + b.wordOff, b.wordLen);
  if (a.cells != b.cells && a.cells != 255 && b.cells != 255) return a.cells < b.cells ? -1 : 1;
  return CompareEntry(a, b.cells == 255 ? TMask::WordCellCount(DictType, wb) : b.cells, wb);
}

TWorkDictionary::Entry TWorkDictionary::MakeEntry(std::string_view word, int useFlag, uint32_t oprOffset,
                                                  uint32_t oprLength) {
  Entry e;
  e.wordOff = static_cast<uint32_t>(pool_.size());
  e.wordLen = static_cast<uint16_t>(word.size());
  int cells = TMask::WordCellCount(DictType, word);
  e.cells = static_cast<uint8_t>(std::min(cells, 255));
  e.use = static_cast<uint8_t>(useFlag);
  e.oprOff = oprOffset;
  e.oprLen = oprLength;
  pool_.append(word);
  return e;
}

std::string TWorkDictionary::GetItem(int i) const {
  const Entry& e = entries_[static_cast<size_t>(i)];
  int c = std::min<int>(e.cells, 99);
  std::string s;
  s += static_cast<char>('0' + c / 10);
  s += static_cast<char>('0' + c % 10);
  s += static_cast<char>('0' + e.use);
  s += Pack32(e.oprOff);
  s += Pack32(e.oprLen);
  s.append(WordView(i));
  return s;
}

void TWorkDictionary::SetUseFlag(int i, int flag) {
  if (i < 0 || i >= WordCount() || flag < 0 || flag > 2) return;
  Entry& e = entries_[static_cast<size_t>(i)];
  e.use = static_cast<uint8_t>(flag);
  if (indexValid_ && e.cells >= kMinCells && e.cells <= kMaxCells) {
    int lo = LengthStart[e.cells];
    if (i >= lo) index_->SetUsable(e.cells, static_cast<uint32_t>(i - lo), flag != 2);
  }
}

void TWorkDictionary::SetWordUseFlag(std::string_view word, int flag) {
  int i;
  if (FindWord(word, i)) SetUseFlag(i, flag);
}

bool TWorkDictionary::FindWord(std::string_view word, int& index) const {
  int cells = TMask::WordCellCount(DictType, word);
  int lo = 0, hi = WordCount();
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    if (CompareEntry(entries_[static_cast<size_t>(mid)], cells, word) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  index = lo;
  return lo < WordCount() && CompareEntry(entries_[static_cast<size_t>(lo)], cells, word) == 0;
}

bool TWorkDictionary::InsertEntry(std::string_view word, int useFlag, int32_t oprOffset, int32_t oprLength) {
  if (word.empty() || word.size() > 0xFFFF || useFlag < 0 || useFlag > 2) return false;
  int i;
  if (FindWord(word, i)) {
    dicmsg::Error("Ошибка формата файла %s", FileName);
    return false;
  }
  Entry e = MakeEntry(word, useFlag, static_cast<uint32_t>(oprOffset), static_cast<uint32_t>(oprLength));
  entries_.insert(entries_.begin() + i, e);
  indexValid_ = false;
  return true;
}

bool TWorkDictionary::AppendEntry(std::string_view word, int useFlag, int32_t oprOffset, int32_t oprLength) {
  if (word.empty() || word.size() > 0xFFFF || useFlag < 0 || useFlag > 2) return false;
  if (!entries_.empty() &&
      CompareEntry(entries_.back(), TMask::WordCellCount(DictType, word), word) >= 0)
    return false;
  entries_.push_back(MakeEntry(word, useFlag, static_cast<uint32_t>(oprOffset), static_cast<uint32_t>(oprLength)));
  indexValid_ = false;
  return true;
}

void TWorkDictionary::Delete(int i) {
  if (i < 0 || i >= WordCount()) return;
  entries_.erase(entries_.begin() + i);
  indexValid_ = false;
}

void TWorkDictionary::DeleteEntries(const std::vector<int>& ascending) {
  if (ascending.empty()) return;
  size_t out = 0, k = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (k < ascending.size() && static_cast<size_t>(ascending[k]) == i) {
      ++k;
      continue;
    }
    if (out != i) entries_[out] = entries_[i];
    ++out;
  }
  entries_.resize(out);
  indexValid_ = false;
}

void TWorkDictionary::BuildLengthIndex() {
  int n = WordCount();
  // LengthStart[k]: the first entry of at least k cells. Entries of fewer than 2 cells (a file
  // may hold them) stand before bucket 2 and are never searched.
  LengthStart[0] = LengthStart[1] = 0;
  int i = 0;
  for (int k = 2; k <= 26; ++k) {
    while (i < n && entries_[static_cast<size_t>(i)].cells < k) ++i;
    LengthStart[k] = i;
  }
  index_->Build(*this);
  indexValid_ = true;
}

void TWorkDictionary::Bucket(int k, int& lo, int& hi) const {
  lo = hi = 0;
  if (k < kMinCells || k > kMaxCells) return;
  int n = WordCount();
  lo = std::clamp(LengthStart[k], 0, n);
  hi = std::clamp(LengthStart[k + 1], lo, n);
}

int TWorkDictionary::RandomIndex(int k) const {
  int lo, hi;
  Bucket(k, lo, hi);
  if (hi <= lo) return -1;
  return lo + RandomInt(hi - lo);
}

void TWorkDictionary::SetType(int type) {
  DictType = static_cast<uint8_t>(type);
  if (type != kDictFragments) Fragments.Clear();
}

void TWorkDictionary::CopyFrom(const TWorkDictionary& o) {
  if (&o == this) return;
  entries_ = o.entries_;
  pool_ = o.pool_;
  ShowProgress = o.ShowProgress;
  FileName = o.FileName;
  DictType = o.DictType;
  LetterType = o.LetterType;
  Alphabet = o.Alphabet;
  OprStart = o.OprStart;
  OprsInMemory = o.OprsInMemory;
  OprText = o.OprText;
  Fragments.SetText(o.Fragments.GetText());
  SpecialCase = o.SpecialCase;
  UpperLetters = o.UpperLetters;
  LowerLetters = o.LowerLetters;
  oprFile_ = o.oprFile_;
  if (o.indexValid_) {
    std::copy(std::begin(o.LengthStart), std::end(o.LengthStart), std::begin(LengthStart));
    *index_ = *o.index_;
    indexValid_ = true;
  } else {
    BuildLengthIndex();
  }
}

char TWorkDictionary::ToLowerChar(char ch) const {
  if (SpecialCase) {
    size_t p = UpperLetters.find(ch);
    if (p != std::string::npos && p < LowerLetters.size()) return LowerLetters[p];
  }
  return RusLowerChar(ch);
}

char TWorkDictionary::ToUpperChar(char ch) const {
  if (SpecialCase) {
    size_t p = LowerLetters.find(ch);
    if (p != std::string::npos && p < UpperLetters.size()) return UpperLetters[p];
  }
  return RusUpperChar(ch);
}

std::string TWorkDictionary::ToLowerText(std::string_view s) const {
  if (!SpecialCase) return RusLowerCase(std::string(s));
  std::string r(s);
  for (char& c : r) c = ToLowerChar(c);
  return r;
}

std::string TWorkDictionary::ToUpperText(std::string_view s) const {
  if (!SpecialCase) return RusUpperCase(std::string(s));
  std::string r(s);
  for (char& c : r) c = ToUpperChar(c);
  return r;
}

uint8_t TWorkDictionary::FontCharset() const {
  if (LetterType == 0) return 204;
  if (LetterType == 1) return 0;
  return 1;
}

size_t TWorkDictionary::MemoryBytes() const {
  return sizeof(*this) + entries_.capacity() * sizeof(Entry) + pool_.capacity() + index_->Bytes() +
         OprText.capacity();
}

// ---- the file ----

struct TWdiReader {
  // 0 success, 1 format error, 2 entry error (already reported when a message belongs to it)
  static int Parse(TWorkDictionary& d, const std::string& sec, uint32_t alphaLen, uint32_t fragLen,
                   uint32_t lowLen, uint32_t upLen, uint32_t entLen, int64_t oprSize, dicmsg::Bar& bar) {
    size_t pos = 0;
    d.Alphabet = sec.substr(pos, alphaLen);
    pos += alphaLen;
    d.Fragments.SetText(sec.substr(pos, fragLen));
    pos += fragLen;
    d.LowerLetters = sec.substr(pos, lowLen);
    pos += lowLen;
    d.UpperLetters = sec.substr(pos, upLen);
    pos += upLen;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(sec.data()) + pos;
    const size_t end = entLen;
    size_t at = 0;
    d.pool_.reserve(entLen);
    d.entries_.reserve(entLen / 16);
    bool ordered = d.DictType == kDictLetters;
    int counter = 0;
    while (at < end) {
      if (end - at < 4) return 1;
      uint32_t L = GetU32(p + at);
      // record: 4-byte length, L bytes, CR LF
      if (L < 9 || static_cast<uint64_t>(L) + 6 > end - at) return 1;
      uint32_t wordLen = L - 9;
      if (wordLen > 0xFFFF) return 1;
      // A two-letter-cell word of odd length fits no cell count: no mask would ever find it.
      if (IsTwoCharCellType(d.DictType) && wordLen % 2 != 0) return 1;
      unsigned use = p[at + 4];
      if (use > 2) return 1;
      uint32_t off = GetU32(p + at + 5), len = GetU32(p + at + 9);
      if (static_cast<int64_t>(off) + static_cast<int64_t>(len) > oprSize) return 1;
      std::string_view word(reinterpret_cast<const char*>(p + at + 13), wordLen);
      if (ordered) {
        if (!d.AppendEntry(word, static_cast<int>(use), static_cast<int32_t>(off), static_cast<int32_t>(len)))
          return 2;
      } else {
        if (word.empty()) return 2;
        d.entries_.push_back(d.MakeEntry(word, static_cast<int>(use), off, len));
      }
      at += static_cast<size_t>(L) + 6;
      if (++counter % 1001 == 0) bar.Position(static_cast<long long>(pos + at));
    }
    if (!ordered) {
      // Entries of these types may stand in any order: put them in order, a repeat is an error.
      std::sort(d.entries_.begin(), d.entries_.end(),
                [&d](const TWorkDictionary::Entry& a, const TWorkDictionary::Entry& b) {
                  return d.CompareEntries(a, b) < 0;
                });
      for (size_t i = 1; i < d.entries_.size(); ++i) {
        if (d.CompareEntries(d.entries_[i - 1], d.entries_[i]) == 0) {
          dicmsg::Error("Ошибка формата файла %s", d.FileName);
          return 2;
        }
      }
    }
    return 0;
  }
};

bool TWorkDictionary::Load() {
  Clear();
  std::optional<std::filesystem::path> path = FindExistingFile(FileName);
  if (!path) {
    dicmsg::Error("Файл %s не найден!", FileName);
    return false;
  }
  auto file = std::make_shared<TOprFile>();
  int result = 1;
  {
    dicmsg::Bar bar(ShowProgress, "Чтение словаря...", 0);
    file->fd = open(path->c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    unsigned char h[kHeaderSize];
    std::string sec;
    if (file->fd >= 0 && fstat(file->fd, &st) == 0) {
      file->size = st.st_size;
      file->mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
      std::string head;
      if (file->size >= kHeaderSize && file->ReadAt(0, kHeaderSize, head)) {
        std::memcpy(h, head.data(), kHeaderSize);
        result = 0;
      }
    }
    uint32_t alphaLen = 0, entLen = 0, fragLen = 0, lowLen = 0, upLen = 0;
    if (result == 0) {
      if (std::memcmp(h, kSignature, 8) != 0 || h[8] > 4 || h[9] > 3) result = 1;
    }
    if (result == 0) {
      SetType(h[8]);
      LetterType = h[9];
      alphaLen = GetU32(h + 10);
      entLen = GetU32(h + 14);
      fragLen = DictType == kDictFragments ? GetU32(h + 18) : 0;
      SpecialCase = h[22] == '1';
      lowLen = SpecialCase ? GetU32(h + 23) : 0;
      upLen = SpecialCase ? GetU32(h + 27) : 0;
      int64_t sum = int64_t(alphaLen) + fragLen + lowLen + upLen + entLen;
      if (sum > INT32_MAX || sum > file->size - kHeaderSize) {
        result = 1;
      } else {
        OprStart = static_cast<int32_t>(sum);
        bar.Restart("Чтение словаря...", sum);
        if (!file->ReadAt(kHeaderSize, static_cast<size_t>(sum), sec)) result = 1;
      }
    }
    if (result == 0) {
      bar.Restart("Подготовка словаря к работе...", OprStart);
      int64_t oprSize = file->size - kHeaderSize - OprStart;
      result = TWdiReader::Parse(*this, sec, alphaLen, fragLen, lowLen, upLen, entLen, oprSize, bar);
    }
  }
  if (result != 0) {
    if (result == 1)
      dicmsg::Error("Ошибка формата файла %s", FileName);
    else
      dicmsg::Error("Ошибка чтения словаря!");
    Clear();
    return false;
  }
  oprFile_ = std::move(file);
  BuildLengthIndex();
  if (OprsInMemory) LoadOprs();
  return true;
}

void TWorkDictionary::LoadOprs() {
  OprText.clear();
  if (!OprsInMemory || !oprFile_) return;
  int64_t start = kHeaderSize + static_cast<int64_t>(OprStart);
  int64_t len = oprFile_->size - start;
  if (len <= 0) return;
  dicmsg::Bar bar(ShowProgress, "Чтение словаря...", len);
  if (!oprFile_->Unchanged() || !oprFile_->ReadAt(start, static_cast<size_t>(len), OprText)) {
    OprText.clear();
    dicmsg::Error("Ошибка чтения файла %s!\r\nСоздайте файл заново!", FileName);
  }
}

void TWorkDictionary::SetOprsInMemory(bool on) {
  OprsInMemory = on;
  if (on)
    LoadOprs();
  else
    OprText.clear();
}

std::string TWorkDictionary::ReadOprFromFile(uint32_t off, uint32_t len) const {
  std::string out;
  if (len == 0) return out;
  if (!oprFile_ || !oprFile_->Unchanged() ||
      !oprFile_->ReadAt(kHeaderSize + static_cast<int64_t>(OprStart) + off, len, out)) {
    dicmsg::Error("Ошибка чтения файла %s!\r\nСоздайте файл заново!", FileName);
    return std::string();
  }
  return out;
}

std::string TWorkDictionary::GetOpr(int i) const {
  if (i < 0 || i >= WordCount()) return std::string();
  const Entry& e = entries_[static_cast<size_t>(i)];
  if (OprsInMemory) {
    if (e.oprOff >= OprText.size()) return std::string();
    return OprText.substr(e.oprOff, e.oprLen);
  }
  return ReadOprFromFile(e.oprOff, e.oprLen);
}
