#include "app/ui/Logo.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "app/Gridwright.h"
#include "platform/Codepage.h"
#include "settings/ui/ColorPanel.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

// The product's mark: a small grid of letter and black cells.
QPixmap LogoPicture() {
  QPixmap pm(140, 50);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  const char* rows[] = {"#.###.#", "#####.#", "..#.###"};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 7; ++c) {
      QRect cell(8 + c * 18, 2 + r * 15, 17, 14);
      p.fillRect(cell, rows[r][c] == '#' ? QColor(Qt::white) : QColor(0, 0, 128));
      p.setPen(QColor(0, 0, 128));
      p.drawRect(cell);
    }
  return pm;
}
}  // namespace

const char* TfmLogo::WebAddress() { return "talvorine.example.org"; }
const char* TfmLogo::MailAddress() { return "authors@talvorine.example.org"; }

TfmLogo::TfmLogo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("fmLogo");
  setWindowTitle("Talvorine");
  setMouseTracking(true);
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(6, 6, 6, 6);
  auto* panel1 = new QFrame(this);
  panel1->setObjectName("Panel1");
  panel1->setFrameShape(QFrame::Panel);
  panel1->setFrameShadow(QFrame::Raised);
  panel1->setMouseTracking(true);
  auto* p1 = new QHBoxLayout(panel1);
  auto* logo = new QLabel(panel1);
  logo->setObjectName("Image1");
  logo->setPixmap(LogoPicture());
  logo->setFrameShape(QFrame::Box);
  logo->setFrameShadow(QFrame::Sunken);
  p1->addWidget(logo);
  auto* right = new QVBoxLayout();
  auto* name = new QLabel("Talvorine", panel1);
  QFont big = name->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  name->setFont(big);
  name->setAlignment(Qt::AlignRight);
  lbVersion = new QLabel(FromCp1251(ProgramVersionText()), panel1);
  lbVersion->setObjectName("lbVersion");
  lbVersion->setAlignment(Qt::AlignRight);
  QFont bold = lbVersion->font();
  bold.setBold(true);
  lbVersion->setFont(bold);
  lbVersion->setStyleSheet("color: navy");
  lbHttp = new QLabel(WebAddress(), panel1);
  lbHttp->setObjectName("lbHttp");
  lbHttp->setAlignment(Qt::AlignRight);
  lbHttp->setCursor(Qt::PointingHandCursor);
  right->addWidget(name);
  right->addWidget(lbVersion);
  right->addWidget(lbHttp);
  p1->addLayout(right, 1);
  top->addWidget(panel1);

  auto* panel2 = new QFrame(this);
  panel2->setObjectName("Panel2");
  panel2->setFrameShape(QFrame::Panel);
  panel2->setFrameShadow(QFrame::Raised);
  panel2->setMouseTracking(true);
  auto* p2 = new QVBoxLayout(panel2);
  p2->addWidget(new QLabel(U("Автор программы:"), panel2));
  p2->addWidget(new QLabel(U("Разработчики Talvorine"), panel2));
  auto* mailRow = new QHBoxLayout();
  mailRow->addWidget(new QLabel("E-mail:", panel2));
  lbEMail = new QLabel(MailAddress(), panel2);
  lbEMail->setObjectName("lbEMail");
  lbEMail->setCursor(Qt::PointingHandCursor);
  mailRow->addWidget(lbEMail, 1);
  p2->addLayout(mailRow);
  p2->addWidget(new QLabel(U("Программа для составления кроссвордов"), panel2));
  top->addWidget(panel2);

  Ok = new QPushButton("Ok", this);
  Ok->setObjectName("Ok");
  Ok->setDefault(true);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  row->addWidget(Ok);
  row->addStretch(1);
  top->addLayout(row);
  connect(Ok, &QPushButton::clicked, this, &QDialog::accept);

  for (QLabel* l : {lbHttp, lbEMail}) {
    l->setMouseTracking(true);
    l->installEventFilter(this);
    SetHot(l, false);
  }
  for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(panel1), static_cast<QWidget*>(panel2)})
    w->installEventFilter(this);
  ApplyConfiguredFormFont(this);
  setFixedSize(sizeHint().expandedTo(QSize(273, 187)));
  if (QScreen* s = QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TfmLogo::SetHot(QLabel* label, bool hot) {
  QFont f = label->font();
  f.setUnderline(hot);
  label->setFont(f);
  const char* cold = label == lbEMail ? "navy" : "black";
  label->setStyleSheet(QString("color: ") + (hot ? "blue" : cold));
}

bool TfmLogo::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) {
    if (o == lbHttp || o == lbEMail) {
      SetHot(static_cast<QLabel*>(o), true);
    } else {
      SetHot(lbHttp, false);
      SetHot(lbEMail, false);
    }
  } else if (e->type() == QEvent::MouseButtonRelease && (o == lbHttp || o == lbEMail)) {
    QDesktopServices::openUrl(QUrl(o == lbHttp ? QString("http://") + WebAddress() : QString("mailto:") + MailAddress()));
    return true;
  }
  return QDialog::eventFilter(o, e);
}
