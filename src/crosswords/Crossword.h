#pragma once
// The crossword document: a template of the matching kind, a letter grid of the same size, the word
// records (one per slot, or per placed word of a free-form crossword), the crossword's own work
// dictionary and the parameters with which it is filled, given definitions, drawn and exported.
// The eighteen kinds derive from TCrossword (CrosswordKinds.h) and override its virtual operations.
//
// Calls into the template and dictionary code use their own names and argument orders:
//   crossword side                          template / dictionary side
//   AddWordEntry(list, x, y, steps, n)      AddWordEntry(list, x, y, n, steps)
//   TCrosswordWords.AddEntry(x, y, steps, n) (kept: the crossword's own list)
//   TShablon.Width, .Height, .Kind           Width(), Height(), Kind()
//   TShablon.SymX, .SymY                     SymmetryX, SymmetryY
//   TShablon.MinWordLen, .MaxWordLen         MinWordLength, MaxWordLength
//   TShablon key word start BEGIN_NUMBER     BeginNumber
//   TWorkDictionary.InsertEntry(w, f, len, off)  InsertEntry(word, flag, offset, length)
//   TWorkDictionary.RandomWord(m, lo, w, hi)     RandomWord(mask, least, greatest, word)
//   TWorkDictionary.FindPrefixMatches(m, lo, l, hi)  FindPrefixMatches(mask, least, greatest, list)
//   TSpaceSortedList.Find -> (found, index)  Find(text, index) -> found
//   TCrossword.Free                          the destructor (crosswords live in unique_ptr)
//   TCrossword.Width, .Height, .Kind          Width(), Height(), Kind() (SetWidth/SetHeight change them)
//   TCrosswordWords : TShablonWords           its own list; entries read as WordEntry* read them
//   TWorkDictionary.ScanBucket (internal)     exposed by the dictionary engine
//   CreateCrossword -> (ok, crossword)       bool CreateCrossword(code, byTemplate, out unique_ptr)
//
// Coordinates: x is the column, y the row, both 0-based; the grid is at most 200 x 200.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "crosswords/CrosswordRecords.h"
#include "crosswords/CrosswordWords.h"
#include "crosswords/FillResult.h"
#include "dictionaries/Fragments.h"
#include "dictionaries/Mask.h"
#include "settings/SpaceSortedList.h"
#include "templates/ShablonWords.h"
#include "templates/ComExport.h"

class TShablon;
class TWorkDictionary;
class TComExport;
class TMetafile;
class QImage;
class Canvas;
struct TRect;
struct TKletkaGraphics;
class AutomationObject;
struct TFastDrawParameters;
struct TAutoOprOptions;
struct TOprTags;
struct TRect;
class Canvas;
class TRichText;
class IniFile;

// Word placement results, shared by the placements, the fill and the editor.
enum : int {
  kPlaceOk = 0,
  kPlaceBadLetter = 1,
  kPlaceNoMatch = 2,
  kPlaceStartLetter = 3,
  kPlaceUsed = 4,
  kPlaceAnalog = 5,
  kPlaceLoopConflict = 6,
  kPlaceChainBreak = 7,
  kPlaceRingEnds = 8,
};

// Auto-fill result codes (a code of 0 or more below kFillNeedWordBase names a slot no word fits).
enum : int32_t {
  kFillStopped = -1,
  kFillAllTried = -2,
  kFillKindFailed = -3,
  kFillTimeLimit = -4,
  kFillNeedWordBase = 0x10000000,
};

class TCrossword {
 public:
  explicit TCrossword(int kind);
  virtual ~TCrossword();
  TCrossword(const TCrossword&) = delete;
  TCrossword& operator=(const TCrossword&) = delete;

