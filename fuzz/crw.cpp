// Crossword files: any bytes go through the header probe and the reader of the kind the probe names;
// a crossword that loads saves and loads back to the same words and grid.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "crosswords/Crossword.h"
#include "crosswords/CrosswordFile.h"
#include "platform/TempFolder.h"
#include "settings/Services.h"
#include "templates/GraphCollection.h"
#include "templates/Shablon.h"

namespace {
std::string TempName(const char* tag) {
  static const TempFolder folder("tv_fuzz_crw_");
  return (folder / (std::string(tag) + ".crw")).string();
}

std::string Snapshot(const TCrossword& c) {
  std::string s = c.GetZoneText(0, 0, c.Width() - 1, c.Height() - 1);
  for (int x = 0; x < c.Width(); ++x)
    for (int y = 0; y < c.Height(); ++y) s += c.GetLetter(x, y) + "|";
  return s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetMessagesEnabled(false);
  static const std::string in = TempName("_in"), out = TempName("_out");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream f(in, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  TCrosswordFileImage image;
  (void)ParseCrosswordFile(bytes, image);
  int kind = 0, w = 0, h = 0;
  if (!ReadCrosswordHeader(in, kind, w, h)) return 0;
  std::unique_ptr<TCrossword> c;
  if (!CreateCrossword(kind, false, c)) return 0;
  c->ShowMessages = false;
  c->FileName = in;
  if (!c->Load(false, false)) {
    if (c->Width() != 1 || c->Height() != 1) std::abort();  // a refused file leaves 1 x 1
    return 0;
  }
  if (c->Width() < 1 || c->Width() > 200 || c->Height() < 1 || c->Height() > 200) std::abort();
  // every record that went in is whole and starts inside the grid
  for (int i = 0; i < c->Words.Count(); ++i) {
    if (!TCrosswordWords::IsWellFormed(c->Words.Strings(i))) std::abort();
    if (!c->InGrid(c->Words.EntryX(i), c->Words.EntryY(i))) std::abort();
  }
  if (c->UsedWords.Count() != c->GetFilledCount()) std::abort();
  // the pictures that loaded write back the same
  const std::string pictures = c->Shablon->Pictures->SaveToString();
  TGraphCollection again;
  if (!again.LoadFromString(pictures) || again.SaveToString() != pictures) std::abort();
  c->FileName = out;
  if (!c->Save(false)) std::abort();
  std::unique_ptr<TCrossword> d;
  if (!CreateCrossword(kind, false, d)) std::abort();
  d->ShowMessages = false;
  d->FileName = out;
  if (!d->Load(false, false)) std::abort();
  if (Snapshot(*d) != Snapshot(*c)) std::abort();
  return 0;
}
