#pragma once
// The one player of a template's drawing-command list into the drawing server or a script. The list
// is decoded here once; the statements go to a TCorelOutput. Each primitive of the template keeps
// two entry points (TShablon::Cdr* with the automation object, TShablon::Csc* with the script lines)
// so that a kind overrides the output it draws differently; both land here.
#include <string>
#include <vector>

#include "templates/CorelOutput.h"
#include "templates/Shablon.h"

class Progress;
struct TShapePoint;
struct TRect;

class TCorelPlayer {
 public:
  TCorelPlayer(TShablon& shablon, TCorelOutput& out) : s_(shablon), out_(out) {}
  virtual ~TCorelPlayer() = default;
  TCorelPlayer(const TCorelPlayer&) = delete;
  TCorelPlayer& operator=(const TCorelPlayer&) = delete;

  // ---- the template's own primitives of this output (a kind may override them) ----
  virtual void DefineStyles() = 0;
  virtual void PrepareStrelki() = 0;
  virtual void FinishStrelki() = 0;
  virtual void DrawCell(int X, int Y, int cls, bool flag) = 0;
  virtual void DrawCellVariant(int X, int Y, int cls, bool flag) = 0;
  virtual void DrawCellBlock(int X, int Y, int columns, int rows, int cls, bool flag) = 0;
  virtual void DrawZone(int X, int Y, int column, int row, bool flag, int colour) = 0;
  virtual void DrawNumber(int X, int Y, int number) = 0;
  virtual void DrawKeyWordNumber(int X, int Y, int column, int row) = 0;
  virtual void DrawKeyWordNumber2(int X, int Y, int column, int row) = 0;
  virtual void DrawContour(int startColumn, int startRow, int originColumn, int originRow,
                           const std::string& text) = 0;
  virtual void DrawWalls(int X, int Y, int wallBits) = 0;
  virtual void DrawStrelki(int X, int Y, int arrowByte) = 0;
  virtual void DrawHoneyStrelki(int X, int Y, int value) = 0;
  virtual void DrawBackground(const std::string& pictureName) = 0;

  // ---- the walk ----
  // Styles, the arrow objects, every command of the template's list, the arrow objects released.
  // With progress: the list's progress texts become its label and it steps by 25 commands.
  void PlayTemplate(Progress* progress, const std::string& label);
  // The same walk over a list built by the caller (a crossword's picture); the list is emptied.
  void PlayList(TComExport& list, Progress* progress, const std::string& label);
  // One command through the primitives; false for a kind the players skip. Kinds of other lists
  // (crosswords) extend it.
  virtual bool PlayCommand(const TComExport& list, int i);

  // ---- the base template's drawing, once for both outputs ----
  void Styles();
  void Cell(int X, int Y, int cls, bool flag);
  void CellBlock(int X, int Y, int columns, int rows, int cls, bool flag);
  void Kletka(int X, int Y, int columns, int rows, const TKletkaGraphics& g, const std::string& styleName,
              bool flag);
  void BuiltinShape(int X, int Y, int w, int h, const TKletkaGraphics& g);
  void ScriptShape(int X, int Y, int w, int h, const TKletkaGraphics& g);
  void PointPolygon(const TKletkaGraphics& g, const std::vector<TShapePoint>& points, int X, int Y);
  void CellVariant(int X, int Y, int cls, bool flag);
  void Number(int X, int Y, int number);
  void DigitText(int X, int Y, int number, const TDigitGraphics& d, const std::string& styleName);
  void KeyWordNumber(int X, int Y, int column, int row);
  void KeyWordNumber2(int X, int Y, int column, int row);
  void Contour(int startColumn, int startRow, int originColumn, int originRow, const std::string& text);
  void Walls(int X, int Y, int wallBits);
  void StyledLine(int X1, int Y1, int X2, int Y2, const std::string& styleName);
  void CodedPolyline(const std::string& points, const std::string& styleName);
  void Picture(const std::string& name, int X, int Y, int width, int height, bool centred);
  void Background(const std::string& pictureName);
  void PictureBlock(int X, int Y, int columns, int rows, const TRect& rect, int cls);
  void Strelki(int X, int Y, int arrowByte);
  void PlaceStrelka(int horizontalMode, int verticalMode, bool inset, int index, int X, int Y);
  void TurnMarks(int X, int Y, int turnFlags);
  void PlaceTurn(int X, int Y, int turnBit);

 protected:
  TShablon& s_;
  TCorelOutput& out_;
};

