/*
 * Goes through a source dictionary entry by entry, lets the user adjust a definition and its
 * format tags, and appends the result to a target dictionary. ShowEntry fills the word and the
 * definition list, and ShowDefinition moves the chosen item into the editor. Changes in the
 * editor's text lead to DefinitionChanged, which sets the arrow controls from the parsed tags and
 * redraws the preview. A hidden scanword, preview_, supplies the tag parser, the default format
 * and the cell drawing, so it must exist before the callbacks that use it can run.
 */
#include "workbench/ui/DictionarySkanWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "crosswords/Crossword.h"
#include "crosswords/Opr.h"
#include "dictionaries/DictMessages.h"
#include "export/ui/AddExportSetup.h"
#include "platform/Codepage.h"
#include "platform/Exception.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/Picture.h"
#include "platform/QtCanvas.h"
#include "settings/GlobalOption.h"
#include "settings/Services.h"
#include "settings/ui/DialogHelpers.h"
#include "settings/ui/PaintBox.h"
#include "settings/ui/FileDialogs.h"
#include "workbench/DefinitionParameters.h"
#include "workbench/DictionaryTools.h"
#include "workbench/ui/DefinitionEditor.h"
#include "workbench/ui/CrosswordSkanParameters.h"
#include "workbench/ui/RunView.h"
#include "workbench/ui/ToolDialogParts.h"

// A pair of arrow buttons with a remembered value. A press does not change the value: it emits
// Clicked with true for up or right, and the owner works out the new value and hands it back
// through SetPosition. That keeps the tags in the definition text as the source of the value.
TUpDown::TUpDown(Qt::Orientation o, QWidget* parent) : QWidget(parent) {
  QBoxLayout* l = o == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                                    : static_cast<QBoxLayout*>(new QHBoxLayout(this));
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  btDown = new QToolButton(this);
  btUp = new QToolButton(this);
  btDown->setArrowType(o == Qt::Vertical ? Qt::DownArrow : Qt::LeftArrow);
  btUp->setArrowType(o == Qt::Vertical ? Qt::UpArrow : Qt::RightArrow);
  btDown->setObjectName("btDown");
  btUp->setObjectName("btUp");
  for (QToolButton* b : {btDown, btUp}) b->setFixedSize(o == Qt::Vertical ? QSize(20, 14) : QSize(16, 20));
  // Up stands above down, but left comes before right, so the order of insertion depends on the
  // orientation.
  if (o == Qt::Vertical) {
    l->addWidget(btUp);
    l->addWidget(btDown);
  } else {
    l->addWidget(btDown);
    l->addWidget(btUp);
  }
  connect(btDown, &QToolButton::clicked, this, [this] { emit Clicked(false); });
  connect(btUp, &QToolButton::clicked, this, [this] { emit Clicked(true); });
  SetPosition(100);
}

void TUpDown::SetPosition(int p) {
  // Values outside 10 to 200 are pulled to the nearer end: 250 becomes 200 and 0 becomes 10. The
  // tooltip shows the clamped value.
  position_ = std::clamp(p, 10, 200);
  setToolTip(QString::number(position_));
}

