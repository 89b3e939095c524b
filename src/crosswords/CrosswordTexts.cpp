// Clue and answer texts of a crossword: the lists, their orders and the two-font rich text.
#include <algorithm>
#include <numeric>

#include "crosswords/Crossword.h"
#include "crosswords/CrosswordKinds.h"
#include "crosswords/Opr.h"
#include "crosswords/RichText.h"
#include "dictionaries/DictType.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "templates/CircleShablon.h"
#include "templates/FillWordShablon.h"
#include "templates/KnightShablon.h"
#include "templates/Shablon.h"
#include "templates/SkanwordShablon.h"

namespace {

// Cyrillic literals are UTF-8 in the source, while the texts here are built in code page 1251,
// where a Russian letter takes one byte.
std::string T(const char* utf8) { return Utf8ToCp1251(utf8); }

// The export options are a byte array addressed by position, and a nonzero byte means on.
// Bytes[11] is the exception: it holds the word order code and is read directly.
bool B(const TTextExportOptions& o, int k) { return o.Bytes[static_cast<size_t>(k)] != 0; }
// Option 5 puts each entry on a line of its own; otherwise entries run on, parted by a space.
std::string Separator(const TTextExportOptions& o) { return B(o, 5) ? "\r\n" : " "; }

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
  // A blank string is caught first, because substr with a start of npos would throw.
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The order lists carry word indices as decimal text, and this turns one back into a number. Text
// that is not a number reads as 0, which is also a valid index.
int Index(const std::string& s) { return std::atoi(s.c_str()); }

// Steps are digits laid out as on a numeric keypad: '6' goes right, '2' down, '3' and '1' down
// along the diagonals. A one-cell word has no steps and gives '\0', which matches none of the
// directions.
char FirstStep(const TCrosswordWords& w, int i) {
  std::string_view s = w.EntryStepsView(i);
  return s.empty() ? '\0' : s[0];
}

// Removes the font marks "~#1" and "~#2" whole. A "~#" before another character loses just those
// two bytes, the same reading GetText uses for rich text. So "~#27. ~#1" becomes "7. ".
std::string StripFontCodes(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t k = 0; k < s.size(); ++k) {
    if (s[k] == '~' && k + 1 < s.size() && s[k + 1] == '#') {
      // The loop's own ++k skips one more byte, so adding 2 passes the three bytes of a full mark
      // and adding 1 passes a bare "~#".
      k += (k + 2 < s.size() && (s[k + 2] == '1' || s[k + 2] == '2')) ? 2 : 1;
      continue;
    }
    out += s[k];
  }
  return out;
}

// Two groups under their headings.
std::string Headed(const std::string& h1, const std::string& h2, const std::string& first, const std::string& sep,
                   const std::string& second) {
  // Headings stand in font 2 and the lists in font 1. The separator after a heading decides
  // whether its list starts on a new line or on the same one.
  return "~#2" + T(h1.c_str()) + "~#1" + sep + first + "\r\n" + "~#2" + T(h2.c_str()) + "~#1" + sep + second;
}

}  // namespace

// Numbers a line with letters the way spreadsheet columns are named, with no zero digit. Alphabet
// 0 is Russian and 1 is Latin; other values give plain decimal digits. With letters, n below 1
// gives an empty label.
std::string ItalianLabel(int n, int alphabet) {
  if (alphabet == 2 || alphabet < 0 || alphabet > 2) return std::to_string(n);
  // The Russian letters are converted before they are counted, so that one byte is one letter and
  // both size() and the indexing below work per letter.
  const std::string letters = alphabet == 0 ? Utf8ToCp1251("абвгдеёжзийклмнопрстуфхчцшщъыьэюя")
                                            : std::string("abcdefghijklmnopqrstuwvxyz");
  const int L = static_cast<int>(letters.size());
  std::string label;
  while (n > 0) {
    int d = n % L;
    // A remainder of 0 stands for the last letter, and taking it off n keeps the carry right. With
    // 26 letters, n = 26 gives d = 26 and stops after one letter; n = 27 gives d = 1, then n = 1,
    // so the label is "aa".
    if (d == 0) d = L;
    label.insert(label.begin(), letters[static_cast<size_t>(d - 1)]);
    n = (n - d) / L;
  }
  return label;
}

