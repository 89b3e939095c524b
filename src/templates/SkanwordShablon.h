#pragma once
// Scanword kinds: clues printed in non-letter cells of the grid, arrows from each clue cell into the
// first letter of its word; the kind with incoming arrows and the kind whose words may turn.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "templates/Shablon.h"

class TCorelSink;

// The arrow-set name that stands for the pictures embedded in the template itself.
inline constexpr const char* kSavedStrelkaSet = "saved";

// Check marks of the scanword kinds.
enum : uint16_t {
  kCheckTwoClues = 0x10,
  kCheckManyClues = 0x20,
  kCheckNoClue = 0x40,
  kCheckUnusedCell = 0x80,
  kCheckNoOwnArrow = 0x100,
  kCheckBothEnds = 0x800,
};

// The clue cell an arrow of kind 1-7 names, relative to its arrow cell: outgoing arrows from the word's
// first cell, incoming ones from its last cell. False for kind 0 or above 7.
bool ClueOffset(bool horizontal, bool incoming, int kind, int& dx, int& dy);

// Scanword: definitions in clue cells inside the grid, arrows to their answers.
class TSkanwordShablon : public TShablon {
 public:
  static constexpr int kKind = 2;
  explicit TSkanwordShablon(int width, int height, int kind = kKind);
  ~TSkanwordShablon() override;

  void CdrDrawSkanStrelki(AutomationObject& obj, int code) override;
  void CscDrawSkanStrelki(std::vector<std::string>& lines, int code) override;
  bool IsOprCell(int x, int y) const override { return HasCellFlag(x, y, kCellOpr); }
  void SetOprCell(int x, int y, bool on) override { SetCellFlag(x, y, kCellOpr, on); }
  // Keeps each direction only where it is possible.
  void SetStrelka(int x, int y, int strelka) override;
  bool IsSpecialCell(int x, int y) const override { return HasCellFlag(x, y, kCellSpecial); }
  void SetSpecialCell(int x, int y, bool on) override { SetCellFlag(x, y, kCellSpecial, on); }
  void CheckGrid() override;
  void AddCellToList(int x, int y, int left, int top, TComExport& list) const override;
  void BuildStrelkaPictures() override;
  void CdrPrepareStrelki(AutomationObject& obj) override;
  void CscPrepareStrelki(std::vector<std::string>& lines) override;
  void CdrFinishStrelki(AutomationObject& obj) override;
  void CscFinishStrelki(std::vector<std::string>& lines) override;
  void CdrDefineStyles(AutomationObject& obj) override;
  void CscDefineStyles(std::vector<std::string>& lines) override;
  void GetUsedFiles(std::vector<std::string>& files) const override;
  void GetWordsAt(int x, int y, TShablonWords& list) const override;
  bool ParseRegion(std::string_view text, int x, int y) override;
  std::string SerializeRegion(int x1, int y1, int x2, int y2) const override;
  void MakeExportList(TComExport& list) override;
  void MakeFragmentExportList(TComExport& list, const TCoord& path) override;
  void Renumber() override;
  void GetUsedRect(int& left, int& top, int& right, int& bottom) const override;

  // Kinds possible for the arrow of the horizontal word starting at the cell (bits 3-5 of the arrow
  // byte; the names of the two masks are the other way round): bit k-1 for kind k.
  virtual int GetPossibleStrelkiV(int x, int y) const;
  // The same for the vertical word (bits 0-2).
  virtual int GetPossibleStrelkiH(int x, int y) const;
  // Adds every clue cell with the keys chr(x0) chr(y0) + steps of the words it defines.
  virtual void GetOprCellList(TCoordList& list) const;
  // Moves the arrow of bits 3-5 (V) or 0-2 (H) to the next possible kind, after the last to none.
  // `incoming` asks for an incoming arrow (the editor's Shift); this kind has none and keeps its
  // bytes free of the incoming flags, so it steps as without it.
  virtual void NextStrelkaV(int x, int y, bool incoming = false);
  virtual void NextStrelkaH(int x, int y, bool incoming = false);