TfmDictionarySkan::TfmDictionarySkan(QWidget* parent) : QDialog(parent) {
  setObjectName("fmDictionarySkan");
  setWindowTitle(Utf("Разбивка сканвордов"));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setMinimumSize(480, 300);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 6, 6, 2);
  auto* body = new QHBoxLayout;
  outer->addLayout(body, 1);
  auto* work = new QVBoxLayout;
  body->addLayout(work, 1);

  // Files: source and target.
  auto* files = new QGridLayout;
  work->addLayout(files);
  lbSource = new QLabel(this);
  lbSource->setObjectName("lbSource");
  lbSource->setFrameShape(QFrame::StyledPanel);
  lbSource->setMinimumWidth(200);
  btSource = MakeButton(this, "...", "btSource");
  btSource->setFixedWidth(30);
  files->addWidget(new QLabel(Utf("Словарь разбивки:"), this), 0, 0);
  files->addWidget(lbSource, 0, 1);
  files->addWidget(btSource, 0, 2);
  edDict2 = new QLineEdit(this);
  edDict2->setObjectName("edDict2");
  btDict2 = MakeButton(this, "...", "btDict2");
  btDict2->setFixedWidth(30);
  auto* lt = new QLabel(Utf("Файл назначения:"), this);
  lt->setBuddy(edDict2);
  files->addWidget(lt, 1, 0);
  files->addWidget(edDict2, 1, 1);
  files->addWidget(btDict2, 1, 2);
  files->setColumnStretch(1, 1);

  // The word.
  auto* wordRow = new QHBoxLayout;
  work->addLayout(wordRow);
  edWord = new QLineEdit(this);
  edWord->setObjectName("edWord");
  auto* lw = new QLabel(Utf("Слово:"), this);
  lw->setBuddy(edWord);
  btFind = MakeButton(this, "Перейти!", "btFind");
  wordRow->addWidget(lw);
  wordRow->addWidget(edWord, 1);
  wordRow->addWidget(btFind);

  // The definition beside its preview: the preview square at the right, the gauge above the
  // line-spacing arrows, the width arrows left of "Сброс".
  auto* lo = new QLabel(Utf("О&пределение:"), this);
  work->addWidget(lo);
  auto* oprRow = new QHBoxLayout;
  work->addLayout(oprRow, 3);
  stOpr = new TDefinitionEditor(this);
  stOpr->SetWordField(edWord);
  // Both pointers refer to widgets owned by the editor; the dialog needs them for signals, the
  // font and the run builder.
  reOpr = stOpr->reOpr;
  mmOpr = stOpr->mmOpr;
  stOpr->setMinimumSize(150, 90);
  lo->setBuddy(reOpr);
  oprRow->addWidget(stOpr, 3);
  auto* previewColumn = new QGridLayout;
  oprRow->addLayout(previewColumn, 2);
  pbShow = new TPaintBox(this);
  pbShow->setObjectName("pbShow");
  pbShow->setToolTip(Utf("Зона просмотра"));
  pbShow->setMinimumSize(80, 80);
  pbShow->setCursor(Qt::PointingHandCursor);
  // The preview box has no click handler here, so eventFilter catches its left press and its
  // resizes.
  pbShow->installEventFilter(this);
  pbFontSize = new TPaintBox(this);
  pbFontSize->setObjectName("pbFontSize");
  pbFontSize->setFixedWidth(20);
  udInterLine = new TUpDown(Qt::Vertical, this);
  udInterLine->setObjectName("udInterLine");
  udSymbolWidth = new TUpDown(Qt::Horizontal, this);
  udSymbolWidth->setObjectName("udSymbolWidth");
  btReset = MakeButton(this, "Сброс", "btReset");
  btCheck = MakeButton(this, "P", "btCheck");
  btCheck->setFixedWidth(28);
  previewColumn->addWidget(pbShow, 0, 0, 2, 3);
  previewColumn->addWidget(pbFontSize, 0, 3);
  previewColumn->addWidget(udInterLine, 1, 3);
  auto* resetRow = new QHBoxLayout;
  resetRow->addStretch(1);
  resetRow->addWidget(udSymbolWidth);
  resetRow->addWidget(btReset);
  resetRow->addWidget(btCheck);
  previewColumn->addLayout(resetRow, 2, 0, 1, 4);
  previewColumn->setRowStretch(0, 1);

  lbOpredelenia = new QListWidget(this);
  lbOpredelenia->setObjectName("lbOpredelenia");
  auto* ll = new QLabel(Utf("С&писок определений"), this);
  ll->setBuddy(lbOpredelenia);
  work->addWidget(ll);
  work->addWidget(lbOpredelenia, 2);
  cbPoint = new QCheckBox(Utf("Удалять финальную точку"), this);
  cbPoint->setObjectName("cbPoint");
  cbPoint->setChecked(true);
  work->addWidget(cbPoint);

  auto* buttons = new QVBoxLayout;
  body->addLayout(buttons);
  btSaveNextOpr = MakeButton(this, "Сохранить/след. опред.", "btSaveNextOpr");
  btSaveNextOpr->setDefault(true);
  btSaveNextWord = MakeButton(this, "Сохранить/след. слово", "btSaveNextWord");
  btSave = MakeButton(this, "Сохранить", "btSave");
  btParameters = MakeButton(this, "Параметры", "btParameters");
  btCellSizes = MakeButton(this, "Размеры ячейки", "btCellSizes");
  btNextWord = MakeButton(this, "Следующее слово", "btNextWord");
  btPrevWord = MakeButton(this, "Предыдущее слово", "btPrevWord");
  btNextOpr = MakeButton(this, "Следующее определение", "btNextOpr");
  for (QPushButton* b : {btSaveNextOpr, btSaveNextWord, btSave}) buttons->addWidget(b);
  buttons->addSpacing(10);
  for (QPushButton* b : {btParameters, btCellSizes}) buttons->addWidget(b);
  buttons->addSpacing(10);
  for (QPushButton* b : {btNextWord, btPrevWord, btNextOpr}) buttons->addWidget(b);
  buttons->addStretch(1);

  auto* status = new QHBoxLayout;
  outer->addLayout(status);
  const int widths[3] = {150, 150, 50};
  for (int i = 0; i < 3; ++i) {
    stStatus[i] = new QLabel(this);
    stStatus[i]->setObjectName(QString("stStatus%1").arg(i));
    stStatus[i]->setFrameShape(QFrame::StyledPanel);
    stStatus[i]->setFrameShadow(QFrame::Sunken);
    stStatus[i]->setMinimumWidth(widths[i]);
    status->addWidget(stStatus[i], i == 2 ? 0 : 0);
  }
  status->addStretch(1);

  // The preview scanword: its clue format and cell sizes are those of the scanword default style.
  if (!CreateCrossword(2, false, preview_)) throw TvException("scanword");
  LoadDefaultStyles(*preview_);

  // The image is drawn anew when its size no longer matches the box; otherwise the stored one is
  // copied. RenderPreview asks for another repaint, but by then the sizes agree, so this does not
  // loop.
  pbShow->OnPaint = [this](QPainter& p) {
    if (previewImage_.size() != pbShow->size()) RenderPreview();
    p.drawImage(0, 0, previewImage_);
  };
  pbFontSize->OnPaint = [this](QPainter& p) {
    const QRect r = pbFontSize->rect().adjusted(2, 0, -2, -1);
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRect(r);
    // The bar grows from the bottom and is capped at full height. With a frame 80 high, a gauge of
    // 25 gives 20 pixels, while 150 counts as 100 and gives 80.
    const int h = r.height() * std::min(gauge_, 100) / 100;
    p.fillRect(QRect(r.left() + 1, r.bottom() - h + 1, r.width() - 1, h), gauge_ > 0 ? QColor(200, 0, 0) : Qt::gray);
  };

  // Separates the tags at the start of a definition from its words so that the editor can show
  // them differently. The parser reports how many characters the tags take: with 4 in a text of
  // 10, the first 4 become a Tag run and the other 6 ordinary text.
  reOpr->BuildRuns = [this](TSpecialRTFList& runs, const std::string& text) {
    TOprTags t;
    preview_->ParseOprLink(text, false, t);
    const size_t n = static_cast<size_t>(std::max(0, t.TagCount));
    // A zero count, or one larger than the text, falls back to a single plain run, so substr stays
    // within the string.
    if (n > 0 && n <= text.size()) {
      runs.InsertRun(0, false, text.substr(0, n), TRunView::Tag, false);
      runs.AddText(std::string_view(text).substr(n), 1);
    } else {
      runs.AddText(text, 0);
    }
  };
  // Both text widgets are watched, so typing and text set by the program reach the tag controls
  // and the preview the same way.
  connect(reOpr, &QTextEdit::textChanged, this, [this] { DefinitionChanged(); });
  connect(mmOpr, &QPlainTextEdit::textChanged, this, [this] { DefinitionChanged(); });
  // Editing the word just repeats its check; it does not move to another entry, which takes the
  // find button.
  connect(edWord, &QLineEdit::textChanged, this, [this] { stOpr->CheckWord(); });
  // Both signals are needed: moving with the keys changes the current row without a click, and
  // clicking the row that is already current changes no row but brings its stored text back over
  // edits.
  connect(lbOpredelenia, &QListWidget::itemClicked, this, [this] { ShowDefinition(); });
  connect(lbOpredelenia, &QListWidget::currentRowChanged, this, [this] { ShowDefinition(); });
  connect(btFind, &QPushButton::clicked, this, [this] { FindWord(Word()); });
  // A refused save leaves the focus on the field it names.
  connect(btSave, &QPushButton::clicked, this, [this] {
    if (SaveDefinition()) FocusDefinition();
  });
  // A refused save returns before the move, so the edited definition stays in the editor instead
  // of being replaced by the next one.
  connect(btSaveNextOpr, &QPushButton::clicked, this, [this] {
    if (!SaveDefinition()) return;
    NextDefinition();
    FocusDefinition();
  });
  connect(btSaveNextWord, &QPushButton::clicked, this, [this] {
    if (!SaveDefinition()) return;
    MoveWord(true);
    FocusDefinition();
  });
  connect(btNextWord, &QPushButton::clicked, this, [this] { MoveWord(true); });
  connect(btPrevWord, &QPushButton::clicked, this, [this] { MoveWord(false); });
  connect(btNextOpr, &QPushButton::clicked, this, [this] { NextDefinition(); });
  connect(btReset, &QPushButton::clicked, this, [this] { ResetDefinition(); });
  connect(udInterLine, &TUpDown::Clicked, this,
          [this](bool up) { Step(up ? TSkanStep::InterlineUp : TSkanStep::InterlineDown); });
  connect(udSymbolWidth, &TUpDown::Clicked, this,
          [this](bool up) { Step(up ? TSkanStep::WidthUp : TSkanStep::WidthDown); });
  connect(btParameters, &QPushButton::clicked, this, [this] { EditSkanParameters(); });
  connect(btCellSizes, &QPushButton::clicked, this, [this] { EditCellSizes(); });
  connect(btCheck, &QPushButton::clicked, this, [this] { EditViewParameters(); });
  connect(btSource, &QPushButton::clicked, this, [this] {
    const QStringList f = AskToolFiles(this, TToolFileAsk{Utf("Выбор словаря разбивки"),
                                                          Utf("Текстовые словари (*.dic);;Все файлы (*)"),
                                                          GlobalOption.DictionaryDir});
    if (!f.isEmpty()) OpenSource(ToCp1251(f.front()));
  });
  connect(btDict2, &QPushButton::clicked, this, [this] {
    const QStringList f = AskToolFiles(this, TToolFileAsk{Utf("Словарь сохранения"),
                                                          Utf("Текстовые словари (*.dic);;Все файлы (*)"),
                                                          GlobalOption.DictionaryDir, true});
    if (!f.isEmpty()) SetTarget(ToCp1251(f.front()));
  });
  connect(edDict2, &QLineEdit::editingFinished, this, [this] {
    // editingFinished also comes when the field merely loses focus; comparing with the accepted
    // name avoids checking an unchanged target again.
    const std::string t = TrimBlanks(ToCp1251(edDict2->text()));
    if (t != targetFile_) SetTarget(t);
  });

  ApplyViewParameters(DefaultDetailedParameters);
  // Starts from the defaults, so settings that the load does not fill in keep usable values.
  TDetailedParameters stored = DefaultDetailedParameters;
  LoadDetailedParameters(stored, GlobalOption.IniFileName, "DETAILEDVIEW");
  ApplyViewParameters(stored);

  pictureDir_ = GlobalOption.DictionaryDir;
  IniFile ini(GlobalOption.IniFileName);
  // When this switch is off, the widgets keep the font they have and the picture folder stays the
  // dictionary folder set above.
  if (ini.ReadBool("SET_OPR", "LOAD_PARAMETERS", true)) {
    QFont f(FromCp1251(ini.ReadString("SET_OPR", "FONT_NAME", "Arial Cyr")));
    // A point size must be positive, so a stored 0 becomes 1, and 500 becomes 200.
    f.setPointSize(std::clamp(ini.ReadInteger("SET_OPR", "FONT_SIZE", 10), 1, 200));
    for (QWidget* w : {static_cast<QWidget*>(edWord), static_cast<QWidget*>(mmOpr), static_cast<QWidget*>(reOpr),
                       static_cast<QWidget*>(lbOpredelenia)})
      w->setFont(f);
    pictureDir_ = ini.ReadString("SET_OPR", "PICTURE_DIR", GlobalOption.DictionaryDir);
  }
  ShowStatusCount();
  resize(760, 520);
  // Done after resize, because the offset depends on the final size. At 760 by 520 the window's
  // own centre is (379, 259), so with a screen centre of (960, 520) the corner goes to (581, 261).
  move(AvailableScreenRect().center() - rect().center());
}

