#include "export/ui/ExportCMYKParameters.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "export/ExportNumbers.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}

TfmCMYKParameters::TfmCMYKParameters(QWidget* parent) : QDialog(parent) {
  setObjectName("fmCMYKParameters");
  setWindowTitle("CMYK");
  auto* top = new QVBoxLayout(this);
  auto* row = new QHBoxLayout();
  auto* form = new QFormLayout();
  auto spin = [&](const char* name, const char* caption) {
    auto* s = new QSpinBox(this);
    s->setObjectName(name);
    s->setRange(0, 100);
    s->setSuffix(" %");
    auto* l = new QLabel(U(caption), this);
    l->setBuddy(s);
    form->addRow(l, s);
    connect(s, &QSpinBox::valueChanged, this, [this] { UpdatePreview(); });
    return s;
  };
  spCyan = spin("spCyan", "&Cyan:");
  spMagenta = spin("spMagenta", "&Magenta:");
  spYellow = spin("spYellow", "&Yellow");
  spBlack = spin("spBlack", "Blac&k");
  row->addLayout(form);
  auto* previewCol = new QVBoxLayout();
  previewCol->addWidget(new QLabel(U("Цвет"), this));
  pnPreview = new QLabel(this);
  pnPreview->setObjectName("pnPreview");
  pnPreview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  pnPreview->setMinimumSize(80, 80);
  pnPreview->setAlignment(Qt::AlignCenter);
  previewCol->addWidget(pnPreview, 1);
  row->addLayout(previewCol, 1);
  top->addLayout(row);
  const TDialogButtons b = AddDialogButtons(this, top, "Ok", "btOk");
  btOk = b.ok;
  btCancel = b.cancel;
  ApplyConfiguredFormFont(this);
  UpdatePreview();
  setFixedSize(sizeHint());
}

void TfmCMYKParameters::SetColor(const TColorRec& color) {
  const TCmyk c = ColorToCmyk(color);
  const QSignalBlocker b1(spCyan), b2(spMagenta), b3(spYellow), b4(spBlack);
  spCyan->setValue(ColorByteToPercent(c.c));
  spMagenta->setValue(ColorByteToPercent(c.m));
  spYellow->setValue(ColorByteToPercent(c.y));
  spBlack->setValue(ColorByteToPercent(c.k));
  UpdatePreview();
}

TColorRec TfmCMYKParameters::GetColor() const {
  return ColorFromCmyk(PercentToColorByte(spCyan->value()), PercentToColorByte(spMagenta->value()),
                       PercentToColorByte(spYellow->value()), PercentToColorByte(spBlack->value()));
}

void TfmCMYKParameters::UpdatePreview() {
  // The panel shows the screen colour only: no "C" caption on the preview.
  ShowColorOnPanel(ColorFromTColor(ColorToTColor(GetColor())), pnPreview);
}
