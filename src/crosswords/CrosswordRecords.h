#pragma once
// Parameter records a crossword carries for its drawing, texts and pictures. Their meaning lies with
// the style, text and drawing code; the crossword creates them with these defaults and keeps them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/Colors.h"

inline TColorRec CrosswordColor(int32_t value, uint8_t model) {
  TColorRec c{};
  c.Color = value;
  c.Model = model;
  return c;
}

struct TCrosswordChars {
  bool NoPaint = false;
  std::string FontName = "Arial Cyr";
  uint8_t Size = 16;
  uint8_t Style = 1;  // bit 0 bold, bit 1 italic
  TColorRec Color = CrosswordColor(0xFF0000, 0);
  bool Center = true;
  bool Capitals = true;
  int32_t DX = 0;
  int32_t DY = 0;
  bool FillEmpty = false;
  bool ShowFragments = true;
  uint8_t FragmentsTypeShow = 0;
};

struct TRTFParameters {
  std::string FontName = "Arial Cyr";
  int32_t Size = 8;
  TColorRec Color = CrosswordColor(0, 0);
  uint8_t Style = 0;  // bit 0 bold, bit 1 italic
};

struct TOprText {
  bool NoPaint = false;
  bool EmptyOpr = true;
  std::string EmptyOprFileName;  // picture files joined by "|"
  int32_t OprShowType = 0;
  std::string LettersOut;  // cp1251; the ten Russian vowels by default (set by the crossword)
};

struct TItalianParameters {
  uint8_t ColumnLabels = 2;  // 0 Russian letters, 1 English letters, 2 digits
  uint8_t RowLabels = 1;
  uint8_t HintCells = 0;
  TColorRec HintColor = CrosswordColor(0, 0);
  uint8_t RandomWords = 0;
  uint8_t RandomWordCount = 1;
};

struct TAddishenSapperParameters {
  int32_t Value = 0;
  std::string Text;
};

// Sorted letters with two counters each (occurrences or code number, and a revealed flag).
// Item text: first counter (int32 LE), second counter (int32 LE), then the key.
class TCharsCount {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Strings(int i) const { return items_[static_cast<size_t>(i)]; }
  void Clear() { items_.clear(); }
  bool Find(const std::string& key, int& index) const;
  int Add(const std::string& key, int32_t count, int32_t code);
  int Add(const std::string& key) { return Add(key, 0, 0); }
  // Adds n (negative too) to the key's first counter, inserting the key first when absent.
  int Increment(const std::string& key, int32_t n);
  void Delete(int i) { items_.erase(items_.begin() + i); }
  std::string GetKey(int i) const { return items_[static_cast<size_t>(i)].substr(8); }
  int32_t GetCount(int i) const;
  int32_t GetCode(int i) const;
  void SetCount(int i, int32_t value);
  void SetCode(int i, int32_t value);

 private:
  std::vector<std::string> items_;
};

// The 12 one-byte options of a clue and answer text export.
struct TTextExportOptions {
  std::array<uint8_t, 12> Bytes{};
};