  // ---- fields ----
  std::string FileName;
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Kind() const { return kind_; }
  std::unique_ptr<TShablon> Shablon;
  std::unique_ptr<TWorkDictionary> Dictionary;
  TCrosswordWords Words;
  TCrosswordChars CrosswordChars;
  TSpaceSortedList UsedWords;
  TDynaUsedWord AnalogWords;
  uint8_t ContinueFill = 0;
  TRTFParameters RTFFont1;
  TRTFParameters RTFFont2;
  TOprText OprText;
  bool KindFillOption = true;
  std::string CheckSetWordChars;
  TSpaceSortedList HintLetters;
  TSpaceSortedList HintWords;
  TCharsCount LetterCodes;
  TItalianParameters ItalianParameters;
  TFormatParameters OprFormat;
  bool FreeForm = false;
  bool HasOprCells = false;
  uint8_t FillMethod = 2;
  int32_t FillTimeLimit = 0;
  int32_t FillFullTimeLimit = 0;
  uint8_t FillRepeatCount = 1;
  std::vector<std::string> NeedWords;
  bool CheckAllVariants = false;
  std::unique_ptr<TWorkDictionary> AnalogDictionary;
  bool UseAnalogs = false;
  bool CheckAnalogs = false;
  TFormatParameters SapperFormat;
  TAddishenSapperParameters AddishenSapper;
  TCoord HandLetters{1, 1};
  uint8_t AllCellsLetters = 0;
  bool ShowMessages = true;
  uint8_t ShuffleCodes = 0;
  // The diagonal kind's lattice: cells only where x + y is even, each a diamond in its square's box.
  bool DiamondLattice = false;

  // ---- the letter grid ----
  void SetWidth(int w);
  void SetHeight(int h);
  bool InGrid(int x, int y) const {
    return static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(height_);
  }
  const std::string& GetLetter(int x, int y) const { return letters_[CellIndex(x, y)]; }
  void SetCellText(int x, int y, std::string_view text) {
    std::string& cell = letters_[CellIndex(x, y)];
    // One letter, the common case, by value: GCC 12 takes the general copy for a possible overlap
    // of a one-byte view and warns wrongly (-Wrestrict).
    if (text.size() == 1)
      cell.assign(1, text[0]);
    else
      cell.assign(text);
  }
  void SetCellBlank(int x, int y) { letters_[CellIndex(x, y)].assign(1, ' '); }
  bool IsEmptyCell(int x, int y) const { return GetLetter(x, y) == " "; }
  void ClearLetters(int x1, int y1, int x2, int y2);
  void ClearZone(int x1, int y1, int x2, int y2, bool alsoFixed);
  int GetFilledCount() const;
  bool IsUsedWord(std::string_view word) const { return UsedWords.Contains(word); }
  void ResetLetterCodes();
  // Letters of the placed words (a crossing cell once for each of its words), by cell text.
  void CountLetters(TCharsCount& statistic) const;
  // New letters get the next codes (the most frequent first), gone letters give theirs up.
  void UpdateLetterCodes();

  // ---- style sections (CrosswordStyles.cpp) ----
  void ReadStyleSections(const IniFile& ini);
  void WriteStyleSections(IniFile& ini) const;

  // ---- clue and answer texts (CrosswordTexts.cpp) ----
  // The text of a kind 0..8: mode 0 plain text without font codes; mode 1 also fills the rich text
  // (fonts RTFFont1 and RTFFont2) and answers its plain text; any other mode an empty text.
  std::string GetText(int kind, const TTextExportOptions& options, int mode, TRichText* rich = nullptr);
  std::string GetDictionaryText(bool plain) const;
  std::string GetAnswersByLengthText(const TTextExportOptions& options) const;
  void GetWordOrderByLength(std::vector<std::string>& list) const;
  // direction 0: the words running right by row, then column; 1: all others by column, then row.
  void ListWordsByLine(std::vector<std::string>& list, int direction) const;
  std::string GetShuffledCluesText(const TTextExportOptions& options) const;
  std::string GetKeywordText(const TTextExportOptions& options);
  // One entry's pieces, as the lists build them.
  std::string AnswerText(int i, const TTextExportOptions& options) const;
  std::string DefinitionText(int i, const TTextExportOptions& options, bool withLength) const;

  // ---- definitions (Opr.cpp) ----
  // The tag parser with the crossword's clue format and dictionary (case tags not applied).
  void FormatOprText(const std::string& text, TOprTags& out) const;
  void ParseOprLink(const std::string& text, bool applyCase, TOprTags& out) const;
  // The clue-cell block of record i's definition: cells across and down and how many definitions
  // share the cell; 1, 1, 1 for kinds without clue-cell blocks.
  bool OprCellGeometry(int i, int& across, int& down, int& oprsInCell) const;
  // Draws the definition as its clue cell would show it, fitted into rect; the font size used, -1
  // for a picture.
  float DrawOprCell(Canvas& canvas, const TRect& rect, const std::string& text, int oprsInCell, int cellsDown,
                    int cellsAcross);

