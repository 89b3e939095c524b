/*
 * Checks the limits of automatic definition placing, from typed text to settings file and back,
 * and then the maker of puzzles that hide a word among others. The maker sees a crossword only
 * through TTrioSource, so TFakeTrio feeds it slots, words and definitions from plain containers
 * and catches its output in set. The generator is seeded before a puzzle is made, but the checks
 * allow for a free choice where several distractors fit.
 */
#include "crossword_editor/TrioPuzzle.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/TestKit.h"
#include "platform/IniFile.h"
#include "settings/TextUtils.h"

namespace {

// Values are held between 3.0 and 40.0 and a tie goes to the even tenth: 6.25 is 62.5 tenths and
// becomes 6.2, 6.35 becomes 6.4. A comma is refused and the text stays as typed.
TEST(AutoSetOprLimits, FontFieldIsRoundedToTenthsAndHeld) {
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {{"2.5", "3.0"}, {"55", "40.0"}, {"6.27", "6.3"}, {"6.25", "6.2"}, {"6.35", "6.4"}, {" 7 ", "7.0"}};
  for (const Case& c : cases) {
    std::string t = c.typed;
    EXPECT_TRUE(NormaliseFontSizeText(t)) << c.typed;
    EXPECT_EQ(t, c.shown) << c.typed;
  }
  std::string bad = "6,5";
  EXPECT_FALSE(NormaliseFontSizeText(bad));
  EXPECT_EQ(bad, "6,5");
}

TEST(AutoSetOprLimits, DisabledOptionsPassAsOffAndDefaultsKeepTheBoxes) {
  TAutoSetOprControls c;
  c.MaxLength = c.MinFont = c.Image = c.AddDictionary = true;
  c.MaxLengthValue = 40;
  // This cannot be read as a number, so the limit falls back to 3.0, which the file later holds as
  // 30 tenths.
  c.MinFontText = "x";
  // A crossword without clue cells: the font and picture boxes are disabled.
  c.MinFontEnabled = c.ImageEnabled = false;
  const TAutoSetOprLimits l = LimitsFromControls(c);
  EXPECT_TRUE(l.CheckMaxLength);
  EXPECT_EQ(l.MaxLength, 40);
  EXPECT_FALSE(l.CheckMinFontSize);
  EXPECT_FALSE(l.ImagePrefer);
  EXPECT_TRUE(l.AddDictionary);
  EXPECT_FLOAT_EQ(l.MinFontSize, 3.0f);

  TestFolder dir;
  const std::string ini = dir.File("cross.ini");
  EXPECT_EQ(ReadAutoSetOprSettings(ini).MinFontText, "6.0");
  EXPECT_EQ(ReadAutoSetOprSettings(ini).MaxLengthValue, 25);
  // Saving keeps the ticked boxes even where they are disabled, unlike LimitsFromControls, which
  // turns such options off.
  WriteAutoSetOprSettings(ini, c);
  const IniFile f(ini);
  EXPECT_TRUE(f.ReadBool("AUTOSET_OPR", "CHECK_MINFONTSIZE", false));
  EXPECT_TRUE(f.ReadBool("AUTOSET_OPR", "IMAGE_PREFER", false));
  EXPECT_EQ(f.ReadInteger("AUTOSET_OPR", "MINFONTSIZE", 0), 30);
  c.MinFontText = "7.5";
  WriteAutoSetOprSettings(ini, c);
  const TAutoSetOprControls back = ReadAutoSetOprSettings(ini);
  EXPECT_EQ(back.MinFontText, "7.5");
  EXPECT_EQ(back.MaxLengthValue, 40);
  EXPECT_TRUE(back.MaxLength && back.MinFont && back.Image && back.AddDictionary);
}

// Slots of three one-letter cells; the dictionary with use flags and definitions.
class TFakeTrio : public TTrioSource {
 public:
  std::vector<std::string> slotWords;  // "" for a slot without a word
  // The number is a use flag: the test below expects a word with 2, cot, never to be offered.
  std::vector<std::pair<std::string, int>> words;
  std::map<std::string, std::string> oprs;
  std::map<int, std::string> set;
  int SlotCount() const override { return static_cast<int>(slotWords.size()); }
  bool HasWord(int i) const override { return !slotWords[static_cast<size_t>(i)].empty(); }
  std::string SlotWord(int i) const override { return slotWords[static_cast<size_t>(i)]; }
  std::vector<std::string> SlotMaskCells(int i) const override { return WordCells(slotWords[static_cast<size_t>(i)]); }
  // One byte is one cell here, so words are matched by size; matches are appended and out is not
  // cleared.
  void Candidates(int cells, std::vector<std::pair<std::string, int>>& out) const override {
    for (const auto& w : words)
      if (static_cast<int>(w.first.size()) == cells) out.push_back(w);
  }
  std::vector<std::string> WordCells(const std::string& word) const override {
    std::vector<std::string> c;
    for (char ch : word) c.emplace_back(1, ch);
    return c;
  }
  bool IsUsedWord(const std::string& word) const override {
    for (const std::string& s : slotWords)
      if (s == word) return true;
    return false;
  }
  // On a miss o is left untouched.
  bool FindOprs(const std::string& word, std::string& o) const override {
    auto it = oprs.find(word);
    if (it == oprs.end()) return false;
    o = it->second;
    return true;
  }
  char ToUpperChar(char ch) const override { return RusUpperChar(ch); }
  // set gains a key only for a slot that received a text, so its size shows that the empty slot
  // was skipped.
  void SetOpr(int i, const std::string& text) override { set[i] = text; }
};

TEST(TrioPuzzle, HardPuzzleListsNearWordsSortedAndNeverRepeatsADistractor) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SeedRandom(seed);
    TFakeTrio t;
    t.slotWords = {"cat", "", "dot", "cow"};
    t.words = {{"cat", 0}, {"car", 0}, {"cab", 0}, {"dog", 0}, {"dot", 0}, {"den", 0},
               {"pig", 0}, {"cot", 2}, {"cox", 1}, {"cow", 0}, {"coy", 0}, {"zoo", 0}};
    MakeTrioPuzzle(t, TTrioOptions{3, true, false});
    ASSERT_EQ(t.set.size(), 3u);
    // "car" and "cab" share two cells with "cat" and are taken first.
    EXPECT_EQ(t.set[0], "Cab. Car. Cat.");
    // "dog" shares two cells with "dot"; the third is any other word not given before.
    std::set<std::string> seen{"cab", "car"};
    for (int slot : {2, 3}) {
      const std::string& d = t.set[slot];
      ASSERT_EQ(d.back(), '.');
      std::vector<std::string> parts;
      for (size_t p = 0; p < d.size();) {
        const size_t e = d.find('.', p);
        std::string w = d.substr(p, e - p);
        EXPECT_TRUE(w[0] >= 'A' && w[0] <= 'Z') << d;
        w[0] = static_cast<char>(w[0] - 'A' + 'a');
        parts.push_back(w);
        // Skips the full stop and the space after it; past the last word p exceeds the size and
        // the loop ends.
        p = e + 2;
      }
      ASSERT_EQ(parts.size(), 3u) << d;
      EXPECT_TRUE(std::is_sorted(parts.begin(), parts.end())) << d;
      for (const std::string& w : parts) {
        // The slot's own word belongs in its list; only distractors must be new across slots.
        if (w == t.slotWords[static_cast<size_t>(slot)]) continue;
        EXPECT_NE(w, "cot");  // never offered
        EXPECT_TRUE(seen.insert(w).second) << "twice: " << w;
      }
    }
    EXPECT_NE(t.set[2].find("Dog."), std::string::npos);
  }
}

TEST(TrioPuzzle, DefinitionsInsteadOfWordsAndSlotsThatRunDry) {
  SeedRandom(7);
  TFakeTrio t;
  t.slotWords = {"ab", "cd"};
  t.words = {{"ab", 0}, {"ax", 0}, {"cd", 0}};
  t.oprs = {{"ab", "first"}, {"ax", "x1; x2"}};
  MakeTrioPuzzle(t, TTrioOptions{3, false, true});
  // "ab": itself and "ax" ("ax" has one of its two definitions); "cd" is alone and has none.
  EXPECT_TRUE(t.set[0] == "first/ x1" || t.set[0] == "first/ x2") << t.set[0];
  // Indexing a map creates a missing entry, so this holds for an empty text and for no text alike.
  EXPECT_EQ(t.set[1], "");
  t.set.clear();
  MakeTrioPuzzle(t, TTrioOptions{2, false, false});
  // ab stands in the grid and ax was already given to slot 0, so cd has no distractor left.
  EXPECT_EQ(t.set[1], "Cd.");
}

}  // namespace
