#pragma once
// Small helpers of the dictionary engine tests: cp1251 literals, a scratch folder, recorded messages
// and a byte-level builder of work dictionary files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Codepage.h"
#include "settings/Services.h"

inline std::string U(const char* utf8) { return Utf8ToCp1251(utf8); }
inline std::string Utf(const std::string& cp) { return Cp1251ToUtf8(cp); }

// A fresh folder under the system temp folder, removed at the end.
class ScratchDir {
 public:
  ScratchDir() {
    static int n = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("tv_dict_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::string& file, const std::string& bytes) {
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& file) {
  std::ifstream f(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Messages shown since the last call (cp1251), the log then emptied.
inline std::vector<std::string> TakeMessages() {
  RecordingMessages* m = DefaultMessages();
  if (!m) return {};
  std::vector<std::string> t = m->Texts();
  m->Clear();
  return t;
}

inline std::string Le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// Builds a .wdi image from its parts, exactly as the format lays them out.
struct WdiImage {
  struct Rec {
    std::string word;
    uint8_t use;
    std::string opr;
  };
  uint8_t type = 0, letterType = 0;
  std::string alphabet = "abc";
  std::string fragments;
  bool caseTables = false;
  std::string lower, upper;
  std::vector<Rec> recs;

  std::string Bytes() const {
    std::string ent, oprs;
    uint32_t off = 0;
    for (const Rec& r : recs) {
      ent += Le32(static_cast<uint32_t>(9 + r.word.size()));
      ent += static_cast<char>(r.use);
      ent += Le32(off);
      ent += Le32(static_cast<uint32_t>(r.opr.size()));
      ent += r.word + "\r\n";
      oprs += r.opr + "\r\n";
      off += static_cast<uint32_t>(r.opr.size() + 2);
    }
    std::string h(256, '\0');
    h.replace(0, 8, "WorkDict");
    h[8] = static_cast<char>(type);
    h[9] = static_cast<char>(letterType);
    h.replace(10, 4, Le32(static_cast<uint32_t>(alphabet.size())));
    h.replace(14, 4, Le32(static_cast<uint32_t>(ent.size())));
    h.replace(18, 4, Le32(static_cast<uint32_t>(fragments.size())));
    h[22] = caseTables ? '1' : '0';
    h.replace(23, 4, Le32(caseTables ? static_cast<uint32_t>(lower.size()) : 0));
    h.replace(27, 4, Le32(caseTables ? static_cast<uint32_t>(upper.size()) : 0));
    return h + alphabet + fragments + (caseTables ? lower + upper : "") + ent + oprs;
  }
};
