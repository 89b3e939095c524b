#include "template_editor/ui/ShablonCellDialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/QtCanvas.h"
#include "settings/ui/ColorPanel.h"
#include "templates/GraphCollection.h"
#include "templates/Marks.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
constexpr int kBox = 52;

QPushButton* AddButton(QHBoxLayout* row, QDialog* d, const char* name, const char* text, bool ok) {
  auto* b = new QPushButton(U(text), d);
  b->setObjectName(name);
  row->addWidget(b);
  if (ok) {
    b->setDefault(true);
    QObject::connect(b, &QPushButton::clicked, d, &QDialog::accept);
  } else {
    QObject::connect(b, &QPushButton::clicked, d, &QDialog::reject);
  }
  return b;
}

// The grid of panels above, the two buttons below.
QGridLayout* Frame(QDialog* d, QPushButton*& ok, QPushButton*& cancel, const char* okName, const char* okText,
                   const char* cancelText) {
  auto* top = new QVBoxLayout(d);
  auto* grid = new QGridLayout();
  grid->setSpacing(2);
  auto* centre = new QHBoxLayout();
  centre->addStretch(1);
  centre->addLayout(grid);
  centre->addStretch(1);
  top->addLayout(centre);
  auto* row = new QHBoxLayout();
  ok = AddButton(row, d, okName, okText, true);
  cancel = AddButton(row, d, "btCancel", cancelText, false);
  top->addLayout(row);
  d->setSizeGripEnabled(false);
  return grid;
}

TRect ToTRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
}  // namespace

TClickPanel::TClickPanel(const char* name, QWidget* parent) : QFrame(parent) {
  setObjectName(name);
  setAutoFillBackground(true);
  setFrameShape(QFrame::Panel);
  setLineWidth(2);
  setCursor(Qt::PointingHandCursor);
}

void TClickPanel::SetLook(bool raised, QColor colour) {
  setFrameShadow(raised ? QFrame::Raised : QFrame::Sunken);
  QPalette p = palette();
  p.setColor(QPalette::Window, colour);
  setPalette(p);
  update();
}

void TClickPanel::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && isEnabled()) emit clicked();
}

TPictureBox::TPictureBox(const char* name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setFixedSize(kBox, kBox);
}

void TPictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  if (OnPaint) OnPaint(p, rect());
}

void TPictureBox::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit clicked();
}

// ---- clue arrow ----

TfmShablonStrelkaSet::TfmShablonStrelkaSet(QWidget* parent) : QDialog(parent) {
  setObjectName("fmShablonStrelkaSet");
  setWindowTitle(U("Установка стрелки"));
  QGridLayout* grid = Frame(this, btSet, btCancel, "btSet", "У&становить", "О&тмена");
  pbShow = new TPictureBox("pbShow", this);
  grid->addWidget(pbShow, 1, 1);
  for (size_t i = 0; i < 8; ++i) {
    const TStrelkaPanel& sp = StrelkaPanels()[i];
    Panels[i] = new TClickPanel(sp.name, this);
    Panels[i]->setFixedSize(kBox, kBox);
    grid->addWidget(Panels[i], sp.dy + 1, sp.dx + 1);
    connect(Panels[i], &TClickPanel::clicked, this, [this, i] { PanelClick(static_cast<int>(i)); });
  }
  pbShow->OnPaint = [this](QPainter& p, const QRect& r) {
    if (!Pictures) return;
    QtCanvas c(p);
    DrawStrelkaPictures(c, ToTRect(r), Arrow, *Pictures, Offsets);
  };
  ApplyConfiguredFormFont(this);
  setFixedSize(sizeHint());
}

void TfmShablonStrelkaSet::SetCell(int x, int y) {
  CellX = x, CellY = y;
  if (Template) states_ = StrelkaPanelStates(*Template, x, y);
  for (size_t i = 0; i < 8; ++i) {
    Panels[i]->setVisible(states_[i] != TPanelState::Hidden);
    Panels[i]->SetLook(true, states_[i] == TPanelState::Letter ? Qt::white : Qt::black);
  }
}

