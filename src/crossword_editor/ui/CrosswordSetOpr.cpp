/*
 * Walks through the words of a crossword and lets the user write, pick, format and store the
 * definition of each. SetCrossword comes first and only fills the word list and the clue cells;
 * GoToWord then shows a word. Two editors share one place, and GetOprText and SetOprText work with
 * whichever PlainView selects. The format lives as tags in the text itself, so the format buttons
 * rewrite the text, and EditorChanged brings the controls, status bar and preview into line with
 * it. Strings are cp1251 inside and become QString at the widgets.
 */
#include "crossword_editor/ui/CrosswordSetOpr.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "crossword_editor/ui/CrosswordOprLink.h"
#include "crosswords/Crossword.h"
#include "crosswords/Opr.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/QtCanvas.h"
#include "settings/GlobalOption.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "settings/WindowPlacement.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "settings/ui/PaintBox.h"
#include "templates/SkanwordShablon.h"
#include "workbench/SpecialRTFList.h"
#include "workbench/ui/CrosswordAddToDictionaries.h"
#include "workbench/ui/CrosswordFontSelect.h"
#include "workbench/ui/CrosswordOprViewParameters.h"
#include "workbench/ui/RunView.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
constexpr const char* kSection = "SET_OPR";
// SetCrossword offers the link button for these kinds alone, and then only if the template allows
// it.
bool IsClueCellKind(int kind) { return kind == 2 || kind == 13 || kind == 16; }

// Selected lines on navy in yellow, the others black on white; an anagram head in red.
class TOprListDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override {
    // A focused line is painted as selected too, so the current line stands out even when the
    // selection is elsewhere.
    const bool selected = o.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    p->save();
    p->fillRect(o.rect, selected ? QColor(0, 0, 128) : Qt::white);
    const QString text = index.data().toString();
    const QRect r = o.rect.adjusted(2, 2, -2, 0);
    // The mark itself is not drawn: "ABC##~def" shows "ABC " in red and then "def", which starts
    // at the measured width of the head. Without the mark the whole line is drawn in one colour.
    const int k = text.indexOf("##~");
    int x = r.left();
    if (k >= 0) {
      p->setPen(Qt::red);
      const QString head = text.left(k) + " ";
      p->drawText(QRect(x, r.top(), r.width(), r.height()), Qt::AlignLeft | Qt::AlignTop, head);
      x += o.fontMetrics.horizontalAdvance(head);
    }
    p->setPen(selected ? QColor(Qt::yellow) : QColor(Qt::black));
    p->drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignLeft | Qt::AlignTop,
                k >= 0 ? text.mid(k + 3) : text);
    p->restore();
  }
};
}  // namespace

