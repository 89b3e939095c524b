#include "export/ui/ShablonSelectColor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "export/ui/ColorPanelClick.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

// The panel's number from its name ("pn7" -> 7); 1 when the rest is no number.
int PanelNumber(const QObject* o) {
  bool ok = false;
  const int n = o->objectName().mid(2).toInt(&ok);
  return ok ? n : 1;
}
}  // namespace

TfmShablonSelectColor::TfmShablonSelectColor(QWidget* parent) : QDialog(parent) {
  setObjectName("fmShablonSelectColor");
  setWindowTitle(U("Выбор цвета"));
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout();
  grid->setSpacing(6);
  for (int i = 0; i < kJaponishColors; ++i) {
    auto* p = new QLabel(this);
    p->setObjectName(QString("pn%1").arg(i));
    p->setFixedSize(40, 40);
    p->setAlignment(Qt::AlignCenter);
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setLineWidth(1);
    p->installEventFilter(this);
    p->setToolTip(U("Щелчок: цвет; Ctrl+щелчок: CMYK; правая кнопка: основной цвет; Ctrl+правая: второй цвет"));
    ShowColorOnPanel(TColorRec{}, p);
    grid->addWidget(p, i / 8, i % 8);
    pn[i] = p;
  }
  top->addLayout(grid);
  cbMonochrome = new QCheckBox(U("Д&вухцветный вариант"), this);
  cbMonochrome->setObjectName("cbMonochrome");
  cbMonochrome->setChecked(true);
  cbShowBackGroundColor = new QCheckBox(U("В&ывод фонового цвета"), this);
  cbShowBackGroundColor->setObjectName("cbShowBackGroundColor");
  cbShowBackGroundColor->setChecked(true);
  top->addWidget(cbMonochrome);
  top->addWidget(cbShowBackGroundColor);
  connect(cbMonochrome, &QCheckBox::clicked, this, [this] { MonochromeClick(); });
  const TDialogButtons b = AddDialogButtons(this, top, "Ok", "btOk");
  btOk = b.ok;
  btCancel = b.cancel;
  ApplyConfiguredFormFont(this);
  MonochromeClick();
  SetMainColorIndex(0);
  setFixedSize(sizeHint());
}

void TfmShablonSelectColor::Mark(int index, int width) {
  if (index >= 0 && index < kJaponishColors) pn[index]->setLineWidth(width);
}

void TfmShablonSelectColor::SetMainColorIndex(int index) {
  for (QLabel* p : pn) p->setLineWidth(1);
  main_ = index;
  Mark(index, 3);
}

void TfmShablonSelectColor::SetSecondColorIndex(int index) {
  second_ = index;
  SetMainColorIndex(main_);
  Mark(index, 5);
}

void TfmShablonSelectColor::MonochromeClick() {
  const bool two = cbMonochrome->isChecked();
  for (int i = 2; i < kJaponishColors; ++i)
    pn[i]->setFrameShadow(two ? QFrame::Plain : QFrame::Raised);
  if (two && main_ > 1) SetMainColorIndex(1);
}

void TfmShablonSelectColor::SetPalette(const TJaponishPalette& palette) {
  palette_ = palette;
  for (int i = 0; i < kJaponishColors; ++i) ShowColorOnPanel(palette.Colors[i], pn[i]);
  cbMonochrome->setChecked(palette.ColorCount == 2);
  cbShowBackGroundColor->setChecked(palette.ShowBackColor != 0);
  MonochromeClick();
}

TJaponishPalette TfmShablonSelectColor::GetPalette() const {
  TJaponishPalette p = palette_;
  for (int i = 0; i < kJaponishColors; ++i) p.Colors[i] = ReadColorFromPanel(pn[i]);
  p.ColorCount = cbMonochrome->isChecked() ? 2 : 16;
  p.ShowBackColor = cbShowBackGroundColor->isChecked() ? 1 : 0;
  return p;
}

bool TfmShablonSelectColor::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::MouseButtonPress) return QDialog::eventFilter(o, e);
  auto* me = static_cast<QMouseEvent*>(e);
  const bool ctrl = me->modifiers() & Qt::ControlModifier;
  const int n = PanelNumber(o);
  if (me->button() == Qt::RightButton) {
    if (ctrl) {
      SetSecondColorIndex(n);
    } else {
      SetMainColorIndex(n);
      SetSecondColorIndex(second_);
    }
    return true;
  }
  if (me->button() == Qt::LeftButton) {
    EditPanelColor(static_cast<QWidget*>(o), ctrl);
    return true;
  }
  return true;
}
