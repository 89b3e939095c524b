#pragma once
// Small fixtures for template tests: grids drawn as text ('#' letter cell, '.' non-letter cell).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Codepage.h"
#include "settings/Services.h"
#include "templates/ShablonFactory.h"

inline std::unique_ptr<TShablon> MakeGrid(const std::vector<std::string>& rows, int kind = 0) {
  int h = static_cast<int>(rows.size());
  int w = static_cast<int>(rows[0].size());
  auto s = CreateShablon(w, h, kind);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s->SetLetterCell(x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#');
  return s;
}

inline std::vector<std::string> Picture(const TShablon& s) {
  std::vector<std::string> rows;
  for (int y = 0; y < s.Height(); ++y) {
    std::string r;
    for (int x = 0; x < s.Width(); ++x) r += s.IsLetterCell(x, y) ? '#' : '.';
    rows.push_back(r);
  }
  return rows;
}

inline std::vector<std::string> MessageTexts() {
  std::vector<std::string> out;
  for (const std::string& t : DefaultMessages()->Texts()) out.push_back(Cp1251ToUtf8(t));
  return out;
}

// Clears the recorded messages before and after each test.
class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override { DefaultMessages()->Clear(); }
  void TearDown() override { DefaultMessages()->Clear(); }
};

inline std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}
