#include "dictionaries/Mask.h"

#include <algorithm>

#include "settings/TextUtils.h"

namespace {

// Splits a "~"-joined pattern into its cells (an empty pattern has none).
std::vector<std::string_view> TildeCells(std::string_view p) {
  std::vector<std::string_view> cells;
  if (p.empty()) return cells;
  size_t start = 0;
  for (;;) {
    size_t t = p.find('~', start);
    if (t == std::string_view::npos) {
      cells.push_back(p.substr(start));
      break;
    }
    cells.push_back(p.substr(start, t - start));
    start = t + 1;
  }
  return cells;
}

bool TildeCellFree(std::string_view c) { return c.empty() || c == " "; }

}  // namespace

int TMask::WordCellCount(uint8_t mode, std::string_view w) {
  if (w.empty()) return 0;
  if (IsOneCharCellType(mode)) return static_cast<int>(w.size());
  if (IsTwoCharCellType(mode)) return static_cast<int>(w.size() / 2);
  if (IsTildeCellType(mode)) return static_cast<int>(std::count(w.begin(), w.end(), '~')) + 1;
  return 0;
}

int TMask::CellCount() const { return WordCellCount(Mode, Pattern); }

int TMask::CellStart(int i) const {
  if (IsTwoCharCellType(Mode)) return 2 * i + 1;
  if (IsTildeCellType(Mode)) {
    if (i <= 0) return 1;
    int seen = 0;
    for (size_t p = 0; p < Pattern.size(); ++p)
      if (Pattern[p] == '~' && ++seen == i) return static_cast<int>(p) + 2;
    return static_cast<int>(Pattern.size()) + 2;
  }
  return i + 1;
}

std::string TMask::GetCell(int i) const {
  if (i < 0 || i >= CellCount()) return "";
  if (IsTwoCharCellType(Mode)) return Pattern.substr(static_cast<size_t>(2 * i), 2);
  if (IsTildeCellType(Mode)) return std::string(TildeCells(Pattern)[static_cast<size_t>(i)]);
  return std::string(1, Pattern[static_cast<size_t>(i)]);
}

bool TMask::IsFree(int i) const {
  if (i < 0 || i >= CellCount()) return true;
  if (IsOneCharCellType(Mode)) return Pattern[static_cast<size_t>(i)] == ' ';
  if (IsTwoCharCellType(Mode))
    return Pattern[static_cast<size_t>(2 * i)] == ' ' && Pattern[static_cast<size_t>(2 * i + 1)] == ' ';
  if (IsTildeCellType(Mode)) return TildeCellFree(TildeCells(Pattern)[static_cast<size_t>(i)]);
  return false;
}

bool TMask::HasFixedCell() const {
  if (IsOneCharCellType(Mode)) return Pattern.find_first_not_of(' ') != std::string::npos;
  if (IsTwoCharCellType(Mode)) {
    size_t n = Pattern.size() / 2 * 2;
    for (size_t p = 0; p < n; ++p)
      if (Pattern[p] != ' ') return true;
    return false;
  }
  if (IsTildeCellType(Mode)) {
    for (std::string_view c : TildeCells(Pattern))
      if (!TildeCellFree(c)) return true;
  }
  return false;
}

void TMask::SetCell(int i, const std::string& text) {
  if (i < 0) return;
  if (!IsOneCharCellType(Mode) && !IsTwoCharCellType(Mode) && !IsTildeCellType(Mode)) return;
  if (i >= CellCount()) SetCellCount(i + 1);
  if (IsOneCharCellType(Mode)) {
    Pattern[static_cast<size_t>(i)] = text.empty() ? ' ' : text[0];
  } else if (IsTwoCharCellType(Mode)) {
    Pattern[static_cast<size_t>(2 * i)] = text.size() > 0 ? text[0] : ' ';
    Pattern[static_cast<size_t>(2 * i + 1)] = text.size() > 1 ? text[1] : ' ';
  } else {
    size_t start = static_cast<size_t>(CellStart(i) - 1);
    size_t end = Pattern.find('~', start);
    if (end == std::string::npos) end = Pattern.size();
    Pattern = Pattern.substr(0, start) + text + Pattern.substr(end);
  }
}

void TMask::ClearCell(int i) { SetCell(i, IsTwoCharCellType(Mode) ? "  " : " "); }

void TMask::SetCellCount(int n) {
  if (n < 0) n = 0;
  int have = CellCount();
  if (n == have) return;
  if (n < have) {
    if (IsOneCharCellType(Mode)) {
      Pattern.resize(static_cast<size_t>(n));
    } else if (IsTwoCharCellType(Mode)) {
      Pattern.resize(static_cast<size_t>(2 * n));
    } else if (IsTildeCellType(Mode)) {
      if (n == 0) {
        Pattern.clear();
      } else {
        size_t sep = static_cast<size_t>(CellStart(n) - 2);  // the n-th "~"
        Pattern.resize(sep);
      }
    }
    return;
  }
  if (IsOneCharCellType(Mode)) {
    Pattern.resize(static_cast<size_t>(n), ' ');
  } else if (IsTwoCharCellType(Mode)) {
    Pattern.resize(static_cast<size_t>(2 * n), ' ');
  } else if (IsTildeCellType(Mode)) {
    std::string p = Pattern.empty() ? std::string(" ") : Pattern;
    for (have = std::max(have, 1); have < n; ++have) p += "~ ";
    Pattern = std::move(p);
  }
}

