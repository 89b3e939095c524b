// Clipboard blocks of templates: whatever the bytes, a paste either changes nothing (and the undo of
// its record restores the grid anyway) or writes a region that undo takes back exactly.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/IniFile.h"
#include "settings/Services.h"
#include "template_editor/ShablonEditState.h"
#include "templates/ShablonFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  SetMessagesEnabled(false);
  const int kind = data[0] % kShablonKindCount;
  const int at = data[1];
  std::string_view block(reinterpret_cast<const char*>(data) + 2, size - 2);

  TShablonEditState e;
  IniFile none;
  e.AttachTemplate(CreateShablon(9, 7, kind), none);
  // The line scanword (kind 5) keeps both rows of a column alike, and so does every region it reads.
  const int rowStep = kind == 5 ? 0 : 2;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 7; ++y) e.Template->SetLetterCell(x, y, (x + rowStep * y) % 3 == 0);
  e.CurrentCell = {at % 10, (at / 10) % 8};
  const std::string before = e.Template->SerializeRegion(0, 0, 8, 6);

  std::string text;
  const bool decoded = DecodeShablonBlock(block, text);
  if (decoded && text.size() + 4 > block.size()) std::abort();
  e.PasteBlock(block);
  if (!decoded && e.Template->SerializeRegion(0, 0, 8, 6) != before) std::abort();
  e.Undo();
  if (e.Template->SerializeRegion(0, 0, 8, 6) != before) std::abort();
  return 0;
}
