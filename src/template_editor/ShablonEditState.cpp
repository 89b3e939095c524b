#include "template_editor/ShablonEditState.h"

#include <algorithm>

#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "settings/GlobalOption.h"
#include "settings/TextUtils.h"
#include "template_editor/ShablonCheckFlags.h"
#include "template_editor/ShablonKindOps.h"

void ApplyScrollRule(int gridSize, int visibleCells, TScrollState& bar) {
  if (gridSize < visibleCells) {
    bar.Enabled = false;
    bar.Maximum = 0;
    bar.Position = 0;
    return;
  }
  bar.Enabled = true;
  bar.Maximum = gridSize - visibleCells + 1;
  bar.Position = std::clamp(bar.Position, 0, bar.Maximum);
}

int CrossChainGroupMask(int d) {
  for (int g : {3, 12, 48, 192})
    if (d & g) return g;
  return 0;
}

int TurnCrossChainDirection(int d) {
  switch (d) {
    case 2: case 12: return 64;
    case 3: case 8: return 16;
    case 32: case 192: return 1;
    case 48: case 128: return 4;
    default: return d;
  }
}

int AdvanceCrossChainDirection(int d) {
  const int g = CrossChainGroupMask(d);
  if (g == 0) return d;
  const int unit = g / 3;  // the group's lowest bit
  const int step = d / unit;  // 1, 2 or 3
  return unit * (step % 3 + 1);
}

std::string CheckHintText(uint16_t marks, uint16_t checkFlags, bool checking) {
  marks &= checkFlags;
  if (!checking || marks == 0) return {};
  std::string text;
  for (const TCheckFlagInfo& f : CheckFlagTable()) {
    if (!(marks & f.bit)) continue;
    if (!text.empty()) text += "\r\n";
    text += Utf8ToCp1251(f.hint);
  }
  return text;
}

RightClickAction RightClickFor(int kind, uint8_t shift, bool letter, bool arrowPossible) {
  const bool ctrl = shift & kCtrlKey, alt = shift & kAltKey, sh = shift & kShiftKey;
  switch (kind) {
    case 1: case 12:
      return letter ? RightClickAction::WallsDialog : RightClickAction::None;
    case 2: case 14: case 17:
      if (ctrl) return RightClickAction::NextArrowV;
      if (alt) return RightClickAction::NextArrowH;
      if (kind == 17) return letter ? RightClickAction::Popup : RightClickAction::None;
      return letter && arrowPossible ? RightClickAction::ArrowDialog : RightClickAction::None;
    case 3:
      if (ctrl && !alt && !sh) return RightClickAction::MarkOn;
      if (alt && !ctrl && !sh) return RightClickAction::MarkOff;
      return RightClickAction::Popup;
    case 4:
      return RightClickAction::Palette;
    case 9: case 10: case 13: case 15:
      return RightClickAction::Popup;
    default:
      return RightClickAction::None;
  }
}

int PlaceAtPointer(int pointer, int dialogSize, int screenSize) {
  int p = pointer + 25;
  if (p > screenSize - dialogSize - 25) p = p - dialogSize - 25;
  return p;
}

std::string EncodeShablonBlock(std::string_view copyString) {
  std::string block = PackInt32(static_cast<int32_t>(copyString.size()));
  block += copyString;
  return block;
}

bool DecodeShablonBlock(std::string_view block, std::string& copyString) {
  copyString.clear();
  if (block.size() < 4) return false;
  const int64_t len = GetInt32At(block, 0);
  if (len < 0 || len > static_cast<int64_t>(block.size() - 4)) return false;
  copyString.assign(block.substr(4, static_cast<size_t>(len)));
  return true;
}

TShablonEditState::TShablonEditState() = default;
TShablonEditState::~TShablonEditState() = default;

void TShablonEditState::AttachTemplate(std::unique_ptr<TShablon> t, const IniFile& settings) {
  Template = std::move(t);
  if (!Template) return;
  if (Template->Kind() == 15) ChainDirection = 1;
  Template->SetShowCheck(IsChecking);
  ReadCheckParameters(settings, *Template);
}

void TShablonEditState::AttachTemplate(std::unique_ptr<TShablon> t) {
  IniFile ini(GlobalOption.IniFileName);
  AttachTemplate(std::move(t), ini);
}