  // ---- placement (plain) ----
  // A mask of the dictionary's type for a cell path (cells given as (x, y)).
  std::string MaskForPath(const std::vector<TCellPos>& path, int self) const;
  void MaskForPath(const std::vector<TCellPos>& path, int self, std::string& out) const;
  // GetWordMask into a caller's buffer (the fill reuses one).
  void BuildWordMask(int i, std::string& out) const;
  // The cells of record i's path.
  const std::vector<TCellPos>& SlotPath(int i) const {
    if (!SlotIndexFresh()) EnsureSlotIndex();
    if (i < 0 || static_cast<size_t>(i) >= slotPaths_.size()) return NoCells();
    return slotPaths_[static_cast<size_t>(i)];
  }
  // Record indexes of the slots crossing slot i, cell by cell along its path in the template's
  // order of the words through each cell (a slot crossing twice appears twice).
  void GetCrossingSlots(int i, std::vector<int>& out) const;
  // Appends the slots through cell (x, y) other than `self`, in the template's order of the words
  // through it (record order in a free-form crossword).
  void AppendSlotsThrough(int x, int y, int self, std::vector<int>& out) const;
  // Record indexes whose paths pass through a cell, in record order.
  const std::vector<int>& SlotsAt(int x, int y) const {
    if (!InGrid(x, y)) return NoSlots();
    if (!SlotIndexFresh()) EnsureSlotIndex();
    return cellSlots_[CellIndex(x, y)];
  }

  // ---- fill results ----
  void SaveFillResult(TFillResult& result) const;
  bool ApplyFillResult(const TFillResult& result);

  // ---- rules the fill methods share ----
  // Slot i starts inside the zone x1..x2, y1..y2.
  bool StartsInZone(int i, int x1, int y1, int x2, int y2) const {
    const int x = Words.EntryX(i), y = Words.EntryY(i);
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
  }
  // The slots without a word that start inside the zone, in word-list order.
  void EmptySlotsInZone(int x1, int y1, int x2, int y2, std::vector<int>& out) const;
  // A limit in seconds (0: none) is passed when the whole seconds since startMs (NowMsCoarse)
  // exceed it; checked at the top of every step.
  static bool FillTimeIsUp(int32_t limit, int64_t startMs);