std::string GetCrosswordBaseName(const TCrossword& c) {
  std::string name = FileNameOnly(c.FileName);
  const size_t dot = name.rfind('.');
  // The cut is at the last dot, so a name like "a.b.ext" keeps "a.b".
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// ---- word orders ----

void TCrossword::GetWordOrder(std::vector<std::string>& list, int order) const {
  // Order 1 lists horizontal words by row, then vertical ones by column; order 2 sorts both by
  // row; order 3 is random; any other value follows the cell numbers.
  list.clear();
  const int n = Words.Count();
  std::vector<int> idx(static_cast<size_t>(n));
  std::iota(idx.begin(), idx.end(), 0);
  auto number = [&](int i) { return Shablon->GetCellNumber(Words.EntryX(i), Words.EntryY(i)); };
  // Orders 1 and 2 take just the words that start to the right or down. Words with another first
  // step, or with no steps, do not get into the list.
  if (order == 1 || order == 2) {
    std::vector<int> right, down;
    for (int i = 0; i < n; ++i) {
      // Order 1 also leaves out words whose start cell is not a letter cell; order 2 keeps them.
      if (order == 1 && !Shablon->IsLetterCell(Words.EntryX(i), Words.EntryY(i))) continue;
      if (FirstStep(Words, i) == '6') right.push_back(i);
      if (FirstStep(Words, i) == '2') down.push_back(i);
    }
    // Pairs compare by row first and by column within a row; byColumn swaps the two.
    auto byRow = [&](int a, int b) {
      return std::pair(Words.EntryY(a), Words.EntryX(a)) < std::pair(Words.EntryY(b), Words.EntryX(b));
    };
    auto byColumn = [&](int a, int b) {
      return std::pair(Words.EntryX(a), Words.EntryY(a)) < std::pair(Words.EntryX(b), Words.EntryY(b));
    };
    std::stable_sort(right.begin(), right.end(), byRow);
    if (order == 1)
      std::stable_sort(down.begin(), down.end(), byColumn);
    else
      std::stable_sort(down.begin(), down.end(), byRow);
    for (int i : right) list.push_back(std::to_string(i));
    for (int i : down) list.push_back(std::to_string(i));
    return;
  }
  // neighbours swap only when the second number is smaller: a stable sort
  std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return number(a) < number(b); });
  if (order == 3 && n > 0) {
    // Shuffles by 3n swaps of random positions. A swap may pick the same position twice, which
    // changes nothing.
    for (int k = 0; k < 3 * n; ++k) std::swap(idx[static_cast<size_t>(RandomInt(n))], idx[static_cast<size_t>(RandomInt(n))]);
    // Words going down move behind the rest, keeping their shuffled order. With numbers taken from
    // list positions, the horizontal words then get 1 to k and the vertical ones go on from k + 1.
    std::stable_partition(idx.begin(), idx.end(), [&](int i) { return FirstStep(Words, i) != '2'; });
  }
  for (int i : idx) list.push_back(std::to_string(i));
}

// Sorts by the number of cells, then by text. A slot without a word is compared as a row of '?',
// so empty slots of one length stand together.
void TCrossword::GetWordOrderByLength(std::vector<std::string>& list) const {
  std::vector<int> idx(static_cast<size_t>(Words.Count()));
  std::iota(idx.begin(), idx.end(), 0);
  // The texts are built once, before sorting, so that the comparison does not create strings each
  // time it runs.
  std::vector<std::string> text(idx.size());
  for (int i : idx)
    text[static_cast<size_t>(i)] =
        Words.HasWord(i) ? Words.GetWord(i) : std::string(static_cast<size_t>(Words.EntryLength(i)), '?');
  std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
    if (Words.EntryLength(a) != Words.EntryLength(b)) return Words.EntryLength(a) < Words.EntryLength(b);
    return text[static_cast<size_t>(a)] < text[static_cast<size_t>(b)];  // std::string compares bytes unsigned
  });
  list.clear();
  for (int i : idx) list.push_back(std::to_string(i));
}

