// Automatic scanword layout. The rules of a finished layout are written as a Boolean formula and
// handed to a SAT solver, which either finds a layout, proves that the grid has none, or is stopped.
// Per cell: letter or black. Per cell and direction: a word starts here, how long it is, and which
// neighbour holds its clue. Crossed letters and clues per black cell are counted by cardinality
// constraints.
#include <cadical.hpp>

#include <algorithm>
#include <climits>
#include <functional>
#include <initializer_list>
#include <vector>

#include "settings/Services.h"
#include "templates/SkanwordLayout.h"
#include "templates/SkanwordShablon.h"

namespace skanword_layout {
namespace {

class TFormula {
 public:
  static constexpr int kTrue = 1, kFalse = -1;

  TFormula() { Clause({kTrue}); }

  int NewVar() { return ++vars_; }
  int Vars() const { return vars_; }

  // Constant literals are folded: a clause with kTrue is dropped, kFalse is left out.
  void Clause(std::initializer_list<int> lits) { Add(lits.begin(), lits.end()); }
  void Clause(const std::vector<int>& lits) { Add(lits.begin(), lits.end()); }

  // At most k of the literals (Sinz's sequential counter; pairwise for a few).
  void AtMost(const std::vector<int>& x, int k) {
    const int n = static_cast<int>(x.size());
    if (n <= k) return;
    if (k == 0) {
      for (int l : x) Clause({-l});
      return;
    }
    if (k == 1 && n <= 6) {
      for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) Clause({-x[i], -x[j]});
      return;
    }
    // s[i][j]: at least j+1 of x[0..i] are true.
    std::vector<std::vector<int>> s(static_cast<size_t>(n - 1), std::vector<int>(static_cast<size_t>(k)));
    for (auto& row : s)
      for (int& v : row) v = NewVar();
    Clause({-x[0], s[0][0]});
    for (int j = 1; j < k; ++j) Clause({-s[0][static_cast<size_t>(j)]});
    for (int i = 1; i < n - 1; ++i) {
      const auto& cur = s[static_cast<size_t>(i)];
      const auto& prev = s[static_cast<size_t>(i - 1)];
      Clause({-x[static_cast<size_t>(i)], cur[0]});
      Clause({-prev[0], cur[0]});
      for (int j = 1; j < k; ++j) {
        Clause({-x[static_cast<size_t>(i)], -prev[static_cast<size_t>(j - 1)], cur[static_cast<size_t>(j)]});
        Clause({-prev[static_cast<size_t>(j)], cur[static_cast<size_t>(j)]});
      }
      Clause({-x[static_cast<size_t>(i)], -prev[static_cast<size_t>(k - 1)]});
    }
    Clause({-x.back(), -s.back()[static_cast<size_t>(k - 1)]});
  }

 private:
  template <class It>
  void Add(It begin, It end) {
    buf_.clear();
    for (It it = begin; it != end; ++it) {
      if (*it == kTrue) return;
      if (*it != kFalse) buf_.push_back(*it);
    }
    clauses_.insert(clauses_.end(), buf_.begin(), buf_.end());
    clauses_.push_back(0);
  }

 public:
  // Hands the clauses to the solver under a random numbering of the variables (the solver's first
  // decisions follow the numbering), then frees them.
  // False when `stop` ends it first.
  bool Load(CaDiCaL::Solver& s, const std::function<bool()>& stop) {
    order_.resize(static_cast<size_t>(vars_) + 1);
    for (int v = 0; v <= vars_; ++v) order_[static_cast<size_t>(v)] = v;
    std::shuffle(order_.begin() + 2, order_.end(), RandomEngine());
    s.reserve(vars_);
    for (size_t i = 0; i < clauses_.size(); ++i) {
      if (i % 65536 == 0 && stop()) return false;
      s.add(Map(clauses_[i]));
    }
    std::vector<int>().swap(clauses_);
    return true;
  }
  int Map(int lit) const { return lit < 0 ? -order_[static_cast<size_t>(-lit)] : order_[static_cast<size_t>(lit)]; }

 private:
  std::vector<int> clauses_, order_;
  int vars_ = 1;  // variable 1 is the constant true
  std::vector<int> buf_;
};

class TStopper : public CaDiCaL::Terminator {
 public:
  explicit TStopper(const std::function<bool()>& stop) : stop_(stop) {}
  bool terminate() override { return stop_(); }

