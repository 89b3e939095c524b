// Any sequence of the editor's edits on a template of any kind: clicks and drags with any keys, zones,
// clipboard blocks, shifts, mirrors, symmetry, popup commands, right clicks and undo must leave a
// template whose grid reads back from its own copy string.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/IniFile.h"
#include "settings/Services.h"
#include "template_editor/CellPopup.h"
#include "template_editor/ShablonEditState.h"
#include "templates/ShablonFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  SetMessagesEnabled(false);
  const int kind = data[0] % kShablonKindCount;
  const int w = 1 + data[1] % 12, h = 1 + data[2] % 12;
  TShablonEditState e;
  IniFile none;
  e.AttachTemplate(CreateShablon(w, h, kind), none);
  if (!e.Template) std::abort();
  size_t i = 3;
  auto next = [&]() -> int { return i < size ? data[i++] : 0; };
  auto cell = [&]() -> TGridCell { return {next() % (w + 2) - 1, next() % (h + 2) - 1}; };
  std::string clip;
  const char codes[] = "123456789ABCDEFGHI";
  while (i < size) {
    switch (next() % 12) {
      case 0: e.ApplyCellClick(cell(), static_cast<uint8_t>(next())); break;
      case 1: e.MouseDown(cell(), static_cast<uint8_t>(next())); break;
      case 2: e.MouseMove(cell(), static_cast<uint8_t>(next())); break;
      case 3: e.MouseUp(0); break;
      case 4: e.Undo(); break;
      case 5: clip = e.CopyBlock(); break;
      case 6: e.PasteBlock(clip); break;
      case 7: e.ClearZone(next() & 1); break;
      case 8: e.Shift(next() % 3 - 1, next() % 3 - 1); break;
      case 9: e.Mirror(next() & 1, next() & 1); break;
      case 10: {
        const int v = next();
        e.SetSymmetry({(v & 1) != 0, static_cast<uint8_t>(next() % w), (v & 2) != 0},
                      {(v & 4) != 0, static_cast<uint8_t>(next() % h), (v & 8) != 0});
        break;
      }
      default: {
        const TGridCell c = cell();
        ExecuteCellPopupCode(e, codes[next() % 18], c);
        e.ApplyRightClick(RightClickFor(kind, static_cast<uint8_t>(next()), true, true), c, 0);
        e.Refresh(next() * 4, next() * 4);
        break;
      }
    }
  }
  const std::string all = e.Template->SerializeRegion(0, 0, e.Template->Width() - 1, e.Template->Height() - 1);
  auto copy = CreateShablon(e.Template->Width(), e.Template->Height(), kind);
  if (!copy->ParseRegion(all, 0, 0)) std::abort();
  return 0;
}
