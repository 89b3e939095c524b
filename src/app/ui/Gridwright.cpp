#include "app/ui/Gridwright.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "app/ui/Logo.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/WindowPlaces.h"
#include "template_editor/ui/ShablonMain.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

class TClickLabel : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> clicked;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && clicked) clicked();
  }
};

// Pictures of the launcher's buttons: a grid, a book, a filled grid.
QIcon ButtonPicture(int which) {
  QPixmap pm(28, 28);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QColor(0, 0, 128));
  if (which == 1) {
    p.setBrush(QColor(170, 40, 40));
    p.drawRect(4, 3, 20, 22);
    p.setBrush(Qt::white);
    p.drawRect(7, 6, 14, 16);
    for (int y = 10; y < 20; y += 4) p.drawLine(9, y, 19, y);
    return QIcon(pm);
  }
  const char* rows[] = {"#.##", "####", "##.#", ".###"};
  QFont f("Arial");
  f.setPixelSize(6);
  p.setFont(f);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      QRect cell(2 + c * 6, 2 + r * 6, 6, 6);
      p.fillRect(cell, rows[r][c] == '#' ? QColor(Qt::white) : QColor(0, 0, 128));
      p.drawRect(cell);
      if (which == 2 && rows[r][c] == '#') p.drawText(cell, Qt::AlignCenter, QString(QChar(0x0410 + r * 4 + c)));
    }
  return QIcon(pm);
}
}  // namespace

TfmGridwright::TfmGridwright(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("fmGridwright");
  setWindowTitle("Talvorine");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  auto* navy = new QFrame(this);
  navy->setObjectName("pnLogo");
  navy->setAutoFillBackground(true);
  QPalette pal = navy->palette();
  pal.setColor(QPalette::Window, QColor(0, 0, 128));
  navy->setPalette(pal);
  navy->setFixedWidth(29);
  auto* nl = new QVBoxLayout(navy);
  nl->setContentsMargins(4, 4, 4, 4);
  auto* image = new TClickLabel(navy);
  Image1 = image;
  Image1->setObjectName("Image1");
  Image1->setFixedSize(21, 21);
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(21, 21));
  Image1->setCursor(Qt::PointingHandCursor);
  Image1->setToolTip(U("Информация о программе"));
  image->clicked = [this] { Image1Click(); };
  nl->addWidget(Image1);
  nl->addStretch(1);
  row->addWidget(navy);
  struct B { QToolButton*& b; const char* name; const char* caption; const char* hint; };
  B buttons[] = {{btShablons, "btShablons", "Шаблоны", "Работа с шаблонами"},
                 {btDictionaries, "btDictionaries", "Словари", "Работа со словарями"},
                 {btCrosswords, "btCrosswords", "Кроссворды", "Работа с кроссвордами"}};
  int i = 0;
  for (B& b : buttons) {
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* pl = new QVBoxLayout(panel);
    pl->setContentsMargins(1, 1, 1, 1);
    b.b = new QToolButton(panel);
    b.b->setObjectName(b.name);
    b.b->setText(U(b.caption));
    b.b->setToolTip(U(b.hint));
    b.b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b.b->setIcon(ButtonPicture(i++));
    b.b->setIconSize(QSize(28, 28));
    b.b->setFixedSize(std::max(70, b.b->fontMetrics().horizontalAdvance(b.b->text()) + 12), 56);
    b.b->setCursor(Qt::PointingHandCursor);
    b.b->setAutoRaise(true);
    pl->addWidget(b.b);
    row->addWidget(panel);
  }
  connect(btShablons, &QToolButton::clicked, this, [this] { btShablonsClick(); });
  connect(btDictionaries, &QToolButton::clicked, this, [this] { btDictionariesClick(); });
  connect(btCrosswords, &QToolButton::clicked, this, [this] { btCrosswordsClick(); });

  CreateGlobalDictionaries();
  ApplyConfiguredFormFont(this);
  setFixedSize(sizeHint());
  MoveToCorner();
  // The work areas open beside it, not over it.
  MarkKeepClear(this);
}

void TfmGridwright::MoveToCorner() {
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect r = s->availableGeometry();
    move(r.right() + 1 - frameGeometry().width(), r.top());
  }
}

void TfmGridwright::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The frame is known once the window is shown: flush with the corner again, frame and all.
  // A window manager may give it later: once more when the frame has come.
  if (!cornered_) {
    cornered_ = true;
    MoveToCorner();
    QTimer::singleShot(0, this, [this] { MoveToCorner(); });
  }
}

TfmGridwright::~TfmGridwright() {
  delete shablonMain_.data();
  delete dictionaryMain_.data();
  delete crosswordMain_.data();
  FreeGlobalDictionaries();
}

void TfmGridwright::btShablonsClick() {
  if (!State.ShablonsOpened || !shablonMain_) {
    shablonMain_ = new TfmShablonMain();
    State.ShablonsOpened = true;
    shablonMain_->OnClosed = [this] { State.ShablonsOpened = false; };
  }
  shablonMain_->show();
  shablonMain_->raise();
  shablonMain_->activateWindow();
}

void TfmGridwright::btDictionariesClick() {
  if (!State.DictionariesOpened || !dictionaryMain_) {
    dictionaryMain_ = new TfmDictionaryMain();
    State.DictionariesOpened = true;
    dictionaryMain_->Closed = [this] { State.DictionariesOpened = false; };
  }
  dictionaryMain_->show();
  dictionaryMain_->raise();
  dictionaryMain_->activateWindow();
}

void TfmGridwright::btCrosswordsClick() {
  // One work area: pressed again, the open one comes forward.
  if (!State.CrosswordsOpened || !crosswordMain_) {
    crosswordMain_ = new TfmCrosswordMain();
    State.CrosswordsOpened = true;
    crosswordMain_->OnClosed = [this] { State.CrosswordsOpened = false; };
  }
  crosswordMain_->show();
  crosswordMain_->raise();
  crosswordMain_->activateWindow();
}

void TfmGridwright::Image1Click() {
  TfmLogo logo(this);
  logo.exec();
}

void TfmGridwright::closeEvent(QCloseEvent* e) {
  switch (LauncherCloseTarget(State)) {
    case WorkArea::None:
      e->accept();
      return;
    case WorkArea::Shablons:
      if (shablonMain_) {
        shablonMain_->show();
        shablonMain_->raise();
        shablonMain_->activateWindow();
      }
      break;
    case WorkArea::Crosswords:
      if (crosswordMain_) {
        crosswordMain_->show();
        crosswordMain_->raise();
        crosswordMain_->activateWindow();
      }
      break;
    case WorkArea::Dictionaries:
      if (dictionaryMain_) {
        dictionaryMain_->show();
        dictionaryMain_->raise();
        dictionaryMain_->activateWindow();
      }
      break;
    default:
      break;
  }
  e->ignore();
}
