// Template files: the header probe and the reader take any bytes; a file the probe accepts creates its
// template, and a template that loads saves a file that reads back and saves the same.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/TempFolder.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "templates/ShablonFactory.h"
#include "templates/ShablonFiles.h"

namespace {
std::string TempName(const char* tag) {
  static const TempFolder folder("tv_fuzz_shablon_");
  return (folder / (std::string(tag) + ".fsh")).string();
}
std::string ReadBytes(const std::string& file) {
  std::string text;
  ReadFileToString(file, text);
  return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetMessagesEnabled(false);
  static const std::string in = TempName("_in"), out = TempName("_out");
  {
    std::ofstream f(in, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  int kind = 0, w = 0, h = 0;
  if (CheckShablonFile(in, kind, w, h)) {
    auto s = CreateShablon(w, h, kind);
    if (!s) std::abort();  // the probe promised a template that can exist
    s->FileName = in;
    if (s->LoadFromFile()) {
      // A file keeps only what it can say (a honeycomb arrow only on a numbered clue cell), so the
      // template read back from its own file is the one that must then save and read back equal.
      s->FileName = out;
      if (!s->SaveToFile()) std::abort();
      const std::string written = ReadBytes(out);
      auto t = CreateShablon(w, h, kind);
      t->FileName = out;
      if (!t->LoadFromFile() || !t->SaveToFile() || ReadBytes(out) != written) std::abort();
      auto u = CreateShablon(w, h, kind);
      u->FileName = out;
      if (!u->LoadFromFile() || !u->IsEqual(*t)) std::abort();
      s->CheckGrid();
      s->Renumber();
    }
  }
  // Reading into a template of another size never faults either.
  auto c = CreateShablon(5, 5, 0);
  c->FileName = in;
  (void)c->LoadFromFile();
  std::filesystem::remove(in);
  std::filesystem::remove(out);
  return 0;
}