 private:
  const std::function<bool()>& stop_;
};

// A possible word start: the cell, its direction, the variables of its length and of its clue.
struct TStart {
  int x = 0, y = 0;
  bool across = false;
  std::vector<int> longer;  // longer[j]: the word has more than j letters; longer[0]: a word starts here
  std::vector<std::pair<int, std::pair<int, int>>> clues;  // variable, clue cell
};

// The formula of a large grid grows with the longest word: about one variable per letter of every
// possible word and a counter of its crossings. Past some two million variables (about a gigabyte in
// the solver) the longest word is cut, which keeps every layout within the user's lengths.
int LongestAffordable(int w, int h) {
  constexpr double kVariables = 2e6;
  const double starts = 2.0 * w * h, cells = static_cast<double>(w) * h;
  int longest = 2;
  for (int m = 3; m <= 25; ++m)
    if (starts * (m + m * CrossingsNeeded(m) + 7) + 30 * cells <= kVariables) longest = m;
  return longest;
}

}  // namespace

TSolveResult SolveLayout(const TSkanwordShablon& s, const TLayoutRules& rules, const std::function<bool()>& stop,
                         std::vector<TLayoutWord>& words) {
  words.clear();
  const int w = s.Width(), h = s.Height();
  const int minLen = std::max(2, rules.MinLength);
  const int maxLen = std::max(minLen, std::min(rules.MaxLength, LongestAffordable(w, h)));
  CaDiCaL::Solver solver;
  // Every run numbers the variables at random from the program's generator (the solver's first
  // decisions follow the numbering) and seeds the solver from it: another run, another layout.
  solver.set("seed", RandomInt(INT_MAX));
  solver.set("quiet", 1);
  solver.set("lucky", 0);  // its fixed guesses (all black, all letters...) would give one layout every run
  TFormula f;
  const int kTrue = TFormula::kTrue, kFalse = TFormula::kFalse;

  auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h; };
  auto index = [&](int x, int y) { return static_cast<size_t>(x) * static_cast<size_t>(h) + static_cast<size_t>(y); };
  std::vector<int> letter(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int& v : letter) v = f.NewVar();
  // A cell outside the grid counts as black.
  auto L = [&](int x, int y) { return inside(x, y) ? letter[index(x, y)] : kFalse; };

  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      if (s.IsFixedCell(x, y)) f.Clause({s.IsLetterCell(x, y) ? L(x, y) : -L(x, y)});
      // No letter outside every word.
      f.Clause({-L(x, y), L(x - 1, y), L(x + 1, y), L(x, y - 1), L(x, y + 1)});
    }

  std::vector<std::vector<int>> incoming(letter.size());  // the clue variables that name a cell
  std::vector<TStart> starts;
  for (bool across : {true, false}) {
    const int dx = across ? 1 : 0, dy = across ? 0 : 1;
    for (int x = 0; x < w; ++x) {
      if (stop()) return TSolveResult::Stopped;  // a large grid takes a while to write down
      for (int y = 0; y < h; ++y) {
        if (!inside(x + dx, y + dy)) continue;  // no room for two letters
        const int room = across ? w - x : h - y;
        const int top = std::min(room, maxLen);
        auto cell = [&](int j) { return L(x + j * dx, y + j * dy); };
        TStart st;
        st.x = x;
        st.y = y;
        st.across = across;
        const int word = f.NewVar();
        st.longer.push_back(word);
        // Every run of two or more letters is a word.
        f.Clause({-cell(0), L(x - dx, y - dy), -cell(1), word});
        f.Clause({-word, cell(0)});
        f.Clause({-word, -L(x - dx, y - dy)});
        for (int j = 1; j < top; ++j) {
          const int v = f.NewVar();
          const int prev = st.longer.back();
          f.Clause({-v, prev});
          f.Clause({-v, cell(j)});
          f.Clause({-prev, -cell(j), v});
          st.longer.push_back(v);
        }
        if (room > maxLen) f.Clause({-st.longer[static_cast<size_t>(maxLen - 1)], -cell(maxLen)});
        if (minLen > room) f.Clause({-word});
        else f.Clause({-word, st.longer[static_cast<size_t>(minLen - 1)]});

        // Crossed letters: count[j][t] means at least t of the letters 0..j have a letter beside them
        // across the word's direction (so a crossing word runs through them).
        const int most = CrossingsNeeded(top);
        std::vector<std::vector<int>> count(static_cast<size_t>(top), std::vector<int>(static_cast<size_t>(most) + 1, 0));
        std::function<int(int, int)> atLeast = [&](int j, int t) -> int {
          if (t <= 0) return kTrue;
          if (t > j + 1) return kFalse;
          int& v = count[static_cast<size_t>(j)][static_cast<size_t>(t)];
          if (v != 0) return v;
          v = f.NewVar();
          const int cx = x + j * dx, cy = y + j * dy;
          const int keep = atLeast(j - 1, t), less = atLeast(j - 1, t - 1);
          f.Clause({-v, keep, L(cx - dy, cy - dx), L(cx + dy, cy + dx)});
          f.Clause({-v, keep, less});
          return v;
        };
        for (int len = minLen; len <= top; ++len) {
          const int longer = len < top ? st.longer[static_cast<size_t>(len)] : kFalse;
          f.Clause({-st.longer[static_cast<size_t>(len - 1)], longer, atLeast(len - 1, CrossingsNeeded(len))});
        }

        // The clue: exactly one of the neighbours the word may be defined from, a black cell.
        std::vector<int> options;
        for (const auto& [ox, oy] : ClueOffsets(across)) {
          const int px = x + ox, py = y + oy;
          if (!inside(px, py)) continue;
          const int a = f.NewVar();
          f.Clause({-a, word});
          f.Clause({-a, -L(px, py)});
          incoming[index(px, py)].push_back(a);
          st.clues.push_back({a, {px, py}});
          options.push_back(a);
        }
        std::vector<int> some = options;
        some.push_back(-word);
        f.Clause(some);
        f.AtMost(options, 1);
        starts.push_back(std::move(st));
      }
    }
  }

  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      const std::vector<int>& in = incoming[index(x, y)];
      // A black cell holds a clue; where it may stay empty it still closes the end of a word (as a
      // cell beside two letters in a line), so that the grid is not simply left black.
      std::vector<int> some = in;
      some.push_back(L(x, y));
      if (rules.AllowEmptyBlack)
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          if (!inside(x + 2 * dx, y + 2 * dy)) continue;
          const int ends = f.NewVar();
          f.Clause({-ends, L(x + dx, y + dy)});
          f.Clause({-ends, L(x + 2 * dx, y + 2 * dy)});
          some.push_back(ends);
        }
      f.Clause(some);
      f.AtMost(in, rules.AllowTwoClues ? 2 : 1);
    }

  if (!f.Load(solver, stop)) return TSolveResult::Stopped;

  TStopper stopper(stop);
  solver.connect_terminator(&stopper);
  const int result = solver.solve();
  solver.disconnect_terminator();
  if (result == 20) return TSolveResult::NoLayout;
  if (result != 10) return TSolveResult::Stopped;

  for (const TStart& st : starts) {
    if (solver.val(f.Map(st.longer[0])) <= 0) continue;
    TLayoutWord word;
    word.Column = st.x;
    word.Row = st.y;
    word.Across = st.across;
    word.Length = 1;
    while (word.Length < static_cast<int>(st.longer.size()) && solver.val(f.Map(st.longer[static_cast<size_t>(word.Length)])) > 0)
      ++word.Length;
    for (const auto& [a, cell] : st.clues)
      if (solver.val(f.Map(a)) > 0) {
        word.ClueColumn = cell.first;
        word.ClueRow = cell.second;
        break;
      }
    words.push_back(word);
  }
  return TSolveResult::Found;
}

}  // namespace skanword_layout

