#include "template_editor/ui/ShablonSymetrixSet.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}

TfmShablonSymetrixSet::TfmShablonSymetrixSet(QWidget* parent) : QDialog(parent) {
  setObjectName("fmShablonSymetrixSet");
  setWindowTitle(U("Симметрия"));
  auto* top = new QVBoxLayout(this);
  auto axis = [&](const char* tick, const char* axisName, QCheckBox*& on, QLabel*& label, QSpinBox*& centre,
                  QCheckBox*& even, const char* names[4]) {
    auto* box = new QGroupBox(this);
    auto* l = new QVBoxLayout(box);
    on = new QCheckBox(U(tick), box);
    on->setObjectName(names[0]);
    l->addWidget(on);
    auto* row = new QHBoxLayout();
    label = new QLabel(U("Центр симметрии:"), box);
    label->setObjectName(names[1]);
    centre = new QSpinBox(box);
    centre->setObjectName(names[2]);
    centre->setToolTip(U("Центр симметрии по ") + U(axisName));
    centre->setMinimum(0);
    label->setBuddy(centre);
    row->addWidget(label);
    row->addWidget(centre, 1);
    l->addLayout(row);
    even = new QCheckBox(U("Четная симметрия"), box);
    even->setObjectName(names[3]);
    even->setToolTip(U("Четная ли симметрия по ") + U(axisName));
    l->addWidget(even);
    top->addWidget(box);
    connect(on, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  };
  const char* xNames[4] = {"cbIsXSymetrix", "lbXSym", "spXCoord", "cbIsXOddSymetrix"};
  const char* yNames[4] = {"cbIsYSymetrix", "lbYSym", "spYCoord", "cbIsYOddSymetrix"};
  axis("Симметрия по &X", "X", cbIsXSymetrix, lbXSym, spXCoord, cbIsXOddSymetrix, xNames);
  axis("Симметрия по &Y", "Y", cbIsYSymetrix, lbYSym, spYCoord, cbIsYOddSymetrix, yNames);
  const TDialogButtons b = AddDialogButtons(this, top, "У&становить", "btOk");
  btOk = b.ok;
  btCancel = b.cancel;
  UpdateEnabled();
  ApplyConfiguredFormFont(this);
  setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
  CentreOnScreen(this);
}

void TfmShablonSymetrixSet::UpdateEnabled() {
  for (auto [on, a, b, c] : {std::tuple{cbIsXSymetrix, (QWidget*)lbXSym, (QWidget*)spXCoord, (QWidget*)cbIsXOddSymetrix},
                             std::tuple{cbIsYSymetrix, (QWidget*)lbYSym, (QWidget*)spYCoord, (QWidget*)cbIsYOddSymetrix}}) {
    a->setEnabled(on->isChecked());
    b->setEnabled(on->isChecked());
    c->setEnabled(on->isChecked());
  }
}

void TfmShablonSymetrixSet::SetTemplate(const TShablon& t) {
  spXCoord->setMaximum(t.Width() - 1);
  spXCoord->setValue((t.Width() - 1) / 2);
  spYCoord->setMaximum(t.Height() - 1);
  spYCoord->setValue((t.Height() - 1) / 2);
  if (!t.HasSymmetry()) return;
  cbIsXSymetrix->setChecked(t.SymmetryX.Enabled);
  spXCoord->setValue(t.SymmetryX.Centre);
  cbIsXOddSymetrix->setChecked(t.SymmetryX.Even);
  cbIsYSymetrix->setChecked(t.SymmetryY.Enabled);
  spYCoord->setValue(t.SymmetryY.Centre);
  cbIsYOddSymetrix->setChecked(t.SymmetryY.Even);
}

TSymmetryAxis TfmShablonSymetrixSet::AxisX() const {
  return {cbIsXSymetrix->isChecked(), static_cast<uint8_t>(spXCoord->value()), cbIsXOddSymetrix->isChecked()};
}

TSymmetryAxis TfmShablonSymetrixSet::AxisY() const {
  return {cbIsYSymetrix->isChecked(), static_cast<uint8_t>(spYCoord->value()), cbIsYOddSymetrix->isChecked()};
}