void TShablonEditState::SetCheckingMode(bool on) {
  IsChecking = on;
  if (Template) Template->SetShowCheck(on);
}

TFastDrawParameters TShablonEditState::GetViewParameters() const {
  TFastDrawParameters p;
  p.FirstCol = HorBar.Position;
  p.FirstRow = VerBar.Position;
  const int kind = Template ? Template->Kind() : 0;
  p.Zoom = (kind == 9 || kind == 11) ? Scale / 3 : Scale;
  p.Selected = ZoneSelected;
  if (ZoneSelected) {
    TGridCell a, b;
    GetZoneRect(a, b);
    p.SelLeft = a.x;
    p.SelTop = a.y;
    p.SelRight = b.x;
    p.SelBottom = b.y;
  }
  if (Template) {
    p.ColMarker = Template->SymmetryX.Enabled;
    p.MarkerCol = Template->SymmetryX.Centre;
    p.ColMarkerAfter = Template->SymmetryX.Even;
    p.RowMarker = Template->SymmetryY.Enabled;
    p.MarkerRow = Template->SymmetryY.Centre;
    p.RowMarkerAfter = Template->SymmetryY.Even;
  }
  // Numbers, chain and arrow marks, and the check marks while the template's check is on; the
  // forced marks stay off so a check switched off leaves none behind.
  p.Detailed = true;
  p.ShowMarks = false;
  return p;
}

TGridCell TShablonEditState::PointToCell(int px, int py) const {
  TGridCell c{-1, -1};
  if (!Template || px < 0 || py < 0) return c;
  Template->PointToCell(px, py, GetViewParameters(), c.x, c.y);
  return c;
}

void TShablonEditState::Refresh(int viewWidth, int viewHeight) {
  Modified = true;
  if (!Template) return;
  Template->Renumber();
  int cols = 0, rows = 0;
  Template->GetVisibleCells(viewWidth, viewHeight, GetViewParameters(), cols, rows);
  ApplyScrollRule(Template->Width(), cols, HorBar);
  ApplyScrollRule(Template->Height(), rows, VerBar);
}

void TShablonEditState::GetZoneRect(TGridCell& a, TGridCell& b) const {
  a = {std::min(ZoneStart.x, ZoneEnd.x), std::min(ZoneStart.y, ZoneEnd.y)};
  b = {std::max(ZoneStart.x, ZoneEnd.x), std::max(ZoneStart.y, ZoneEnd.y)};
}

void TShablonEditState::PushCells(int x1, int y1, int x2, int y2) {
  if (!Template) return;
  Otkat.Push(kOtkatCells, static_cast<uint8_t>(x1), static_cast<uint8_t>(y1),
             Template->SerializeRegion(x1, y1, x2, y2));
}

void TShablonEditState::PushGrid() {
  if (Template) PushCells(0, 0, Template->Width() - 1, Template->Height() - 1);
}

void TShablonEditState::PushZone() {
  TGridCell a, b;
  GetZoneRect(a, b);
  PushCells(a.x, a.y, b.x, b.y);
}

void TShablonEditState::ApplyCellClick(TGridCell cell, uint8_t shift) {
  if (!Template || !Template->InGrid(cell.x, cell.y)) return;
  TShablon& t = *Template;
  const int kind = t.Kind();
  if (kind == 0 || kind == 3 || kind == 4)
    PushCell(cell);
  else
    PushGrid();
  const int x = cell.x, y = cell.y;
  if (shift == 8 || shift == 12 || shift == 10) {
    if (kind == 3) {
      if (shift == 10 || (shift == 8 && t.IsChainCell(x, y)))
        t.SetChainCell(x, y, false);
      else
        t.SetChainStep(x, y, ChainDirection);
    } else if (kind == 15) {
      if (shift == 10) {
        t.SetChainStep(x, y, 0);
      } else {
        ChainDirection = static_cast<uint8_t>(shift == 8 ? TurnCrossChainDirection(ChainDirection)
                                                         : AdvanceCrossChainDirection(ChainDirection));
        const int g = CrossChainGroupMask(ChainDirection);
        t.SetChainStep(x, y, (t.GetChainStep(x, y) & ~g) | ChainDirection);
      }
    } else {
      const bool on = shift == 8 ? !t.IsLetterCell(x, y) : shift == 12;
      t.SetLetterCellSym(x, y, on);
    }
  }
  CurrentCell = cell;
}