TfmDictionarySkan::~TfmDictionarySkan() = default;

std::string TfmDictionarySkan::Word() const { return ToCp1251(edWord->text()); }

// ---- source and target ----

void TfmDictionarySkan::OpenSource(const std::string& fileName) {
  // A refused or unreadable source leaves the editor without one (the source shows the message).
  const bool ok = source_.Open(fileName, targetFile_);
  // An empty sourceFile_ means that no source is open, and ShowEntry relies on that. Calling
  // OpenSource with an empty name therefore drops the source: it returns below without showing an
  // entry.
  sourceFile_ = ok ? fileName : std::string();
  lbSource->setText(FromCp1251(sourceFile_));
  if (sourceFile_.empty()) {
    ShowStatusCount();
    return;
  }
  // Entries are counted from zero, so this shows the first.
  ShowEntry(0);
}

void TfmDictionarySkan::SetTarget(const std::string& fileName) {
  std::string name = TrimBlanks(fileName);
  // The target is checked against the source here, and OpenSource passes the target to
  // source_.Open, so each is given the other's name whichever is chosen first. A refused name
  // leaves no target, and saving is then refused until another is chosen.
  if (!name.empty() && !CheckSkanTarget(name, sourceFile_)) name.clear();
  targetFile_ = name;
  // Shows the accepted name, so a refused one disappears from the field as well.
  edDict2->setText(FromCp1251(name));
}

