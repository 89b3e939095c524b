#include "dictionaries/Dictionary.h"

#include <algorithm>
#include <unordered_map>

#include "dictionaries/DictMessages.h"
#include "platform/AtomicWrite.h"
#include "platform/Paths.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"

namespace {

std::string_view TrimView(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// (length, bytes) order of the dictionary.
inline bool WordLess(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// Lowers both sides the program's way; definitions repeat when they differ only in case.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && RusLowerChar(a[i]) != RusLowerChar(b[i])) return false;
  return true;
}

void AddPiece(TOpredelenia& list, std::string_view piece) {
  if (piece.empty()) return;
  for (const std::string& s : list)
    if (SameText(s, piece)) return;
  list.emplace_back(piece);
}

// Splits text into lines at CR LF, LF or a lone CR (a final line break ends no extra line).
std::vector<std::string_view> SplitLines(std::string_view t) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\n' || t[i] == '\r') {
      lines.push_back(t.substr(start, i - start));
      if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < t.size()) lines.push_back(t.substr(start));
  return lines;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void AddOprs(TOpredelenia& list, std::string_view text) {
  for (;;) {
    size_t p = text.find("; ");
    if (p == std::string_view::npos) {
      AddPiece(list, text);
      return;
    }
    AddPiece(list, text.substr(0, p));
    text.remove_prefix(p + 2);
  }
}

std::string JoinOprs(const TOpredelenia& list) {
  std::string r;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) r += "; ";
    r += list[i];
  }
  return r;
}

void SplitDicLine(std::string_view line, std::string& word, std::string& oprs) {
  size_t p = line.find("/ ");
  if (p == std::string_view::npos) {
    word = std::string(TrimView(line));
    oprs.clear();
    return;
  }
  word = std::string(TrimView(line.substr(0, p)));
  oprs = std::string(line.substr(p + 2));
}

int FindClueNumber(std::string_view text, int start, std::string& label) {
  label.clear();
  size_t i = start < 1 ? 0 : static_cast<size_t>(start - 1);
  while (i < text.size()) {
    if (!IsDigit(text[i]) || (i > 0 && IsDigit(text[i - 1]))) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && IsDigit(text[j])) ++j;
    if (j < text.size() && text[j] == '.') {
      label = std::string(text.substr(i, j - i + 1));
      return static_cast<int>(i) + 1;
    }
    i = j;
  }
  return -1;
}

// ---- TDictionary ----

void TDictionary::Clear() {
  entries_.clear();
  pending_.clear();
}

std::string TDictionary::PrepareWord(std::string_view raw) const {
  std::string w = RusLowerCase(std::string(raw));
  if (ChangeLetters)
    for (char& c : w) {
      size_t p = FromLetters.find(c);
      if (p != std::string::npos && p < ToLetters.size()) c = ToLetters[p];
    }
  return w;
}

void TDictionary::AddLine(std::string_view line) {
  std::string word, oprs;
  SplitDicLine(line, word, oprs);
  word = PrepareWord(word);
  if (word.empty()) return;
  pending_.push_back({std::move(word), std::string(TrimView(oprs)), static_cast<uint32_t>(pending_.size())});
}

