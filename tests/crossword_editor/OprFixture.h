#pragma once
// A small scanword for the definition windows: two words across from clue cells on the left (the
// second one's cell united over three rows) and a free 2 x 2 picture place at (2, 2).
#include <memory>
#include <string>

#include "crosswords/CrosswordFixture.h"
#include "templates/SkanwordShablon.h"

inline std::unique_ptr<TCrossword> OprScanword() {
  auto c = MakeCrossword(2, {"#....", "#....", "#.##.", "#.##."});
  auto* s = dynamic_cast<TSkanwordShablon*>(c->Shablon.get());
  s->SetStrelka(1, 0, 0x18);
  s->SetStrelka(1, 1, 0x18);
  c->RebuildWords();
  c->HasOprCells = true;
  // Every word placed: letters a, b, c... of the record.
  for (int i = 0; i < c->Words.Count(); ++i) {
    c->Words.SetWord(i, std::string(static_cast<size_t>(c->Words.EntryLength(i)), static_cast<char>('a' + i)));
    c->Words.SetHasWord(i, true);
  }
  return c;
}
