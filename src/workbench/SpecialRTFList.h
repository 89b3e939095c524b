#pragma once
// A definition text as runs of words and of punctuation with blanks, each in one of up to 16 text
// styles, written out as a small RTF document.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One text style (name, size in points, screen colour with red in the low byte, bold 1 / italic 2 /
// underline 4): the same record the detailed view parameters keep.
#include "crosswords/DetailedParameters.h"


class TSpecialRTFList {
 public:
  static constexpr int kMaxStyles = 16;
  static constexpr uint8_t kNoStyle = 255;

  void SetStyle(int n, const TRTFFontParam& p);
  TRTFFontParam GetStyle(int n) const;
  void SetStyleCount(int n);
  int StyleCount() const { return styleCount_; }
  const std::string& Header() const { return header_; }

  // Splits the text into runs inserted from `index` on; returns the index after the last one.
  int AddText(std::string_view text, int index);
  void InsertRun(int index, bool needsCheck, std::string_view text, int style, bool isWord);

  int Count() const { return static_cast<int>(runs_.size()); }
  void Clear() { runs_.clear(); }
  bool NeedsCheck(int i) const { return runs_[static_cast<size_t>(i)].needsCheck; }
  bool IsWordRun(int i) const { return runs_[static_cast<size_t>(i)].isWord; }
  int GetRunStyle(int i) const { return runs_[static_cast<size_t>(i)].style; }
  const std::string& GetRunText(int i) const { return runs_[static_cast<size_t>(i)].text; }
  void SetNeedsCheck(int i, bool on) { runs_[static_cast<size_t>(i)].needsCheck = on; }
  void SetWordFlag(int i, bool on) { runs_[static_cast<size_t>(i)].isWord = on; }
  void SetRunStyle(int i, int style);
  void SetRunText(int i, std::string text) { runs_[static_cast<size_t>(i)].text = std::move(text); }

  // The concatenated run texts: the text the runs were made from.
  std::string Text() const;
  std::string GetRTF() const;
  std::string StyleSwitch(int from, int to) const;

  // A chunk at `pos`: non-blanks with the blanks after them, or a run of blanks.
  static size_t NextChunk(std::string_view text, size_t pos);
  // Leading separators, core and trailing separators of a chunk.
  static void SplitPunctuation(std::string_view chunk, std::string_view& lead, std::string_view& core,
                               std::string_view& trail);
  static std::string EscapeRTFText(std::string_view text);
  static bool IsBlank(unsigned char c);
  static bool IsSeparator(unsigned char c);

 private:
  struct Run {
    bool needsCheck;
    bool isWord;
    uint8_t style;
    std::string text;
  };
  void BuildHeader();

  std::vector<Run> runs_;
  TRTFFontParam styles_[kMaxStyles];
  int styleCount_ = 0;
  std::string header_ = "{\\rtf1\\ansi{\\fonttbl}{\\colortbl}\\viewkind4\\pard";
};