bool TShablonEditState::MouseDown(TGridCell cell, uint8_t shift) {
  ZoneSelected = false;
  if (!Template || Template->Kind() == 11) return true;
  if (cell.x < 0 || cell.y < 0) return true;
  if (shift & kLeftButton) {
    MouseDrawing = true;
    if (shift & kShiftKey) {
      ZoneSelected = true;
      ZoneStart = ZoneEnd = CurrentCell = cell;
    } else {
      ApplyCellClick(cell, shift);
    }
  } else if (shift & kRightButton) {
    CurrentCell = cell;
  }
  return true;
}

bool TShablonEditState::MouseMove(TGridCell cell, uint8_t shift) {
  if (cell == CurrentCell) return false;
  if (!MouseDrawing) {
    CurrentCell = cell;
    return false;
  }
  if (cell.x < 0 || cell.y < 0) return false;
  if (ZoneSelected) {
    ZoneEnd = CurrentCell = cell;
    return true;
  }
  ApplyCellClick(cell, shift);
  return true;
}

void TShablonEditState::MouseUp(uint8_t) {
  MouseDrawing = false;
  if (!ZoneSelected) return;
  TGridCell a, b;
  GetZoneRect(a, b);
  const std::string data{static_cast<char>(b.x), static_cast<char>(b.y)};
  Otkat.Push(kOtkatZone, static_cast<uint8_t>(a.x), static_cast<uint8_t>(a.y), data);
}

bool TShablonEditState::ApplyRightClick(RightClickAction action, TGridCell cell, uint8_t shift) {
  if (!Template || !Template->InGrid(cell.x, cell.y)) return false;
  switch (action) {
    case RightClickAction::MarkOn:
    case RightClickAction::MarkOff:
      PushCell(cell);
      Template->SetMarkedCell(cell.x, cell.y, action == RightClickAction::MarkOn);
      return true;
    case RightClickAction::NextArrowV:
    case RightClickAction::NextArrowH:
      PushCell(cell);
      // Shift held with Ctrl or Alt asks for the incoming arrow.
      return NextArrow(*Template, cell.x, cell.y, action == RightClickAction::NextArrowV, (shift & kShiftKey) != 0);
    default:
      return false;
  }
}

void TShablonEditState::Undo() {
  if (!Otkat.CanUndo()) return;
  uint8_t kind = 0, x = 0, y = 0;
  std::string data;
  Otkat.Pop(kind, x, y, data);
  switch (kind) {
    case kOtkatCells:
      if (Template) Template->ParseRegion(data, x, y);
      CurrentCell = {x, y};
      ZoneSelected = false;
      break;
    case kOtkatZone:
      if (data.size() < 2) break;
      ZoneStart = {x, y};
      ZoneEnd = CurrentCell = {static_cast<unsigned char>(data[0]), static_cast<unsigned char>(data[1])};
      ZoneSelected = true;
      break;
    case kOtkatSymmetry:
      if (data.size() < 6 || !Template) break;
      Template->SymmetryX = {data[0] == '1', static_cast<uint8_t>(data[1]), data[2] == '1'};
      Template->SymmetryY = {data[3] == '1', static_cast<uint8_t>(data[4]), data[5] == '1'};
      break;
    case kOtkatChainDirection:
      if (!data.empty()) ChainDirection = static_cast<uint8_t>(data[0]);
      break;
    default:
      break;
  }
}

std::string TShablonEditState::CopyBlock() const {
  if (!Template) return EncodeShablonBlock({});
  TGridCell a, b;
  GetZoneRect(a, b);
  return EncodeShablonBlock(Template->SerializeRegion(a.x, a.y, b.x, b.y));
}

void TShablonEditState::CutZone() { ClearZone(false); }

