#pragma once
// The eighteen crossword kinds. Each creates the template of its kind and overrides the operations
// in which the kind differs; the overrides of drawing, texts and the kinds' own fills live with
// those features.
#include <functional>
#include <memory>

#include "crosswords/Crossword.h"

class TClueBoxes;

struct TStrikeOut {
  int32_t Mode = 0;
  int32_t Width = 4;
  TColorRec Color = CrosswordColor(0xFF0000, 0);
};

class TClassicCrossword : public TCrossword {
 public:
  TClassicCrossword();
};

class TEstonishCrossword : public TCrossword {
 public:
  TEstonishCrossword();
};

class TSkanword : public TCrossword {
 public:
  TSkanword();
  void BuildGridExport(TComExport& list, int type) override;
  void BuildSapperExport(TComExport& list) override;
  void BuildFragmentsExport(TComExport& list, const TCoord& order) override;
  void DefineCorelStyles(AutomationObject& document) override;
  void WriteCorelScriptStyles(std::vector<std::string>& lines) override;
  void GatherPictures() override;
  void ListPictureNames(std::vector<std::string>& list) const override;
  bool LoadPictures(const std::string& text) override;
  void GetWordOrder(std::vector<std::string>& list, int order) const override;
  std::string GetAnswersText(const TTextExportOptions& options) const override;
  std::string GetCluesText(const TTextExportOptions& options, bool withAnswers) const override;

 protected:
  explicit TSkanword(int kind);
};

class TChainword : public TCrossword {
 public:
  TChainword();
  bool AutoFill(int x1, int y1, int x2, int y2, bool special, int32_t& code, TFillResult& best) override;
  void BuildWords() override;
  bool IsComplete() const override;
  std::string GetPathAt(const TCoord& path) const override;
  bool GetHandSetInfo(const TCoord& path, int& minLength, std::string& mask, int& maxLength) const override;
  int PlaceWordAt(const TCoord& path, const std::string& word, bool checkLetters, bool checkStartLetters,
                  bool checkAnalogs, int& index) override;
  void ClearWordAt(const TCoord& path) override;
  bool FillSpecial(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) override;
};

class TLineSkanword : public TCrossword {
 public:
  TLineSkanword();
  std::string GetAnswersText(const TTextExportOptions& options) const override;
  std::string GetCluesText(const TTextExportOptions& options, bool withAnswers) const override;
  std::string GetCluesByRowsText(const TTextExportOptions& options) const override;
  void BuildWords() override;
  bool AutoFill(int x1, int y1, int x2, int y2, bool special, int32_t& code, TFillResult& best) override;
  std::string GetMaskAt(const TCoord& path) const override;
  std::string GetWordMask(int i) const override;
  void SetLetter(int x, int y, const std::string& text) override;
  void ClearWord(int i) override;
  std::string GetPathAt(const TCoord& path) const override;
  bool GetHandSetInfo(const TCoord& path, int& minLength, std::string& mask, int& maxLength) const override;
  bool IsComplete() const override;
  bool FillSpecial(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) override;
  // Its pictures: the letters of row 0 with each word's definition above or below the line.
  void BuildGridExport(TComExport& list, int type) override;
  void BuildItalianExport(TComExport& list) override { (void)list; }
  void BuildHintWordsExport(TComExport& list) override { (void)list; }
  void BuildSapperExport(TComExport& list) override { (void)list; }
  void BuildFragmentsExport(TComExport& list, const TCoord& order) override;
  void DefineCorelStyles(AutomationObject& document) override;
  void WriteCorelScriptStyles(std::vector<std::string>& lines) override;
  void DrawToMetafile(TMetafile& metafile, int type) override;
};

class TFillWordCrossword : public TCrossword {
 public:
  TFillWordCrossword();
  void BuildWords() override;
  bool AutoFill(int x1, int y1, int x2, int y2, bool special, int32_t& code, TFillResult& best) override;
  void GetWordsAt(int x, int y, TShablonWords& entries) const override;
  void GetNextCells(const TCoord& path, TCoord& cells) const override;
  bool GetHandSetInfo(const TCoord& path, int& minLength, std::string& mask, int& maxLength) const override;
  bool IsComplete() const override;
  bool FillSpecial(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) override;
  // Replaces the one-cell path by a random path of n cells from its start over empty letter cells;
  // unchanged when there is none (or the search runs out of its budget).
  void BuildRandomPath(TCoord& path, int n);
  // Nodes one exhaustive path search may visit before it gives up.
  int64_t PathSearchBudget = 200000;

