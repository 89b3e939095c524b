#include "crossword_editor/CrosswordEditRules.h"

#include <algorithm>

#include "platform/Codepage.h"
#include "platform/Paths.h"

TGridClickResult DispatchGridClick(const TGridClick& c) {
  TGridClickResult r;
  if (c.autoFillRunning) return r;
  r.dropZone = true;
  if (!c.insideGrid) return r;
  const bool left = c.button == TMouseButton::Left, right = c.button == TMouseButton::Right;
  if (c.handMode == 1) {
    if (c.inNextCells) r.action = TGridAction::ContinueHandWord;
    return r;
  }
  if (c.handMode == 2) {
    r.action = c.inNextCells ? TGridAction::InsertWordAtCell : TGridAction::EndHandMode;
    r.refresh = true;
    return r;
  }
  // Kind 12 keeps its proverb line elsewhere: there Shift+right is a plain right click.
  if (right && c.mods.Only(true, false, false) && c.keyWordAllowed && c.kind != 12) {
    if (c.isKeyCell) {
      r.action = TGridAction::CutKeyWord;
      r.refresh = true;
    } else if (c.hasLetter) {
      r.action = TGridAction::AddKeyCell;
      r.refresh = true;
    }
    return r;
  }
  if (left && c.mods.Only(true, false, false)) {
    r.action = TGridAction::StartZone;
    return r;
  }
  if (!c.freeForm) {
    if (left) r.action = TGridAction::WordChoicePopup;
    else if (right) r.action = TGridAction::CellPopup;
    return r;
  }
  if (right) {
    if (c.isLetterCell) r.action = TGridAction::CellPopup;
    return r;
  }
  if (!left || !c.isLetterCell) return r;
  if (c.kind == 6 || c.kind == 7 || c.kind == 14 || c.wordMayStart) r.action = TGridAction::WordChoicePopupWithAdd;
  return r;
}

TListRightAction ListRightClickAction(const TModifiers& mods, bool wordPlaced) {
  if (!wordPlaced) return TListRightAction::None;
  if (mods.Only(false, true, false)) return TListRightAction::FixWord;
  if (mods.alt && !mods.ctrl) return TListRightAction::UnfixWord;
  if (mods.None()) return TListRightAction::OpenDefinitions;
  return TListRightAction::None;
}

int ClampCrosswordScale(int scale) { return std::clamp(scale, kMinScale, kMaxScale); }

int StepCrosswordScale(int scale, int direction) {
  return ClampCrosswordScale(ClampCrosswordScale(scale) + (direction < 0 ? -kScaleStep : kScaleStep));
}

int ViewZoom(int kind, int scale) { return kind == 8 || kind == 10 ? scale / 3 : scale; }

void OrderZone(TCellPair start, TCellPair end, TCellPair& topLeft, TCellPair& bottomRight) {
  topLeft = {std::min(start.x, end.x), std::min(start.y, end.y)};
  bottomRight = {std::max(start.x, end.x), std::max(start.y, end.y)};
}

TScrollBarState ScrollBarFor(int size, int visible, int position) {
  TScrollBarState s;
  if (size < visible) return s;
  s.enabled = true;
  s.max = size - visible + 1;
  s.position = std::clamp(position, 0, s.max);
  return s;
}

std::string ScaleStatusText(int scale) { return std::to_string(scale) + "%"; }

std::string CellStatusText(int x, int y) {
  return "X=" + std::to_string(x) + ", Y=" + std::to_string(y);
}

std::string FillStatusText(bool freeForm, int filled, int words, bool complete) {
  const std::string full = Utf8ToCp1251(". Кроссворд заполнен!");
  const std::string f = std::to_string(filled);
  if (freeForm) return complete ? f + "/" + f + full : f + "/...";
  return f + "/" + std::to_string(words) + (filled == words ? full : std::string());
}

TVariantMark VariantMark(int state, int count) {
  if (state != 3) return {"*", TMarkColor::Navy};
  if (count <= 0) return {"0", TMarkColor::Red};
  return {std::to_string(count), count <= 5 ? TMarkColor::Fuchsia : TMarkColor::Black};
}

int KeptSelection(int selected, int newCount) { return selected >= 0 && selected < newCount ? selected : -1; }

int FillMethodFromSetting(int value) {
  switch (value) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 3;
    default: return 2;
  }
}

std::string ResolveSoundFile(const std::string& name, const std::string& exeDir) {
  if (name.empty()) return {};
  if (FileExists(name)) return name;
  const std::string joined = JoinPath(exeDir, name);
  return FileExists(joined) ? joined : std::string();
}
