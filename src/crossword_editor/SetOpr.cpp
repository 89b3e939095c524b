/*
 * Does the definition editor's work on words and text: stepping through the words, storing and
 * reformatting definitions, listing candidates, recording new ones and measuring clue cells. A
 * definition carries its format as tags in front of the text, written where a value differs from
 * the crossword's clue format; ChangeOprFormat therefore parses the text, changes the parsed
 * values, reduces the text and writes the differences anew. GetClueCellShape searches the two
 * lists that ListClueCells fills, so they must come from the same crossword.
 */
#include "crossword_editor/SetOpr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "crossword_editor/OprLink.h"
#include "crosswords/Crossword.h"
#include "crosswords/Opr.h"
#include "dictionaries/DictType.h"
#include "dictionaries/Dictionary.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "settings/Colors.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "templates/Shablon.h"
#include "templates/SkanwordShablon.h"

namespace {
bool IsClueCellKind(int kind) { return kind == 2 || kind == 13 || kind == 16; }
// Clamping before the cast turns 300 into 255; the cast alone would wrap it to 44.
std::string Three(int v) { return IntToZeroStr(static_cast<uint8_t>(std::clamp(v, 0, 255)), 3); }
}  // namespace

// The last record in the direction of travel always stops the walk, whatever it holds. With five
// records, a forward walk from 1 past defined words 2 and 3 ends at 4. The current index must not
// lie beyond that end record, because the loop finishes only on a stop or on reaching it.
int WalkOprWords(const TCrossword& c, int current, bool forward, const TOprWalk& walk) {
  const TCrosswordWords& w = c.Words;
  const int count = w.Count();
  if (count == 0) return 0;
  const int end = forward ? count - 1 : 0;
  const int step = forward ? 1 : -1;
  int i = current;
  while (i != end) {
    i += step;
    if (i == end) break;
    if (!w.HasWord(i)) continue;
    // A word without a definition always stops the walk; a defined one stops it when skipDefined
    // is off or its font is below the limit.
    if (!w.HasOpr(i) || !walk.skipDefined) break;
    if (walk.limitFont && walk.fontSize) {
      const float size = walk.fontSize(i);
      // A size of 0 or less does not count as a small font.
      if (size > 0 && size < walk.limit) break;
    }
  }
  return std::clamp(i, 0, count - 1);
}

void StoreOpr(TCrossword& c, int word, const std::string& text) {
  if (word < 0 || word >= c.Words.Count()) return;
  // A slot without a word loses its definition flag even when text is given.
  if (!text.empty() && c.Words.HasWord(word))
    c.Words.SetOpr(word, text);
  else
    c.Words.SetHasOpr(word, false);
}

std::string TakeListedOpr(const std::string& line, bool removePoint) {
  std::string s = line;
  // "abc." becomes "abc", while "abc.." and the two-character "a." stay whole. The length is that
  // of the entire line, before the anagram head is cut off.
  if (removePoint && s.size() > 2 && s.back() == '.' && s[s.size() - 2] != '.') s.pop_back();
  const size_t k = s.find("##~");
  if (k != std::string::npos) s.erase(0, k + 3);
  return s;
}

std::string ResetFormatTags(const TCrossword& c, const std::string& text) {
  TOprTags t;
  c.FormatOprText(text, t);
  if (t.IsPicture) return "&I" + t.Text;
  std::string s = t.Text;
  // The Z tag is kept whenever it is set, whereas the next two are written only when they differ
  // from the clue format. Since tags go in front, the final order is &S, &H, &Z.
  if (t.ZFlag) s = "&Z" + s;
  if (t.Format.Hyphenation != c.OprFormat.Hyphenation) s = (t.Format.Hyphenation ? "&H+" : "&H-") + s;
  if (t.Format.MaxSymbols != c.OprFormat.MaxSymbols) s = "&S" + Three(t.Format.MaxSymbols) + s;
  return s;
}