// Widgets are built first, signals are wired next, and parameters and stored settings come last.
// Applying the parameters runs through SetOprText and EditorChanged, which touch the editors, the
// spin controls, the status labels and the preview, so all of these must exist by then.
TfmCrosswordSetOpr::TfmCrosswordSetOpr(QWidget* parent) : QDialog(parent) {
  setObjectName("fmCrosswordSetOpr");
  setWindowTitle(U("Расстановка определений"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setMinimumSize(450, 300);
  resize(543, 409);
  PictureDir = GlobalOption.DictionaryDir;

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 0);
  auto* top = new QHBoxLayout;
  root->addLayout(top, 1);

  // The work panel.
  auto* pnWork = new QWidget(this);
  pnWork->setObjectName("pnWork");
  auto* work = new QVBoxLayout(pnWork);
  work->setContentsMargins(0, 0, 0, 0);
  work->setSpacing(4);
  auto* wordRow = new QHBoxLayout;
  lbWord = new QLabel(U("C&лово:"), pnWork);
  cbWord = new QComboBox(pnWork);
  cbWord->setObjectName("cbWord");
  cbWord->setMaxVisibleItems(20);
  lbWord->setBuddy(cbWord);
  pnError = new QFrame(pnWork);
  pnError->setObjectName("pnError");
  pnError->setFixedSize(9, 9);
  pnError->setFrameShape(QFrame::Box);
  pnError->setAutoFillBackground(true);
  wordRow->addWidget(lbWord);
  wordRow->addWidget(cbWord, 1);
  wordRow->addWidget(pnError);
  work->addLayout(wordRow);

  auto* oprLabelRow = new QHBoxLayout;
  lbMMOpr = new QLabel(U("О&пределение:"), pnWork);
  lbMMOpr->setObjectName("lbMMOpr");
  btCheck = new QToolButton(pnWork);
  btCheck->setObjectName("btCheck");
  btCheck->setText("P");
  oprLabelRow->addWidget(lbMMOpr);
  oprLabelRow->addWidget(btCheck);
  oprLabelRow->addStretch(1);
  work->addLayout(oprLabelRow);

  // The editor and, beside it, the clue-cell preview with its controls.
  auto* editorRow = new QHBoxLayout;
  editorRow->setSpacing(16);
  auto* editors = new QWidget(pnWork);
  auto* editorsLayout = new QGridLayout(editors);
  editorsLayout->setContentsMargins(0, 0, 0, 0);
  reOpr = new TRunView(editors);
  reOpr->setObjectName("reOpr");
  reOpr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmOpr = new QPlainTextEdit(editors);
  mmOpr->setObjectName("mmOpr");
  editorsLayout->addWidget(reOpr, 0, 0);
  editorsLayout->addWidget(mmOpr, 0, 0);  // the memo covers the rich edit
  mmOpr->hide();
  lbMMOpr->setBuddy(reOpr);
  editorRow->addWidget(editors, 1, Qt::AlignTop);

  pnPreview = new QWidget(pnWork);
  pnPreview->setObjectName("pnPreview");
  auto* pv = new QGridLayout(pnPreview);
  pv->setContentsMargins(0, 0, 22, 0);
  pv->setSpacing(2);
  pbShow = new TClickPaintBox(pnPreview);
  pbShow->setObjectName("pbShow");
  pbShow->setToolTip(U("Зона просмотра"));
  pbShow->OnPaint = [this](QPainter& p) { PaintPreview(&p); };
  pbShow->OnClick = [this] { PictureClick(); };
  pbFontSize = new QProgressBar(pnPreview);
  pbFontSize->setObjectName("pbFontSize");
  pbFontSize->setOrientation(Qt::Vertical);
  pbFontSize->setTextVisible(false);
  pbFontSize->setRange(0, 100);
  pbFontSize->setFixedWidth(10);
  pbFontSize->setStyleSheet("QProgressBar::chunk { background: red; }");
  udInterLine = new TUpDown(Qt::Vertical, pnPreview);
  udInterLine->setObjectName("udInterLine");
  udSymbolWidth = new TUpDown(Qt::Horizontal, pnPreview);
  udSymbolWidth->setObjectName("udSymbolWidth");
  auto small = [this](QToolButton*& b, const char* name, const char* text, const char* hint) {
    b = new QToolButton(pnPreview);
    b->setObjectName(name);
    b->setText(U(text));
    if (hint) b->setToolTip(U(hint));
  };
  small(btReset, "btReset", "0", "Сброс");
  small(btRegister, "btRegister", "R", nullptr);
  small(btFont, "btFont", "F", nullptr);
  small(btPicture, "btPicture", "I", nullptr);
  small(btLink, "btLink", "C", nullptr);
  pv->addWidget(pbShow, 0, 0, 5, 1);
  pv->addWidget(udInterLine, 0, 1);
  pv->addWidget(pbFontSize, 1, 1, 4, 1);
  int row = 0;
  // The five buttons fill rows 0 to 4 beside the paint box, which spans the same five rows.
  for (QToolButton* b : {btReset, btRegister, btFont, btPicture, btLink}) pv->addWidget(b, row++, 2);
  pv->addWidget(udSymbolWidth, 5, 0, Qt::AlignHCenter);
  editorRow->addWidget(pnPreview, 0, Qt::AlignTop);
  // Hidden until GoToWord meets a crossword with clue cells; PaintPreview measures nothing while
  // it is.
  pnPreview->hide();
  work->addLayout(editorRow, 1);

  lbLbList = new QLabel(U("С&писок определений"), pnWork);
  lbLbList->setObjectName("lbLbList");
  lbOpredelenia = new QListWidget(pnWork);
  lbOpredelenia->setObjectName("lbOpredelenia");
  lbOpredelenia->setItemDelegate(new TOprListDelegate(lbOpredelenia));
  lbLbList->setBuddy(lbOpredelenia);
  work->addWidget(lbLbList);
  work->addWidget(lbOpredelenia, 1);
  top->addWidget(pnWork, 1);

  // The buttons at the right.
  auto* panel1 = new QWidget(this);
  panel1->setObjectName("Panel1");
  auto* right = new QVBoxLayout(panel1);
  right->setContentsMargins(4, 0, 0, 0);
  auto button = [&](QPushButton*& b, const char* name, const char* text) {
    b = new QPushButton(U(text), panel1);
    b->setObjectName(name);
    right->addWidget(b);
  };
  button(btNext, "btNext", "Уст&ановить/следующее ");
  button(btPrevious, "btPrevious", "У&становить/предыдущее ");
  button(btFirst, "btFirst", "На &первое слово");
  button(btLast, "btLast", "На п&оследнее слово");
  right->addSpacing(8);
  button(btAddToDictionary, "btAddToDictionary", "Добавить к словарям");
  right->addStretch(1);
  button(btCancel, "btCancel", "Закр&ыть");
  // As the default button it answers Enter, so a definition can be typed, stored and left from the
  // keyboard.
  btNext->setDefault(true);
  btNext->setAutoDefault(true);
  top->addWidget(panel1);

  // The options below.
  auto* panel3 = new QWidget(this);
  panel3->setObjectName("Panel3");
  auto* bottom = new QGridLayout(panel3);
  bottom->setContentsMargins(0, 4, 0, 0);
  cbOprGo = new QCheckBox(U("Перемещаться по словам без определений"), panel3);
  cbOprGo->setObjectName("cbOprGo");
  cbOprGo->setChecked(true);
  cbUseOprDictionary = new QCheckBox(U("И&спользовать доп. словарь определений"), panel3);
  cbUseOprDictionary->setObjectName("cbUseOprDictionary");
  cbPoint = new QCheckBox(U("У&далять финальную точку"), panel3);
  cbPoint->setObjectName("cbPoint");
  cbLimitFontSize = new QCheckBox(U("Шрифт меньше"), panel3);
  cbLimitFontSize->setObjectName("cbLimitFontSize");
  edLimitFontSize = new QLineEdit("6.0", panel3);
  edLimitFontSize->setObjectName("edLimitFontSize");
  edLimitFontSize->setMaxLength(6);
  edLimitFontSize->setFixedWidth(50);
  edLimitFontSize->setEnabled(false);
  auto* limitRow = new QHBoxLayout;
  limitRow->addWidget(cbLimitFontSize);
  limitRow->addWidget(edLimitFontSize);
  limitRow->addStretch(1);
  bottom->addWidget(cbOprGo, 0, 0);
  bottom->addWidget(cbUseOprDictionary, 1, 0);
  bottom->addWidget(cbPoint, 0, 1);
  bottom->addLayout(limitRow, 1, 1);
  root->addWidget(panel3);
  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName("StatusBar");
  StatusBar->setSizeGripEnabled(false);
  for (QLabel*& l : StatusPanels) {
    l = new QLabel(StatusBar);
    l->setMinimumWidth(150);
    StatusBar->addWidget(l);
  }
  root->addWidget(StatusBar);

  // Wiring.
  connect(btNext, &QPushButton::clicked, this, [this] { NextClick(); });
  connect(btPrevious, &QPushButton::clicked, this, [this] { PreviousClick(); });
  connect(btFirst, &QPushButton::clicked, this, [this] { FirstClick(); });
  connect(btLast, &QPushButton::clicked, this, [this] { LastClick(); });
  connect(btAddToDictionary, &QPushButton::clicked, this, [this] { AddToDictionaryClick(); });
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  // The activated signal comes from the user's choice only, not from setCurrentIndex. The list is
  // filled in word order, so its index is the word number.
  connect(cbWord, &QComboBox::activated, this, [this](int i) { GoToWord(std::max(0, i)); });
  connect(lbOpredelenia, &QListWidget::itemClicked, this, [this] { ListClick(); });
  // A double click takes the line into the editor and then stores it and moves on, as a click
  // followed by the Next button would.
  connect(lbOpredelenia, &QListWidget::itemDoubleClicked, this, [this] {
    ListClick();
    NextClick();
  });
  connect(reOpr, &QTextEdit::textChanged, this, [this] {
    if (!InChange) EditorChanged();
  });
  connect(mmOpr, &QPlainTextEdit::textChanged, this, [this] {
    if (InChange) return;
    // The memo takes no line breaks: a pasted one becomes a blank.
    const QString t = mmOpr->toPlainText();
    // SetPlainEditorText raises InChange, so the replacement does not enter this handler again;
    // the EditorChanged below covers both cases.
    if (t.contains('\n')) SetPlainEditorText(ToCp1251(QString(t).replace('\n', ' ')));
    EditorChanged();
  });
  connect(udInterLine, &TUpDown::Clicked, this, [this](bool up) { UpDownClick(true, up); });
  connect(udSymbolWidth, &TUpDown::Clicked, this, [this](bool up) { UpDownClick(false, up); });
  connect(btRegister, &QToolButton::clicked, this, [this] { RegisterClick(); });
  connect(btFont, &QToolButton::clicked, this, [this] { FontClick(); });
  connect(btReset, &QToolButton::clicked, this, [this] { ResetClick(); });
  connect(btPicture, &QToolButton::clicked, this, [this] { PictureClick(); });
  connect(btLink, &QToolButton::clicked, this, [this] { LinkClick(); });
  connect(btCheck, &QToolButton::clicked, this, [this] { CheckClick(); });
  connect(cbLimitFontSize, &QCheckBox::toggled, edLimitFontSize, &QWidget::setEnabled);
  connect(edLimitFontSize, &QLineEdit::editingFinished, this, [this] { LimitFontSizeExit(); });
  connect(cbUseOprDictionary, &QCheckBox::clicked, this, [this] { UseOprDictionaryClick(); });
  connect(cbPoint, &QCheckBox::clicked, this, [this] { UseOprDictionaryClick(); });
  reOpr->BuildRuns = [this](TSpecialRTFList& runs, const std::string& text) { BuildRuns(runs, text); };
  reOpr->SetSpellChecker(&SpellChecker);
  SpellChecker.SetIgnoreUpperCase(true);
  SpellChecker.SetIgnoreRomanNumerals(true);
  btLink->hide();

  DetailedParameters = DefaultDetailedParameters;
  // Built from DetailedParameters, which therefore has to be filled first.
  newOpr_ = std::make_unique<TNewOprFile>(DetailedParameters);
  ApplyDetailedParameters(DefaultDetailedParameters);
  // The defaults stand when there is no ini file name to load from.
  TDetailedParameters stored = DefaultDetailedParameters;
  if (!GlobalOption.IniFileName.empty()) LoadDetailedParameters(stored, GlobalOption.IniFileName, "DETAILEDVIEW");
  ApplyDetailedParameters(stored);
  ApplyConfiguredFormFont(this);
  // Wide enough for the captions of the options, whatever the language.
  resize(std::max(width(), sizeHint().width()), height());
  ReadSettings();
}

TfmCrosswordSetOpr::~TfmCrosswordSetOpr() {
  // The field loses its focus while the window goes: that is no edit to check.
  edLimitFontSize->disconnect(this);
  SpellChecker.Close();
}

void TfmCrosswordSetOpr::ReadSettings() {
  if (GlobalOption.IniFileName.empty()) return;
  IniFile ini(GlobalOption.IniFileName);
  const QRect screen = AvailableScreenRect();
  const TWindowPlacement p = ReadWindowPlacement(ini, kSection, width(), height(), screen.width(), screen.height(), true);
  // With p.load false the method ends here, so the picture folder and the fonts also keep what the
  // constructor gave them.
  if (!p.load) return;
  resize(std::max(p.width, 450), std::max(p.height, 300));
  // A window that is not centred is moved only if the ini file holds at least one coordinate;
  // otherwise its position is left alone.
  if (p.center)
    move(screen.left() + (screen.width() - width()) / 2, screen.top() + (screen.height() - height()) / 2);
  else if (ini.ValueExists(kSection, "LEFT") || ini.ValueExists(kSection, "TOP"))
    move(screen.left() + p.left, screen.top() + p.top);
  PictureDir = ini.ReadString(kSection, "PICTURE_DIR", GlobalOption.DictionaryDir);
  QFont f(FromCp1251(ini.ReadString(kSection, "FONT_NAME", "Arial Cyr")));
  // Qt needs a positive point size, and the range also stops a damaged setting: 0 becomes 4 and
  // 100 becomes 72.
  f.setPointSize(std::clamp(ini.ReadInteger(kSection, "FONT_SIZE", 10), 4, 72));
  cbWord->setFont(f);
  lbOpredelenia->setFont(f);
}

// A set ExecDialog runs the dialog in place of the modal loop, and its result is used in the same
// way.
int TfmCrosswordSetOpr::Exec(QDialog& d) { return ExecDialog ? ExecDialog(d) : d.exec(); }

void TfmCrosswordSetOpr::SetCrossword(TCrossword* c) {
  Crossword = c;
  if (!c) return;
  const int language = OprSpellLanguage(*c);
  // A checker already open is closed and opened again for the new language. If that fails, the
  // rich editor stops checking.
  if (SpellChecker.Language() != language) {
    SpellChecker.SetLanguage(language);
    if (SpellChecker.IsOpen()) {
      SpellChecker.Close();
      if (!TRunView::OpenSpellChecker(SpellChecker)) reOpr->SpellCheck = false;
    }
  }
  cbLimitFontSize->setEnabled(c->HasOprCells);
  // The proposed limit lies a tenth below the crossword's own size: 6 gives 5.9.
  edLimitFontSize->setText(QString::fromStdString(FloatToStrFixed(c->OprFormat.Size - 0.1, 1)));
  cbWord->blockSignals(true);
  cbWord->clear();
  // A word not yet placed is listed as question marks, five for an entry of five cells. Every word
  // gets a line, which keeps list index and word number equal.
  for (int i = 0; i < c->Words.Count(); ++i)
    cbWord->addItem(FromCp1251(c->Words.HasWord(i) ? c->Words.GetWord(i)
                                                   : std::string(static_cast<size_t>(std::max(0, c->Words.EntryLength(i))), '?')));
  cbWord->blockSignals(false);
  // OprFontSize and PaintPreview look up cell shapes in these lists, so they must belong to the
  // current crossword.
  ListClueCells(*c, ClueCells, ClueUnions);
  // The cast gives null for another type of template or for none, and the button then stays
  // hidden.
  auto* sk = dynamic_cast<TSkanwordShablon*>(c->Shablon.get());
  btLink->setVisible(IsClueCellKind(c->Kind()) && sk && sk->Addishen.CanUnite);
}

void TfmCrosswordSetOpr::GoToWord(int n) {
  if (!Crossword) return;
  const TCrosswordWords& w = Crossword->Words;
  // Any number is accepted: with 5 words, 9 becomes 4 and -1 becomes 0. LastClick on an empty
  // crossword passes -1 and so ends at 0. The text in the editor is not stored here; Move does
  // that before it calls.
  n = w.Count() == 0 ? 0 : std::clamp(n, 0, w.Count() - 1);
  CurrentWord = n;
  // All four buttons come back on at each arrival, so Move has to grey its two after this call,
  // not before.
  for (QPushButton* b : {btNext, btPrevious, btFirst, btLast}) b->setEnabled(true);
  const bool placed = n < w.Count() && w.HasWord(n);
  if (placed) {
    ShowWord(w.GetWord(n));
    // ShowWord has just emptied the editor, so a word without a definition starts blank instead of
    // keeping the last one.
    if (w.HasOpr(n)) SetOprText(w.GetOpr(n));
  } else {
    ShowWord(std::string(static_cast<size_t>(n < w.Count() ? std::max(0, w.EntryLength(n)) : 0), '?'));
  }
  for (QWidget* c : std::initializer_list<QWidget*>{cbWord, lbMMOpr, lbLbList, reOpr, mmOpr, lbOpredelenia})
    c->setEnabled(placed);
  // ShowWord looks the word up by its text and may land on an equal entry, such as another row of
  // question marks. Setting the number here makes the list agree with CurrentWord.
  if (cbWord->count() > n) {
    cbWord->blockSignals(true);
    cbWord->setCurrentIndex(n);
    cbWord->blockSignals(false);
  }
  ShowSpellLight();
  EditorChanged();
  if (Crossword->HasOprCells) {
    pnPreview->show();
    // The null event asks only for the layout of the editor and preview, without the base class
    // handling.
    resizeEvent(nullptr);
  }
}

void TfmCrosswordSetOpr::ShowSpellLight() {
  QPalette pal = pnError->palette();
  // The plain button colour means that no check was made, because checking is off or the checker
  // is not open.
  QColor colour = palette().color(QPalette::Button);
  if (DetailedParameters.SpellCheck && SpellChecker.IsOpen()) {
    std::string word = OprWord;
    // The tilde is taken out of the word before it goes to the checker.
    std::erase(word, '~');
    try {
      colour = SpellChecker.Check(word) ? Qt::green : Qt::red;
    } catch (...) {
      // A check that throws counts as a failed one, so the light turns red and the window goes on
      // working.
      colour = Qt::red;
    }
  }
  pal.setColor(QPalette::Window, colour);
  pnError->setPalette(pal);
}

void TfmCrosswordSetOpr::ShowWord(const std::string& word) {
  OprWord = word;
  const int i = cbWord->findText(FromCp1251(word), Qt::MatchExactly | Qt::MatchCaseSensitive);
  // The list moves only if it shows a different text. Among equal entries the current one is kept,
  // not swapped for the first match.
  if (i >= 0 && cbWord->currentText() != FromCp1251(word)) {
    cbWord->blockSignals(true);
    cbWord->setCurrentIndex(i);
    cbWord->blockSignals(false);
  }
  SetOprText("");
  lbOpredelenia->clear();
  if (!Crossword) return;
  // The definitions are gathered afresh for each word, with the additional dictionary taking part
  // only while its box is checked.
  for (const std::string& d : CollectOprList(*Crossword, word, cbUseOprDictionary->isChecked()))
    lbOpredelenia->addItem(FromCp1251(d));
  lbOpredelenia->sortItems();
}

std::string TfmCrosswordSetOpr::GetOprText() const {
  return PlainView() ? ToCp1251(mmOpr->toPlainText()) : reOpr->ModelText();
}

void TfmCrosswordSetOpr::SetPlainEditorText(const std::string& text) {
  // The old value is put back rather than false, so a call made during another change does not end
  // that change's protection.
  const bool was = InChange;
  InChange = true;
  mmOpr->setPlainText(FromCp1251(text));
  InChange = was;
}

void TfmCrosswordSetOpr::SetOprText(const std::string& text) {
  if (PlainView()) {
    SetPlainEditorText(text);
  } else {
    InChange = true;
    reOpr->SetModelText(text);
    InChange = false;
  }
  // The editors' own signals were muted above, so the refresh is called by hand, once per new
  // text.
  EditorChanged();
}

void TfmCrosswordSetOpr::BuildRuns(TSpecialRTFList& runs, const std::string& text) {
  int index = 0;
  size_t tags = 0;
  if (Crossword) {
    TOprTags t;
    Crossword->ParseOprLink(text, false, t);
    // The tag count is held between 0 and the text length, since substr throws when it starts
    // beyond the end. With 4 tag characters in a text of 10, the first 4 form run 0 and the other
    // 6 are added from index 1. Without tags all of the text starts at index 0.
    tags = std::min(static_cast<size_t>(std::max(0, t.TagCount)), text.size());
  }
  if (tags > 0) {
    runs.InsertRun(0, false, std::string_view(text).substr(0, tags), 1, false);
    index = 1;
  }
  runs.AddText(std::string_view(text).substr(tags), index);
}

void TfmCrosswordSetOpr::EditorChanged() {
  const std::string text = GetOprText();
  if (Crossword) {
    TOprTags t;
    Crossword->ParseOprLink(text, false, t);
    // The positions are read back from the tags, so they also follow tags typed by hand.
    udInterLine->SetPosition(t.Format.Interline);
    udSymbolWidth->SetPosition(t.Format.SymbolWidth);
  }
  pbShow->update();
  // The null painter asks for the measuring pass, which updates the status bar and gauge; the
  // update above only schedules the drawing.
  PaintPreview(nullptr);
  // Without the dictionaries' dialogs there is nothing to add to.
  btAddToDictionary->setEnabled(!TrimBlanks(text).empty());
}

float TfmCrosswordSetOpr::PaintPreview(QPainter* painter) {
  // With a painter only the cell is drawn: the status bar and the gauge follow the text from the
  // change handling, never from inside a paint event.
  const std::string text = GetOprText();
  if (!painter) {
    StatusPanels[0]->setText(U("Кол. символов: %1").arg(FromCp1251(TrimBlanks(text)).size()));
    StatusPanels[1]->clear();
  }
  // isHidden tells of the panel's own hiding, so measuring also works while the window is not yet
  // on screen. The 0 stands for no size.
  if (!Crossword || pnPreview->isHidden()) return 0;
  int count, w, h;
  GetClueCellShape(*Crossword, ClueCells, ClueUnions, CurrentWord, count, w, h);
  const QRect r = pbShow->rect();
  // At least one pixel each way, even before the layout has given the paint box a size.
  const TRect rect{0, 0, std::max(1, r.width()), std::max(1, r.height())};
  if (painter) {
    painter->fillRect(r, Qt::white);
    QtCanvas canvas(*painter);
    return Crossword->DrawOprCell(canvas, rect, text, count, h, w);
  }
  // The cell is drawn into a throwaway metafile just to learn the font size that DrawOprCell
  // answers.
  TMetafile scratch(rect.right, rect.bottom);
  TMetafileCanvas mc(scratch);
  const float size = Crossword->DrawOprCell(mc, rect, text, count, h, w);
  if (size > 0) {
    StatusPanels[1]->setText(U("Размер шрифта: ") + QString::fromStdString(FloatToStrFixed(size, 1)));
    pbFontSize->setValue(std::min(100, FontSizeGauge(size, static_cast<float>(Crossword->OprFormat.Size))));
  } else {
    pbFontSize->setValue(0);
  }
  return size;
}

// Measures the definition stored in the crossword, not the text in the editor. The walk in Move
// calls it to find words by font size; a number out of range answers 0.
float TfmCrosswordSetOpr::OprFontSize(int word) {
  if (!Crossword || word < 0 || word >= Crossword->Words.Count()) return 0;
  int count, w, h;
  GetClueCellShape(*Crossword, ClueCells, ClueUnions, word, count, w, h);
  // A side of 60 is the least, so a paint box that is still tiny does not distort the measure.
  const int side = std::max(pbShow->width(), 60);
  TMetafile scratch(side, side);
  TMetafileCanvas mc(scratch);
  return Crossword->DrawOprCell(mc, TRect{0, 0, side, side}, Crossword->Words.GetOpr(word), count, h, w);
}

std::vector<std::string> TfmCrosswordSetOpr::ListLines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < lbOpredelenia->count(); ++i) lines.push_back(ToCp1251(lbOpredelenia->item(i)->text()));
  return lines;
}