// Direction 0 takes the words that start to the right; any other value takes all the rest,
// including words without steps. Sorting by line first makes words of one row or column adjacent,
// which GetCluesByRowsText relies on.
void TCrossword::ListWordsByLine(std::vector<std::string>& list, int direction) const {
  std::vector<int> idx;
  for (int i = 0; i < Words.Count(); ++i)
    if ((FirstStep(Words, i) == '6') == (direction == 0)) idx.push_back(i);
  std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
    if (direction == 0)
      return std::pair(Words.EntryY(a), Words.EntryX(a)) < std::pair(Words.EntryY(b), Words.EntryX(b));
    return std::pair(Words.EntryX(a), Words.EntryY(a)) < std::pair(Words.EntryX(b), Words.EntryY(b));
  });
  list.clear();
  for (int i : idx) list.push_back(std::to_string(i));
}

// ---- entries ----

std::string TCrossword::AnswerText(int i, const TTextExportOptions& o) const {
  // An empty slot is shown as one '?' per cell, so its length stays visible.
  std::string a = Words.HasWord(i) ? Words.GetWord(i) : std::string(static_cast<size_t>(Words.EntryLength(i)), '?');
  // For dictionary type 2 the '~' inside a word is printed as a space. This also keeps it from
  // meeting a '#' and being taken for a font mark.
  if (Dictionary->DictType == 2) ReplaceChar(a, '~', ' ');
  if (B(o, 6) && !a.empty()) a[0] = Dictionary->ToUpperChar(a[0]);
  return a;
}

std::string TCrossword::DefinitionText(int i, const TTextExportOptions& o, bool withLength) const {
  // The question marks remain when the slot has no word or the word has no definition.
  std::string d = T("???");
  if (Words.HasWord(i) && Words.HasOpr(i)) {
    d = Words.GetOpr(i);
    // Option 8 prints just the text part that ParseOprLink separates from the definition.
    if (B(o, 8)) {
      TOprTags t;
      ParseOprLink(d, false, t);
      d = t.Text;
    }
  }
  d = Trim(d);
  if (withLength) d += " (" + std::to_string(Words.EntryLength(i)) + ").";
  return d;
}