// ---- walking ----

void TfmDictionarySkan::ShowStatusCount() { stStatus[2]->setText(QString::fromStdString(source_.Status())); }

// Shows the entry at a zero-based index, or finishes the walk when the source has none there. The
// finish applies just while a source is open; without one the code goes on and shows whatever word
// and list it was given, which start out empty.
void TfmDictionarySkan::ShowEntry(int index) {
  std::string word;
  std::vector<std::string> definitions;
  const bool there = source_.ShowEntry(index, word, definitions);
  if (!there && !sourceFile_.empty()) {
    // Index 12 in a source of 12 lines is shown as "13/12", and a step back to -1 as "1/12". It
    // has to be written before OpenSource, which refreshes this same label.
    stStatus[2]->setText(QString("%1/%2").arg(index < 1 ? 1 : index + 1).arg(source_.Lines.size()));
    dicmsg::Info("Файл разбивки выбран полностью.");
    // Clears sourceFile_, so a later failed ShowEntry does not announce the end again.
    OpenSource("");
    edWord->clear();
    lbOpredelenia->clear();
    SetDefinitionText("");
    return;
  }
  ShowStatusCount();
  edWord->setText(FromCp1251(word));
  {
    // Clearing and refilling the list would otherwise emit currentRowChanged and run
    // ShowDefinition on a half-filled list. The blocker ends with this block, and one direct call
    // afterwards shows the result.
    const QSignalBlocker b(lbOpredelenia);
    lbOpredelenia->clear();
    for (const std::string& d : definitions) lbOpredelenia->addItem(FromCp1251(d));
    if (lbOpredelenia->count()) lbOpredelenia->setCurrentRow(0);
  }
  ShowDefinition();
}