// The same text goes to the crossword and, with the listed definitions, to newOpr_. The leading
// colons reach the free function, which this method's name would otherwise hide.
void TfmCrosswordSetOpr::StoreOpr() {
  if (!Crossword) return;
  const std::string text = GetOprText();
  ::StoreOpr(*Crossword, CurrentWord, text);
  newOpr_->Save(ToCp1251(cbWord->currentText()), text, ListLines());
}

void TfmCrosswordSetOpr::NextClick() { Move(true); }
void TfmCrosswordSetOpr::PreviousClick() { Move(false); }

void TfmCrosswordSetOpr::Move(bool forward) {
  if (!Crossword || Crossword->Words.Count() == 0) return;
  const int end = forward ? Crossword->Words.Count() - 1 : 0;
  // Stored before anything else, because GoToWord replaces the editor's text and the walk should
  // already see the new definition.
  StoreOpr();
  // With 10 words, going forward from word 9 finds end = 9 and stays there; going back stops in
  // the same way at 0.
  if (forward ? CurrentWord >= end : CurrentWord <= end) {
    // At the end the word is shown again and the buttons towards the end go grey.
    GoToWord(end);
    (forward ? btNext : btPrevious)->setEnabled(false);
    (forward ? btLast : btFirst)->setEnabled(false);
    return;
  }
  // The font limit counts only if its box is both checked and enabled, and SetCrossword enables it
  // only for crosswords with clue cells.
  TOprWalk walk{cbOprGo->isChecked(), cbLimitFontSize->isChecked() && cbLimitFontSize->isEnabled(), 0,
                [this](int i) { return OprFontSize(i); }};
  double limit;
  // A limit that cannot be read as a number gives way to the crossword's own font size.
  walk.limit = static_cast<float>(TryStrToFloat(ToCp1251(edLimitFontSize->text()), limit) ? limit
                                                                                          : Crossword->OprFormat.Size);
  GoToWord(WalkOprWords(*Crossword, CurrentWord, forward, walk));
}