  // The united blocks of the rectangle x0 <= x < xEnd, y0 <= y < yEnd: keys chr(left) chr(top)
  // chr(width) chr(height) and 0 (a block with a clue cell, under that cell) or 255 (an empty block,
  // under its top-left cell). Empty when uniting is off.
  void LinkOprToWords(int x0, int y0, int xEnd, int yEnd, const TCoordList& clues, TCoordList& blocks);
  // The united block holding the cell (the cell alone when uniting is off or no block holds it).
  void FindWordOpr(int x, int y, int& left, int& top, int& width, int& height, bool& isEmpty);
  // Lays the grid out by itself (SkanwordAuto.cpp). parameters: byte 0 the shortest word, byte 1 the
  // longest (2..25), byte 2 set: black cells may stay without a clue, byte 3 set: a clue cell may hold
  // two clues; runs until a layout is found and written (true), or the grid proves to have none,
  // AutoLayoutRunning is cleared or timeLimitSeconds pass on the Clock service (false, the template
  // left as it was). timeLimitSeconds <= 0: no time limit. Lengths outside 2..25 or a longest below
  // the shortest: false at once.
  bool AutoCreate(uint32_t parameters, int timeLimitSeconds = 0);

  // An arrow-set or picture file: as named, in the program folder, in the styles folder.
  static std::string ResolveStyleFile(const std::string& name) { return LocateStyleFile(name); }
  // One outgoing screen picture: alignment 0 left / top, 1 centre / middle, 2 right / bottom.
  void BuildOutArrowPicture(int code, const std::string& file, int hAlign, int vAlign, bool inset);
  // The screen picture of a code: the embedded copy, the set's file placed by `align`, else built in.
  void BuildStrelkaPicture(int code, const std::string& file,
                           const std::function<void(int w, int h, int& px, int& py)>& align);

 protected:
  // Kinds of the straight positions round the cell by the table; testBefore: the word must start here.
  int OutMask(int x, int y, bool horizontal, bool testBefore) const;
  // Kinds whose clue position round the cell lies inside the grid and is not a letter cell.
  int PositionMask(int x, int y, bool horizontal, bool incoming) const;
  // The arrow byte of an arrow cell (0 for any other cell).
  int ArrowByte(int x, int y) const { return IsLetterCell(x, y) ? GetStrelka(x, y) & 0xFF : 0; }
  // Writes the arrow byte r into the low 16 bits and the clue mark.
  void StoreStrelka(int x, int y, int r);
  // Adds chr(x0) chr(y0) + steps under the clue cell of the arrow, when that lies inside the grid.
  void AddClueKey(TCoordList& list, int x, int y, bool horizontal, bool incoming, int kind, int x0, int y0,
                  std::string_view steps) const;
  // True when the key of the clue cell comes from an outgoing arrow at the key's first cell.
  bool IsOutgoingKey(int clueX, int clueY, const std::string& key) const;
  // The output of the arrow objects and styles, written once for both the drawing server and the script.
  virtual void DefineArrowStyles(TCorelSink& sink);
  virtual void PrepareStrelki(TCorelSink& sink);
  virtual void FinishStrelki(TCorelSink& sink);
  virtual void DrawSkanStrelki(TCorelSink& sink, int code);
  void PrepareOutArrow(TCorelSink& sink, int code, std::string cdr, std::string screen);
  // Imports the first existing of the two files as object n (false when neither exists).
  bool ImportStrelkaFile(TCorelSink& sink, int n, const std::string& cdr, const std::string& screen);
  void DrawStrelkaHead(TCorelSink& sink, int64_t px, int64_t py, int dx, int dy, int64_t stroke);
  void FinishStrelkaObject(TCorelSink& sink, int n);
  // The arrow-set file found (empty when there is none or the pictures are embedded).
  std::string StrelkaSetPath() const;
  // The arrow-set file as INI text (empty when there is none).
  IniFile OpenStrelkaSet() const;
  bool UsesStrelkaSetFile() const { return !Strelka.FileName.empty() && Strelka.FileName != kSavedStrelkaSet; }
  // A picture of the set's folder or as named, for the export (empty when neither exists).
  std::string FindExportFile(const std::string& name) const;
  // A copy of the embedded picture of that name, when the set is the embedded one.
  bool CopySavedPicture(const std::string& file, const std::string& name);
  // The file name of the embedded picture of that name, when the set is the embedded one (else empty).
  std::string SavedPictureFile(const std::string& cdr, const std::string& name) const;
  // Which of the keys of one clue cell are outgoing arrows.
  std::vector<std::string> OutgoingKeys(int clueX, int clueY, const std::vector<std::string>& keys) const;