void TfmDictionarySkan::ShowDefinition() {
  QListWidgetItem* it = lbOpredelenia->currentItem();
  // An item can be current without being selected; in that case, as with an empty list, the editor
  // is emptied.
  const std::string entry = it && it->isSelected() ? ToCp1251(it->text()) : std::string();
  // The checkbox is read at this moment, so a change to it takes effect with the next definition
  // shown. The list keeps the entry as the source gave it.
  SetDefinitionText(entry.empty() ? entry : ShownDefinition(entry, cbPoint->isChecked()));
}

void TfmDictionarySkan::MoveWord(bool forward) {
  // Without lines there is nothing to step through, and the window stays as it is.
  if (source_.Lines.empty()) return;
  ShowEntry(source_.MoveWord(forward));
}

void TfmDictionarySkan::NextDefinition() {
  // currentRow is -1 when no row is current, so next becomes 0 and the first definition is shown.
  // With 3 definitions and row 2 current, next is 3, which is not below the count, so the walk
  // goes on to the next word.
  const int next = lbOpredelenia->currentRow() + 1;
  if (next < lbOpredelenia->count()) {
    lbOpredelenia->setCurrentRow(next);
    ShowDefinition();
  } else {
    MoveWord(true);
  }
  FocusDefinition();
}

void TfmDictionarySkan::FindWord(const std::string& word) {
  int at = source_.FindWord(word, false);
  if (at < 0) {
    // The first search passes false; once the user agrees to begin again, the second passes true.
    // Refusing, or failing twice, leaves the current entry in place.
    if (!AskOkCancel(dicmsg::Text("Слово %s не найдено. Начать поиск сначала?", word), true)) return;
    at = source_.FindWord(word, true);
    if (at < 0) {
      dicmsg::Info("Слово %s не найдено", word);
      return;
    }
  }
  ShowEntry(at);
}

