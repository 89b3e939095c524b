// Zone texts (clipboard and undo data): any bytes put at any corner of a small filled crossword,
// fixed-slot and free-form alike, never leave the grid and never break the word list.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "SmallCrossword.h"
#include "crosswords/Crossword.h"
#include "dictionaries/WorkDictionary.h"
#include "settings/Services.h"
#include "templates/Shablon.h"

namespace {

std::unique_ptr<TCrossword> Make(bool freeForm) {
  return MakeSmallCrossword(freeForm, {"ab", "abc", "abcd", "abcde", "bcd", "cab", "dab"});
}

void Check(const TCrossword& c) {
  for (int i = 0; i < c.Words.Count(); ++i) {
    if (!TCrosswordWords::IsWellFormed(c.Words.Strings(i))) std::abort();
    if (!c.InGrid(c.Words.EntryX(i), c.Words.EntryY(i))) std::abort();
  }
  (void)c.GetZoneText(0, 0, c.Width() - 1, c.Height() - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetMessagesEnabled(false);
  if (size < 2) return 0;
  int x = data[0] % 8, y = data[1] % 8;
  const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
  for (bool freeForm : {false, true}) {
    std::unique_ptr<TCrossword> c = Make(freeForm);
    (void)c->PutZoneText(x, y, text);
    Check(*c);
    TFillResult r;
    c->SaveFillResult(r);
    if (!freeForm && !c->ApplyFillResult(r)) std::abort();
  }
  return 0;
}
