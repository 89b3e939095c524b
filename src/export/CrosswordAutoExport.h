#pragma once
// The batch run over real crossword files: each row's crossword is loaded with its messages off, takes
// the settings crossword's export parameters and style, and writes its text and picture.
#include <memory>

#include "crosswords/CrosswordKinds.h"
#include "crosswords/CrosswordRecords.h"
#include "export/AutoExport.h"
#include "templates/HoneyShablon.h"

class TCrossword;

// What the style of the settings crossword does not carry: the circular grid's outer ring and its four
// bytes, the fill-word and knight strike-out line, the honeycomb ring arrows. The batch window holds them.
struct TAutoExportKindParameters {
  int32_t BaseRadius = 1500;
  uint8_t SpeedOfChangeRadius = 10;
  uint8_t NotUseCurve = 1;
  uint8_t CombineBegin = 0;
  uint8_t AutoDecreaseChars = 1;
  TStrikeOut StrikeOut;
  THoneyStrelkaGraphics Honey;
};
// toCrossword: the values go into the crossword (or its template) where its kind has them; otherwise
// they are taken back from it.
void ExchangeKindParameters(TCrossword& crossword, TAutoExportKindParameters& p, bool toCrossword);

// A row's crossword: made of its kind with its messages off and the default styles, then read from the
// file; nullptr when the kind cannot be made. `loaded`: whether the file was read.
std::unique_ptr<TCrossword> LoadAutoExportCrossword(const std::string& fileName, int kind, bool& loaded);
// What the text export takes from the settings crossword: the Italian parameters, the letter codes and
// their shuffle, the two RTF fonts.
void CopyTextExportSettings(TCrossword& to, const TCrossword& from);

class TCrosswordAutoExportSource : public TAutoExportSource {
 public:
  // settings: the crossword whose style and export parameters every row receives (borrowed).
  TCrosswordAutoExportSource(const TCrossword& settings, const TTextExportOptions& textOptions, int pictureChoice,
                             int version, int format, const TAutoExportKindParameters& kind = {});

  bool ReadHeader(const std::string& fileName, int& kind) override;
  std::unique_ptr<TAutoExportDocument> Load(const std::string& fileName, int kind) override;

 private:
  const TCrossword& settings_;
  TTextExportOptions textOptions_;
  int choice_, version_, format_;
  TAutoExportKindParameters kind_;
};