void TCrossword::BuildTextList(const TTextExportOptions& o, const std::vector<std::string>& order, int what,
                               int numbering, int grouping, std::string& first, std::string& second) const {
  // Here `what` selects the content: 0 answers, 1 clues, 2 answer and clue, 3 letter codes and
  // clue. Both outputs start in font 1, so each can follow a heading or the other list without
  // inheriting its font.
  first = "~#1";
  second = "~#1";
  const std::string sep = Separator(o);
  const bool goals = kind_ == 7;
  // Stays 0 when the template is not a football one, and then grouping 2 puts every word into the
  // first list.
  int period = 0;
  if (grouping == 2)
    if (auto* f = dynamic_cast<const TFootBallShablon*>(Shablon.get())) period = f->TeamWordCount;
  std::vector<std::string> skanOrder;
  // The printed order may be a different one, so the standard order is fetched separately. A clue
  // then keeps its number however the list is sorted.
  if (numbering == 1 && grouping == 1) GetWordOrder(skanOrder, 0);
  for (size_t pos = 0; pos < order.size(); ++pos) {
    const int i = Index(order[pos]);
    // A skipped index still uses up its position, so numbers taken from positions would show a
    // gap.
    if (i < 0 || i >= Words.Count()) continue;
    std::string e;
    if (B(o, 2)) {
      int number;
      if (numbering == 1 && grouping == 1) {
        // a scanword's number is the word's place in its standard order
        auto it = std::find(skanOrder.begin(), skanOrder.end(), order[pos]);
        number = static_cast<int>(it - skanOrder.begin()) + 1;
      } else if (numbering == 1 || (numbering == 0 && B(o, 10))) {
        // Positions run through the whole order list, so the second group continues the numbers of
        // the first instead of starting again at 1.
        number = static_cast<int>(pos) + 1;
      } else {
        number = Shablon->GetCellNumber(Words.EntryX(i), Words.EntryY(i));
      }
      // Just the number is in font 2: word 7 with option 7 gives "~#27. ~#1".
      e += "~#2" + std::to_string(number) + (B(o, 7) ? ". " : " ") + "~#1";
    }
    // In kind 7 a word is a goal when its path ends in the first or last column. The empty path is
    // ruled out first, since back() needs an element.
    const bool goal = goals && [&] {
      const std::vector<TCellPos>& path = SlotPath(i);
      return !path.empty() && (path.back().x == 0 || path.back().x == width_ - 1);
    }();
    if (what == 0) {
      e += AnswerText(i, o);
      if (goal) e += T(" (ГОЛ!)");
      e += (B(o, 7) ? ". " : "") + sep;
    } else if (what == 3) {
      if (Words.HasWord(i)) {
        std::vector<std::string> cells;
        SplitWordCells(Words.WordView(i), cells);
        std::string codes;
        // Each cell is printed as its code from LetterCodes, with '?' for a cell not in the table,
        // as in "3, 7, ? - ". The table must be up to date, so GetKeywordText refreshes it before
        // calling here.
        for (const std::string& cell : cells) {
          int k;
          if (!codes.empty()) codes += ", ";
          codes += LetterCodes.Find(cell, k) ? std::to_string(LetterCodes.GetCount(k)) : "?";
        }
        e += codes + " - ";
      } else {
        e += std::string(static_cast<size_t>(Words.EntryLength(i)), '?') + " - ";
      }
      e += DefinitionText(i, o, false) + sep;
    } else {
      if (what == 2) {
        e += AnswerText(i, o);
        if (goal) e += T(" (ГОЛ!)");
        e += " - ";
      }
      e += DefinitionText(i, o, B(o, 9)) + sep;
    }
    // grouping
    int group = 1;
    const char step = FirstStep(Words, i);
    if (grouping == 2) {
      // The split goes by position in the list, not by word index. With a period of 10, positions
      // 0 to 9 go to the first list and position 10 opens the second.
      group = (B(o, 4) && period > 0 && static_cast<int>(pos) >= period) ? 2 : 1;
    } else if (grouping == 3) {
      // The parity is that of the word index, so it does not depend on the order of the list. Odd
      // words form the second list just when option 3 is on and the circle template has
      // CombineBegin set.
      group = (B(o, 3) && dynamic_cast<const TCircleShablon*>(Shablon.get()) &&
               static_cast<const TCircleShablon*>(Shablon.get())->CombineBegin && (i % 2) == 1)
                  ? 2
                  : 1;
    } else if (B(o, 4)) {
      // Grouping 1 knows the directions right and down; the default also takes '3' with the first
      // list and '1' with the second. Any other first step gives group 0, and the word is left out
      // of both lists. With option 4 off, this choice is skipped and all go to the first list.
      if (grouping == 1)
        group = step == '2' ? 2 : step == '6' ? 1 : 0;
      else
        group = (step == '1' || step == '2') ? 2 : (step == '3' || step == '6') ? 1 : 0;
    }
    if (group == 1) first += e;
    if (group == 2) second += e;
  }
}

std::string TCrossword::GetCluesHeadings(const TTextExportOptions& o, const std::string& first,
                                         const std::string& sep, const std::string& second) const {
  // Option 4 splits the words and option 3 shows the headings, so headings need both. Otherwise
  // the two lists are simply joined.
  if (B(o, 3) && B(o, 4))
    return Headed("По горизонтали:", "По вертикали:", first, sep, second);
  return first + second;
}

// Gives an empty string when there is no key word, when its cell is marked NoPaint, or when
// needKindFlag is set and the template does not allow one. Callers can therefore append the result
// without a check.
std::string TCrossword::KeyWordLine(const TTextExportOptions& o, bool needKindFlag) const {
  const std::string key = GetKeyWord();
  if (key.empty() || Shablon->KeyWordKletka.NoPaint || (needKindFlag && !Shablon->KeyWordAllowed)) return {};
  return "\r\n\r\n~#1" + T("Ключевое слово:") + "~#2 " + key + Separator(o);
}

// Shared path of the answer and clue texts: fetch the order, fill the two lists, join them under
// the headings. The crossword kinds differ in the numbering and grouping codes they pass and in
// their own orders and headings.
std::string TCrossword::ListText(const TTextExportOptions& o, int what, int numbering, int grouping) const {
  std::vector<std::string> order;
  GetWordOrder(order, o.Bytes[11]);
  std::string a, b;
  BuildTextList(o, order, what, numbering, grouping, a, b);
  return GetCluesHeadings(o, a, Separator(o), b);
}

