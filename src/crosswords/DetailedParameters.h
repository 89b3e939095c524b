#pragma once
// Settings several windows share: the look of the rich-text definition view and the default style
// file of each crossword kind.
#include <cstdint>
#include <string>

#include "platform/Geometry.h"

class TCrossword;

struct TRTFFontParam {
  std::string FontName = "Arial";
  int32_t Size = 10;
  TColor Color = 0;   // plain RGB screen colour
  uint8_t Style = 0;  // bit 0 bold, bit 1 italic, bit 2 underline
};

struct TDetailedParameters {
  bool BlockDetailedShow = false;
  TRTFFontParam DefaultFont{"Arial", 10, 0, 0};
  bool ShowTags = true;
  TRTFFontParam TagFont{"Arial", 10, 0xC0C0C0, 0};
  bool SpellCheck = false;
  TRTFFontParam SpellFont{"Arial", 10, 255, 0};
  bool NewOprSave = false;
  std::string NewOprFileName;
  bool NewOprTagsIgnore = true;
};

// The program's one record with the initial values; windows copy it and read their section.
extern const TDetailedParameters DefaultDetailedParameters;

void SaveDetailedParameters(const TDetailedParameters& p, const std::string& iniFileName, const std::string& section);
void LoadDetailedParameters(TDetailedParameters& p, const std::string& iniFileName, const std::string& section);

// The key of section DEFAULT_STYLES for a crossword kind; empty for the kinds without one.
std::string DefaultStyleKey(int kind);
// Loads the kind's default style file named in cross.ini into the crossword; an empty or missing
// value changes nothing, an unreadable file leaves the built-in style after the message.
void LoadDefaultStyles(TCrossword& crossword);
