#pragma once
// The batch run over real crossword files: each row's crossword is loaded with its messages off, takes
// the settings crossword's export parameters and style, and writes its text and picture.
#include <memory>

#include "crosswords/CrosswordRecords.h"
#include "export/AutoExport.h"

class TCrossword;

class TCrosswordAutoExportSource : public TAutoExportSource {
 public:
  // settings: the crossword whose style and export parameters every row receives (borrowed).
  TCrosswordAutoExportSource(const TCrossword& settings, const TTextExportOptions& textOptions, int pictureChoice,
                             int version, int format);

  bool ReadHeader(const std::string& fileName, int& kind) override;
  std::unique_ptr<TAutoExportDocument> Load(const std::string& fileName, int kind) override;

 private:
  const TCrossword& settings_;
  TTextExportOptions textOptions_;
  int choice_, version_, format_;
};