std::string TCrossword::GetAnswersText(const TTextExportOptions& o) const {
  return ListText(o, 0, 0, 0) + KeyWordLine(o, true);
}

std::string TCrossword::GetCluesText(const TTextExportOptions& o, bool withAnswers) const {
  return ListText(o, withAnswers ? 2 : 1, 0, 0);
}

// One "word / definition" line per word that has both, in standard order, with the word in lower
// case. No numbers or font marks are added.
std::string TCrossword::GetDictionaryText(bool plain) const {
  std::vector<std::string> order;
  GetWordOrder(order, 0);
  TTextExportOptions o;
  o.Bytes[8] = plain ? 1 : 0;
  std::string s;
  for (const std::string& k : order) {
    const int i = Index(k);
    if (!Words.HasWord(i) || !Words.HasOpr(i)) continue;
    std::string d = Words.GetOpr(i);
    if (plain) {
      TOprTags t;
      ParseOprLink(d, false, t);
      d = t.Text;
    }
    s += Dictionary->ToLowerText(Words.GetWord(i)) + " / " + d + "\r\n";
  }
  return s;
}

// Entries carry no numbers here, because sorting by length would scatter them.
std::string TCrossword::GetAnswersByLengthText(const TTextExportOptions& o) const {
  std::vector<std::string> order;
  GetWordOrderByLength(order);
  std::string s;
  for (const std::string& k : order) s += AnswerText(Index(k), o) + (B(o, 7) ? ". " : "") + Separator(o);
  return s;
}

std::string TCrossword::GetCluesByRowsText(const TTextExportOptions& o) const {
  const std::string sep = Separator(o);
  // Builds the rows (0) or columns (1): one entry per line of the grid, its definitions joined by
  // '/'.
  auto lines = [&](int direction) {
    std::vector<std::string> list;
    ListWordsByLine(list, direction);
    const int alphabet = direction == 0 ? ItalianParameters.RowLabels : ItalianParameters.ColumnLabels;
    std::string s;
    size_t k = 0;
    while (k < list.size()) {
      const int i0 = Index(list[k]);
      const int line = direction == 0 ? Words.EntryY(i0) : Words.EntryX(i0);
      std::string row;
      if (B(o, 2))
        row += "~#2" + Dictionary->ToUpperText(ItalianLabel(line + 1, alphabet)) + (B(o, 7) ? ". " : " ") + "~#1";
      // Takes words while they lie on the same line and leaves k at the first word of the next
      // one. The first pass always matches, so the outer loop moves on.
      for (; k < list.size(); ++k) {
        const int i = Index(list[k]);
        if ((direction == 0 ? Words.EntryY(i) : Words.EntryX(i)) != line) break;
        row += DefinitionText(i, o, B(o, 9)) + "/";
      }
      // Drops the '/' after the last definition. At least one word was added above, so the row is
      // not empty.
      row.pop_back();
      s += row + sep;
    }
    return s;
  };
  const std::string rows = "~#1" + lines(0), columns = "~#1" + lines(1);
  if (B(o, 3) && B(o, 4))
    return Headed("По горизонтали:", "По вертикали:", rows, sep, columns);
  return rows + columns;
}

std::string TCrossword::GetShuffledCluesText(const TTextExportOptions& options) const {
  // Works on a copy, so the caller's options keep their values. Order 3 shuffles, and Bytes[10]
  // makes the numbers follow the shuffled positions instead of the cells.
  TTextExportOptions o = options;
  o.Bytes[11] = 3;
  o.Bytes[10] = 1;
  return GetCluesText(o, false);
}

std::string TCrossword::GetKeywordText(const TTextExportOptions& o) {
  // Has to come before BuildTextList, which looks up the cells' codes in this table.
  UpdateLetterCodes();
  std::vector<std::string> order;
  GetWordOrder(order, o.Bytes[11]);
  std::string a, b;
  BuildTextList(o, order, 3, 0, 0, a, b);
  std::string codes;
  // The key to the codes: each letter with the number that BuildTextList printed in its place.
  for (int k = 0; k < LetterCodes.Count(); ++k)
    codes += LetterCodes.GetKey(k) + " - " + std::to_string(LetterCodes.GetCount(k)) + (B(o, 7) ? ", " : " ") +
             Separator(o);
  return GetCluesHeadings(o, a, Separator(o), b) + "\r\n\r\n~#2" + T("Ответы на кроссворд:") + "~#1 " + codes;
}

