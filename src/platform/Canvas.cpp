#include "platform/Canvas.h"

#include "platform/Fonts.h"
#include "platform/Picture.h"

void Canvas::StretchDraw(const TRect& r, const TPicture& pic) { pic.Draw(*this, r); }

void Canvas::Draw(int x, int y, const TPicture& pic) {
  if (pic.IsEmpty()) return;
  StretchDraw(Rect(x, y, x + pic.Width(), y + pic.Height()), pic);
}

int Canvas::TextWidth(const std::string& text) { return FontTextWidth(font, text); }
int Canvas::TextHeight(const std::string& text) { return FontTextHeight(font, text); }
TTextMetrics Canvas::TextMetrics() { return FontMetrics(font); }
