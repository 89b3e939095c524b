#include "settings/ui/FontCombos.h"

#include <QComboBox>
#include <QFontDatabase>

QComboBox* NewFontNameCombo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(true);  // a style may name a font this machine lacks; it stays as written
  c->addItems(QFontDatabase::families());
  c->setMinimumContentsLength(14);
  c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return c;
}

QComboBox* NewFontSizeCombo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(true);
  c->addItems({"6", "8", "10", "12", "14", "16", "18", "20", "22", "26", "30", "36"});
  c->setMaximumWidth(80);
  return c;
}

int FontSizeOf(const QComboBox* combo, int fallback) {
  bool ok = false;
  const int v = combo->currentText().trimmed().toInt(&ok);
  return ok && v >= 1 && v <= 255 ? v : fallback;
}
