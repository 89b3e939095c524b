#pragma once
// The small filled crossword the crossword fuzz targets put their bytes into: a 5 x 4 grid with
// black cells, a few short words in its dictionary and its first slot filled.
#include <initializer_list>
#include <memory>

#include "crosswords/Crossword.h"
#include "dictionaries/WorkDictionary.h"
#include "templates/Shablon.h"

inline std::unique_ptr<TCrossword> MakeSmallCrossword(bool freeForm, std::initializer_list<const char*> words) {
  std::unique_ptr<TCrossword> c;
  CreateCrossword(0, false, c);
  c->ShowMessages = false;
  c->SetWidth(5);
  c->SetHeight(4);
  const char* rows[] = {".....", ".#.#.", ".....", "..#.."};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) c->Shablon->SetLetterCell(x, y, rows[y][x] == '.');
  c->Shablon->Renumber();
  c->RebuildWords();
  for (const char* w : words) c->Dictionary->InsertEntry(w, 0, 0, 0);
  c->Dictionary->BuildLengthIndex();
  c->SetWord(0, "abcde", false, false, false);
  c->FreeForm = freeForm;
  return c;
}
