#include "crosswords/CrosswordFile.h"

#include <fstream>

#include "platform/Paths.h"
#include "settings/KindNames.h"
#include "settings/TextUtils.h"

namespace {

constexpr std::string_view kSignature = "CROSSWORD";

uint32_t Get32(std::string_view s, size_t pos) { return static_cast<uint32_t>(GetInt32At(s, pos)); }

void Put32(std::string& s, size_t pos, uint32_t v) { SetInt32At(s, pos, static_cast<int32_t>(v)); }

void Append32(std::string& s, uint32_t v) { s += PackInt32(static_cast<int32_t>(v)); }

uint32_t Len(const std::string& s) { return static_cast<uint32_t>(s.size()); }

std::string Header(const TCrosswordFileImage& im, uint8_t version) {
  std::string h(kCrosswordHeaderSize, '\0');
  h.replace(0, kSignature.size(), kSignature);
  h[kCrwKind] = static_cast<char>(48 + im.Kind);
  h[kCrwWidth] = static_cast<char>(48 + im.Width);
  h[kCrwHeight] = static_cast<char>(48 + im.Height);
  Put32(h, kCrwDictionaryNameLength, Len(im.DictionaryName));
  Put32(h, kCrwShablonTextLength, Len(im.ShablonText));
  Put32(h, kCrwWordItemsLength, Len(im.WordItems));
  Put32(h, kCrwShablonNameLength, Len(im.ShablonName));
  h[kCrwVersion] = static_cast<char>(version);
  h[kCrwDictType] = static_cast<char>(im.DictType);
  h[kCrwLetterType] = static_cast<char>(im.LetterType);
  Put32(h, kCrwAlphabetLength, Len(im.Alphabet));
  return h;
}

// Reads the header fields common to both layouts; false for a header that cannot be a crossword's.
bool ParseHeader(std::string_view data, TCrosswordFileImage& im) {
  if (data.size() < kCrosswordHeaderSize || data.substr(0, kSignature.size()) != kSignature) return false;
  int kind = static_cast<unsigned char>(data[kCrwKind]) - 48;
  int w = static_cast<unsigned char>(data[kCrwWidth]) - 48;
  int h = static_cast<unsigned char>(data[kCrwHeight]) - 48;
  if (kind < 0 || kind >= CrosswordKindCount || w < 1 || h < 1 || w > kCrosswordMaxSide || h > kCrosswordMaxSide) return false;
  im.Kind = static_cast<uint8_t>(kind);
  im.Width = static_cast<uint8_t>(w);
  im.Height = static_cast<uint8_t>(h);
  im.Version = static_cast<uint8_t>(data[kCrwVersion]);
  im.DictType = static_cast<uint8_t>(data[kCrwDictType]);
  im.LetterType = static_cast<uint8_t>(data[kCrwLetterType]);
  im.FreeForm = static_cast<uint8_t>(data[kCrwFreeForm]);
  return true;
}

// Takes the sections of the given lengths in order; false when one runs past the data.
bool TakeSections(std::string_view data, const std::vector<uint32_t>& lengths,
                  const std::vector<std::string*>& into) {
  size_t pos = kCrosswordHeaderSize;
  for (size_t k = 0; k < lengths.size(); ++k) {
    if (lengths[k] > data.size() - pos) return false;
    into[k]->assign(data.substr(pos, lengths[k]));
    pos += lengths[k];
  }
  return true;
}

}  // namespace

std::string BuildCrosswordFile(const TCrosswordFileImage& im) {
  std::string h = Header(im, im.Version);
  Put32(h, kCrwClueBlockLength, Len(im.ClueBlock));
  h[kCrwFreeForm] = static_cast<char>(im.FreeForm);
  Put32(h, kCrwKeyWordLength, Len(im.KeyWord));
  Put32(h, kCrwPicturesLength, Len(im.Pictures));
  Put32(h, kCrwExtraLength, Len(im.Extra));
  h += im.DictionaryName;
  h += im.ShablonText;
  h += im.WordItems;
  h += im.ShablonName;
  h += im.Alphabet;
  h += im.ClueBlock;
  h += im.KeyWord;
  h += im.Pictures;
  h += im.Extra;
  return h;
}