void TfmShablonStrelkaSet::SetArrow(uint8_t a) {
  Arrow = a;
  pbShow->update();
}

bool TfmShablonStrelkaSet::TryAutoChoice() {
  const int i = StrelkaAutoPanel(states_, MaskV, MaskH);
  if (i < 0) return false;
  PanelClick(i);
  return true;
}

void TfmShablonStrelkaSet::PanelClick(int index) {
  const TStrelkaPanel& p = StrelkaPanels()[static_cast<size_t>(index)];
  SetArrow(StrelkaPanelChoice(Arrow, MaskV, MaskH, p.p1, p.p2, p.p3, p.p4));
}

// ---- walls ----

TfmStenkaSet::TfmStenkaSet(QWidget* parent) : QDialog(parent) {
  setObjectName("fmStenkaSet");
  setWindowTitle(U("Установка стенки"));
  QGridLayout* grid = Frame(this, btOk, btCancel, "btOk", "У&становить", "О&тмена");
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFixedSize(kBox, kBox);
  Panel1->setFrameShape(QFrame::Box);
  Panel1->setAutoFillBackground(true);
  QPalette white = Panel1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel1->setPalette(white);
  grid->addWidget(Panel1, 1, 1);
  struct S { TClickPanel*& p; const char* name; int row, col, bit; };
  S sides[] = {{pnUp, "pnUp", 0, 1, kWallTop}, {pnDown, "pnDown", 2, 1, kWallBottom},
               {pnLeft, "pnLeft", 1, 0, kWallLeft}, {pnRight, "pnRight", 1, 2, kWallRight}};
  for (S& s : sides) {
    s.p = new TClickPanel(s.name, this);
    if (s.row == 1)
      s.p->setFixedSize(14, kBox);
    else
      s.p->setFixedSize(kBox, 14);
    grid->addWidget(s.p, s.row, s.col);
    const int bit = s.bit;
    connect(s.p, &TClickPanel::clicked, this, [this, bit] { SetWalls(ToggleWall(Walls, bit)); });
  }
  SetWalls(0);
  ApplyConfiguredFormFont(this);
  setFixedSize(sizeHint());
}

void TfmStenkaSet::SetWalls(int bits) {
  Walls = static_cast<uint8_t>(bits);
  const QColor face = palette().color(QPalette::Button);
  for (auto [p, bit] : {std::pair{pnUp, kWallTop}, std::pair{pnDown, kWallBottom}, std::pair{pnLeft, kWallLeft},
                        std::pair{pnRight, kWallRight}}) {
    const bool on = Walls & bit;
    p->SetLook(on, on ? QColor(Qt::black) : face);
  }
}

// ---- chain step ----

TfmShablonChainSet::TfmShablonChainSet(QWidget* parent) : QDialog(parent) {
  setObjectName("fmShablonChainSet");
  setWindowTitle(U("Чайнворд"));
  QGridLayout* grid = Frame(this, btOk, btCancel, "btOk", "У&становить", "О&тмена");
  pbShow = new TPictureBox("pbShow", this);
  pbShow->setFixedSize(kBox * 2, kBox * 2);
  pbShow->setCursor(Qt::PointingHandCursor);
  grid->addWidget(pbShow, 0, 0);
  pbShow->OnPaint = [this](QPainter& p, const QRect& r) {
    p.setPen(Qt::gray);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    QtCanvas c(p);
    DrawChainArrow(c, ToTRect(r), Step);
  };
  connect(pbShow, &TPictureBox::clicked, this, [this] { SetStep(NextChainStep(Step)); });
  ApplyConfiguredFormFont(this);
  setFixedSize(sizeHint());
}

void TfmShablonChainSet::SetStep(int step) {
  Step = static_cast<uint8_t>(step);
  pbShow->update();
}

// ---- cross-chain value ----

