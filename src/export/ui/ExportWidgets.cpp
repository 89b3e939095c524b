#include "export/ui/ExportWidgets.h"

#include <QCheckBox>
#include <QPushButton>

QPushButton* NamedButton(QWidget* parent, const char* caption, const char* name) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}

QCheckBox* NamedBox(QWidget* parent, const char* caption, const char* name, bool checked) {
  auto* b = new QCheckBox(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  b->setChecked(checked);
  return b;
}