void TDictionary::Flush() const {
  if (pending_.empty()) return;
  // Sort short keys (length, first seven bytes) with the line numbers, not the lines themselves;
  // equal words keep the order they were added in.
  struct Key {
    uint64_t key;
    uint32_t idx;
  };
  std::vector<Key> keys(pending_.size());
  for (uint32_t k = 0; k < keys.size(); ++k) {
    const std::string& w = pending_[k].word;
    uint64_t v = static_cast<uint64_t>(std::min<size_t>(w.size(), 255)) << 56;
    for (size_t b = 0; b < 7 && b < w.size(); ++b)
      v |= static_cast<uint64_t>(static_cast<unsigned char>(w[b])) << (48 - 8 * b);
    keys[k] = {v, k};
  }
  auto less = [this](const Key& x, const Key& y) {
    if (x.key != y.key && ((x.key >> 56) != 255 || (y.key >> 56) != 255)) return x.key < y.key;
    const std::string &a = pending_[x.idx].word, &b = pending_[y.idx].word;
    if (a.size() != b.size()) return a.size() < b.size();
    int c = a.compare(b);
    if (c != 0) return c < 0;
    return x.idx < y.idx;
  };
  if (!std::is_sorted(keys.begin(), keys.end(), less)) std::sort(keys.begin(), keys.end(), less);
  std::vector<uint32_t> order(keys.size());
  for (size_t k = 0; k < keys.size(); ++k) order[k] = keys[k].idx;
  keys = {};
  std::vector<Entry> merged;
  merged.reserve(entries_.size() + pending_.size());
  size_t i = 0;
  for (size_t j = 0; j < order.size();) {
    std::string& w = pending_[order[j]].word;
    while (i < entries_.size() && WordLess(entries_[i].word, w)) merged.push_back(std::move(entries_[i++]));
    std::string cur;
    bool exists = false;
    if (i < entries_.size() && entries_[i].word == w) {
      cur = std::move(entries_[i++].opr);
      exists = true;
    }
    // Every repeat puts its definitions first and drops the old ones that repeat them.
    size_t first = j;
    for (; j < order.size() && pending_[order[j]].word == w; ++j) {
      TOpredelenia list;
      AddOprs(list, pending_[order[j]].opr);
      if (exists) AddOprs(list, cur);
      cur = JoinOprs(list);
      exists = true;
    }
    merged.push_back({std::move(pending_[order[first]].word), std::move(cur)});
  }
  while (i < entries_.size()) merged.push_back(std::move(entries_[i++]));
  entries_ = std::move(merged);
  pending_.clear();
}

void TDictionary::AddDictionary(const TDictionary& other) {
  other.Flush();
  pending_.reserve(pending_.size() + other.entries_.size());
  for (const Entry& e : other.entries_) {
    std::string word = PrepareWord(e.word);
    if (word.empty()) continue;
    pending_.push_back({std::move(word), std::string(TrimView(e.opr)), static_cast<uint32_t>(pending_.size())});
  }
}

bool TDictionary::FindWord(std::string_view word, int& index) const {
  Flush();
  auto it = std::lower_bound(entries_.begin(), entries_.end(), word,
                             [](const Entry& e, std::string_view w) { return WordLess(e.word, w); });
  index = static_cast<int>(it - entries_.begin());
  return it != entries_.end() && it->word == word;
}

int TDictionary::WordCount() const {
  Flush();
  return static_cast<int>(entries_.size());
}

int TDictionary::GetWordLength(int i) const { return static_cast<int>(GetWord(i).size()); }

const std::string& TDictionary::GetWord(int i) const {
  Flush();
  return entries_[static_cast<size_t>(i)].word;
}

const std::string& TDictionary::GetOpr(int i) const {
  Flush();
  return entries_[static_cast<size_t>(i)].opr;
}

void TDictionary::SetOpr(int i, const std::string& oprs) {
  Flush();
  entries_[static_cast<size_t>(i)].opr = oprs;
}

std::string TDictionary::GetItem(int i) const {
  const std::string& w = GetWord(i);
  return PackInt32(static_cast<int32_t>(w.size())) + w + GetOpr(i);
}

void TDictionary::Delete(int i) {
  Flush();
  if (i >= 0 && i < static_cast<int>(entries_.size())) entries_.erase(entries_.begin() + i);
}

bool TDictionary::Load(const std::string& fileName) {
  Clear();
  std::optional<std::filesystem::path> p = FindExistingFile(fileName);
  if (!p) {
    dicmsg::Error("Файл %s не найден!", fileName);
    return false;
  }
  dicmsg::Bar bar(ShowProgress, "Чтение словаря...", 10000);
  std::string text;
  if (!ReadWholeFile(*p, text)) {
    dicmsg::Error("Ошибка открытия файла %s", fileName);
    return false;
  }
  std::vector<std::string_view> lines = SplitLines(text);
  pending_.reserve(lines.size());
  for (size_t n = 0; n < lines.size(); ++n) {
    AddLine(lines[n]);
    if ((n + 1) % 251 == 0) bar.Step(251);
  }
  Flush();
  return true;
}

