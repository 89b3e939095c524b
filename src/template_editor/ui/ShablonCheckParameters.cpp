#include "template_editor/ui/ShablonCheckParameters.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/IniFile.h"
#include "settings/GlobalOption.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "template_editor/ShablonCheckFlags.h"
#include "templates/Shablon.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}

TfmShablonCheckParameters::TfmShablonCheckParameters(QWidget* parent) : QDialog(parent) {
  setObjectName("fmShablonCheckParameters");
  setWindowTitle(U("Параметры проверки шаблона"));
  auto* top = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout();
  auto* yellow = new QGroupBox(U("\"Желтое\" предупреждение"), this);
  auto* red = new QGroupBox(U("\"Красное\" предупреждение"), this);
  auto* yl = new QVBoxLayout(yellow);
  auto* rl = new QVBoxLayout(red);
  // Each group in bit order.
  for (const TCheckFlagInfo& f : CheckFlagTable()) {
    if (!f.box) continue;
    QGroupBox* g = f.red ? red : yellow;
    auto* cb = new QCheckBox(U(f.caption), g);
    cb->setObjectName(f.box);
    cb->setChecked(true);
    (f.red ? rl : yl)->addWidget(cb);
    Boxes[f.bit] = cb;
  }
  yl->addStretch(1);
  rl->addStretch(1);
  groups->addWidget(yellow);
  groups->addWidget(red);
  top->addLayout(groups);
  auto lengthRow = [&](const char* before, QSpinBox*& sp, const char* name, int lo, int hi, int v) {
    auto* row = new QHBoxLayout();
    auto* lb = new QLabel(U(before), this);
    sp = new QSpinBox(this);
    sp->setObjectName(name);
    sp->setRange(lo, hi);
    sp->setValue(v);
    lb->setBuddy(sp);
    row->addWidget(lb);
    row->addWidget(sp);
    row->addWidget(new QLabel(U("букв"), this));
    row->addStretch(1);
    top->addLayout(row);
  };
  lengthRow("Длина слова &меньше", spMinLen, "spMinLen", 2, 10, 3);
  lengthRow("&Длина слова больше", spMaxLen, "spMaxLen", 4, 25, 25);
  const TDialogButtons b = AddDialogButtons(this, top, "Ok", "btOk");
  btOk = b.ok;
  btCancel = b.cancel;
  btSetAsDefault = new QPushButton(U("По &умолчанию"), this);
  btSetAsDefault->setObjectName("btSetAsDefault");
  btSetAsDefault->setToolTip(U("Записать установки по умолчанию"));
  btSetAsDefault->setAutoDefault(false);
  b.row->insertWidget(0, btSetAsDefault);
  connect(btSetAsDefault, &QPushButton::clicked, this, [this] { btSetAsDefaultClick(); });
  ApplyConfiguredFormFont(this);
  setFixedSize(sizeHint());
  CentreOnScreen(this);
}

uint16_t TfmShablonCheckParameters::TickedBits() const {
  uint16_t bits = 0;
  for (auto [bit, cb] : Boxes)
    if (cb->isChecked()) bits = static_cast<uint16_t>(bits | bit);
  return bits;
}

void TfmShablonCheckParameters::SetParameters(const TShablon& t) {
  const uint16_t flags = static_cast<uint16_t>(t.CheckMask);
  for (auto [bit, cb] : Boxes) cb->setChecked(flags & bit);
  spMinLen->setValue(t.MinWordLength);
  spMaxLen->setValue(t.MaxWordLength);
}

void TfmShablonCheckParameters::GetParameters(TShablon& t) const {
  t.CheckMask = static_cast<int16_t>(CheckFlagsFromBoxes(TickedBits()));
  t.MinWordLength = static_cast<uint8_t>(spMinLen->value());
  t.MaxWordLength = static_cast<uint8_t>(spMaxLen->value());
}

void TfmShablonCheckParameters::btSetAsDefaultClick() {
  IniFile ini(GlobalOption.IniFileName);
  WriteCheckParameters(ini, CheckFlagsFromBoxes(TickedBits()), spMinLen->value(), spMaxLen->value());
  ini.UpdateFile();
}