// Builds the text of the given kind with font marks inside, then either strips the marks or turns
// them into font changes in `rich`. An unknown mode returns nothing, and an unknown kind leaves
// the text empty.
std::string TCrossword::GetText(int kind, const TTextExportOptions& options, int mode, TRichText* rich) {
  if (mode != 0 && mode != 1) return {};
  TTextExportOptions o = options;
  std::string s;
  switch (kind) {
    case 0: s = GetCluesText(o, false); break;
    case 1: s = GetAnswersText(o); break;
    case 2:
      s = GetCluesText(o, false) + "\r\n~#2" + T("Ответы на кроссворд:") + "~#1\r\n" + GetAnswersText(o);
      break;
    case 3: s = GetCluesText(o, true); break;
    case 4: s = GetDictionaryText(B(o, 8)); break;
    case 5: s = GetAnswersByLengthText(o); break;
    case 6: s = GetCluesByRowsText(o); break;
    case 7: s = GetShuffledCluesText(o); break;
    case 8: s = GetKeywordText(o); break;
    default: break;
  }
  // Mode 1 without a rich text to fill falls back to plain text.
  if (mode == 0 || !rich) return StripFontCodes(s);
  // The closing mark makes font 1 current again after the last insertion.
  s += "~#1";
  rich->Clear();
  auto attributes = [&](const TRTFParameters& f) {
    TRichAttributes a;
    a.FontName = f.FontName;
    a.Size = f.Size;
    a.Style = f.Style;
    a.Color = ColorToTColor(f.Color);
    a.Charset = Dictionary->FontCharset();
    return a;
  };
  rich->SetAttributes(attributes(RTFFont1));
  size_t k = 0;
  while (k < s.size()) {
    // Text up to the next mark goes in with the attributes set so far, then the mark changes them.
    // For "~#27. ~#1Cat", "7. " is inserted in font 2 and "Cat" in font 1.
    const size_t m = s.find("~#", k);
    if (m == std::string::npos) {
      rich->Insert(s.substr(k));
      break;
    }
    rich->Insert(s.substr(k, m - k));
    const char f = m + 2 < s.size() ? s[m + 2] : '\0';
    if (f == '1' || f == '2') {
      rich->SetAttributes(attributes(f == '1' ? RTFFont1 : RTFFont2));
      k = m + 3;
    } else {
      // After an unknown mark the character behind "~#" stays in the text, as in StripFontCodes.
      k = m + 2;
    }
  }
  return rich->PlainText();
}

// ---- kind overrides ----

void TSkanword::GetWordOrder(std::vector<std::string>& list, int order) const {
  // Only the standard order is special: words follow the clue cells that define them, by row and
  // then by column. BuildTextList takes a scanword's numbers from this list.
  if (order != 0) return TCrossword::GetWordOrder(list, order);
  list.clear();
  std::vector<char> listed(static_cast<size_t>(Words.Count()), 0);
  if (auto* sk = dynamic_cast<const TSkanwordShablon*>(Shablon.get())) {
    TCoordList clues;
    sk->GetOprCellList(clues);
    std::vector<int> cells(static_cast<size_t>(clues.Count()));
    std::iota(cells.begin(), cells.end(), 0);
    std::stable_sort(cells.begin(), cells.end(), [&](int a, int b) {
      return std::pair(clues.GetY(a), clues.GetX(a)) < std::pair(clues.GetY(b), clues.GetX(b));
    });
    for (int c : cells)
      for (const std::string& key : clues.Keys(c)) {
        // A key holds the word's start column and row as raw byte values, without the 48 added in
        // word records, and its steps after them. A shorter key cannot name a word.
        if (key.size() < 2) continue;
        const int i = Words.FindEntry(static_cast<unsigned char>(key[0]), static_cast<unsigned char>(key[1]),
                                      std::string_view(key).substr(2));
        // A word named by two clue cells keeps the place of the first, so it gets a single number.
        if (i < 0 || listed[static_cast<size_t>(i)]) continue;
        listed[static_cast<size_t>(i)] = 1;
        list.push_back(std::to_string(i));
      }
  }
  // words no clue cell defines yet still get their place at the end
  for (int i = 0; i < Words.Count(); ++i)
    if (!listed[static_cast<size_t>(i)]) list.push_back(std::to_string(i));
}

