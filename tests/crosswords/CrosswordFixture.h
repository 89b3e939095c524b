#pragma once
// Small crosswords for the tests: a classic grid drawn as text ('.' letter cell, '#' black) and a
// work dictionary filled in memory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "crosswords/Crossword.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "settings/Services.h"
#include "templates/Shablon.h"

inline std::string U(const char* utf8) { return Utf8ToCp1251(utf8); }

// Lays the grid out in a new crossword and builds its word slots.
inline void SetGrid(TCrossword& c, const std::vector<std::string>& rows) {
  int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
  c.SetWidth(w);
  c.SetHeight(h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.Shablon->SetLetterCell(x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '.');
  c.Shablon->Renumber();
  c.RebuildWords();
}

inline std::unique_ptr<TCrossword> MakeCrossword(int kind, const std::vector<std::string>& rows) {
  std::unique_ptr<TCrossword> c;
  EXPECT_TRUE(CreateCrossword(kind, false, c));
  SetGrid(*c, rows);
  return c;
}

inline std::unique_ptr<TCrossword> MakeClassic(const std::vector<std::string>& rows) { return MakeCrossword(0, rows); }

// Words with their use flags; the dictionary keeps its type.
inline void AddWords(TWorkDictionary& d, const std::vector<std::string>& words, int flag = 0) {
  for (const std::string& w : words) d.InsertEntry(w, flag, 0, 0);
  d.BuildLengthIndex();
}

inline int UseFlagOf(const TWorkDictionary& d, const std::string& w) {
  int i;
  return d.FindWord(w, i) ? d.GetUseFlag(i) : -1;
}

// The grid's letters row by row, blanks as '_'.
inline std::vector<std::string> GridRows(const TCrossword& c) {
  std::vector<std::string> rows;
  for (int y = 0; y < c.Height(); ++y) {
    std::string r;
    for (int x = 0; x < c.Width(); ++x) r += c.IsEmptyCell(x, y) ? std::string("_") : c.GetLetter(x, y);
    rows.push_back(r);
  }
  return rows;
}

inline std::vector<std::string> TakeMessages() {
  RecordingMessages* m = DefaultMessages();
  if (!m) return {};
  std::vector<std::string> t = m->Texts();
  m->Clear();
  return t;
}

class ScratchFolder {
 public:
  ScratchFolder() {
    static int n = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("tv_cw_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

inline void WriteFileBytes(const std::string& file, const std::string& bytes) {
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFileBytes(const std::string& file) {
  std::ifstream f(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}