void TfmCrosswordSetOpr::FirstClick() { GoToWord(0); }

void TfmCrosswordSetOpr::LastClick() {
  if (Crossword) GoToWord(Crossword->Words.Count() - 1);
}

void TfmCrosswordSetOpr::ListClick() {
  // Emptied first, so the editor is left blank when the list has no current line.
  SetOprText("");
  QListWidgetItem* item = lbOpredelenia->currentItem();
  if (!item) return;
  SetOprText(TakeListedOpr(ToCp1251(item->text()), cbPoint->isChecked()));
}

// The common path of the spacing, case and font changes: the text is read, its format tags are
// rewritten by the given change, and the result is set. An unchanged text is not set again, which
// leaves the editor untouched.
void TfmCrosswordSetOpr::SetFormatText(const std::function<void(TFormatParameters&)>& change) {
  if (!Crossword) return;
  const std::string text = GetOprText();
  const std::string changed = ChangeOprFormat(*Crossword, text, change);
  if (changed != text) SetOprText(changed);
}

void TfmCrosswordSetOpr::UpDownClick(bool interline, bool up) {
  SetFormatText([interline, up](TFormatParameters& f) {
    // The reference picks the one field to step, and the other keeps its value.
    uint8_t& v = interline ? f.Interline : f.SymbolWidth;
    v = StepPercent(v, up);
  });
}