  // ---- virtual operations, in the order of the virtual table ----
  virtual bool IsComplete() const;
  virtual void BuildWords();
  virtual int PlaceWord(int i, const std::string& word, bool checkAnalogs);
  // Takes every picture the crossword uses into the template's collection (and drops the others).
  virtual void GatherPictures();
  virtual void ListPictureNames(std::vector<std::string>& list) const;
  // Rebuilds the collection from a crossword file's picture section; false when records were dropped.
  virtual bool LoadPictures(const std::string& text);
  virtual std::string GetAnswersText(const TTextExportOptions& options) const;
  virtual std::string GetCluesText(const TTextExportOptions& options, bool withAnswers) const;
  virtual std::string GetCluesByRowsText(const TTextExportOptions& options) const;
  // Joins the two groups of a list, under their headings when bytes 3 and 4 ask for them.
  virtual std::string GetCluesHeadings(const TTextExportOptions& options, const std::string& firstGroup,
                                       const std::string& separator, const std::string& secondGroup) const;
  virtual void BuildGridExport(TComExport& list, int type);
  virtual void BuildKeywordExport(TComExport& list);
  virtual void BuildItalianExport(TComExport& list);
  virtual void BuildHintWordsExport(TComExport& list);
  virtual void BuildSapperExport(TComExport& list);
  virtual void BuildFragmentsExport(TComExport& list, const TCoord& order);
  virtual void DefineCorelStyles(AutomationObject& document);
  virtual void WriteCorelScriptStyles(std::vector<std::string>& lines);
  virtual bool SaveToFile(bool withPictures, const std::string& extra);
  virtual bool LoadFromFile(bool loadDictionary, bool showMessages, std::string& extra);
  // One of the word's definitions ("; " between them) by the options (nullptr: none); the kinds with
  // clue cells measure and store it without tags (a picture definition keeps them).
  virtual bool ChooseOpr(int i, const std::string& oprs, const TAutoOprOptions* options,
                         std::string& chosen);
  virtual bool Save(bool withPictures);
  virtual bool Load(bool loadDictionary, bool showMessages);
  virtual bool ImportShablon(const std::string& fileName);
  virtual void RebuildWords();
  virtual bool SetWorkDictionary(const std::string& fileName);
  // Style files: the template's sections, then the crossword's (a bare name is also looked for in the
  // program and styles folders); a failure is shown as a message.
  virtual bool LoadStyles(const std::string& fileName);
  virtual bool SaveStyles(const std::string& fileName);
  virtual void AssignStyles(const TCrossword& other);
  virtual void GetWordOrder(std::vector<std::string>& list, int order) const;
  virtual std::string GetWordMask(int i) const;
  virtual int SetWord(int i, const std::string& word, bool checkLetters, bool checkStartLetters,
                      bool checkAnalogs);
  virtual void ClearWord(int i);
  virtual std::string GetKeyWord() const;
  virtual bool SetKeyWord(const std::string& text, bool avoidCrossings, bool avoidNumbered);
  virtual void SetLetter(int x, int y, const std::string& text);
  virtual std::string GetMaskAt(const TCoord& path) const;
  virtual int PlaceWordAt(const TCoord& path, const std::string& word, bool checkLetters,
                          bool checkStartLetters, bool checkAnalogs, int& index);
  virtual void ClearWordAt(const TCoord& path);
  virtual bool GetHandSetInfo(const TCoord& path, int& minLength, std::string& mask,
                              int& maxLength) const;
  virtual std::string GetPathAt(const TCoord& path) const { (void)path; return {}; }
  virtual void GetNextCells(const TCoord& path, TCoord& cells) const { (void)path, (void)cells; }
  virtual void DrawToBitmap(const TFastDrawParameters& view, QImage& bitmap);
  virtual void GetZoneRecords(int x1, int y1, int x2, int y2, std::vector<std::string>& list) const;
  virtual std::string GetZoneText(int x1, int y1, int x2, int y2) const;
  virtual std::string GetFittedWord(int i) const;
  virtual bool PutRecords(int x, int y, bool checkLetters, const std::vector<std::string>& items);
  virtual bool PutRecord(int x, int y, bool checkLetters, const std::string& record, std::string& word);
  // checkLetters false: the words go back as they were (undo), letters outside the alphabet too.
  virtual bool PutZoneText(int x, int y, const std::string& text, bool checkLetters = true);
  virtual bool FillRandom(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result);
  virtual bool FillFast(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result);
  virtual bool FillClassic(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result);
  virtual bool FillRequiredAll(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result);
  virtual bool FillRequired(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result);
  // The required words in placing order (fewest fitting slots first), less those already in the
  // grid; false with index = the first required word that fits no slot at all.
  bool PrepareNeedWords(std::vector<std::string>& words, int32_t& index) const;
  virtual bool FillSpecial(int x1, int y1, int x2, int y2, int32_t& code, TFillResult& result) {
    (void)x1, (void)y1, (void)x2, (void)y2, (void)code;
    result.Clear();
    return false;
  }
  virtual bool AutoFill(int x1, int y1, int x2, int y2, bool special, int32_t& code, TFillResult& best);
  virtual bool CheckZoneFillable(int x1, int y1, int x2, int y2, int32_t& index);
  // Appends the files the crossword depends on.
  virtual void ListPictureFiles(std::vector<std::string>& list) const;
  virtual void GetWordsAt(int x, int y, TShablonWords& entries) const;
  virtual void GetCrossingWords(int i, std::vector<std::string>& list) const;
  virtual void DrawToMetafile(TMetafile& metafile, int type);
  // False when the drawing server failed part way ("OLE-ошибка!" shown): the document is partial.
  virtual bool ExportCorelDraw(AutomationObject& document, int type);
  virtual void ExportCorelScript(std::vector<std::string>& lines, int type);

