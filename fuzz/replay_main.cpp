// Replays every file of the given folders (or the given files) through the fuzz entry point once.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/AtomicWrite.h"
#include "platform/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

static void RunFile(const std::filesystem::path& p, int& count) {
  std::string bytes;
  ReadWholeFile(p, bytes);
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  ++count;
}

int main(int argc, char** argv) {
  // The targets' scratch files go into a folder of the run's own, removed at the end.
  TempFolder run("tv_fuzz_");
  run.UseForProcess();
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path p(argv[i]);
    if (std::filesystem::is_directory(p)) {
      for (const auto& e : std::filesystem::recursive_directory_iterator(p))
        if (e.is_regular_file()) RunFile(e.path(), count);
    } else if (std::filesystem::exists(p)) {
      RunFile(p, count);
    } else {
      std::fprintf(stderr, "no such seed: %s\n", argv[i]);
      return 1;
    }
  }
  std::printf("replayed %d inputs\n", count);
  return 0;
}