void TfmCrosswordSetOpr::RegisterClick() {
  SetFormatText([](TFormatParameters& f) { f.TextCase = NextTextCase(f.TextCase); });
}

void TfmCrosswordSetOpr::FontClick() {
  if (!Crossword) return;
  TOprTags t;
  Crossword->FormatOprText(TrimBlanks(GetOprText()), t);
  // A picture definition has no font to choose, so the dialog is not shown.
  if (t.IsPicture) return;
  TFormatParameters f = t.Format;
  bool chosen = false;
  if (AskFont) {
    chosen = AskFont(f, RecentFonts);
  } else {
    TfmCrosswordFontSelect d(this);
    d.AddRecentFonts(Crossword->OprFormat.FontName, RecentFonts);
    d.SetFormat(f);
    if (Exec(d) == QDialog::Accepted) {
      d.GetFormat(f);
      chosen = true;
    }
  }
  if (!chosen) return;
  RememberRecentFont(RecentFonts, f.FontName, Crossword->OprFormat.FontName);
  // The whole format is replaced by the chosen one, not just its font name. The lambda may hold f
  // by reference because it runs before this method returns.
  SetFormatText([&f](TFormatParameters& g) { g = f; });
}

void TfmCrosswordSetOpr::ResetClick() {
  if (!Crossword) return;
  const std::string text = TrimBlanks(GetOprText());
  TOprTags t;
  Crossword->FormatOprText(text, t);
  // Like the font, the reset passes over picture definitions.
  if (!t.IsPicture) SetOprText(ResetFormatTags(*Crossword, text));
}

