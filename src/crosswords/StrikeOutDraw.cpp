// The strike-out lines of the fill-word and the knight's-move crosswords: each word is marked by a line
// through the centres of its cells, drawn in the "STRIKE_OUT" style.
#include <string>
#include <vector>

#include "crosswords/CrosswordKinds.h"
#include "crosswords/LetterEmitter.h"
#include "templates/ComExport.h"
#include "templates/CorelOutput.h"
#include "templates/Shablon.h"

namespace {

// The line of record i through its cells' centres, in path order; a path that wraps round the grid's
// edge jumps across it. The cells stand where the letters do (shifted by the used rectangle).
void AddStrikeOut(TCrossword& c, TComExport& list, int i, const TStrikeOut& strike) {
  const TShablon& t = *c.Shablon;
  const TListGeometry g = ListGeometryOf(t);
  const int64_t h = int64_t{t.CellSize} * 1000 * t.Scale / 2;
  const TCoord path = TCoord::CreatePath(c.Words.EntryX(i), c.Words.EntryY(i), c.Words.EntryStepsView(i),
                                         c.Width(), c.Height());
  if (path.Count() < 2) return;
  std::vector<TPoint> points;
  for (const TCellPos& p : path.Cells()) {
    const TPoint corner = t.CellToCdrPoint(p.x - g.left, p.y - g.top);
    points.push_back({ListUnits(corner.x + h), ListUnits(corner.y - h)});
  }
  list.AddPolyline(points, "STRIKE_OUT", strike.Color, strike.Width);
}

void StrikeOutStyle(const TCrossword& c, const TStrikeOut& strike, TCorelOutput& out) {
  out.Call("CreateRectangle", 10000, 10000, 20000, 20000);
  out.Call("SetOutlineWidth", CorelSat(int64_t{c.Shablon->Scale} * strike.Width * 1000));
  CorelStoreColor(out, strike.Color, c.Shablon->Addishen.CmykAdaptation);
  out.Call("SetOutlineColor");
  out.Call("ApplyNoFill");
  out.Call("SaveStyleProp", "STRIKE_OUT", -1, -1);
  out.Call("DeleteObject");
}

}  // namespace

void TFillWordCrossword::BuildGridExport(TComExport& list, int type) {
  TCrossword::BuildGridExport(list, type);
  if (!StrikeOut.Mode) return;
  for (int i = 0; i < Words.Count(); ++i) AddStrikeOut(*this, list, i, StrikeOut);
}

void TFillWordCrossword::DefineCorelStyles(AutomationObject& document) {
  TCrossword::DefineCorelStyles(document);
  TCdrOutput out(document);
  StrikeOutStyle(*this, StrikeOut, out);
}

void TFillWordCrossword::WriteCorelScriptStyles(std::vector<std::string>& lines) {
  TCrossword::WriteCorelScriptStyles(lines);
  TCscOutput out(lines);
  StrikeOutStyle(*this, StrikeOut, out);
}

void TKnightCrossword::BuildGridExport(TComExport& list, int type) {
  if (type != 1) {
    TCrossword::BuildGridExport(list, type);
    return;
  }
  // The hint picture is the solution with the hint words struck out.
  TCrossword::BuildGridExport(list, 0);
  if (!StrikeOut.Mode) return;
  for (int i = 0; i < Words.Count(); ++i)
    if (Words.HasWord(i) && HintWords.Contains(Words.WordView(i))) AddStrikeOut(*this, list, i, StrikeOut);
}

void TKnightCrossword::DefineCorelStyles(AutomationObject& document) {
  TCrossword::DefineCorelStyles(document);
  TCdrOutput out(document);
  StrikeOutStyle(*this, StrikeOut, out);
}

void TKnightCrossword::WriteCorelScriptStyles(std::vector<std::string>& lines) {
  TCrossword::WriteCorelScriptStyles(lines);
  TCscOutput out(lines);
  StrikeOutStyle(*this, StrikeOut, out);
}
