#include "template_editor/ShablonKindOps.h"

#include <algorithm>
#include <vector>

#include "templates/ChainwordShablon.h"
#include "templates/CircleShablon.h"
#include "templates/FillWordShablon.h"
#include "templates/HoneyShablon.h"
#include "templates/KinderShablon.h"
#include "templates/KnightShablon.h"
#include "templates/SkanwordShablon.h"

TPopupCellState PopupCellState(const TShablon& t, int x, int y) {
  TPopupCellState s;
  if (auto* k = dynamic_cast<const TKinderShablon*>(&t)) s.lineCell = k->IsLineCell(x, y);
  s.marked = t.IsMarkedCell(x, y);
  s.arrowPossible = ArrowPossible(t, x, y);
  return s;
}

bool ArrowPossible(const TShablon& t, int x, int y) {
  auto* s = dynamic_cast<const TSkanwordShablon*>(&t);
  return s && (s->GetPossibleStrelkiV(x, y) != 0 || s->GetPossibleStrelkiH(x, y) != 0);
}

bool NextArrow(TShablon& t, int x, int y, bool v, bool incoming) {
  auto* s = dynamic_cast<TSkanwordShablon*>(&t);
  if (!s) return false;
  if (v)
    s->NextStrelkaV(x, y, incoming);
  else
    s->NextStrelkaH(x, y, incoming);
  return true;
}

bool SetChainStart(TShablon& t, int x, int y) {
  auto* c = dynamic_cast<TChainwordShablon*>(&t);
  if (!c || !t.InGrid(x, y)) return false;
  c->StartX = static_cast<uint8_t>(x);
  c->StartY = static_cast<uint8_t>(y);
  return true;
}

bool ToggleProverbCell(TShablon& t, int x, int y) {
  auto* k = dynamic_cast<TKinderShablon*>(&t);
  if (!k) return false;
  if (k->IsLineCell(x, y))
    k->ClearLine(x, y, false);
  else
    k->SetLine(x, y, false);
  return true;
}

bool SetProverbLine(TShablon& t, int x, int y, bool on) {
  auto* k = dynamic_cast<TKinderShablon*>(&t);
  if (!k) return false;
  if (on)
    k->SetLine(x, y, true);
  else
    k->ClearLine(x, y, true);
  return true;
}

bool MakeHoneyClueCell(TShablon& t, int x, int y) {
  auto* h = dynamic_cast<TBaseHoneyShablon*>(&t);
  if (!h) return false;
  std::vector<TCellPos> ring;
  const int n = h->GetRing(x, y, ring);
  // A ring cut by the grid's edge makes no clue cell.
  if (n != (t.Kind() == 9 ? 6 : 8)) return false;
  h->SetStrelkaSym(x, y, t.Kind() == 9 ? 0 : 4);
  t.SetLetterCellSym(x, y, false);
  for (const TCellPos& c : ring) t.SetLetterCellSym(c.x, c.y, true);
  return true;
}

bool TurnHoneyArrow(TShablon& t, int x, int y, bool clockwise) {
  auto* h = dynamic_cast<TBaseHoneyShablon*>(&t);
  if (!h) return false;
  const int arrow = h->GetHoneyStrelka(x, y);
  if (arrow == kNoHoneyStrelka) return false;
  h->SetStrelkaSym(x, y, h->NextDirection(arrow, clockwise));
  return true;
}

void ApplyKindParams(TShablon& t, const TShablonKindParams& p) {
  if (auto* c = dynamic_cast<TChainwordShablon*>(&t); c && t.Kind() == 3)
    c->Overlap = static_cast<uint8_t>(std::clamp(p.chainDepth, 1, 4));
  if (auto* f = dynamic_cast<TFootBallShablon*>(&t))
    f->TeamWordCount = static_cast<uint8_t>(std::clamp(p.periodLength, 1, 250));
  if (auto* h = dynamic_cast<TBaseHoneyShablon*>(&t)) {
    h->RingDirection = static_cast<uint8_t>(p.rotation);
    h->WordForm = static_cast<uint8_t>(std::clamp(p.wordLengthMode, 0, 3));
  }
  if (auto* c = dynamic_cast<TCircleShablon*>(&t)) {
    c->CombineBegin = p.combinedStart ? 1 : 0;
    c->ResetCells();
  }
  if (auto* k = dynamic_cast<TKinderShablon*>(&t)) k->LineOrientation = static_cast<uint8_t>(p.kinderOrientation);
  if (auto* k = dynamic_cast<TKnightShablon*>(&t)) k->SetPuzzleFormat(p.knightProverb);
}

TShablonKindParams ReadKindParams(const TShablon& t) {
  TShablonKindParams p;
  if (auto* c = dynamic_cast<const TChainwordShablon*>(&t); c && t.Kind() == 3) p.chainDepth = c->Overlap;
  if (auto* f = dynamic_cast<const TFootBallShablon*>(&t)) p.periodLength = f->TeamWordCount;
  if (auto* h = dynamic_cast<const TBaseHoneyShablon*>(&t)) {
    p.rotation = h->RingDirection == 0 ? 0 : 1;
    p.wordLengthMode = h->WordForm;
  }
  if (auto* c = dynamic_cast<const TCircleShablon*>(&t)) p.combinedStart = c->CombineBegin != 0;
  if (auto* k = dynamic_cast<const TKinderShablon*>(&t)) p.kinderOrientation = k->LineOrientation;
  if (auto* k = dynamic_cast<const TKnightShablon*>(&t)) p.knightProverb = k->ProverbFormat;
  return p;
}