void TfmCrosswordSetOpr::PictureClick() {
  if (!Crossword) return;
  std::string file;
  bool chosen = false;
  if (AskPictureFile) {
    chosen = AskPictureFile(file);
  } else {
    chosen = AskOprPicture(this, "Выбор файла", "*.wmf; *.emf|*.wmf; *.emf|*.jpg|*.jpg; *.jpeg|*.bmp|*.bmp|Все файлы|*.*",
                           PictureDir, file);
  }
  // A cancelled choice or an empty name leaves the definition as it was.
  if (chosen && !file.empty()) SetOprText(PictureOprText(*Crossword, GetOprText(), file));
}

void TfmCrosswordSetOpr::LinkClick() {
  if (!Crossword) return;
  TfmCrosswordOprLink d(this);
  d.PictureDir = PictureDir;
  d.AskPictureFile = AskPictureFile;
  d.SetCrossword(Crossword);
  d.SetWord(CurrentWord);
  d.SetOprText(TrimBlanks(GetOprText()));
  // The dialog works on its own copy of the text until it is accepted; otherwise the editor keeps
  // what it had.
  if (Exec(d) == QDialog::Accepted) SetOprText(d.GetOprText());
}

void TfmCrosswordSetOpr::CheckClick() {
  // A copy is edited, so leaving the dialog without accepting changes nothing.
  TDetailedParameters p = DetailedParameters;
  if (AskViewParameters) {
    if (!AskViewParameters(p)) return;
  } else {
    TfmCrosswordViewParameters d(this);
    d.SetParameters(p);
    if (Exec(d) != QDialog::Accepted) return;
    d.GetParameters(p);
  }
  ApplyDetailedParameters(p);
  SetOprText(GetOprText());
}

