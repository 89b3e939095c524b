/*
 * Lets the user choose, on a small picture of the grid, the place a picture definition refers to,
 * along with its pictures, and returns the result as one definition text. Model holds the data:
 * SetOprText parses the text into it and WriteFields shows it, while ReadFields brings the
 * controls' contents back before Model is used. A click on the grid becomes a cell, Model decides
 * whether it picks a place, and the views are repainted from Model. The crossword must be set
 * before the word, whose text is looked up in it.
 */
#include "crossword_editor/ui/CrosswordOprLink.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "crosswords/Crossword.h"
#include "platform/Codepage.h"
#include "platform/QtCanvas.h"
#include "settings/DrawHelpers.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "settings/ui/PaintBox.h"
#include "settings/ui/FileDialogs.h"
#include "templates/Shablon.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
// Drawing, click positions and scroll ranges all divide or multiply by this size, so they stay in
// step only while they share it.
constexpr int kCell = 16;

void DrawFile(QPainter& p, QWidget* box, const std::string& file) {
  // White goes first, so an empty name leaves a blank box and not the previous picture.
  p.fillRect(box->rect(), Qt::white);
  if (file.empty()) return;
  QtCanvas canvas(p);
  DrawPictureFile(canvas, file, TRect{0, 0, box->width(), box->height()}, true);
}
}  // namespace

void TClickPaintBox::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && OnClick) OnClick();
}

bool AskOprPicture(QWidget* parent, const char* title, const char* filter, const std::string& dir, std::string& file) {
  TFileAsk a;
  a.title = U(title);
  a.filters = WrittenFilters(filter);
  a.folder = FromCp1251(dir);
  a.save = false;
  a.mustExist = false;
  a.preview = PreviewPictureFile;
  // A separate variable keeps the caller's file unchanged when the dialog is cancelled.
  std::string chosen;
  if (!AskFile(parent, a, chosen)) return false;
  file = chosen;
  return true;
}

QImage TOprLinkGrid::DrawGrid() const {
  const TCrossword* c = Link ? Link->Crossword : nullptr;
  const int w = c ? c->Width() : 0, h = c ? c->Height() : 0;
  // The extra pixels make room for the closing lines: 10 columns give a width of 162, and the last
  // line runs at x = 160. Without a crossword the image is a plain 2 by 2 square.
  QImage img(kCell * w + 2, kCell * h + 2, QImage::Format_RGB32);
  img.fill(palette().color(QPalette::Button));
  if (!c) return img;
  QPainter p(&img);
  // A cell's fill starts one pixel in and is 15 wide, which leaves the line pixels free: column 2
  // covers x 33 to 47, between the lines at 32 and 48.
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      p.fillRect(kCell * x + 1, kCell * y + 1, kCell - 1, kCell - 1,
                 c->Shablon->IsLetterCell(x, y) ? QColor(Qt::white) : QColor(192, 192, 192));
  for (size_t i = 0; i < Link->Places.size(); ++i) {
    const TPicturePlace& pl = Link->Places[i];
    // The chosen place is tested first, so it is blue even when it is also used. Places are
    // painted over the cells, and where two overlap the later one shows.
    const QColor colour = static_cast<int>(i) == Link->SelectedPlace ? QColor(Qt::blue)
                          : pl.Used                                   ? QColor(Qt::red)
                                                                      : QColor(Qt::green);
    for (int x = pl.X; x < pl.X + pl.Width; ++x)
      for (int y = pl.Y; y < pl.Y + pl.Height; ++y) p.fillRect(kCell * x + 1, kCell * y + 1, kCell - 1, kCell - 1, colour);
  }
  p.setPen(Qt::black);
  // Runs up to and including w, because w columns need w + 1 lines.
  for (int x = 0; x <= w; ++x) p.drawLine(kCell * x, 0, kCell * x, kCell * h);
  for (int y = 0; y <= h; ++y) p.drawLine(0, kCell * y, kCell * w, kCell * y);
  return img;
}

void TOprLinkGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Button));
  // The whole grid is drawn anew at each repaint and shifted left and up by the scrolled cells:
  // with FirstColumn 3 it starts at x = -48, and the widget cuts off the rest.
  p.drawImage(-kCell * FirstColumn, -kCell * FirstRow, DrawGrid());
}