 private:
  // While the kind's fill runs: its start, so that a path search also ends on a stop or at the limit.
  int64_t fillStartMs_ = -1;
  bool SearchMustEnd() const;

 public:
  TStrikeOut StrikeOut;
  // Every word struck out through its cells' centres.
  void BuildGridExport(TComExport& list, int type) override;
  void DefineCorelStyles(AutomationObject& document) override;
  void WriteCorelScriptStyles(std::vector<std::string>& lines) override;
};

class TEnglishCrossword : public TCrossword {
 public:
  TEnglishCrossword();
  void BuildWords() override;
  bool AutoFill(int x1, int y1, int x2, int y2, bool special, int32_t& code, TFillResult& best) override;
  void GetNextCells(const TCoord& path, TCoord& cells) const override;
  std::string GetPathAt(const TCoord& path) const override;
  bool GetHandSetInfo(const TCoord& path, int& minLength, std::string& mask, int& maxLength) const override;
  bool IsComplete() const override { return false; }
  bool FillSpecial(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) override;
  // Swaps random pairs of unfixed records.
  void ShuffleWords();
  struct {
    uint16_t Number = 30;
    uint8_t Flag = 1;
  } EnglishFillParameters;
};

class TFootBallCrossword : public TCrossword {
 public:
  TFootBallCrossword();
  void GetWordOrder(std::vector<std::string>& list, int order) const override;
  std::string GetAnswersText(const TTextExportOptions& options) const override;
  std::string GetCluesText(const TTextExportOptions& options, bool withAnswers) const override;
  std::string GetCluesHeadings(const TTextExportOptions& options, const std::string& firstGroup,
                               const std::string& separator, const std::string& secondGroup) const override;
  void BuildWords() override;
  bool AutoFill(int x1, int y1, int x2, int y2, bool special, int32_t& code, TFillResult& best) override;
  void GetNextCells(const TCoord& path, TCoord& cells) const override;
  std::string GetPathAt(const TCoord& path) const override;
  bool GetHandSetInfo(const TCoord& path, int& minLength, std::string& mask, int& maxLength) const override;
  bool IsComplete() const override;
  bool FillSpecial(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) override;
};

class TBaseHoney : public TCrossword {
 public:
  std::string GetCluesByRowsText(const TTextExportOptions& options) const override;
 protected:
  explicit TBaseHoney(int kind);

 public:
  void BuildWords() override;
  void RebuildWords() override;
  int SetWord(int i, const std::string& word, bool checkLetters, bool checkStartLetters,
              bool checkAnalogs) override;
  bool AutoFill(int x1, int y1, int x2, int y2, bool special, int32_t& code, TFillResult& best) override;

  // ---- pictures (HoneyDraw.cpp) ----
  void BuildGridExport(TComExport& list, int type) override;
  void BuildItalianExport(TComExport& list) override;
  void BuildSapperExport(TComExport& list) override;
  void DefineCorelStyles(AutomationObject& document) override;
  void WriteCorelScriptStyles(std::vector<std::string>& lines) override;

 protected:
  // The clue texts, clue pictures and empty-clue pictures of every cell, at the corners `corner` gives
  // (false: the cell is not drawn).
  void BuildClueExport(TComExport& list, const std::function<bool(int, int, TPoint&)>& corner);
};

class THoney : public TBaseHoney {
 public:
  THoney();
  // Method 0: the fast fill, turning a random clue cell's arrow after every run that ran out of words.
  bool FillClassic(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) override;
  void BuildKeywordExport(TComExport& list) override;
  void BuildFragmentsExport(TComExport& list, const TCoord& order) override;
  void DrawToMetafile(TMetafile& metafile, int type) override;
  void DrawToBitmap(const TFastDrawParameters& view, QImage& bitmap) override;
};

class THoney_8 : public TBaseHoney {
 public:
  THoney_8();
  void BuildFragmentsExport(TComExport& list, const TCoord& order) override;
  void DrawToBitmap(const TFastDrawParameters& view, QImage& bitmap) override;
};

class TCircle : public TCrossword {
 public:
  TCircle();
  void GetWordOrder(std::vector<std::string>& list, int order) const override;
  std::string GetAnswersText(const TTextExportOptions& options) const override;
  std::string GetCluesText(const TTextExportOptions& options, bool withAnswers) const override;
  std::string GetCluesByRowsText(const TTextExportOptions& options) const override;
  std::string GetCluesHeadings(const TTextExportOptions& options, const std::string& firstGroup,
                               const std::string& separator, const std::string& secondGroup) const override;

