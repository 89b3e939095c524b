#include "template_editor/ui/ShablonAutoDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/Codepage.h"
#include "settings/Services.h"
#include "settings/ui/ColorPanel.h"
#include "template_editor/ShablonTools.h"
#include "templates/SkanwordShablon.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

void CentreOnScreen(QWidget* w) {
  if (QScreen* s = QGuiApplication::primaryScreen()) w->move(s->availableGeometry().center() - w->rect().center());
}
}  // namespace

TfmShablonChainwordAuto::TfmShablonChainwordAuto(QWidget* parent) : QDialog(parent) {
  setObjectName("fmShablonChainwordAuto");
  setWindowTitle(U("Чайнворд. Автосоздание."));
  auto* top = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  cbTypeOfChainword = new QComboBox(this);
  cbTypeOfChainword->setObjectName("cbTypeOfChainword");
  cbTypeOfChainword->addItems({U("змейка"), U("спираль")});
  auto* lbType = new QLabel(U("Т&ип чайнворда:"), this);
  lbType->setBuddy(cbTypeOfChainword);
  form->addRow(lbType, cbTypeOfChainword);
  auto* corners = new QWidget(this);
  auto* cl = new QHBoxLayout(corners);
  cl->setContentsMargins(0, 0, 0, 0);
  auto* group = new QButtonGroup(this);
  group->setExclusive(false);
  struct B { QToolButton*& b; const char* name; const char* text; const char* hint; };
  B bs[] = {{btLeftTop, "btLeftTop", "&1", "Начало в левом верхнем углу"},
            {btRightTop, "btRightTop", "&2", "Начало в правом верхнем углу"},
            {btLeftDown, "btLeftDown", "&3", "Начало в левом нижнем углу"},
            {btRightDown, "btRightDown", "&4", "Начало в правом нижнем углу"}};
  int n = 0;
  for (B& b : bs) {
    b.b = new QToolButton(corners);
    b.b->setObjectName(b.name);
    b.b->setText(U(b.text));
    b.b->setToolTip(U(b.hint));
    b.b->setCheckable(true);
    b.b->setFixedSize(32, 26);
    group->addButton(b.b);
    cl->addWidget(b.b);
    const int corner = n++;
    connect(b.b, &QToolButton::clicked, this, [this, corner] { SetStartCorner(corner); });
  }
  cl->addStretch(1);
  auto* lbStart = new QLabel(U("Н&ачало"), this);
  lbStart->setBuddy(btLeftTop);
  form->addRow(lbStart, corners);
  cbNapr = new QComboBox(this);
  cbNapr->setObjectName("cbNapr");
  cbNapr->setToolTip(U("Направление обхода"));
  // Wide enough for the longer spiral captions that replace the snake's.
  cbNapr->setMinimumContentsLength(24);
  cbNapr->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  auto* lbNapr = new QLabel(U("На&правление обхода:"), this);
  lbNapr->setBuddy(cbNapr);
  form->addRow(lbNapr, cbNapr);
  top->addLayout(form);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  btDo = new QPushButton(U("С&оздать!"), this);
  btDo->setObjectName("btDo");
  btDo->setDefault(true);
  btCancel = new QPushButton(U("О&тмена"), this);
  btCancel->setObjectName("btCancel");
  row->addWidget(btDo);
  row->addWidget(btCancel);
  top->addLayout(row);
  connect(btDo, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cbTypeOfChainword, &QComboBox::activated, this, [this](int i) { SetLayoutType(i != 0); });
  connect(cbNapr, &QComboBox::activated, this,
          [this](int i) { Direction = ChainwordAutoDirection(LayoutType == 1, i); });
  cbTypeOfChainword->setCurrentIndex(0);
  SetLayoutType(false);
  SetStartCorner(0);
  ApplyConfiguredFormFont(this);
  setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
  CentreOnScreen(this);
}

void TfmShablonChainwordAuto::SetLayoutType(bool spiral) {
  LayoutType = spiral ? 1 : 0;
  if (cbTypeOfChainword->currentIndex() != LayoutType) cbTypeOfChainword->setCurrentIndex(LayoutType);
  cbNapr->clear();
  if (spiral)
    cbNapr->addItems({U("По часовой стрелке"), U("Против часовой стрелки")});
  else
    cbNapr->addItems({U("По горизонтали"), U("По вертикали")});
  cbNapr->setCurrentIndex(0);
  Direction = ChainwordAutoDirection(spiral, 0);
}

void TfmShablonChainwordAuto::SetStartCorner(int n) {
  StartCorner = n;
  int i = 0;
  for (QToolButton* b : {btLeftTop, btRightTop, btLeftDown, btRightDown}) b->setChecked(i++ == n);
}

