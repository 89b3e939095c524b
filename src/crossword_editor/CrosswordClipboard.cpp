#include "crossword_editor/CrosswordClipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "crossword_editor/CrosswordUndo.h"
#include "crossword_editor/CrosswordWorkArea.h"
#include "platform/ClipboardFormats.h"
#include "platform/Codepage.h"
#include "settings/GlobalOption.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"

namespace {

uint32_t ReadUInt32(std::string_view s, size_t at) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<size_t>(k)]);
  return v;
}

QString CrosswordMime() {
  if (!CrosswordClipboardFormat) CrosswordClipboardFormat = RegisterClipboardFormat("TALVORINE_CROSSWORD");
  return QString::fromStdString(ClipboardMimeType(CrosswordClipboardFormat));
}

}  // namespace

std::string EncodeCrosswordBlock(const std::vector<std::string>& items) {
  std::string block = PackInt32(static_cast<int32_t>(items.size()));
  for (const std::string& it : items) block += it;
  return block;
}

bool DecodeCrosswordBlock(std::string_view block, std::vector<std::string>& items) {
  items.clear();
  if (block.size() < 4) return false;
  const uint32_t n = ReadUInt32(block, 0);
  size_t pos = 4;
  // Every record takes at least its four length bytes: a count beyond that cannot be right.
  if (n > (block.size() - pos) / 4) return false;
  items.reserve(n);
  for (uint32_t r = 0; r < n; ++r) {
    if (block.size() - pos < 4) {
      items.clear();
      return false;
    }
    const uint32_t len = ReadUInt32(block, pos);
    if (len > block.size() - pos - 4) {
      items.clear();
      return false;
    }
    items.emplace_back(block.substr(pos, static_cast<size_t>(len) + 4));
    pos += static_cast<size_t>(len) + 4;
  }
  return true;
}

void ZoneCorners(const TCrosswordEditState& e, int& x1, int& y1, int& x2, int& y2) {
  TCellPair a, b;
  OrderZone(e.ZoneStart, e.ZoneEnd, a, b);
  x1 = a.x;
  y1 = a.y;
  x2 = b.x;
  y2 = b.y;
}

std::string CopyZoneBlock(const TCrosswordEditState& e) {
  std::vector<std::string> items;
  if (e.Crossword) {
    int x1, y1, x2, y2;
    ZoneCorners(e, x1, y1, x2, y2);
    TCountGuard g(e.Counter.CountLock);
    e.Crossword->GetZoneRecords(x1, y1, x2, y2, items);
  }
  return EncodeCrosswordBlock(items);
}

std::string CutZone(TCrosswordEditState& e) {
  if (!e.Crossword) return EncodeCrosswordBlock({});
  PushGridUndo(e);
  std::string block = CopyZoneBlock(e);
  int x1, y1, x2, y2;
  ZoneCorners(e, x1, y1, x2, y2);
  TCountGuard g(e.Counter.CountLock);
  e.Crossword->ClearZone(x1, y1, x2, y2, true);
  return block;
}

bool PasteBlock(TCrosswordEditState& e, const std::string* block) {
  if (!e.Crossword) return false;
  std::vector<std::string> items;
  if (block && !DecodeCrosswordBlock(*block, items)) {
    ShowError(Utf8ToCp1251("Ошибка вставки слов!"));
    return false;
  }
  PushGridUndo(e);
  int x = 0, y = 0;
  if (e.ZoneSelected) {
    int x2, y2;
    ZoneCorners(e, x, y, x2, y2);
  }
  // A record that does not fit asks whether to go on: the worker is stopped meanwhile.
  TCountingPause pause(e.Counter);
  e.Crossword->PutRecords(x, y, true, items);
  return true;
}

void PutCrosswordBlockOnClipboard(const std::string& block) {
  auto* m = new QMimeData();
  m->setData(CrosswordMime(), QByteArray(block.data(), static_cast<qsizetype>(block.size())));
  QGuiApplication::clipboard()->setMimeData(m);
}

bool CrosswordBlockFromClipboard(std::string& block) {
  block.clear();
  const QMimeData* m = QGuiApplication::clipboard()->mimeData();
  if (!m || !m->hasFormat(CrosswordMime())) return false;
  const QByteArray bytes = m->data(CrosswordMime());
  block.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
  return true;
}

bool ClipboardHasCrosswordBlock() {
  const QMimeData* m = QGuiApplication::clipboard()->mimeData();
  return m && m->hasFormat(CrosswordMime());
}
