#pragma once
// Small helpers of the dictionary engine tests (with the shared kit) and a byte-level builder of work
// dictionary files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/TestKit.h"
#include "platform/Codepage.h"
#include "settings/Services.h"

inline std::string Utf(const std::string& cp) { return Cp1251ToUtf8(cp); }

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
