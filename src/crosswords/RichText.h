#pragma once
// A rich-text sink: runs of Windows-1251 text, each with its font, size, style and colour, and the
// RTF writer of the text exports. Definitions come from dictionaries: every byte of a run is written
// so that it cannot change the document's structure.
#include <cstdint>
#include <string>
#include <vector>

#include "settings/Colors.h"

struct TRichAttributes {
  std::string FontName = "Arial Cyr";
  int32_t Size = 10;   // points
  uint8_t Style = 0;   // bit 0 bold, bit 1 italic, bit 2 underline
  TColor Color = 0;    // screen colour (0x00BBGGRR)
  uint8_t Charset = 204;
  friend bool operator==(const TRichAttributes&, const TRichAttributes&) = default;
};

struct TRichRun {
  TRichAttributes Attributes;
  std::string Text;
};

class TRichText {
 public:
  void Clear() { runs_.clear(); }
  // Attributes of the text inserted from now on.
  void SetAttributes(const TRichAttributes& a) { current_ = a; }
  const TRichAttributes& Attributes() const { return current_; }
  void Insert(const std::string& text);
  const std::vector<TRichRun>& Runs() const { return runs_; }
  std::string PlainText() const;
  // The document: \ansi\ansicpg1251, a font table with the runs' charsets, a colour table, "\par" for
  // line breaks, "\'xx" for bytes from 0x80, backslash and braces escaped, other control bytes dropped.
  std::string ToRtf() const;

 private:
  TRichAttributes current_;
  std::vector<TRichRun> runs_;
};