void TOprLinkGrid::mousePressEvent(QMouseEvent* e) {
  // Passes on the pixel within the visible part, whichever button was pressed; the receiver has to
  // add the scroll position.
  if (OnCellClick) OnCellClick(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
}

TfmCrosswordOprLink::TfmCrosswordOprLink(QWidget* parent) : QDialog(parent) {
  setObjectName("fmCrosswordOprLink");
  setWindowTitle(U("Переадресация картинок"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setMinimumSize(400, 315);
  resize(529, 317);

  auto* root = new QHBoxLayout(this);
  auto* options = new QWidget(this);
  options->setObjectName("pnOptions");
  auto* left = new QVBoxLayout(options);
  left->setContentsMargins(0, 0, 0, 0);
  auto* wordRow = new QHBoxLayout;
  wordRow->addWidget(new QLabel(U("Слово:"), options));
  lbWord = new QLabel(options);
  lbWord->setObjectName("lbWord");
  lbWord->setStyleSheet("color: navy; font-weight: bold;");
  wordRow->addWidget(lbWord, 1);
  left->addLayout(wordRow);

  left->addWidget(new QLabel(U("Картинка-определение:"), options));
  auto* pictureRow = new QHBoxLayout;
  edPicture = new QLineEdit(options);
  edPicture->setObjectName("edPicture");
  btPicture = new QToolButton(options);
  btPicture->setObjectName("btPicture");
  btPicture->setText("...");
  pictureRow->addWidget(edPicture, 1);
  pictureRow->addWidget(btPicture);
  left->addLayout(pictureRow);
  pbOprShow = new TPaintBox(options);
  pbOprShow->setObjectName("pbOprShow");
  pbOprShow->setFixedSize(100, 100);
  left->addWidget(pbOprShow, 0, Qt::AlignHCenter);

  // Builds one caption, field and box row. The field and box pointers come in by reference, so the
  // call itself sets the dialog's members.
  auto linkRow = [&](const char* caption, QLineEdit*& ed, TPaintBox*& box, const char* name, const char* boxName,
                     const char* hint, int which) {
    left->addWidget(new QLabel(U(caption), options));
    auto* row = new QHBoxLayout;
    ed = new QLineEdit(options);
    ed->setObjectName(name);
    auto* b = new TClickPaintBox(options);
    b->setObjectName(boxName);
    b->setToolTip(U(hint));
    b->setFixedSize(24, 24);
    // Captures by value because the click comes long after the constructor has ended, when the
    // lambda's parameters no longer exist.
    b->OnClick = [this, which] { ChoosePicture(which); };
    box = b;
    row->addWidget(ed, 1);
    row->addWidget(b);
    left->addLayout(row);
  };
  linkRow("Картинка-связь (вместо определения)", edLinkPicture1, pbLinkPicture1, "edLinkPicture1", "pbLinkPicture1",
          "Выбрать картинку-связь", 1);
  linkRow("Картинка-связь (на связанном поле)", edLinkPicture2, pbLinkPicture2, "edLinkPicture2", "pbLinkPicture2",
          "Выбор картинки-связи", 2);
  left->addWidget(new QLabel(U("Размещение картинки-связи"), options));
  cbAlignPicture = new QComboBox(options);
  cbAlignPicture->setObjectName("cbAlignPicture");
  for (const char* s : {"вверху-слева", "вверху-справа", "внизу-слева", "внизу-справа"}) cbAlignPicture->addItem(U(s));
  // Bottom right is the starting corner. It is set before the change signal is connected, so it
  // does not trigger a read of the fields.
  cbAlignPicture->setCurrentIndex(3);
  left->addWidget(cbAlignPicture);
  left->addStretch(1);
  auto* buttons = new QHBoxLayout;
  btOk = new QPushButton("Ok", options);
  btOk->setObjectName("btOk");
  btOk->setDefault(true);
  btCancel = new QPushButton(U("Отмена"), options);
  btCancel->setObjectName("btCancel");
  buttons->addWidget(btOk);
  buttons->addWidget(btCancel);
  left->addLayout(buttons);
  root->addWidget(options);

  auto* gridArea = new QGridLayout;
  gridArea->setSpacing(0);
  pbCrossShow = new TOprLinkGrid(this);
  pbCrossShow->setObjectName("pbCrossShow");
  pbCrossShow->setToolTip(U("Для задания связи щелкните в нужном месте"));
  pbCrossShow->setMinimumSize(100, 100);
  // The miniature only points to Model, so changes there show up at its next repaint; whoever
  // changes Model must call update() on it.
  pbCrossShow->Link = &Model;
  pbCrossShow->OnCellClick = [this](int x, int y) { CrossShowMouseDown(x, y); };
  sbHor = new QScrollBar(Qt::Horizontal, this);
  sbHor->setObjectName("sbHor");
  sbVer = new QScrollBar(Qt::Vertical, this);
  sbVer->setObjectName("sbVer");
  gridArea->addWidget(pbCrossShow, 0, 0);
  gridArea->addWidget(sbVer, 0, 1);
  gridArea->addWidget(sbHor, 1, 0);
  root->addLayout(gridArea, 1);

  pbOprShow->OnPaint = [this](QPainter& p) {
    p.fillRect(pbOprShow->rect(), Qt::white);
    if (!Model.Crossword) return;
    QtCanvas canvas(p);
    // The preview is drawn from the text built out of Model, the same text GetOprText returns, so
    // it shows the definition as it would be handed back. The rectangle matches the fixed size of
    // the box.
    Model.Crossword->DrawOprCell(canvas, TRect{0, 0, 100, 100}, Model.BuildOprText(), 1, 1, 1);
  };
  static_cast<TPaintBox*>(pbLinkPicture1)->OnPaint = [this](QPainter& p) { DrawFile(p, pbLinkPicture1, Model.Link1); };
  static_cast<TPaintBox*>(pbLinkPicture2)->OnPaint = [this](QPainter& p) { DrawFile(p, pbLinkPicture2, Model.Link2); };

  for (QLineEdit* e : {edPicture, edLinkPicture1, edLinkPicture2})
    connect(e, &QLineEdit::textChanged, this, [this] {
      // Changes made by WriteFields are skipped; only edits from elsewhere are read back. The
      // boxes paint from Model, so the fields must be read before the updates.
      if (filling_) return;
      ReadFields();
      pbOprShow->update();
      pbLinkPicture1->update();
      pbLinkPicture2->update();
    });
  connect(cbAlignPicture, &QComboBox::currentIndexChanged, this, [this] {
    if (filling_) return;
    ReadFields();
    // Only the definition preview depends on the corner; the link boxes show just their files.
    pbOprShow->update();
  });
  connect(btPicture, &QToolButton::clicked, this, [this] { ChoosePicture(0); });
  connect(btOk, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(sbHor, &QScrollBar::valueChanged, this, [this](int v) {
    // The bar's value is a number of cells, not pixels, so the miniature moves by whole columns.
    pbCrossShow->FirstColumn = v;
    pbCrossShow->update();
  });
  connect(sbVer, &QScrollBar::valueChanged, this, [this](int v) {
    pbCrossShow->FirstRow = v;
    pbCrossShow->update();
  });
  ApplyConfiguredFormFont(this);
  // Never smaller than its controls need, whatever the font.
  resize(std::max(width(), sizeHint().width()), std::max(height(), sizeHint().height()));
  CentreOnScreen(this);
}

void TfmCrosswordOprLink::SetCrossword(TCrossword* c) {
  Model.SetCrossword(c);
  // The ranges depend on the grid's size, so they are worked out again for each crossword.
  UpdateScrollBars();
  pbCrossShow->update();
}

void TfmCrosswordOprLink::SetWord(int n) {
  Model.SetWord(n);
  const TCrossword* c = Model.Crossword;
  // A number outside the word list, or a missing crossword, clears the label.
  lbWord->setText(c && n >= 0 && n < c->Words.Count() ? FromCp1251(c->Words.GetWord(n)) : QString());
}

void TfmCrosswordOprLink::SetOprText(const std::string& text) {
  Model.SetOprText(text);
  // The controls must be filled before anything calls ReadFields, which would otherwise put the
  // old contents over the newly parsed Model.
  WriteFields();
  pbCrossShow->update();
}

std::string TfmCrosswordOprLink::GetOprText() {
  // Reads the controls first, so the text reflects what they show at the time of the call.
  ReadFields();
  return Model.BuildOprText();
}

void TfmCrosswordOprLink::ReadFields() {
  Model.Picture = ToCp1251(edPicture->text());
  Model.Link1 = ToCp1251(edLinkPicture1->text());
  Model.Link2 = ToCp1251(edLinkPicture2->text());
  // A combo box with nothing selected reports -1, which becomes corner 0.
  Model.Corner = std::max(0, cbAlignPicture->currentIndex());
}

void TfmCrosswordOprLink::WriteFields() {
  // Setting a field fires textChanged at once. Without the flag, filling edPicture would run
  // ReadFields while the link fields still hold old text, and Model's new link names would be
  // lost.
  filling_ = true;
  edPicture->setText(FromCp1251(Model.Picture));
  edLinkPicture1->setText(FromCp1251(Model.Link1));
  edLinkPicture2->setText(FromCp1251(Model.Link2));
  // The list has four entries, so a corner outside 0 to 3 shows the nearest one: 7 becomes 3.
  cbAlignPicture->setCurrentIndex(std::clamp(Model.Corner, 0, 3));
  filling_ = false;
  // The change handlers were held back by the flag, so the repaints have to be asked for here.
  pbOprShow->update();
  pbLinkPicture1->update();
  pbLinkPicture2->update();
}

void TfmCrosswordOprLink::CrossShowMouseDown(int px, int py) {
  ReadFields();
  // Pixels become a visible cell, and the scroll position makes it a grid cell: px = 37 with the
  // bar at 4 gives 37 / 16 + 4 = column 6. Nothing is repainted if Model does not take the cell.
  if (Model.ChooseCell(px / kCell + sbHor->value(), py / kCell + sbVer->value())) {
    pbCrossShow->update();
    pbOprShow->update();
  }
}

void TfmCrosswordOprLink::OkClick() {
  ReadFields();
  // Only 0 closes the dialog. Codes 2, 3 and 4 keep it open and move the focus to the field
  // concerned; any other code just keeps it open.
  switch (Model.CheckOk()) {
    case 0: accept(); return;
    case 2:
      // ReadFields has just made the field and Model equal, so writing it back matters only if
      // CheckOk changed the picture name.
      edPicture->setText(FromCp1251(Model.Picture));
      edPicture->setFocus();
      return;
    case 3: edLinkPicture1->setFocus(); return;
    case 4: edLinkPicture2->setFocus(); return;
    default: return;
  }
}

void TfmCrosswordOprLink::ChoosePicture(int which) {
  std::string file;
  bool chosen = false;
  if (AskPictureFile) {
    chosen = AskPictureFile(file);
  } else {
    chosen = AskOprPicture(this, "Выбор картинки",
                           "Windows MetaFile|*.wmf; *.ewf|Bitmap|*.bmp|Jpeg|*.jpg; *.jpeg|Все файлы|*.*", PictureDir, file);
  }
  if (!chosen) return;
  // Typed text is taken into Model before the new file is stored, because WriteFields then
  // rewrites all the fields from Model.
  ReadFields();
  if (which == 0)
    Model.Picture = file;
  else
    Model.ChooseLinkPicture(which, file);
  // Also repaints the previews, so both kinds of choice need nothing more here.
  WriteFields();
}

void TfmCrosswordOprLink::UpdateScrollBars() {
  const TCrossword* c = Model.Crossword;
  const int columns = c ? c->Width() : 0, rows = c ? c->Height() : 0;
  // Counts whole cells only, so the last column can be scrolled fully into view: 250 pixels show
  // 15 cells, and with 20 columns the bar runs from 0 to 5.
  const int visibleColumns = pbCrossShow->width() / kCell, visibleRows = pbCrossShow->height() / kCell;
  auto fit = [](QScrollBar* b, int all, int visible) {
    if (visible < all) {
      b->setMaximum(all - visible);
      b->setEnabled(true);
    } else {
      // When everything fits, going back to 0 also resets the miniature's first column or row
      // through the bar's change signal, so no part of the grid stays hidden behind a disabled
      // bar.
      b->setValue(0);
      b->setMaximum(0);
      b->setEnabled(false);
    }
  };
  fit(sbHor, columns, visibleColumns);
  fit(sbVer, rows, visibleRows);
  pbCrossShow->update();
}

void TfmCrosswordOprLink::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // How many cells fit depends on the miniature's size, so the ranges follow each resize.
  UpdateScrollBars();
}