void TShablonEditState::PasteBlock(std::string_view block) {
  if (!Template) return;
  std::string text;
  // A damaged block goes on as an empty copy string, which the template refuses with its message.
  DecodeShablonBlock(block, text);
  PushGrid();
  TGridCell at = CurrentCell;
  if (ZoneSelected) {
    TGridCell b;
    GetZoneRect(at, b);
  }
  Template->ParseRegion(text, at.x, at.y);
}

void TShablonEditState::ClearZone(bool letter) {
  if (!Template) return;
  TGridCell a, b;
  GetZoneRect(a, b);
  PushCells(a.x, a.y, b.x, b.y);
  Template->ClearBlock(a.x, a.y, b.x, b.y, letter);
}

// Shift and mirror work on the zone, or on the whole grid without one, recorded first.
template <typename Edit>
static void EditZoneOrGrid(TShablonEditState& e, Edit edit) {
  if (!e.Template) return;
  TGridCell a{0, 0}, b{e.Template->Width() - 1, e.Template->Height() - 1};
  if (e.ZoneSelected) e.GetZoneRect(a, b);
  e.PushCells(a.x, a.y, b.x, b.y);
  edit(*e.Template, a, b);
}

void TShablonEditState::Shift(int dx, int dy) {
  EditZoneOrGrid(*this, [&](TShablon& t, TGridCell a, TGridCell b) { t.ShiftBlock(a.x, a.y, b.x, b.y, dx, dy); });
}

void TShablonEditState::Mirror(bool mirrorX, bool mirrorY) {
  EditZoneOrGrid(*this,
                 [&](TShablon& t, TGridCell a, TGridCell b) { t.MirrorBlock(a.x, a.y, b.x, b.y, mirrorX, mirrorY); });
}

std::string TShablonEditState::SymmetryUndoText(const TShablon& t) {
  std::string s = "000000";
  if (!t.HasSymmetry()) return s;
  if (t.SymmetryX.Enabled) {
    s[0] = '1';
    s[1] = static_cast<char>(t.SymmetryX.Centre);
    if (t.SymmetryX.Even) s[2] = '1';
  }
  if (t.SymmetryY.Enabled) {
    s[3] = '1';
    s[4] = static_cast<char>(t.SymmetryY.Centre);
    if (t.SymmetryY.Even) s[5] = '1';
  }
  return s;
}

void TShablonEditState::SetSymmetry(const TSymmetryAxis& x, const TSymmetryAxis& y) {
  if (!Template) return;
  Otkat.Push(kOtkatSymmetry, 0, 0, SymmetryUndoText(*Template));
  Template->SymmetryX = x;
  Template->SymmetryY = y;
}

bool ExecuteCellPopupCode(TShablonEditState& e, char code, TGridCell cell) {
  if (!e.Template || !e.Template->InGrid(cell.x, cell.y)) return false;
  TShablon& t = *e.Template;
  switch (code) {
    case '5':
      e.ApplyCellClick(cell, 12);
      return true;
    case '6':
      // Two steps forward in a side of three values are one step back.
      e.ApplyCellClick(cell, 12);
      e.ApplyCellClick(cell, 12);
      return true;
    case '7':
      e.ApplyCellClick(cell, 10);
      return true;
    case 'D':
      e.PushGrid();
      t.SetMarkedCell(cell.x, cell.y, true);
      t.SetLetterCell(cell.x, cell.y, false);
      return true;
    case 'E':
      e.PushGrid();
      t.SetMarkedCell(cell.x, cell.y, false);
      return true;
    case '1': case '3':
      if (t.Kind() != 3 && t.Kind() != 15) return false;
      e.PushCell(cell);
      return SetChainStart(t, cell.x, cell.y);
    case '8': case 'B': case '9': case 'A':
      if (t.Kind() != 13) return false;
      e.PushGrid();
      if (code == '8' || code == 'B') return ToggleProverbCell(t, cell.x, cell.y);
      return SetProverbLine(t, cell.x, cell.y, code == '9');
    case 'C': case 'F': case 'G':
      if (t.Kind() != 9 && t.Kind() != 10) return false;
      // Recorded even where the cell cannot take the change (an edge ring, no arrow).
      e.PushGrid();
      if (code == 'C') MakeHoneyClueCell(t, cell.x, cell.y);
      else TurnHoneyArrow(t, cell.x, cell.y, code == 'F');
      return true;
    default:
      return false;
  }
}