void TfmCrosswordSetOpr::ApplyDetailedParameters(const TDetailedParameters& p) {
  // Read before the parameters change, because afterwards PlainView may select the other editor,
  // which does not hold this text. The last line of the method puts it into the editor now shown.
  const std::string text = GetOprText();
  DetailedParameters = p;
  mmOpr->setVisible(PlainView());
  reOpr->setVisible(!PlainView());
  reOpr->SetStyles(p.DefaultFont, p.TagFont, p.SpellFont);
  reOpr->SpellCheck = p.SpellCheck;
  if (p.SpellCheck && !SpellChecker.IsOpen()) {
    // If the checker does not open, only the rich editor's flag is dropped. DetailedParameters
    // keeps the user's wish, which is why ShowSpellLight also asks IsOpen.
    if (!TRunView::OpenSpellChecker(SpellChecker)) reOpr->SpellCheck = false;
  } else if (!p.SpellCheck && SpellChecker.IsOpen()) {
    SpellChecker.Close();
  }
  SetOprText(text);
}

void TfmCrosswordSetOpr::LimitFontSizeExit() {
  std::string out;
  if (!NormalizeFontLimit(ToCp1251(edLimitFontSize->text()), out)) {
    ShowError(Utf8ToCp1251("Неверный формат числа!"));
    edLimitFontSize->setFocus();
    return;
  }
  // Setting the text in code does not raise editingFinished, so this does not call the method
  // again.
  edLimitFontSize->setText(QString::fromStdString(out));
}