TfmShablonAutoSkanword::TfmShablonAutoSkanword(QWidget* parent) : QDialog(parent) {
  setObjectName("fmShablonAutoSkanword");
  setWindowTitle(U("Автосоздание шаблона сканворда"));
  auto* top = new QVBoxLayout(this);
  lbWordLen = new QLabel(U("Д&лина слова:"), this);
  lbWordLen->setObjectName("lbWordLen");
  top->addWidget(lbWordLen);
  auto* grid = new QGridLayout();
  lbMinWord = new QLabel(U("М&инимальная"), this);
  lbMinWord->setObjectName("lbMinWord");
  spMin = new QSpinBox(this);
  spMin->setObjectName("spMin");
  spMin->setRange(2, 4);
  spMin->setValue(2);
  spMin->setToolTip(U("Минимальная длина слова"));
  lbMinWord->setBuddy(spMin);
  lbWordLen->setBuddy(spMin);
  lbMaxWord = new QLabel(U("Мак&симальная"), this);
  lbMaxWord->setObjectName("lbMaxWord");
  spMax = new QSpinBox(this);
  spMax->setObjectName("spMax");
  spMax->setRange(5, 25);
  spMax->setValue(10);
  spMax->setToolTip(U("Максимальная длина слова"));
  lbMaxWord->setBuddy(spMax);
  grid->addWidget(lbMinWord, 0, 0);
  grid->addWidget(spMin, 0, 1);
  grid->addWidget(lbMaxWord, 1, 0);
  grid->addWidget(spMax, 1, 1);
  grid->setColumnStretch(2, 1);
  top->addLayout(grid);
  cbDoubleOpr = new QCheckBox(U("Разрешить два определения из одной клетки"), this);
  cbDoubleOpr->setObjectName("cbDoubleOpr");
  cbBlackBlank = new QCheckBox(U("Разрешить пустые черные клетки"), this);
  cbBlackBlank->setObjectName("cbBlackBlank");
  top->addWidget(cbDoubleOpr);
  top->addWidget(cbBlackBlank);
  auto* row = new QHBoxLayout();
  btDo = new QPushButton(this);
  btDo->setObjectName("btDo");
  btDo->setDefault(true);
  btDo->setToolTip(U("Запуст автосоздания шаблона"));
  QFont f("Arial");
  f.setPixelSize(16);
  f.setBold(true);
  btDo->setFont(f);
  btCancel = new QPushButton(U("О&тмена"), this);
  btCancel->setObjectName("btCancel");
  row->addWidget(btDo, 1);
  row->addWidget(btCancel);
  top->addLayout(row);
  auto* prow = new QHBoxLayout();
  prow->addWidget(new QLabel(U("Сделано:"), this));
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName("ProgressBar");
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  QPalette pal = ProgressBar->palette();
  pal.setColor(QPalette::Highlight, QColor(0, 0, 128));
  ProgressBar->setPalette(pal);
  prow->addWidget(ProgressBar, 1);
  top->addLayout(prow);
  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, [this] {
    if (Running && Template) ProgressBar->setValue(std::min<int>(100, Template->AutoLayoutProgress));
  });
  Timer1->start();
  connect(btDo, &QPushButton::clicked, this, &TfmShablonAutoSkanword::btDoClick);
  connect(btCancel, &QPushButton::clicked, this, &TfmShablonAutoSkanword::reject);
  UpdateControls();
  ApplyConfiguredFormFont(this);
  btDo->setFont(f);
  setFixedSize(sizeHint());
  CentreOnScreen(this);
}

void TfmShablonAutoSkanword::UpdateControls() {
  for (QWidget* w : {static_cast<QWidget*>(lbWordLen), static_cast<QWidget*>(lbMinWord), static_cast<QWidget*>(spMin),
                     static_cast<QWidget*>(lbMaxWord), static_cast<QWidget*>(spMax), static_cast<QWidget*>(btCancel)})
    w->setEnabled(!Running);
  btDo->setText(Running ? U("Ост&ановить!") : U("З&апуск!"));
}

void TfmShablonAutoSkanword::btDoClick() {
  Running = !Running;
  UpdateControls();
  if (!Template) {
    Running = false;
    UpdateControls();
    return;
  }
  if (!Running) {
    // The running layout sees this at its next attempt and returns.
    Template->AutoLayoutRunning = false;
    return;
  }
  Template->AutoLayoutRunning = true;
  const uint32_t params =
      PackSkanwordAutoParams(spMin->value(), spMax->value(), cbBlackBlank->isChecked(), cbDoubleOpr->isChecked());
  const bool done = Template->AutoCreate(params);
  Template->AutoLayoutRunning = false;
  if (done) {
    ProgressBar->setValue(100);
    ShowInfo(Utf8ToCp1251("Автосоздание шаблона закончено."));
  } else {
    ShowInfo(Utf8ToCp1251("Автосоздание прервано пользователем!"));
  }
  if (OnRefresh) OnRefresh();
  Running = false;
  UpdateControls();
}

void TfmShablonAutoSkanword::reject() {
  if (Running) return;
  QDialog::reject();
}

void TfmShablonAutoSkanword::closeEvent(QCloseEvent* e) {
  if (Running) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}