// A player whose primitives are the template's members of one output, named in a table P
// (P::DrawCell = &TShablon::CdrDrawCell, the two tables below); virtual ones reach the kind.
template <class Output, class Target, class P>
class TShablonCorelPlayer : public Output, public TCorelPlayer {
 public:
  TShablonCorelPlayer(TShablon& shablon, Target& target) : Output(target), TCorelPlayer(shablon, *this), t_(target) {}
  void DefineStyles() override { (s_.*P::DefineStyles)(t_); }
  void PrepareStrelki() override { (s_.*P::PrepareStrelki)(t_); }
  void FinishStrelki() override { (s_.*P::FinishStrelki)(t_); }
  void DrawCell(int X, int Y, int cls, bool flag) override { (s_.*P::DrawCell)(t_, X, Y, cls, flag); }
  void DrawCellVariant(int X, int Y, int cls, bool flag) override { (s_.*P::DrawCellVariant)(t_, X, Y, cls, flag); }
  void DrawCellBlock(int X, int Y, int columns, int rows, int cls, bool flag) override {
    (s_.*P::DrawCellBlock)(t_, X, Y, columns, rows, cls, flag);
  }
  void DrawZone(int X, int Y, int column, int row, bool flag, int colour) override {
    (s_.*P::DrawZone)(t_, X, Y, column, row, flag, colour);
  }
  void DrawNumber(int X, int Y, int number) override { (s_.*P::DrawNumber)(t_, X, Y, number); }
  void DrawKeyWordNumber(int X, int Y, int column, int row) override {
    (s_.*P::DrawKeyWordNumber)(t_, X, Y, column, row);
  }
  void DrawKeyWordNumber2(int X, int Y, int column, int row) override {
    (s_.*P::DrawKeyWordNumber2)(t_, X, Y, column, row);
  }
  void DrawContour(int startColumn, int startRow, int originColumn, int originRow,
                   const std::string& text) override {
    (s_.*P::DrawContour)(t_, startColumn, startRow, originColumn, originRow, text);
  }
  void DrawWalls(int X, int Y, int wallBits) override { (s_.*P::DrawWalls)(t_, X, Y, wallBits); }
  void DrawStrelki(int X, int Y, int arrowByte) override { (s_.*P::DrawStrelki)(t_, X, Y, arrowByte); }
  void DrawHoneyStrelki(int X, int Y, int value) override { (s_.*P::DrawHoneyStrelki)(t_, X, Y, value); }
  void DrawBackground(const std::string& pictureName) override { (s_.*P::DrawBackground)(t_, pictureName); }

 private:
  Target& t_;
};

// The template's drawing through automation (its Cdr* members) and as script lines (its Csc* members).
struct TCdrPrimitives {
  static constexpr auto DefineStyles = &TShablon::CdrDefineStyles;
  static constexpr auto PrepareStrelki = &TShablon::CdrPrepareStrelki;
  static constexpr auto FinishStrelki = &TShablon::CdrFinishStrelki;
  static constexpr auto DrawCell = &TShablon::CdrDrawCell;
  static constexpr auto DrawCellVariant = &TShablon::CdrDrawCellVariant;
  static constexpr auto DrawCellBlock = &TShablon::CdrDrawCellBlock;
  static constexpr auto DrawZone = &TShablon::CdrDrawZone;
  static constexpr auto DrawNumber = &TShablon::CdrDrawNumber;
  static constexpr auto DrawKeyWordNumber = &TShablon::CdrDrawKeyWordNumber;
  static constexpr auto DrawKeyWordNumber2 = &TShablon::CdrDrawKeyWordNumber2;
  static constexpr auto DrawContour = &TShablon::CdrDrawContour;
  static constexpr auto DrawWalls = &TShablon::CdrDrawWalls;
  static constexpr auto DrawStrelki = &TShablon::CdrDrawStrelki;
  static constexpr auto DrawHoneyStrelki = &TShablon::CdrDrawHoneyStrelki;
  static constexpr auto DrawBackground = &TShablon::CdrDrawBackground;
};
struct TCscPrimitives {
  static constexpr auto DefineStyles = &TShablon::CscDefineStyles;
  static constexpr auto PrepareStrelki = &TShablon::CscPrepareStrelki;
  static constexpr auto FinishStrelki = &TShablon::CscFinishStrelki;
  static constexpr auto DrawCell = &TShablon::CscDrawCell;
  static constexpr auto DrawCellVariant = &TShablon::CscDrawCellVariant;
  static constexpr auto DrawCellBlock = &TShablon::CscDrawCellBlock;
  static constexpr auto DrawZone = &TShablon::CscDrawZone;
  static constexpr auto DrawNumber = &TShablon::CscDrawNumber;
  static constexpr auto DrawKeyWordNumber = &TShablon::CscDrawKeyWordNumber;
  static constexpr auto DrawKeyWordNumber2 = &TShablon::CscDrawKeyWordNumber2;
  static constexpr auto DrawContour = &TShablon::CscDrawContour;
  static constexpr auto DrawWalls = &TShablon::CscDrawWalls;
  static constexpr auto DrawStrelki = &TShablon::CscDrawStrelki;
  static constexpr auto DrawHoneyStrelki = &TShablon::CscDrawHoneyStrelki;
  static constexpr auto DrawBackground = &TShablon::CscDrawBackground;
};

using TCdrPlayer = TShablonCorelPlayer<TCdrOutput, AutomationObject, TCdrPrimitives>;
using TCscPlayer = TShablonCorelPlayer<TCscOutput, std::vector<std::string>, TCscPrimitives>;
