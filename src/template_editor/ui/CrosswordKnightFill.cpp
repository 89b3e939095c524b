#include "template_editor/ui/CrosswordKnightFill.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/Codepage.h"
#include "settings/Services.h"
#include "settings/ui/ColorPanel.h"
#include "template_editor/ShablonTools.h"
#include "templates/KnightShablon.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TfmCrosswordKnightFill::TfmCrosswordKnightFill(QWidget* parent) : QDialog(parent) {
  setObjectName("fmCrosswordKnightFill");
  setWindowTitle(U("Подбор пути"));
  auto* top = new QVBoxLayout(this);
  top->addWidget(new QLabel(U("Точка начала пути"), this));
  auto* grid = new QHBoxLayout();
  lbBegX = new QLabel(U("X="), this);
  lbBegX->setObjectName("lbBegX");
  spBegX = new QSpinBox(this);
  spBegX->setObjectName("spBegX");
  spBegX->setMinimum(0);
  spBegX->setToolTip(U("Горизонтальная кооордината начала"));
  lbBegY = new QLabel(U("Y="), this);
  lbBegY->setObjectName("lbBegY");
  spBegY = new QSpinBox(this);
  spBegY->setObjectName("spBegY");
  spBegY->setMinimum(0);
  spBegY->setToolTip(U("Вертикальная кооордината начала"));
  grid->addWidget(lbBegX);
  grid->addWidget(spBegX);
  grid->addSpacing(10);
  grid->addWidget(lbBegY);
  grid->addWidget(spBegY);
  grid->addStretch(1);
  top->addLayout(grid);
  btRandom = new QPushButton(U("Случайное начало"), this);
  btRandom->setObjectName("btRandom");
  btRandom->setToolTip(U("Выбрать точку начала случайно"));
  top->addWidget(btRandom);
  auto* row = new QHBoxLayout();
  btDo = new QPushButton(U("Подобрать путь"), this);
  btDo->setObjectName("btDo");
  btDo->setDefault(true);
  btCancel = new QPushButton(U("Завершить"), this);
  btCancel->setObjectName("btCancel");
  row->addWidget(btDo);
  row->addWidget(btCancel);
  top->addLayout(row);
  auto* prow = new QHBoxLayout();
  prow->addWidget(new QLabel(U("Прогресс:"), this));
  Progress = new QProgressBar(this);
  Progress->setObjectName("Progress");
  Progress->setRange(0, 100);
  Progress->setValue(0);
  prow->addWidget(Progress, 1);
  top->addLayout(prow);
  Timer1 = new QTimer(this);
  Timer1->setInterval(250);
  connect(Timer1, &QTimer::timeout, this, [this] {
    if (Template && Template->TourFill) Progress->setValue(Template->TourFill->ProgressPercent);
  });
  connect(spBegX, &QSpinBox::valueChanged, this, [this] { spBegXChange(); });
  connect(spBegY, &QSpinBox::valueChanged, this, [this] { spBegXChange(); });
  connect(btRandom, &QPushButton::clicked, this, &TfmCrosswordKnightFill::btRandomClick);
  connect(btDo, &QPushButton::clicked, this, &TfmCrosswordKnightFill::btDoClick);
  connect(btCancel, &QPushButton::clicked, this, &TfmCrosswordKnightFill::btCancelClick);
  ApplyConfiguredFormFont(this);
  setFixedSize(sizeHint().expandedTo(QSize(260, 0)));
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

bool TfmCrosswordKnightFill::Searching() const { return Template && Template->TourFill && !Template->TourFill->Stop; }

void TfmCrosswordKnightFill::SetShablon(TKnightShablon* t) {
  Template = t;
  t->Renumber();
  TKnightFill& f = *t->TourFill;
  f.Stop = true;
  spBegX->setMaximum(std::max(0, t->Width() - 1));
  spBegY->setMaximum(std::max(0, t->Height() - 1));
  if (t->NoTour) {
    btRandomClick();
    Progress->setValue(0);
  } else {
      spBegX->setValue(f.StartX);
    spBegY->setValue(f.StartY);
      t->NoTour = false;
    Progress->setValue(100);
  }
}