  // ---- pictures (CircleDraw.cpp): the phantom and Italian pictures are the solution ----
  void BuildGridExport(TComExport& list, int type) override;
  void BuildKeywordExport(TComExport& list) override;
  void BuildSapperExport(TComExport& list) override;
  void BuildFragmentsExport(TComExport& list, const TCoord& order) override;
  void DrawToMetafile(TMetafile& metafile, int type) override;
  bool ExportCorelDraw(AutomationObject& document, int type) override;
  void ExportCorelScript(std::vector<std::string>& lines, int type) override;
  void DrawToBitmap(const TFastDrawParameters& view, QImage& bitmap) override;
  // The letter of cell (x, y) centred on the cell's anchor, the disc drawn at `scale`.
  void DrawCellLetter(Canvas& canvas, int x, double scale, int y);
  // The letter size of a ring, in points before rounding.
  double RingFontSize(int ring) const;
};

class TAmerican : public TCrossword {
 public:
  TAmerican();
  void GetWordOrder(std::vector<std::string>& list, int order) const override;
  std::string GetCluesByRowsText(const TTextExportOptions& options) const override;

  // ---- pictures (AmericanDraw.cpp): clue cells left of the rows and above the columns ----
  void BuildGridExport(TComExport& list, int type) override;
  void BuildItalianExport(TComExport& list) override;
  void BuildHintWordsExport(TComExport& list) override;
  void BuildFragmentsExport(TComExport& list, const TCoord& order) override;
  void DefineCorelStyles(AutomationObject& document) override;
  void WriteCorelScriptStyles(std::vector<std::string>& lines) override;
  void DrawToMetafile(TMetafile& metafile, int type) override;
  // One clue cell with its corner at (X, Y) for word record `record`, or an empty one (record -1).
  void DrawClueCell(TComExport& list, int64_t X, int64_t Y, int record);
  // The clue cells left of a row and above a column the page makes room for: the template's counts,
  // and never fewer than a row or column of the grid takes.
  void ClueCellCounts(int& left, int& above) const;

 private:
  TClueBoxes* boxes_ = nullptr;  // while a grid is built
};

class TKinder : public TCrossword {
 public:
  TKinder();
  void BuildWords() override;
  bool Save(bool withPictures) override;
  bool Load(bool loadDictionary, bool showMessages) override;
  bool AutoFill(int x1, int y1, int x2, int y2, bool special, int32_t& code, TFillResult& best) override;
  void SetProverb(const std::string& text);
  bool SetKeyWord(const std::string& text, bool avoidCrossings, bool avoidNumbered) override;
  std::string GetKeyWord() const override { return ProverbText; }
  std::string GetMaskAt(const TCoord& path) const override;
  std::string GetWordMask(int i) const override;
  std::string GetPathAt(const TCoord& path) const override;
  bool GetHandSetInfo(const TCoord& path, int& minLength, std::string& mask, int& maxLength) const override;
  int SetWord(int i, const std::string& word, bool checkLetters, bool checkStartLetters,
              bool checkAnalogs) override;
  int PlaceWordAt(const TCoord& path, const std::string& word, bool checkLetters, bool checkStartLetters,
                  bool checkAnalogs, int& index) override;
  void ClearWord(int i) override;
  void ClearWordAt(const TCoord& path) override;
  bool IsComplete() const override;
  bool FillSpecial(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) override;
  std::string ProverbText;
  // Only the cells of the proverb line and of the placed words are printed as letter cells.
  void BuildGridExport(TComExport& list, int type) override;
  void BuildFragmentsExport(TComExport& list, const TCoord& order) override;
  void BuildItalianExport(TComExport& list) override { (void)list; }
};

class TSkanword2 : public TSkanword {
 public:
  TSkanword2();
};