 private:
  // The blocks of the last computation and the template state they belong to.
  struct TBlockCache {
    uint64_t hash = 0;
    int x0 = 0, y0 = 0, xEnd = 0, yEnd = 0;
    TCoordList clues;
    bool ownClues = false;  // the clue list was the template's own (what FindWordOpr asks for)
    TCoordList blocks;
    std::vector<int> blockAt;  // per cell of the grid the first block holding it, -1 for none
  };
  std::unique_ptr<TBlockCache> blockCache_;
  uint64_t StateHash() const;
};

// Scanword with incoming arrows: a word may also be defined from a clue cell after its last letter.
class TSkanwordShablon2 : public TSkanwordShablon {
 public:
  static constexpr int kKind = 14;
  explicit TSkanwordShablon2(int width, int height, int kind = kKind);

  void SetStrelka(int x, int y, int strelka) override;
  void CheckGrid() override;
  void BuildStrelkaPictures() override;
  void MakeExportList(TComExport& list) override;
  void MakeFragmentExportList(TComExport& list, const TCoord& path) override;
  void Renumber() override;
  // Outgoing masks where a word starts, else incoming masks (plus 128) where one ends.
  int GetPossibleStrelkiV(int x, int y) const override;
  int GetPossibleStrelkiH(int x, int y) const override;
  void GetOprCellList(TCoordList& list) const override;
  // With `incoming`, only an incoming arrow is stepped: where the direction offers outgoing arrows
  // (the cell starts its word) the arrow there stays as it is.
  void NextStrelkaV(int x, int y, bool incoming = false) override;
  void NextStrelkaH(int x, int y, bool incoming = false) override;

  // One incoming screen picture; alignment as for the outgoing ones.
  void BuildInArrowPicture(int code, const std::string& file, int hAlign, bool inset, int vAlign);

 protected:
  void PrepareStrelki(TCorelSink& sink) override;
  void DrawSkanStrelki(TCorelSink& sink, int code) override;

 private:
  int InMask(int x, int y, bool horizontal) const;
};

// Scanword whose words may turn in turn cells; its words are traced from the arrows.
class TSkanwordShablon3 : public TSkanwordShablon {
 public:
  static constexpr int kKind = 17;
  explicit TSkanwordShablon3(int width, int height, int kind = kKind);

  TShablonWords TurnWords;  // the word slots, valid after Renumber

  bool IsTurnCell(int x, int y) const override { return HasCellFlag(x, y, kCellTurn) && IsLetterCell(x, y); }
  void SetTurnCell(int x, int y, bool on) override { SetCellFlag(x, y, kCellTurn, on); }
  void SetTurnFlags(int x, int y, int flags) override;
  void AddCellToList(int x, int y, int left, int top, TComExport& list) const override;
  void BuildStrelkaPictures() override;
  void GetWordsAt(int x, int y, TShablonWords& list) const override;
  bool ParseRegion(std::string_view text, int x, int y) override;
  std::string SerializeRegion(int x1, int y1, int x2, int y2) const override;
  void Renumber() override;
  int GetPossibleStrelkiV(int x, int y) const override;
  int GetPossibleStrelkiH(int x, int y) const override;

  // The path from (x, y) moving in direction '2', '4', '6' or '8', turning in turn cells; at most 26 cells.
  void TraceWord(int x, int y, char direction, TCoord& path) const;
  void RebuildWords();
  void GetLetterNeighbours(int x, int y, bool& above, bool& below, bool& left, bool& right) const;
  void BuildTurnPicture(int flag, const std::string& file);

 protected:
  void DefineArrowStyles(TCorelSink& sink) override;
  void PrepareStrelki(TCorelSink& sink) override;
  void FinishStrelki(TCorelSink& sink) override;

 private:
  void PrepareTurn(TCorelSink& sink, int flag, std::string cdr, std::string screen);
  void DrawTurnShape(TCorelSink& sink, int flag);
  // Per cell the indexes of TurnWords whose path holds it (built by RebuildWords).
  std::vector<std::vector<int>> wordsAt_;
  int indexW_ = 0, indexH_ = 0;
};