void TfmCrosswordKnightFill::EnableControls(bool on) {
  for (QWidget* w : {static_cast<QWidget*>(btDo), static_cast<QWidget*>(lbBegX), static_cast<QWidget*>(spBegX),
                     static_cast<QWidget*>(lbBegY), static_cast<QWidget*>(spBegY), static_cast<QWidget*>(btRandom)})
    w->setEnabled(on);
}

void TfmCrosswordKnightFill::btRandomClick() {
  if (!Template) return;
  TKnightFill& f = *Template->TourFill;
  int colour = 2;
  int x = 0, y = 0;
  if (f.CheckParity(colour) && KnightRandomStart(*Template, colour, x, y)) {
    f.StartX = static_cast<uint8_t>(x);
    f.StartY = static_cast<uint8_t>(y);
      spBegX->setValue(x);
    spBegY->setValue(y);
    }
  spBegXChange();
}

void TfmCrosswordKnightFill::spBegXChange() {
  // Qt signals only real changes: the path goes stale here and wherever the start is drawn anew.
  if (!Template) return;
  Template->TourFill->Stop = true;
  Template->NoTour = true;
  Progress->setValue(0);
}

void TfmCrosswordKnightFill::btDoClick() {
  if (!Template || Searching()) return;
  TKnightFill& f = *Template->TourFill;
  int colour = 2;
  if (!f.CheckParity(colour)) {
    ShowError(Utf8ToCp1251("Путь по данной доске не может существовать\r\nКоличество четных и нечетных полей "
                           "отличается больше, чем на 1.\r\nВнесите в шаблон необходимые изменения!"));
    return;
  }
  const int x = spBegX->value(), y = spBegY->value();
  if (!Template->IsLetterCell(x, y)) {
    ShowError(Utf8ToCp1251("В качестве начальной точки может быть выбрана только рабочая клетка!\r\nСмените точку начала."));
    spBegX->setFocus();
    return;
  }
  const bool even = (x + y) % 2 == 0;
  if (colour == 0 && even) {
    ShowError(Utf8ToCp1251("В качестве начальной точки может быть выбрана только нечетная клетка!\r\nСмените точку начала."));
    spBegX->setFocus();
    return;
  }
  if (colour == 1 && !even) {
    ShowError(Utf8ToCp1251("В качестве начальной точки может быть выбрана только четная клетка!\r\nСмените точку начала."));
    spBegX->setFocus();
    return;
  }
  f.StartX = static_cast<uint8_t>(x);
  f.StartY = static_cast<uint8_t>(y);
  Template->NoTour = true;
  EnableControls(false);
  Progress->setValue(0);
  Timer1->start();
  const int reached = f.FindTour(TimeLimitMs);
  Timer1->stop();
  EnableControls(true);
  if (reached == f.FreeCellCount()) {
    Progress->setValue(100);
    Template->NoTour = false;
    Template->Renumber();
    ShowInfo(Utf8ToCp1251("Подбор пути закончен удачно!"));
  } else {
    Progress->setValue(0);
    ShowInfo(Utf8ToCp1251("Подобрать путь не удалось!"));
  }
}

void TfmCrosswordKnightFill::btCancelClick() {
  if (!Searching()) {
    QDialog::reject();
    return;
  }
  Template->TourFill->Stop = true;
}

void TfmCrosswordKnightFill::reject() {
  // While searching only the search stops; the dialog stays until it has returned.
  if (Searching()) {
    Template->TourFill->Stop = true;
    return;
  }
  QDialog::reject();
}

void TfmCrosswordKnightFill::closeEvent(QCloseEvent* e) {
  if (Searching()) {
    Template->TourFill->Stop = true;
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}
