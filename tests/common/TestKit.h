#pragma once
// What many tests need: a scratch folder, whole files as bytes, cp1251 literals, the recorded
// messages and a guard that puts the replaceable services back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AtomicWrite.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/TempFolder.h"
#include "settings/Services.h"

inline std::string U(const char* utf8) { return Utf8ToCp1251(utf8); }

// The bytes of a file; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& file) {
  std::string bytes;
  ReadWholeFile(file, bytes);
  return bytes;
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder for one test, removed with its files at the end.
class TestFolder : public TempFolder {
 public:
  TestFolder() : TempFolder("tv_test_") {}
  // A file name in the folder, as the file system takes it.
  std::string File(const std::string& name) const { return (path() / name).string(); }
  // The folder and a file written into it with the bytes given, as the model names files (cp1251).
  std::string Name() const { return FromFsPath(path()); }
  std::string Write(const std::string& name, std::string_view bytes) const {
    WriteBytes(path() / name, bytes);
    return FromFsPath(path() / name);
  }
};

// Messages shown since the last call (cp1251); the record is then emptied.
inline std::vector<std::string> TakeMessages() {
  RecordingMessages* m = DefaultMessages();
  if (!m) return {};
  std::vector<std::string> t = m->Texts();
  m->Clear();
  return t;
}

// Puts the clock and the message pump back to their defaults when the test ends.
struct ServicesGuard {
  ~ServicesGuard() {
    SetClock(nullptr);
    SetProcessMessages(nullptr);
  }
};