// A value equal to the clue format's gets no tag, so setting it back removes the tag. If only the
// size becomes 10 and style bit 1 is switched on, the text starts with &FB+&FS010.
std::string AddFormatTags(const TCrossword& c, const std::string& text, const TFormatParameters& f) {
  const TFormatParameters& b = c.OprFormat;
  std::string s = text;
  auto front = [&s](const std::string& tag) { s = tag + s; };
  if (f.SymbolWidth != b.SymbolWidth) front("&W" + Three(f.SymbolWidth));
  if (f.Interline != b.Interline) front("&L" + Three(f.Interline));
  if (f.TextCase != b.TextCase) front(f.TextCase == 1 ? "&RU" : f.TextCase == 2 ? "&RD" : "&RN");
  if (f.FontName != b.FontName) front("&FN\"" + f.FontName + "\"");
  if (f.Size != b.Size) front("&FS" + Three(f.Size));
  if (f.Color.Model != b.Color.Model || f.Color.Color != b.Color.Color)
    front(std::string("&FC\"") + (f.Color.Model == kColorModelCmyk ? "C" : "R") + std::to_string(f.Color.Color) +
          "\"");
  if ((f.Style & 1) != (b.Style & 1)) front(f.Style & 1 ? "&FB+" : "&FB-");
  if ((f.Style & 2) != (b.Style & 2)) front(f.Style & 2 ? "&FI+" : "&FI-");
  return s;
}

std::string ChangeOprFormat(const TCrossword& c, const std::string& text,
                            const std::function<void(TFormatParameters&)>& change) {
  const std::string t = TrimBlanks(text);
  TOprTags tags;
  c.FormatOprText(t, tags);
  if (tags.IsPicture) return text;
  TFormatParameters f = tags.Format;
  if (change) change(f);
  // ResetFormatTags parses the text again, so a change to Hyphenation or MaxSymbols made by the
  // callback is not written; only the values AddFormatTags compares take effect.
  return AddFormatTags(c, ResetFormatTags(c, t), f);
}

uint8_t StepPercent(uint8_t value, bool up) {
  // The step is computed as int, so 200 stays 200 going up and 10 stays 10 going down; a value of
  // 5 jumps to 10 either way.
  return static_cast<uint8_t>(std::clamp(int{value} + (up ? 1 : -1), 10, 200));
}

uint8_t NextTextCase(uint8_t textCase) { return static_cast<uint8_t>(textCase >= 2 ? 0 : textCase + 1); }

void RememberRecentFont(std::vector<std::string>& recent, const std::string& chosen, const std::string& clueFont) {
  if (chosen.empty() || chosen == clueFont) return;
  // A font already listed keeps its position, so the list drops the one added earliest, not the
  // one used least recently.
  if (std::find(recent.begin(), recent.end(), chosen) != recent.end()) return;
  recent.push_back(chosen);
  if (recent.size() > 10) recent.erase(recent.begin());
}

std::string PictureOprText(const TCrossword& c, const std::string& text, const std::string& file) {
  TOprTags t;
  c.ParseOprLink(text, false, t);
  return LinkedPictureText(t.Link, file);
}

bool NormalizeFontLimit(const std::string& text, std::string& out) {
  std::string s = text;
  std::replace(s.begin(), s.end(), ',', '.');
  double v;
  if (!TryStrToFloat(s, v)) return false;
  // "9,26" becomes 92.6, rounds to 93 and is written as 9.3; "2" is raised to 3.0. When parsing
  // fails, out is left untouched.
  v = RoundHalfEven(v * 10) / 10.0;
  v = std::clamp(v, 3.0, 40.0);
  out = FloatToStrFixed(v, 1);
  return true;
}

int FontSizeGauge(float size, float clueSize) {
  if (size <= 0 || clueSize <= 0) return 0;
  const double d = std::fabs(double{size} - clueSize);
  // The 1e-6 absorbs float representation error, so a nominal difference of 0.2 still counts as
  // equal. Beyond it the sign is lost: sizes 6 and 10 against 8 both give 25.
  if (d <= 0.2 + 1e-6) return 0;
  return RoundHalfEven(d * 100.0 / clueSize);
}

