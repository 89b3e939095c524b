#pragma once
// The drawing style a template carries inside itself: plain records held by value, copied whole.
#include <cstdint>
#include <string>

#include "settings/Colors.h"

// The shape of a cell: a built-in shape with four parameters, picture files or a shape script.
struct TKletkaForm {
  uint8_t ImportType = 0;  // 0 built-in shape, 1 picture files, 2 shape-script file
  uint8_t Shape = 0;       // built-in shape 0-10
  int32_t Param1 = 0;
  int32_t Param2 = 0;
  int32_t Param3 = 0;
  int32_t Param4 = 0;
  std::string File1;       // picture file (WMF, EMF, BMP, JPEG)
  std::string File2;       // CorelDRAW file, preferred by the CorelDRAW players
  std::string ScriptFile;  // shape-script text file
};

// The drawing style of one class of cells.
struct TKletkaGraphics {
  bool NoPaint = false;
  bool NoFill = false;
  TColorRec BrushColor{};
  TColorRec PenColor{};
  bool ShowOutside = false;  // non-letter cells outside the figure are drawn too
  TKletkaForm Form;
};

// Style of cell numbers and key-word numbers.
struct TDigitGraphics {
  uint8_t Hidden = 0;  // kept inverted in style files (VISIBLE)
  TColorRec FontColor{};
  std::string FontName;
  uint8_t FontSize = 14;  // points
  uint8_t Style = 0;      // bit 0 bold, bit 1 italic
  int32_t DX = 10;
  int32_t DY = 10;
  uint8_t AlignX = 0;  // 0 left, 1 right, 2 centred
  uint8_t AlignY = 0;  // 0 top, 1 bottom, 2 centred
};

// Clue arrows.
struct TStrelkaGraphics {
  uint8_t Show = 1;
  TColorRec Color{};
  int32_t Width = 5;
  uint8_t Len1 = 40;
  uint8_t Len2 = 30;
  uint8_t Len3 = 15;
  uint8_t Len4 = 7;
  uint8_t Angle = 30;
  std::string FileName;  // arrow-set file
  // No style key holds these two: they keep their construction values.
  uint8_t InsetOut = 0;
  uint8_t InsetIn = 1;
};

// Wide outline of the figure.
struct TWideAbris {
  bool Show = false;
  TColorRec Color{};
  int32_t Width = 20;
  bool OutlineOnly = true;
};

struct TAddishenGraphics {
  bool CanUnite = true;
  bool CmykAdaptation = true;
  std::string BackgroundPicture;
};

// The construction defaults of a template's records.
TKletkaGraphics DefaultCharKletka();
TKletkaGraphics DefaultNotCharKletka();
TKletkaGraphics DefaultKeyWordKletka();
TDigitGraphics DefaultDigits();
TDigitGraphics DefaultKeyWordDigits();
TStrelkaGraphics DefaultStrelka();
TWideAbris DefaultWideAbris();
TAddishenGraphics DefaultAddishen();
