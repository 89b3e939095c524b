#include "settings/ui/ScaledPreview.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/QtCanvas.h"
#include "settings/ui/PaintBox.h"

int ScrollOffset(int pictureSize, int boxSize, int barMax, int barPos) {
  if (pictureSize - boxSize < 1 || barMax <= 0) return 0;
  return RoundHalfEven(static_cast<double>(pictureSize - boxSize) / barMax * barPos);
}

TScaledPreview::TScaledPreview(QWidget* parent) : QWidget(parent), metafile_(std::make_unique<TMetafile>()) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  pbShow = new TPaintBox(this);
  pbShow->setObjectName("pbShow");
  pbShow->setMinimumSize(240, 240);
  pbShow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  pbShow->OnPaint = [this](QPainter& p) { Paint(p); };
  sbHOR = new QScrollBar(Qt::Horizontal, this);
  sbHOR->setObjectName("sbHOR");
  sbVER = new QScrollBar(Qt::Vertical, this);
  sbVER->setObjectName("sbVER");
  for (QScrollBar* b : {sbHOR, sbVER}) {
    b->setRange(0, 100);
    b->setPageStep(5);
    // Scrolling moves the picture that is there; it is not drawn again.
    connect(b, &QScrollBar::valueChanged, this, [this] { pbShow->update(); });
  }
  grid->addWidget(pbShow, 0, 0);
  grid->addWidget(sbVER, 0, 1);
  grid->addWidget(sbHOR, 1, 0);
  auto* row = new QHBoxLayout();
  row->setContentsMargins(0, 4, 0, 0);
  lbScale = new QLabel(QString::fromUtf8("Масштаб:"), this);
  cmScale = new QComboBox(this);
  cmScale->setObjectName("cmScale");
  cmScale->setEditable(true);
  for (const char* s : {"50", "75", "100", "150", "200", "300", "400", "500", "750", "1000"}) cmScale->addItem(s);
  cmScale->setCurrentText("100");
  lbScale->setBuddy(cmScale);
  row->addWidget(lbScale);
  row->addWidget(cmScale);
  row->addStretch(1);
  grid->addLayout(row, 2, 0, 1, 2);
  connect(cmScale, &QComboBox::currentTextChanged, this, [this] { Rebuild(); });
}

TScaledPreview::~TScaledPreview() = default;

int TScaledPreview::ScalePercent() const {
  const int i = cmScale->findText(cmScale->currentText());
  return i >= 0 ? cmScale->itemText(i).toInt() : 100;
}

void TScaledPreview::Rebuild() {
  rebuild_ = true;
  pbShow->update();
}

void TScaledPreview::Paint(QPainter& p) {
  const int w = pbShow->width(), h = pbShow->height();
  // The picture is drawn again when asked for or when the box has a new size (a resized dialog); other
  // paints (a scroll, an uncovered window) show the one there is.
  if (rebuild_ || QSize(w, h) != builtFor_) {
    metafile_->Clear();
    const int s = ScalePercent();
    if (Build) Build(*metafile_, RoundHalfEven(w * s / 100.0), RoundHalfEven(h * s / 100.0));
    builtFor_ = QSize(w, h);
    rebuild_ = false;
  }
  const int dx = ScrollOffset(metafile_->Width(), w, sbHOR->maximum(), sbHOR->value());
  const int dy = ScrollOffset(metafile_->Height(), h, sbVER->maximum(), sbVER->value());
  p.fillRect(pbShow->rect(), palette().color(QPalette::Button));
  QtCanvas c(p);
  metafile_->Play(c, -dx, -dy);
}