namespace {
// The four side panels round the picture: top, bottom, left, right.
void SidePanels(QDialog* d, QGridLayout* grid, TClickPanel*& top, TClickPanel*& bottom, TClickPanel*& left,
                TClickPanel*& right) {
  struct S { TClickPanel*& p; const char* name; int row, col; };
  S sides[] = {{top, "pnTop", 0, 1}, {bottom, "pnBottom", 2, 1}, {left, "pnLeft", 1, 0}, {right, "pnRight", 1, 2}};
  for (S& s : sides) {
    s.p = new TClickPanel(s.name, d);
    if (s.row == 1)
      s.p->setFixedSize(18, kBox);
    else
      s.p->setFixedSize(kBox, 18);
    grid->addWidget(s.p, s.row, s.col);
  }
}
}  // namespace

TfmShablonCrossChainwordSet::TfmShablonCrossChainwordSet(QWidget* parent) : QDialog(parent) {
  setObjectName("fmShablonCrossChainwordSet");
  setWindowTitle(U("Кроссчайнворд"));
  QGridLayout* grid = Frame(this, btOk, btCancel, "btOk", "Ok", "О&тмена");
  pbShow = new TPictureBox("pbShow", this);
  grid->addWidget(pbShow, 1, 1);
  SidePanels(this, grid, pnTop, pnBottom, pnLeft, pnRight);
  const QColor shadow = palette().color(QPalette::Mid);
  for (auto [p, shift] : {std::pair{pnLeft, 0}, std::pair{pnRight, 2}, std::pair{pnBottom, 4}, std::pair{pnTop, 6}}) {
    p->SetLook(true, shadow);
    const int sh = shift;
    connect(p, &TClickPanel::clicked, this, [this, sh] { SetValue(NextCrossChainValue(Value, sh)); });
  }
  pbShow->OnPaint = [this](QPainter& p, const QRect& r) {
    QtCanvas c(p);
    DrawCrossChainMarks(c, ToTRect(r), Value);
  };
  ApplyConfiguredFormFont(this);
  setFixedSize(sizeHint());
}

void TfmShablonCrossChainwordSet::SetValue(int value) {
  Value = static_cast<uint8_t>(value);
  pbShow->update();
}

// ---- turn flags ----

TfmShablonSetTurn::TfmShablonSetTurn(QWidget* parent) : QDialog(parent) {
  setObjectName("fmShablonSetTurn");
  setWindowTitle(U("Установка поворота"));
  QGridLayout* grid = Frame(this, btSet, btCancel, "btSet", "Установить", "Отмена");
  pbShow = new TPictureBox("pbShow", this);
  grid->addWidget(pbShow, 1, 1);
  SidePanels(this, grid, pnTop, pnBottom, pnLeft, pnRight);
  for (auto [p, shift] : {std::pair{pnTop, 0}, std::pair{pnLeft, 2}, std::pair{pnBottom, 4}, std::pair{pnRight, 6}}) {
    Enable(p, true);
    const int sh = shift;
    connect(p, &TClickPanel::clicked, this, [this, sh] { SetFlags(NextTurnFlags(Flags, sh)); });
  }
  pbShow->OnPaint = [this](QPainter& p, const QRect& r) {
    if (!Pictures) return;
    QtCanvas c(p);
    DrawTurnPictures(c, ToTRect(r), Flags, *Pictures);
  };
  ApplyConfiguredFormFont(this);
  setFixedSize(sizeHint());
}

void TfmShablonSetTurn::SetFlags(int flags) {
  Flags = static_cast<uint8_t>(flags);
  pbShow->update();
}

void TfmShablonSetTurn::Enable(TClickPanel* p, bool on) {
  p->setEnabled(on);
  p->setFrameShadow(on ? QFrame::Raised : QFrame::Plain);
  p->setFrameShape(on ? QFrame::Panel : QFrame::NoFrame);
  p->SetLook(on, p->palette().color(QPalette::Button));
  if (!on) p->setFrameShape(QFrame::NoFrame);
}