class TCrossChainword : public TCrossword {
 public:
  TCrossChainword();
  bool AutoFill(int x1, int y1, int x2, int y2, bool special, int32_t& code, TFillResult& best) override;
  // Method 1 along the chain; the zone is not used.
  bool FillRandom(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) override;
  bool FillSpecial(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) override;
  bool Load(bool loadDictionary, bool showMessages) override;
  bool ImportShablon(const std::string& fileName) override;
  bool IsComplete() const override;
  std::string GetPathAt(const TCoord& path) const override;
  bool GetHandSetInfo(const TCoord& path, int& minLength, std::string& mask, int& maxLength) const override;
  void GetNextCells(const TCoord& path, TCoord& cells) const override;
  int PlaceWordAt(const TCoord& path, const std::string& word, bool checkLetters, bool checkStartLetters,
                  bool checkAnalogs, int& index) override;
  void ClearWordAt(const TCoord& path) override;
  // The first p with ChainPath[p], ChainPath[p + 1] the path's first two cells; -1 when none.
  int ChainPosition(const TCoord& path) const;
  // ChainPath from the template, its start list from the records, the numbers from both.
  void SyncChain();
  // The record starting at (x, y) whose first step leads to the neighbouring chain cell (x2, y2);
  // -1 when none.
  int FindChainWord(int x, int y, int x2, int y2) const;
  // The first chain position from p on where no placed word starts (consecutive chain words share
  // a cell); -1 when the placed words reach the end of the chain.
  int NextFreeChainPos(int p) const;
  TCoord ChainPath{1, 1};
};

class TKnightCrossword : public TCrossword {
 public:
  TKnightCrossword();
  std::string GetAnswersText(const TTextExportOptions& options) const override;
  bool Save(bool withPictures) override;
  bool Load(bool loadDictionary, bool showMessages) override;
  bool AutoFill(int x1, int y1, int x2, int y2, bool special, int32_t& code, TFillResult& best) override;
  TStrikeOut StrikeOut;
  std::string TourText;
  bool ImportShablon(const std::string& fileName) override;
  bool IsComplete() const override;
  std::string GetPathAt(const TCoord& path) const override;
  bool GetHandSetInfo(const TCoord& path, int& minLength, std::string& mask, int& maxLength) const override;
  int PlaceWordAt(const TCoord& path, const std::string& word, bool checkLetters, bool checkStartLetters,
                  bool checkAnalogs, int& index) override;
  void ClearWordAt(const TCoord& path) override;
  bool FillSpecial(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) override;
  // The tour's cells from position a, c of them (0: to the end); none past the tour's end, and
  // none while the template holds no valid tour.
  TCoord TourCells(int a, int c) const;
  int TourLength() const;
  // The tour position of a cell; -1 when the tour does not visit it.
  int TourPos(int x, int y) const;
  int NextFreeTourPos(int p) const;
  void SetTourText(const std::string& text);
  // The words keyed by tour position (x * 256 + y), and laid again along the current tour.
  void CopyWordsTo(TCrosswordWords& list) const;
  void PlaceWordsFrom(const TCrosswordWords& list);
  // The picture with hints shows the solution with the hint words struck out.
  void BuildGridExport(TComExport& list, int type) override;
  void BuildItalianExport(TComExport& list) override { (void)list; }
  void DefineCorelStyles(AutomationObject& document) override;
  void WriteCorelScriptStyles(std::vector<std::string>& lines) override;
};

class TSkanword3 : public TSkanword {
 public:
  TSkanword3();
  void BuildWords() override;
  int PlaceWord(int i, const std::string& word, bool checkAnalogs) override;
  std::vector<std::string> LoopFlags;
};

class TDiagonalCrossword : public TCrossword {
 public:
  TDiagonalCrossword();
  std::string GetCluesByRowsText(const TTextExportOptions& options) const override;
  std::string GetCluesHeadings(const TTextExportOptions& options, const std::string& firstGroup,
                               const std::string& separator, const std::string& secondGroup) const override;
  // The code table on every second lattice column; the letters of the view sit in the diamonds.
  void BuildKeywordExport(TComExport& list) override;
  void BuildItalianExport(TComExport& list) override;
  void DrawToMetafile(TMetafile& metafile, int type) override;
  void DrawToBitmap(const TFastDrawParameters& view, QImage& bitmap) override;
};

// The strike-out line of the fill-word and knight kinds; nullptr for the others.
TStrikeOut* StrikeOutOf(TCrossword& crossword);
void ReadStrikeOut(const IniFile& ini, TStrikeOut& strikeOut);
void WriteStrikeOut(IniFile& ini, const TStrikeOut& strikeOut);

// The kind class of a crossword kind 0..17 with its template; nullptr outside.
std::unique_ptr<TCrossword> MakeCrosswordOfKind(int kind);
