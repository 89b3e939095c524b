#include "templates/KindView.h"

#include <QImage>

#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/QtCanvas.h"
#include "settings/Services.h"
#include "settings/DrawHelpers.h"
#include "templates/FastDraw.h"
#include "templates/GraphCollection.h"
#include "templates/Shablon.h"

namespace kind_view {

bool InSelection(const TFastDrawParameters& p, int x, int y) {
  return p.Selected && x >= p.SelLeft && x <= p.SelRight && y >= p.SelTop && y <= p.SelBottom;
}

TColor CellFill(const TFastDrawParameters& p, int x, int y, bool letter, TColor other) {
  if (InSelection(p, x, y)) return letter ? clBlue : kNavy;
  if (!letter) return other;
  return p.HighlightOn && p.Highlight.IndexOfCell(x, y) >= 0 ? clYellow : clWhite;
}

std::string BackgroundName(const TShablon& s) {
  std::string n = s.Addishen.BackgroundPicture;
  while (!n.empty() && n.back() == ' ') n.pop_back();
  size_t b = 0;
  while (b < n.size() && n[b] == ' ') ++b;
  return n.substr(b);
}

void PaintViewBackground(const TShablon& s, const TFastDrawParameters& p, QImage& bitmap, const TRect& area) {
  QtCanvas out(&bitmap);
  out.brush = TBrush{kButtonFace, BrushStyle::Solid};
  out.FillRect(TRect{0, 0, bitmap.width(), bitmap.height()});
  const std::string bg = BackgroundName(s);
  if (!p.Detailed || bg.empty() || area.IsEmpty()) return;
  const int i = s.Pictures ? s.Pictures->IndexOfName(bg) : -1;
  if (bg == "background" && i >= 0 && s.Pictures->GetGraphic(i))
    DrawGraphicFit(out, *s.Pictures->GetGraphic(i), area, true);
  else
    DrawPictureFile(out, bg, area, true);
}

bool ReadStyleWithSection(TShablon& s, const std::string& fileName, const std::function<void(const IniFile&)>& read) {
  if (!s.TShablon::ReadStyle(fileName)) return false;
  const std::string path = TShablon::LocateStyleFile(fileName);
  if (path.empty()) {
    ShowError(Utf8ToCp1251("Ошибка чтения файла стилей ") + fileName);
    return false;
  }
  read(IniFile(path));
  return true;
}

bool WriteStyleWithSection(TShablon& s, const std::string& fileName, const std::function<void(IniFile&)>& write) {
  if (!s.TShablon::WriteStyle(fileName)) return false;
  IniFile ini(fileName);
  write(ini);
  if (!ini.UpdateFile()) {
    ShowError(Utf8ToCp1251("Ошибка записи файла стилей ") + fileName);
    return false;
  }
  return true;
}

}  // namespace kind_view