bool TMask::Matches(std::string_view w) const {
  const std::string& p = Pattern;
  if (IsOneCharCellType(Mode)) {
    if (w.size() != p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
      if (p[i] != ' ' && p[i] != w[i]) return false;
    return true;
  }
  if (IsTwoCharCellType(Mode)) {
    size_t cells = p.size() / 2;
    if (w.size() % 2 != 0 || w.size() / 2 != cells) return false;
    for (size_t c = 0; c < cells; ++c) {
      char a = p[2 * c], b = p[2 * c + 1];
      if (a == ' ' && b == ' ') continue;
      if (a != w[2 * c] || b != w[2 * c + 1]) return false;
    }
    return true;
  }
  if (IsTildeCellType(Mode)) {
    if (p.empty() || w.empty()) return p.empty() && w.empty();
    // Walk both cell lists together without splitting them.
    std::string_view ps(p);
    size_t pi = 0, wi = 0;
    for (;;) {
      size_t pe = ps.find('~', pi), we = w.find('~', wi);
      std::string_view pc = ps.substr(pi, pe == std::string_view::npos ? std::string_view::npos : pe - pi);
      std::string_view wc = w.substr(wi, we == std::string_view::npos ? std::string_view::npos : we - wi);
      if (!TildeCellFree(pc) && pc != wc) return false;
      bool pEnd = pe == std::string_view::npos, wEnd = we == std::string_view::npos;
      if (pEnd || wEnd) return pEnd && wEnd;
      pi = pe + 1;
      wi = we + 1;
    }
  }
  return false;
}

// ---- TFind ----

namespace {

// Sort weight of every byte once folded: the byte order, except that Ё follows Е.
struct FoldTable {
  uint16_t w[256];
  FoldTable() {
    for (int c = 0; c < 256; ++c) {
      unsigned char u = static_cast<unsigned char>(RusUpperChar(static_cast<char>(c)));
      w[c] = static_cast<uint16_t>(u == 0xA8 ? 0xC5 * 2 + 1 : u * 2);
    }
  }
};

inline int FoldWeight(unsigned char c) {
  static const FoldTable t;
  return t.w[c];
}

}  // namespace

int TFind::Compare(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int wa = FoldWeight(static_cast<unsigned char>(a[i]));
    int wb = FoldWeight(static_cast<unsigned char>(b[i]));
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = 0; i < n; ++i) {
    unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

void TFind::Clear() {
  items_.clear();
  counts_[0] = counts_[1] = counts_[2] = 0;
}

int TFind::GetUseFlag(int i) const {
  const std::string& s = items_[static_cast<size_t>(i)];
  return s.empty() ? 0 : static_cast<unsigned char>(s[0]) - '0';
}

int TFind::Add(const std::string& item) {
  if (!sorted_) {
    items_.push_back(item);
    return Count() - 1;
  }
  auto it = std::upper_bound(items_.begin(), items_.end(), item,
                             [](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
  it = items_.insert(it, item);
  return static_cast<int>(it - items_.begin());
}

void TFind::Delete(int i) {
  if (i >= 0 && i < Count()) items_.erase(items_.begin() + i);
}

int TFind::IndexOf(const std::string& item) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (Compare(items_[i], item) == 0) return static_cast<int>(i);
  return -1;
}

void TFind::SetSorted(bool on) {
  if (on && !sorted_)
    std::stable_sort(items_.begin(), items_.end(),
                     [](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
  sorted_ = on;
}

// ---- TFindSpecial ----

void TFindSpecial::Add(std::string_view word, int cls) {
  if (cls < 0 || cls > 2) return;
  if (cls == 0 && fast_ && refs_[0].size() < static_cast<size_t>(kFastSize) &&
      word.size() > static_cast<size_t>(kShortLength))
    word = word.substr(0, kShortLength);
  refs_[cls].push_back({static_cast<uint32_t>(buf_[cls].size()), static_cast<uint32_t>(word.size())});
  buf_[cls].append(word);
}

void TFindSpecial::Clear() {
  for (int c = 0; c < 3; ++c) {
    buf_[c].clear();
    refs_[c].clear();
  }
}

bool TFindSpecial::Locate(int i, int& cls, size_t& pos) const {
  if (i < 0) return false;
  size_t u = static_cast<size_t>(i);
  for (cls = 0; cls < 3; ++cls) {
    if (u < refs_[cls].size()) {
      pos = u;
      return true;
    }
    u -= refs_[cls].size();
  }
  return false;
}

std::string_view TFindSpecial::GetView(int i) const {
  int cls;
  size_t pos;
  if (!Locate(i, cls, pos)) return {};
  const Ref& r = refs_[cls][pos];
  return std::string_view(buf_[cls]).substr(r.off, r.len);
}

void TFindSpecial::Delete(int i) {
  int cls;
  size_t pos;
  if (!Locate(i, cls, pos)) return;
  std::vector<Ref>& v = refs_[cls];
  v.erase(v.begin() + static_cast<std::ptrdiff_t>(pos));
  // The first overflow word moves into the last fast slot and takes its short form there.
  if (cls == 0 && fast_ && pos < static_cast<size_t>(kFastSize) &&
      v.size() >= static_cast<size_t>(kFastSize)) {
    Ref& r = v[kFastSize - 1];
    r.len = std::min<uint32_t>(r.len, kShortLength);
  }
}