bool ParseCrosswordFile(std::string_view data, TCrosswordFileImage& im) {
  TCrosswordFileImage out;
  if (!ParseHeader(data, out)) return false;
  if (out.Version < 1 || out.Version > 3) return false;
  std::vector<uint32_t> lengths = {
      Get32(data, kCrwDictionaryNameLength), Get32(data, kCrwShablonTextLength), Get32(data, kCrwWordItemsLength),
      Get32(data, kCrwShablonNameLength),    Get32(data, kCrwAlphabetLength),    Get32(data, kCrwClueBlockLength),
      Get32(data, kCrwKeyWordLength),        Get32(data, kCrwPicturesLength),    Get32(data, kCrwExtraLength)};
  if (!TakeSections(data, lengths,
                    {&out.DictionaryName, &out.ShablonText, &out.WordItems, &out.ShablonName,
                     &out.Alphabet, &out.ClueBlock, &out.KeyWord, &out.Pictures, &out.Extra}))
    return false;
  im = std::move(out);
  return true;
}

std::string BuildProverbFile(const TCrosswordFileImage& im) {
  std::string h = Header(im, 2);
  h[kCrwFreeForm] = static_cast<char>(im.FreeForm);
  Put32(h, kCrwKeyWordLength, Len(im.KeyWord));
  h += im.DictionaryName;
  h += im.ShablonText;
  h += im.WordItems;
  h += im.ShablonName;
  h += im.Alphabet;
  h += im.KeyWord;
  return h;
}

bool ParseProverbFile(std::string_view data, TCrosswordFileImage& im) {
  TCrosswordFileImage out;
  if (!ParseHeader(data, out)) return false;
  if (out.Version < 1 || out.Version > 2) return false;
  std::vector<uint32_t> lengths = {
      Get32(data, kCrwDictionaryNameLength), Get32(data, kCrwShablonTextLength), Get32(data, kCrwWordItemsLength),
      Get32(data, kCrwShablonNameLength),    Get32(data, kCrwAlphabetLength),    Get32(data, kCrwKeyWordLength)};
  if (!TakeSections(data, lengths,
                    {&out.DictionaryName, &out.ShablonText, &out.WordItems, &out.ShablonName,
                     &out.Alphabet, &out.KeyWord}))
    return false;
  im = std::move(out);
  return true;
}

std::string MakeWordItem(std::string_view record) {
  std::string item;
  item.reserve(record.size() + 4);
  Append32(item, static_cast<uint32_t>(record.size()));
  item.append(record);
  return item;
}

bool SplitWordItems(std::string_view section, std::vector<std::string>& records) {
  records.clear();
  size_t pos = 0;
  while (pos < section.size()) {
    if (section.size() - pos < 4) return false;
    uint32_t len = Get32(section, pos);
    pos += 4;
    if (len > section.size() - pos) return false;
    records.emplace_back(section.substr(pos, len));
    pos += len;
  }
  return true;
}

bool ReadCrosswordHeader(const std::string& fileName, int& kind, int& width, int& height) {
  kind = 0;
  width = 1;
  height = 1;
  std::ifstream in(ToFsPath(fileName), std::ios::binary);
  if (!in) return false;
  char buf[256];
  in.read(buf, sizeof buf);
  std::string_view data(buf, static_cast<size_t>(in.gcount()));
  if (data.substr(0, kSignature.size()) != kSignature || data.size() < kSignature.size() + 4) return false;
  int k = static_cast<unsigned char>(data[kCrwKind]), w = static_cast<unsigned char>(data[kCrwWidth]),
      h = static_cast<unsigned char>(data[kCrwHeight]);
  if (k < 48 || w < 48 || h < 48) return false;
  kind = k - 48;
  width = w - 48;
  height = h - 48;
  return true;
}

