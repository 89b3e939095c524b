// Crossword style sections: any INI text reads into a scanword and a fill-word crossword, and what was
// read writes back and reads again to the same settings.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "crosswords/Crossword.h"
#include "crosswords/CrosswordKinds.h"
#include "platform/IniFile.h"
#include "settings/Services.h"

namespace {
std::string Written(const TCrossword& c) {
  IniFile out = IniFile::FromText("");
  c.WriteStyleSections(out);
  return out.Text();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetMessagesEnabled(false);
  const std::string text(reinterpret_cast<const char*>(data), size);
  const IniFile ini = IniFile::FromText(text);
  for (int kind : {2, 5}) {
    std::unique_ptr<TCrossword> c;
    if (!CreateCrossword(kind, false, c)) abort();
    c->ReadStyleSections(ini);
    if (auto* s = StrikeOutOf(*c)) ReadStrikeOut(ini, *s);
    const std::string once = Written(*c);
    std::unique_ptr<TCrossword> d;
    CreateCrossword(kind, false, d);
    d->ReadStyleSections(IniFile::FromText(once));
    if (Written(*d) != once) abort();
  }
  return 0;
}