bool TDictionary::Save(const std::string& fileName) const {
  Flush();
  dicmsg::Bar bar(ShowProgress, "Запись словаря...", static_cast<long long>(entries_.size()));
  size_t total = 0;
  for (const Entry& e : entries_) total += e.word.size() + e.opr.size() + 5;
  std::string out;
  out.reserve(total);
  for (size_t n = 0; n < entries_.size(); ++n) {
    out += entries_[n].word;
    out += " / ";
    out += entries_[n].opr;
    out += "\r\n";
    if ((n + 1) % 251 == 0) bar.Step(251);
  }
  if (!AtomicWriteNamedFile(fileName, out)) {
    dicmsg::Error("Ошибка записи в файл %s", fileName);
    return false;
  }
  return true;
}

bool TDictionary::ImportText(const std::string& fileName) {
  long long count = 0;
  std::optional<std::filesystem::path> p = FindExistingFile(fileName);
  std::string text;
  if (!p || !ReadWholeFile(*p, text)) {
    ShowError(dicmsg::Num("Ошибка импорта! Импортировано %d слов.", count));
    return false;
  }
  std::vector<std::string_view> lines = SplitLines(text);
  for (size_t n = 0; n < lines.size(); n += 2) {
    std::string clues(lines[n]);
    std::string answers(n + 1 < lines.size() ? lines[n + 1] : std::string_view());
    while (!clues.empty()) {
      std::string label;
      int pos = FindClueNumber(clues, 1, label);
      if (pos < 0) break;
      clues.erase(0, static_cast<size_t>(pos - 1));
      std::string next;
      int npos = FindClueNumber(clues, static_cast<int>(label.size()) + 1, next);
      size_t clueEnd = npos < 0 ? clues.size() : static_cast<size_t>(npos - 1);
      std::string clue(TrimView(std::string_view(clues).substr(label.size(), clueEnd - label.size())));
      clues.erase(0, clueEnd);

      // The answer of the same whole label.
      std::string alabel;
      int apos = 1;
      for (;;) {
        apos = FindClueNumber(answers, apos, alabel);
        if (apos < 0 || alabel == label) break;
        apos += static_cast<int>(alabel.size());
      }
      if (apos < 0) continue;
      size_t aStart = static_cast<size_t>(apos - 1);
      std::string after;
      int anext = FindClueNumber(answers, apos + static_cast<int>(label.size()), after);
      size_t aEnd = anext < 0 ? answers.size() : static_cast<size_t>(anext - 1);
      std::string answer(TrimView(std::string_view(answers).substr(aStart + label.size(), aEnd - aStart - label.size())));
      answers.erase(aStart, aEnd - aStart);
      TrimRightChars(answer);
      answer = RusLowerCase(answer);
      // Counted only when AddLine keeps a word (an answer may itself hold "/ ").
      std::string line = answer + " " + "/ " + clue, word, oprs;
      SplitDicLine(line, word, oprs);
      if (PrepareWord(word).empty()) continue;
      AddLine(line);
      ++count;
    }
  }
  dicmsg::Info("Успешно импортировано %d слов.", std::to_string(count));
  return true;
}

void TDictionary::BuildAnagramSet(std::vector<std::string>& set) const {
  Flush();
  set.clear();
  // Words of one length with the same sorted letters are anagrams of each other.
  std::unordered_map<std::string, std::vector<size_t>> groups;
  for (size_t i = 0; i < entries_.size(); ++i) {
    std::string sig = entries_[i].word;
    std::sort(sig.begin(), sig.end());
    groups[sig].push_back(i);
  }
  for (const auto& g : groups)
    if (g.second.size() > 1)
      for (size_t i : g.second) set.push_back(entries_[i].word);
  std::sort(set.begin(), set.end());
}
