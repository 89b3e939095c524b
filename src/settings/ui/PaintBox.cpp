#include "settings/ui/PaintBox.h"

#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {}

void TPaintBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A failing drawing leaves the box as far as it got; nothing leaves the paint event.
  try {
    if (OnPaint) OnPaint(p);
  } catch (...) {
  }
}
