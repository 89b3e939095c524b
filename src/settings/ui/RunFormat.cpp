#include "settings/ui/RunFormat.h"

#include <QColor>
#include <QFont>

#include "platform/Codepage.h"

QTextCharFormat RunCharFormat(const std::string& fontName, int points, int style, TColor color) {
  QTextCharFormat f;
  f.setFontFamilies({FromCp1251(fontName)});
  f.setFontPointSize(points);
  f.setFontWeight(style & 1 ? QFont::Bold : QFont::Normal);
  f.setFontItalic(style & 2);
  f.setFontUnderline(style & 4);
  f.setForeground(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
  return f;
}
