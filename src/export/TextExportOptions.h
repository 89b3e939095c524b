#pragma once
// The text tab of crossword export: the options record the text builder gets, and which controls the
// text kind and the crossword kind leave enabled.
#include "crosswords/CrosswordRecords.h"

// Kinds 0..8 of the text builder.
constexpr int kTextKinds = 9;

// Definitions and answers, RTF, numbers, headings, split, capitals, dots, plain definitions, positional
// numbers.
TTextExportOptions DefaultTextExportOptions();

// The options for one crossword from the stored ones (crosswordKind < 0: no crossword bound).
TTextExportOptions BuildTextExportOptions(int crosswordKind, const TTextExportOptions& stored);

struct TTextTabEnabling {
  bool format = false;        // cbFormatOfTextExport and its label
  bool showDigits = false;    // cbShowDigits
  bool showCaptions = false;  // cbShowCaptions
  bool endPoint = false;      // cbEndPoint, cbBreakLine, btSetup
  bool firstLetterUp = false;
  bool deleteTags = false;
  bool specialGroup = false;  // cbSpecialGroup and its label
  bool withWordLen = false;
};
TTextTabEnabling TextTabEnabling(int textKind, int crosswordKind, bool hasOprCells);

// What the controls show, read into the options: a disabled box gives 0 whatever it shows.
struct TTextTabControls {
  int textKind = 2;
  bool rtf = true;
  bool showDigits = true, showCaptions = true, breakLine = false, firstLetterUp = true, endPoint = true,
       deleteTags = true, withWordLen = false;
  int specialGroup = 0;
};
TTextExportOptions ReadTextTab(const TTextTabControls& c, int crosswordKind, bool hasOprCells);