bool TSkanwordShablon::AutoCreate(uint32_t parameters, int timeLimitSeconds) {
  const int minLength = parameters & 0xFF, maxLength = (parameters >> 8) & 0xFF;
  if (minLength < 2 || minLength > 25 || maxLength < 2 || maxLength > 25 || maxLength < minLength) return false;
  AutoLayoutProgress = 0;
  skanword_layout::TLayoutRules rules;
  rules.MinLength = minLength;
  rules.MaxLength = maxLength;
  rules.AllowEmptyBlack = ((parameters >> 16) & 0xFF) != 0;
  rules.AllowTwoClues = ((parameters >> 24) & 0xFF) != 0;

  const int64_t start = NowMs();
  int64_t lastPump = start;
  const std::function<bool()> stop = [&] {
    if (!AutoLayoutRunning) return true;
    const int64_t now = NowMsCoarse();
    // The dialog stays responsive: the pump runs at least every 50 ms, and may clear the running flag.
    if (now - lastPump >= 50) {
      lastPump = now;
      ProcessMessages();
    }
    return !AutoLayoutRunning || (timeLimitSeconds > 0 && now - start >= int64_t{timeLimitSeconds} * 1000);
  };
  ProcessMessages();  // the dialog shows the running state before the search starts
  if (stop()) return false;

  skanword_layout::TLayout layout(*this, minLength, maxLength);
  // A stopped run or a grid without a layout leaves the template as it was.
  if (skanword_layout::SolveLayout(*this, rules, stop, layout.words) != skanword_layout::TSolveResult::Found) return false;
  layout.RebuildLayoutState();
  for (const skanword_layout::TLayoutWord& w : layout.words)
    if (!layout.IsLayoutWordValid(w)) return false;  // never write a layout that breaks the rules
  layout.ApplyLayout();
  AutoLayoutProgress = static_cast<uint8_t>(layout.words.size() & 0xFF);
  return true;
}