  // ---- picture drawing (CrosswordExport.cpp, CrosswordDraw.cpp, CrosswordCorel.cpp) ----
  // The whole list of a picture type 0..6, built in the order every player uses.
  void BuildPictureExport(TComExport& list, int type);
  void ShuffleFragments(TComExport& list);
  void SetExportParams(const TItalianParameters& parameters);
  // The text with one letter of the alphabet that it lacks inserted at a random place.
  static std::string InsertExtraLetter(const std::string& text, const std::string& alphabet);
  // The letters of the up to eight letter neighbours of a cell, shuffled when asked.
  std::string GetNeighbourLetters(int x, int y, bool shuffle) const;
  // The minesweeper text of a non-letter cell laid out in rect of a one-cell scratch picture.
  std::string SapperCellText(int x, int y, TMetafile& scratch, const TRect& rect) const;
  void PlayToCanvas(const TComExport& list, TMetafile& metafile);
  void PlayToCanvas(Canvas& canvas, const TComExport& list);
  TFormatParameters GetStyleFormat(const std::string& name) const;
  void DrawClipPicture(Canvas& canvas, const std::string& name, int px, int py, int columns, int rows,
                       int extraWidth, int extraHeight, bool centred, const TRect& cells);
  void DrawClipText(Canvas& canvas, const std::string& text, const TFormatParameters& format, int px, int py,
                    int columns, int rows, int extraWidth, int extraHeight, bool centred, const TRect& cells);
  void DrawItalianHintCell(Canvas& canvas, int px, int py);
  // The non-letter cell graphics with the Italian hint colour as brush.
  TKletkaGraphics ItalianHintGraphics() const;
  bool DiffersFromClueFormat(const TFormatParameters& format) const;
  void CdrDefineSapperStyle(AutomationObject& document);
  void CscDefineSapperStyle(std::vector<std::string>& lines);
  // One text object fitted into its box (nothing for an empty text).
  void CdrDrawText(AutomationObject& document, const std::string& text, int X1, int Y1, int X2, int Y2,
                   const std::string& style, bool centred, int dx, int dy, const TFormatParameters& format,
                   bool setAttributes);
  void CscDrawText(std::vector<std::string>& lines, const std::string& text, int X1, int Y1, int X2, int Y2,
                   const std::string& style, bool centred, int dx, int dy, const TFormatParameters& format,
                   bool setAttributes);
  // What a letter cell prints: its letter, a random one of the alphabet for an empty cell with
  // FILL_EMPTY; false when it prints nothing.
  bool ExportCellLetter(int x, int y, std::string& letter) const;
  // A hint picture shows the letter: a hint letter, or a letter of a placed hint word through the cell.
  bool IsHintLetter(int x, int y, const std::string& letter) const;
  // Letters, codes and labels in capitals when the letter style asks for them.
  std::string ExportUpper(const std::string& text) const;
  // The fragment of the dictionary's table whose picture stands for a cell text; -1: the text prints.
  int ExportFragmentIndex(const std::string& text) const;