void TNewOprFile::Save(const std::string& wordLine, const std::string& text, const std::vector<std::string>& listed) {
  if (!p_.NewOprSave || TrimBlanks(text).empty()) return;
  // With NewOprTagsIgnore on, two definitions that differ only in their tags count as the same,
  // and the new one is not written.
  auto key = [this](const std::string& s) { return p_.NewOprTagsIgnore ? StripOprTags(s, true) : TrimBlanks(s); };
  const std::string k = key(text);
  for (const std::string& line : listed)
    if (key(line) == k) return;
  if (p_.NewOprFileName.empty()) return;
  std::string line = wordLine + " " + "/ " + text;
  std::replace(line.begin(), line.end(), '\r', ' ');
  std::replace(line.begin(), line.end(), '\n', ' ');
  line += "\r\n";
  bool ok = false;
  // Binary append mode keeps the explicit line ending exactly as built.
  if (FILE* f = std::fopen(p_.NewOprFileName.c_str(), "ab")) {
    ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    ok = std::fflush(f) == 0 && ok;
    // fclose stands before the && so that the file is closed even after a failed write; an error
    // at any of the three steps still leaves ok false.
    ok = std::fclose(f) == 0 && ok;
  }
  if (ok) return;
  std::string msg = Utf8ToCp1251(
      "Ошибка записи в файл %s\r\nФункция автозаписи новых определений в файл будет отключена.");
  msg.replace(msg.find("%s"), 2, p_.NewOprFileName);
  ShowError(msg);
  // p_ refers to the caller's parameters, so the switch-off is visible there and later calls
  // return at the first test.
  p_.NewOprSave = false;
}

std::vector<std::string> CollectOprList(const TCrossword& c, const std::string& word, bool useOprDictionary) {
  TOpredelenia list;
  if (c.Dictionary) AddOprs(list, DictionaryOprs(*c.Dictionary, word));
  if (useOprDictionary && OprDictionary && OprDictionary->WordCount() > 0) {
    std::string plain = word;
    // Only the lookup in the definitions dictionary drops the "~" characters; the crossword's own
    // dictionary was asked with the word as given.
    plain.erase(std::remove(plain.begin(), plain.end(), '~'), plain.end());
    const bool anagrams = c.Dictionary && c.Dictionary->DictType == kDictAnagrams;
    if (anagrams) {
      AddOprs(list, OprDictionary->GetAnagramOprs(plain));
    } else {
      int index;
      if (OprDictionary->FindWord(plain, index)) AddOprs(list, OprDictionary->GetOpr(index));
    }
  }
  std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      // Comparing as unsigned puts cp1251 letters after ASCII; with a signed char they would sort
      // before it.
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
  });
  return list;
}

void ListClueCells(const TCrossword& c, TCoordList& clueCells, TCoordList& clueUnions) {
  clueCells.Clear();
  clueUnions.Clear();
  // Both lists are already cleared, so an early return leaves no cells of a previous crossword
  // behind.
  if (!IsClueCellKind(c.Kind())) return;
  auto* sk = dynamic_cast<TSkanwordShablon*>(c.Shablon.get());
  if (!sk) return;
  sk->GetOprCellList(clueCells);
  sk->LinkOprToWords(0, 0, sk->Width(), sk->Height(), clueCells, clueUnions);
}

void GetClueCellShape(const TCrossword& c, const TCoordList& clueCells, const TCoordList& clueUnions, int word,
                      int& count, int& width, int& height) {
  // Set first, so that every early return below leaves a usable shape.
  count = width = height = 1;
  if (word < 0 || word >= c.Words.Count()) return;
  const int kind = c.Kind();
  if (kind == 4) {
    width = std::max(1, c.Words.EntryLength(word));
    return;
  }
  if (!IsClueCellKind(kind)) return;
  const int owner = clueCells.FindKeyOwner(c.Words.EntryX(word), c.Words.EntryY(word), c.Words.EntrySteps(word),
                                           kind != 2);
  if (owner < 0) return;
  count = std::max(1, static_cast<int>(clueCells.Keys(owner).size()));
  // The count comes from the clue cell's own keys, but the size comes from the union containing
  // that cell: bytes 2 and 3 of its first key, read unsigned and raised to at least 1.
  const int u = clueUnions.IndexOfCell(clueCells.GetX(owner), clueCells.GetY(owner));
  if (u < 0 || clueUnions.Keys(u).empty()) return;
  const std::string& k = clueUnions.Keys(u).front();
  if (k.size() < 4) return;
  width = std::max(1, int{static_cast<unsigned char>(k[2])});
  height = std::max(1, int{static_cast<unsigned char>(k[3])});
}

int OprSpellLanguage(const TCrossword& c) {
  // A crossword without a dictionary gets 1049, like every dictionary type other than kDictDouble.
  return c.Dictionary && c.Dictionary->DictType == kDictDouble ? 2057 : 1049;
}