// Both the dictionary box and the final point box come here. Showing the current word again at the
// end rebuilds its list, and it also puts the stored definition back into the editor.
void TfmCrosswordSetOpr::UseOprDictionaryClick() {
  if (cbUseOprDictionary->isChecked() && (!OprDictionary || OprDictionary->WordCount() == 0)) {
    std::string q = Utf8ToCp1251("Не загружен доп. словарь %s. Загрузить?");
    q.replace(q.find("%s"), 2, GlobalOption.OprDictionaryFileName);
    if (OprDictionary && AskOkCancel(q, false)) {
      OprDictionary->FileName = GlobalOption.OprDictionaryFileName;
      OprDictionary->Load();
    }
    // Asked again after the offer to load, since the user may have declined or the file may have
    // held no words. setChecked does not raise clicked, so unchecking the box does not lead back
    // here.
    if (!OprDictionary || OprDictionary->WordCount() == 0) {
      ShowError(Utf8ToCp1251("Дополнительный словарь не загружен!"));
      cbUseOprDictionary->setChecked(false);
      cbUseOprDictionary->setEnabled(false);
    }
  }
  GoToWord(CurrentWord);
}

void TfmCrosswordSetOpr::AddToDictionaryClick() {
  // Without a chosen word there is nothing to add the definition to.
  if (cbWord->currentIndex() < 0) return;
  const std::string word = ToCp1251(cbWord->currentText());
  const std::string opr = TrimBlanks(GetOprText());
  if (AddToDictionaries) {
    AddToDictionaries(word, opr);
    return;
  }
  // One dialog for the window's life: the dictionaries chosen stay listed.
  if (!addDialog_) addDialog_ = std::make_unique<TfmCrosswordAddToDictionaries>(this);
  // Set on each call, as the dialog outlives a change of crossword; without one it gets null.
  addDialog_->SetDictionary(Crossword ? Crossword->Dictionary.get() : nullptr);
  addDialog_->SetWord(word, opr);
  Exec(*addDialog_);
}

void TfmCrosswordSetOpr::resizeEvent(QResizeEvent* e) {
  // GoToWord calls with null once the preview has been shown, and the base class must not receive
  // that.
  if (e) QDialog::resizeEvent(e);
  // The editor takes half of what is left below the labels; the preview beside it is square.
  const int h = std::max(60, (height() - 170) / 2);
  reOpr->parentWidget()->setFixedHeight(h);
  const bool preview = !pnPreview->isHidden();
  pbShow->setFixedSize(std::max(20, h - 14), std::max(20, h - 14));
  for (QWidget* w : std::initializer_list<QWidget*>{udInterLine, udSymbolWidth, pbFontSize, btReset, btRegister, btFont, btPicture})
    w->setVisible(preview);
  // The cell has a new size, so the font size that fits it is measured again.
  if (preview) PaintPreview(nullptr);
}

void TfmCrosswordSetOpr::closeEvent(QCloseEvent* e) {
  // From here on the spelling light is neutral, until ApplyDetailedParameters opens the checker
  // again.
  SpellChecker.Close();
  QDialog::closeEvent(e);
}