// ---- saving ----

bool TfmDictionarySkan::SaveDefinition() {
  // Returns false with the focus on the field at fault, and the save buttons rely on that to stay
  // put. The target is checked before the word, so one message appears at a time.
  if (targetFile_.empty()) {
    dicmsg::Error("Не выбран файл сохранения!");
    edDict2->setFocus();
    return false;
  }
  if (TrimBlanks(Word()).empty()) {
    dicmsg::Error("Не задано слово!");
    edWord->setFocus();
    return false;
  }
  // The definition is trimmed, while the word goes out as typed; the trimming above serves just
  // the test. The result of the append is passed on, so a failed write also keeps the callers from
  // moving ahead.
  return AppendDictionaryLine(targetFile_, Word(), TrimBlanks(GetDefinitionText()));
}

// ---- tags ----

void TfmDictionarySkan::Step(TSkanStep step) {
  int value = 0;
  // StepTag returns the text with the changed tag and puts the new setting into value. The
  // preview's OprFormat supplies the format it starts from.
  const std::string text = StepTag(TrimBlanks(GetDefinitionText()), step, preview_->OprFormat, value);
  (step == TSkanStep::InterlineDown || step == TSkanStep::InterlineUp ? udInterLine : udSymbolWidth)->SetPosition(value);
  // If this changes the text, DefinitionChanged reads the tags back and redraws the preview, so no
  // separate redraw is needed here.
  SetDefinitionText(text);
}

void TfmDictionarySkan::ResetDefinition() {
  TFormatParameters parsed;
  // The call gives back both the new text and, through parsed, the format values that the two
  // arrow controls are set to below.
  const std::string text = ResetTags(GetDefinitionText(), preview_->OprFormat, &parsed);
  SetDefinitionText(text);
  udInterLine->SetPosition(parsed.Interline);
  udSymbolWidth->SetPosition(parsed.SymbolWidth);
}

void TfmDictionarySkan::DefinitionChanged() {
  TOprTags t;
  // The tags are parsed from the full text on each change, so tags typed by hand move the arrow
  // controls just as the buttons do.
  preview_->ParseOprLink(GetDefinitionText(), false, t);
  udInterLine->SetPosition(t.Format.Interline);
  udSymbolWidth->SetPosition(t.Format.SymbolWidth);
  RenderPreview();
}

// ---- preview ----