std::string WriteClueBlock(const TClueBlock& b) {
  std::string s;
  s.push_back(static_cast<char>(b.Size));
  Append32(s, static_cast<uint32_t>(b.Color));
  s.push_back(static_cast<char>(b.ColorModel));
  s.push_back(static_cast<char>(b.SymbolWidth));
  s.push_back(static_cast<char>(b.SymbolsPerLine));
  s.push_back(static_cast<char>(b.Interline));
  s.push_back(static_cast<char>(b.LetterType));
  s.push_back(b.Bold ? '1' : '0');
  s.push_back(b.Italic ? '1' : '0');
  s.push_back(b.Hyphenation ? '1' : '0');
  s.push_back(static_cast<char>(b.Case));
  s.push_back(b.Unite ? '1' : '0');
  s.push_back(static_cast<char>(b.IndentKind));
  Append32(s, static_cast<uint32_t>(b.Indent));
  s.append(11, '\0');
  Append32(s, Len(b.FontName));
  s += b.FontName;
  s.push_back(b.PictureOpr ? '1' : '0');
  std::string list = b.PictureOpr ? b.PictureList : std::string();
  Append32(s, Len(list));
  s += list;
  return s;
}

namespace {

// Sequential reader of a clue block: a field past the end ends the reading; what was read stays.
struct BlockReader {
  std::string_view s;
  size_t pos = 0;
  bool ok = true;
  bool Byte(uint8_t& v) {
    if (!ok || pos >= s.size()) return ok = false;
    v = static_cast<uint8_t>(s[pos++]);
    return true;
  }
  bool Flag(bool& v) {
    uint8_t b;
    if (!Byte(b)) return false;
    v = b == '1';
    return true;
  }
  bool Int(int32_t& v) {
    if (!ok || pos > s.size() || s.size() - pos < 4) return ok = false;
    v = static_cast<int32_t>(Get32(s, pos));
    pos += 4;
    return true;
  }
  bool Text(size_t n, std::string& v) {
    if (!ok || pos > s.size() || n > s.size() - pos) return ok = false;
    v.assign(s.substr(pos, n));
    pos += n;
    return true;
  }
  bool Length(size_t& n) {
    int32_t v;
    if (!Int(v)) return false;
    if (v < 0) return ok = false;
    n = static_cast<size_t>(v);
    return true;
  }
};

void ReadPictureTail(BlockReader& r, TClueBlock& b) {
  bool flag;
  size_t p;
  std::string list;
  if (!r.Flag(flag)) return;
  b.PictureOpr = flag;
  if (!r.Length(p) || !r.Text(p, list)) return;
  b.PictureList = list;
}

}  // namespace

bool ReadClueBlock(std::string_view data, int version, TClueBlock& b) {
  if (version == 3) {
    if (data.size() <= 29) return false;
    BlockReader r{data};
    int32_t color;
    uint8_t model;
    if (!r.Byte(b.Size) || !r.Int(color)) return true;
    b.Color = color;
    if (!r.Byte(model)) return true;
    b.ColorModel = model;
    if (!r.Byte(b.SymbolWidth) || !r.Byte(b.SymbolsPerLine) || !r.Byte(b.Interline) ||
        !r.Byte(b.LetterType) || !r.Flag(b.Bold) || !r.Flag(b.Italic) || !r.Flag(b.Hyphenation) ||
        !r.Byte(b.Case) || !r.Flag(b.Unite) || !r.Byte(b.IndentKind) || !r.Int(b.Indent))
      return true;
    r.pos = 31;
    size_t n;
    std::string name;
    if (!r.Length(n) || !r.Text(n, name)) return true;
    b.FontName = name;
    ReadPictureTail(r, b);
    return true;
  }
  if (version != 1 && version != 2) return false;
  if (data.size() <= 12) return false;
  BlockReader r{data};
  int32_t color;
  if (!r.Byte(b.Size) || !r.Int(color)) return true;
  b.Color = color;
  if (version == 2) {
    if (!r.Byte(b.ColorModel)) return true;
  } else {
    b.ColorModel = 0;
  }
  if (!r.Byte(b.SymbolWidth) || !r.Byte(b.SymbolsPerLine) || !r.Byte(b.Interline) ||
      !r.Byte(b.LetterType) || !r.Flag(b.Bold) || !r.Flag(b.Italic) || !r.Flag(b.Hyphenation))
    return true;
  uint8_t lead;
  if (!r.Byte(lead)) return true;
  if (lead != 0) {
    b.FontName.assign(data.substr(r.pos - 1));
    return true;
  }
  size_t n;
  std::string name;
  if (!r.Length(n) || !r.Text(n, name)) return true;
  b.FontName = name;
  if (!r.Flag(b.Unite)) return true;
  ReadPictureTail(r, b);
  return true;
}
