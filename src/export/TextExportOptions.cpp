#include "export/TextExportOptions.h"

namespace {
bool In(int v, std::initializer_list<int> set) {
  for (int x : set)
    if (x == v) return true;
  return false;
}
bool CaptionKind(int k) { return In(k, {0, 1, 2, 7, 10, 11, 13, 16, 17}); }
bool SplitKind(int k) { return k >= 0 && !In(k, {3, 5, 6, 8, 9, 14, 15}); }
bool PositionalKind(int k) { return In(k, {2, 4, 5, 6, 7, 8, 9, 13, 16}); }
bool GroupKind(int k) { return In(k, {2, 11, 13, 16}); }
}  // namespace

TTextExportOptions DefaultTextExportOptions() {
  return TTextExportOptions{{2, 1, 1, 1, 1, 0, 1, 1, 1, 0, 1, 0}};
}

TTextExportOptions BuildTextExportOptions(int kind, const TTextExportOptions& stored) {
  TTextExportOptions o = stored;
  const int text = o.Bytes[0];
  o.Bytes[3] = o.Bytes[3] == 1 && text != 4 && text != 5 && CaptionKind(kind) ? 1 : 0;
  o.Bytes[4] = SplitKind(kind) ? 1 : 0;
  o.Bytes[10] = PositionalKind(kind) ? 1 : 0;
  if (!GroupKind(kind)) o.Bytes[11] = 0;
  return o;
}

TTextTabEnabling TextTabEnabling(int t, int kind, bool hasOprCells) {
  TTextTabEnabling e;
  e.format = In(t, {0, 1, 2, 3, 6, 7, 8});
  e.showDigits = In(t, {0, 1, 2, 3, 6, 7});
  e.showCaptions = e.format && CaptionKind(kind);
  e.endPoint = t != 4;
  e.firstLetterUp = t != 4 && t != 8;
  e.deleteTags = hasOprCells;
  e.specialGroup = GroupKind(kind) && t != 4 && t != 5;
  e.withWordLen = !In(t, {4, 5, 8});
  return e;
}

TTextExportOptions ReadTextTab(const TTextTabControls& c, int kind, bool hasOprCells) {
  const TTextTabEnabling e = TextTabEnabling(c.textKind, kind, hasOprCells);
  TTextExportOptions o;
  auto& b = o.Bytes;
  b[0] = static_cast<uint8_t>(c.textKind);
  b[1] = c.rtf && c.textKind != 4 && c.textKind != 5;
  b[2] = c.showDigits && e.showDigits;
  b[3] = c.showCaptions && e.showCaptions;
  b[4] = SplitKind(kind);
  b[5] = c.breakLine && e.endPoint;
  b[6] = c.firstLetterUp && e.firstLetterUp;
  b[7] = c.endPoint && e.endPoint;
  b[8] = c.deleteTags && e.deleteTags;
  b[9] = c.withWordLen && e.withWordLen;
  b[10] = PositionalKind(kind);
  b[11] = GroupKind(kind) ? static_cast<uint8_t>(c.specialGroup) : 0;
  return o;
}