void TfmDictionarySkan::RenderPreview() {
  const std::string text = TrimBlanks(GetDefinitionText());
  // Text is held in a one-byte code page, so size() equals the number of characters; leading tags
  // count too, outer blanks do not.
  stStatus[0]->setText(Utf("Кол. символов: %1").arg(text.size()));
  stStatus[1]->clear();
  // At least one pixel each way, because an empty QImage is null and cannot be painted on.
  previewImage_ = QImage(pbShow->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  previewImage_.fill(palette().color(QPalette::Window));
  // The cell is a square as large as the box allows, set against the right edge. A box of 200 by
  // 120 gives a side of 120 and a left offset of 80.
  const int side = std::max(1, std::min(pbShow->width(), pbShow->height()));
  const int left = pbShow->width() - side;
  float size = 0;
  {
    QtCanvas c(&previewImage_);
    c.SetAntialiasing(true);
    // The earlier state is put back rather than messages simply being turned on, so a caller that
    // had them off keeps them off.
    const bool was = MessagesEnabled();
    SetMessagesEnabled(false);  // a missing picture draws nothing, it is no error while typing
    size = preview_->DrawOprCell(c, TRect{left, 0, left + side, side}, text, 1, 1, 1);
    SetMessagesEnabled(was);
  }
  previewSize_ = size;
  if (size > 0) stStatus[1]->setText(Utf("Размер шрифта: ") + QString::number(size, 'f', 1));
  // A size of 0 means that no font size was reported: the label stays blank and the gauge is
  // empty. Otherwise the gauge compares the size drawn with the one the format asks for.
  gauge_ = size > 0 ? FontGaugePercent(size, preview_->OprFormat.Size) : 0;
  pbShow->update();
  pbFontSize->update();
}

bool TfmDictionarySkan::eventFilter(QObject* o, QEvent* e) {
  if (o == pbShow && e->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    ChoosePicture();
    // The left press is consumed here, while a resize goes on to the box after the redraw.
    return true;
  }
  // Redrawing at once also refreshes the gauge and the size label, which depend on the cell's size
  // and which the paint callback of this box would otherwise update late.
  if (o == pbShow && e->type() == QEvent::Resize) RenderPreview();
  return QDialog::eventFilter(o, e);
}

void TfmDictionarySkan::ChoosePicture() {
  // The same file groups are written twice because the two choosers take different notations: this
  // one, with title and pattern split by bars, goes through WrittenFilters, the other straight
  // into TToolFileAsk.
  const char* filter = "*.wmf; *.emf|*.wmf;*.emf|*.jpg|*.jpg;*.jpeg|*.bmp|*.bmp|Все файлы|*.*";
  QStringList chosen;
  TToolFileAsk ask{Utf("Выбор файла"), Utf("*.wmf; *.emf (*.wmf *.emf);;*.jpg (*.jpg *.jpeg);;*.bmp (*.bmp);;Все файлы (*)"),
                   pictureDir_};
  // An installed chooser takes the place of the ordinary file dialog, which in turn adds a picture
  // preview.
  if (HasToolFileChooser()) {
    chosen = AskToolFiles(this, ask);
  } else {
    TFileAsk a;
    a.title = ask.title;
    a.filters = WrittenFilters(filter);
    a.folder = FromCp1251(pictureDir_);
    a.save = false;
    a.preview = PreviewPictureFile;
    chosen = AskFileName(this, a).files;
  }
  if (chosen.isEmpty()) return;
  // The whole definition is replaced by the picture tag and the file name; words already typed do
  // not survive. Cancelling returns above and leaves them.
  SetDefinitionText("&I" + ToCp1251(chosen.front()));
}

// ---- settings ----

void TfmDictionarySkan::EditSkanParameters() {
  TfmCrosswordSkanParameters d(this);
  d.SetParameters(*preview_);
  if (RunToolDialog(d) != QDialog::Accepted) return;
  d.GetParameters(*preview_);
  // The dialog writes into the preview scanword, whose format is the starting point for the tags,
  // so the text is parsed again and the arrows are reset before the redraw.
  DefinitionChanged();
}

void TfmDictionarySkan::EditCellSizes() {
  TfmAddExportSetup d(this);
  d.SetCrossword(preview_.get());
  // The export dialog is borrowed for its size page. SetCellSizes must come after SetCrossword,
  // which tells it whose sizes to load; they are taken back once the dialog is accepted.
  d.ShowOnly(d.tsSize);
  d.SetCellSizes();
  if (RunToolDialog(d) != QDialog::Accepted) return;
  d.GetCellSizes();
  // New cell sizes leave the tags alone, so redrawing is enough and the text is not parsed for the
  // arrows again.
  RenderPreview();
}

void TfmDictionarySkan::EditViewParameters() { stOpr->EditParameters(); }

void TfmDictionarySkan::ApplyViewParameters(const TDetailedParameters& p) { stOpr->Apply(p); }

std::string TfmDictionarySkan::GetDefinitionText() const { return stOpr->Text(); }

// Text goes in and out through the editor rather than through reOpr or mmOpr directly, which
// leaves the choice between them to it.
void TfmDictionarySkan::SetDefinitionText(const std::string& text) { stOpr->SetText(text); }

void TfmDictionarySkan::FocusDefinition() { stOpr->FocusText(); }

