// Clipboard blocks of crosswords: whatever the bytes, the decoder never reads past the block, a
// malformed block changes nothing and records nothing, and the undo record of a paste restores the
// grid exactly.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "SmallCrossword.h"
#include "crossword_editor/CrosswordClipboard.h"
#include "crossword_editor/CrosswordUndo.h"
#include "crossword_editor/CrosswordWorkArea.h"
#include "dictionaries/WorkDictionary.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "templates/Shablon.h"

// A broken promise names itself before the abort.
#define EXPECT(cond)                                 \
  do {                                               \
    if (!(cond)) {                                   \
      std::fprintf(stderr, "broken: %s\n", #cond); \
      std::abort();                                  \
    }                                                \
  } while (0)

namespace {

std::unique_ptr<TCrossword> Make(bool freeForm) {
  auto c = MakeSmallCrossword(freeForm, {"ab", "abc", "abcd", "abcde", "bcd", "cab", "dab", "ecb"});
  // A free-form crossword lists only its placed words.
  if (freeForm)
    for (int i = c->Words.Count() - 1; i >= 0; --i)
      if (!c->Words.HasWord(i)) c->Words.Delete(i);
  return c;
}

// Everything a paste may change.
std::string Snapshot(const TCrossword& c) {
  std::string s;
  for (int i = 0; i < c.Words.Count(); ++i) s += c.Words.Strings(i) + "|";
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) s += c.GetLetter(x, y) + ",";
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetMessagesEnabled(false);
  if (size < 1) return 0;
  const std::string block(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::vector<std::string> items;
  const bool decoded = DecodeCrosswordBlock(block, items);
  size_t total = 4;
  for (const std::string& it : items) {
    EXPECT(it.size() >= 4 && static_cast<size_t>(GetInt32At(it, 0)) == it.size() - 4);
    total += it.size();
  }
  EXPECT(decoded ? total <= block.size() : items.empty());

  TCrosswordEditState e;
  e.Crossword = Make(data[0] & 1);
  e.ZoneSelected = data[0] & 2;
  e.ZoneStart = {(data[0] >> 2) % 6, (data[0] >> 5) % 5};
  e.ZoneEnd = e.ZoneStart;
  const std::string before = Snapshot(*e.Crossword);
  const bool pasted = PasteBlock(e, &block);
  EXPECT(pasted == decoded);
  if (!decoded) {
    EXPECT(Snapshot(*e.Crossword) == before && e.Otkat.Count() == 0);
    return 0;
  }
  for (int i = 0; i < e.Crossword->Words.Count(); ++i) {
    EXPECT(TCrosswordWords::IsWellFormed(e.Crossword->Words.Strings(i)));
    EXPECT(e.Crossword->InGrid(e.Crossword->Words.EntryX(i), e.Crossword->Words.EntryY(i)));
  }
  EXPECT(ApplyUndo(e));
  EXPECT(Snapshot(*e.Crossword) == before);
  return 0;
}