std::string TSkanword::GetAnswersText(const TTextExportOptions& o) const {
  return ListText(o, 0, 1, 1) + KeyWordLine(o, true);
}

std::string TSkanword::GetCluesText(const TTextExportOptions& o, bool withAnswers) const {
  return ListText(o, withAnswers ? 2 : 1, 1, 1);
}

// The answer is the first grid row read cell by cell, with '?' for empty cells and no numbers or
// separators.
std::string TLineSkanword::GetAnswersText(const TTextExportOptions& o) const {
  (void)o;
  std::string s;
  for (int x = 0; x < width_; ++x) s += IsEmptyCell(x, 0) ? std::string("?") : GetLetter(x, 0);
  return s;
}

std::string TLineSkanword::GetCluesText(const TTextExportOptions& o, bool withAnswers) const {
  (void)withAnswers;
  std::string s;
  // Goes through the cells row by row and prints the definition of the first word that starts in
  // each. The break leaves out further words starting in the same cell. A blank line closes each
  // row.
  for (int y = 0; y < height_; ++y) {
    s += "~#1";
    for (int x = 0; x < width_; ++x)
      for (int i = 0; i < Words.Count(); ++i)
        if (Words.EntryX(i) == x && Words.EntryY(i) == y) {
          s += (Words.HasWord(i) ? DefinitionText(i, o, false) : T("???")) + Separator(o);
          break;
        }
    s += "\r\n\r\n";
  }
  return s;
}

std::string TLineSkanword::GetCluesByRowsText(const TTextExportOptions& o) const {
  (void)o;
  return {};
}

std::string TBaseHoney::GetCluesByRowsText(const TTextExportOptions& o) const {
  (void)o;
  return {};
}

std::string TAmerican::GetCluesByRowsText(const TTextExportOptions& o) const {
  (void)o;
  return {};
}

void TAmerican::GetWordOrder(std::vector<std::string>& list, int order) const {
  // Order 1 differs from the base: start cells are not checked for letters, and words that do not
  // start to the right all count as vertical, so none is dropped.
  if (order == 0 || order == 2 || order == 3) return TCrossword::GetWordOrder(list, order);
  std::vector<int> right, down;
  for (int i = 0; i < Words.Count(); ++i) (FirstStep(Words, i) == '6' ? right : down).push_back(i);
  std::stable_sort(right.begin(), right.end(), [&](int a, int b) {
    return std::pair(Words.EntryY(a), Words.EntryX(a)) < std::pair(Words.EntryY(b), Words.EntryX(b));
  });
  std::stable_sort(down.begin(), down.end(), [&](int a, int b) {
    return std::pair(Words.EntryX(a), Words.EntryY(a)) < std::pair(Words.EntryX(b), Words.EntryY(b));
  });
  list.clear();
  for (int i : right) list.push_back(std::to_string(i));
  for (int i : down) list.push_back(std::to_string(i));
}

std::string TCircle::GetCluesByRowsText(const TTextExportOptions& o) const {
  (void)o;
  return T("Отсутствует!");
}

std::string TDiagonalCrossword::GetCluesByRowsText(const TTextExportOptions& o) const {
  (void)o;
  return T("Отсутствует!");
}

// Words stay in record order whatever the option says, so shuffling has no effect on this kind.
void TCircle::GetWordOrder(std::vector<std::string>& list, int order) const {
  (void)order;
  list.clear();
  for (int i = 0; i < Words.Count(); ++i) list.push_back(std::to_string(i));
}

std::string TCircle::GetCluesHeadings(const TTextExportOptions& o, const std::string& first,
                                      const std::string& sep, const std::string& second) const {
  // Only option 3 is tested, because the circle grouping splits by option 3 and not by option 4.
  if (B(o, 3))
    return Headed("Против часовой стрелки: ", "По часовой стрелке: ", first, sep, second);
  return first + second;
}