 protected:
  size_t CellIndex(int x, int y) const {
    return static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y);
  }
  // Cells of one dictionary cell of a word in the dictionary's mode.
  void SplitWordCells(std::string_view word, std::vector<std::string>& cells) const;
  // Writes the word's cells along the path, marks it used, stores it in record i.
  void StoreWord(int i, const std::string& word, const std::vector<TCellPos>& path);
  // The dictionary entry the fill took its next word from: the next StoreWord uses it when it
  // holds that very word (a dictionary holds each word once), instead of searching for the word.
  void HintEntry(int32_t index) { entryHint_ = index; }
  void AddAnalogs(const std::string& word);
  void RemoveAnalogs(const std::string& word);
  bool StartLetterConflict(const std::string& word, const std::vector<TCellPos>& path, int self,
                           bool onlyRecords) const;
  bool IsHandLetter(int x, int y) const { return HandLetters.IndexOfCell(x, y) >= 0; }
  void ResetToEmpty();  // 1 x 1, no words, no marks
  void EnsureSlotIndex() const;
  bool LoadImage(const std::string& data, bool loadDictionary, bool showMessages, std::string& extra,
                 bool proverb);
  std::string BuildImage(bool withPictures, const std::string& extra, bool proverb);
  void FormatError(bool showMessages) const;
  // The numbered, grouped list the answer, clue and keyword texts share. what: 0 answers, 1 clues,
  // 2 clues with answers, 3 keyword codes. numbering: 0 by byte 10, 1 always positions, 2 always the
  // grid. grouping: 0 by step ("1"/"2" down, "3"/"6" across), 1 scanword ("2"/"6"), 2 football halves,
  // 3 circle (odd word-list indexes). The groups come back apart.
  void BuildTextList(const TTextExportOptions& o, const std::vector<std::string>& order, int what,
                     int numbering, int grouping, std::string& first, std::string& second) const;
  std::string KeyWordLine(const TTextExportOptions& o, bool needKindFlag) const;
  // The list of the word order of byte 11, built by BuildTextList and joined under the headings.
  std::string ListText(const TTextExportOptions& o, int what, int numbering, int grouping) const;

  int kind_ = 0;
  int width_ = 1;
  int height_ = 1;
  std::vector<std::string> letters_;

 private:
  // The cell-to-slot index of the word list, rebuilt when its structure changes.
  mutable uint64_t indexStructure_ = ~uint64_t{0};
  mutable int indexWidth_ = 0, indexHeight_ = 0;
  mutable std::vector<std::vector<TCellPos>> slotPaths_;
  mutable std::vector<std::vector<int>> cellSlots_;
  // Inside the fill these run for every cell of every slot: the check stays inline.
  bool SlotIndexFresh() const {
    return indexStructure_ == Words.Structure() && indexWidth_ == width_ && indexHeight_ == height_ &&
           slotPaths_.size() == static_cast<size_t>(Words.Count());
  }
  static const std::vector<TCellPos>& NoCells();
  static const std::vector<int>& NoSlots();
  // The word of a slot being cleared (no allocation per removal).
  std::string clearScratch_;
  int32_t entryHint_ = -1;
  mutable std::vector<std::string> cellScratch_;
  mutable std::string maskScratch_;
  // The cells of every slot as grid indexes (-1 outside), each with the one other slot through
  // it (-1: none), beside the cell index and rebuilt with it: the fill's masks, crossings and
  // removals read the grid straight from it. A slot with a cell that more slots share is not
  // plain and takes the general code.
  struct TSlotCells {
    uint64_t structure = ~uint64_t{0};
    int width = 0, height = 0;
    std::vector<int32_t> start, cell, other;
    std::vector<uint8_t> plain;
  };
  mutable TSlotCells slotCells_;
  bool SlotCellsFresh() const {
    return SlotIndexFresh() && slotCells_.structure == Words.Structure() &&
           slotCells_.width == width_ && slotCells_.height == height_ &&
           slotCells_.plain.size() == static_cast<size_t>(Words.Count());
  }
  void EnsureSlotCells() const;
  // The dictionary entry each slot's word was found at when placed (checked before use).
  std::vector<int32_t> entryOfSlot_;
  uint64_t entryStructure_ = ~uint64_t{0};
  int32_t& EntryCache(int i);
  // The fast fill's search reads the slot cell table and the letters directly.
  friend class TFastFillRun;
};

// The factory: a crossword kind 0..17, or (byTemplateKind) a template kind 0..3, 5..18.
bool CreateCrossword(int code, bool byTemplateKind, std::unique_ptr<TCrossword>& crossword);
// The template kind a crossword kind uses; -1 outside 0..17.
int CrosswordShablonKind(int kind);
std::string GetCrosswordInfo(const TCrossword& crossword);
void ClearAnalogWords(TCrossword& crossword);
// The file name without folder and extension.
std::string GetCrosswordBaseName(const TCrossword& crossword);
// A label in bijective base of the alphabet (digits: decimal), n from 1.
std::string ItalianLabel(int n, int alphabet);
// Saves a copy of the crossword as <name>.bak into `folder` when it exists, else beside the file.
bool SaveBackup(TCrossword& crossword, const std::string& folder);
// The picture of a type scaled into at most maxWidth x maxHeight pixels (enlarged when smaller); an
// empty picture or box gives an empty metafile.
void DrawCrosswordPreview(TCrossword& crossword, TMetafile& metafile, int maxWidth, int maxHeight, int type);