std::string TCircle::GetAnswersText(const TTextExportOptions& o) const {
  // Numbering 2 takes the cell numbers even when Bytes[10] asks for positions. The key word is
  // shown without asking KeyWordAllowed.
  return ListText(o, 0, 2, 3) + KeyWordLine(o, false);
}

std::string TCircle::GetCluesText(const TTextExportOptions& o, bool withAnswers) const {
  return ListText(o, withAnswers ? 2 : 1, 2, 3);
}

std::string TDiagonalCrossword::GetCluesHeadings(const TTextExportOptions& o, const std::string& first,
                                                 const std::string& sep, const std::string& second) const {
  // The headings match the default grouping: first step '3' goes to the first list and '1' to the
  // second.
  if (B(o, 3) && B(o, 4))
    return Headed("Слева-вниз-направо: ", "Справа-вниз-налево: ", first, sep, second);
  return first + second;
}

// Lists words as a run of play: each chain starts near the centre and goes on with a word that
// begins where the last one ended. Words that no chain reaches are left out of the list.
void TFootBallCrossword::GetWordOrder(std::vector<std::string>& list, int order) const {
  (void)order;
  list.clear();
  const int n = Words.Count();
  std::vector<char> listed(static_cast<size_t>(n), 0);
  int period = 0;
  if (auto* f = dynamic_cast<const TFootBallShablon*>(Shablon.get())) period = f->TeamWordCount;
  // Starts are searched within one cell of the centre in both directions: for a width of 15, cx is
  // 7 and columns 6 to 8 qualify.
  const int cx = (width_ - 1) / 2, cy = (height_ - 1) / 2;
  for (;;) {
    int start = -1;
    for (int i = 0; i < n && start < 0; ++i)
      if (!listed[static_cast<size_t>(i)] && std::abs(Words.EntryX(i) - cx) <= 1 && std::abs(Words.EntryY(i) - cy) <= 1)
        start = i;
    // The search ends when no unlisted word starts near the centre. Each round lists at least one
    // word, so the loop finishes.
    if (start < 0) return;
    int cur = start;
    while (cur >= 0) {
      listed[static_cast<size_t>(cur)] = 1;
      list.push_back(std::to_string(cur));
      const std::vector<TCellPos>& path = SlotPath(cur);
      if (path.empty()) break;
      const TCellPos last = path.back();
      // A word that ends in the first or last column is a goal, and the next chain starts from the
      // centre again.
      if (last.x == 0 || last.x == width_ - 1) break;
      // A chain is also cut where a period is full, so the next one opens from the centre.
      // BuildTextList splits the halves at the same count.
      if (period > 0 && static_cast<int>(list.size()) % period == 0) break;
      int next = -1;
      for (int i = 0; i < n && next < 0; ++i)
        if (!listed[static_cast<size_t>(i)] && Words.EntryX(i) == last.x && Words.EntryY(i) == last.y) next = i;
      cur = next;
    }
  }
}

std::string TFootBallCrossword::GetCluesHeadings(const TTextExportOptions& o, const std::string& first,
                                                 const std::string& sep, const std::string& second) const {
  if (B(o, 3) && B(o, 4))
    return Headed("Первый тайм: ", "Второй тайм: ", first, sep, second);
  return first + second;
}

std::string TFootBallCrossword::GetAnswersText(const TTextExportOptions& o) const {
  return ListText(o, 0, 0, 2) + KeyWordLine(o, true);
}

std::string TFootBallCrossword::GetCluesText(const TTextExportOptions& o, bool withAnswers) const {
  return ListText(o, withAnswers ? 2 : 1, 0, 2);
}

std::string TKnightCrossword::GetAnswersText(const TTextExportOptions& o) const {
  auto* k = dynamic_cast<const TKnightShablon*>(Shablon.get());
  // In proverb format the tour text replaces the answer list, and no key word line follows. The
  // font 2 mark is added when options 3 and 4 are both on.
  if (k && k->ProverbFormat) return (B(o, 3) && B(o, 4) ? "~#2" : "") + TourText;
  return TCrossword::GetAnswersText(o);
}
