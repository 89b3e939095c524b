#include "workbench/ui/DictionaryFind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "dictionaries/Fragments.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/QtCanvas.h"
#include "settings/GlobalOption.h"
#include "settings/Services.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "settings/ui/FileListBox.h"
#include "templates/OprText.h"

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

constexpr const char* kFindForm = "FINDFORM";
constexpr const char* kOprViewForm = "OPRVIEWFORM";


// Rows of the result list: the word coloured by its use flag, a red square for a blocked word.
class FindWordsDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    p->save();
    QColor text = TFileListDelegate::PaintRowBack(p, o, i);
    const int flag = i.data(Qt::UserRole).toInt();
    if (!(o.state & QStyle::State_Selected)) text = flag == 1 ? QColor(0, 128, 0) : flag == 2 ? QColor(Qt::red) : text;
    if (i.data(Qt::UserRole + 1).toBool()) p->fillRect(QRect(o.rect.left(), o.rect.top() + 2, 6, 6), Qt::red);
    p->setPen(text);
    p->drawText(o.rect.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, i.data().toString());
    p->restore();
  }
};

// Definition rows: an anagram in red before its definition.
class OprDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    p->save();
    QColor text = TFileListDelegate::PaintRowBack(p, o, i);
    const QString item = i.data().toString();
    const QRect r = o.rect.adjusted(2, 2, 0, 0);
    const int sep = item.indexOf("##~");
    if (sep >= 0) {
      const QString anagram = item.left(sep);
      p->setPen(Qt::red);
      p->drawText(r, Qt::AlignLeft | Qt::AlignTop, anagram);
      p->setPen(text);
      p->drawText(r.adjusted(p->fontMetrics().horizontalAdvance(anagram + " "), 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                  item.mid(sep + 3));
    } else {
      p->setPen(text);
      p->drawText(r, Qt::AlignLeft | Qt::AlignTop, item);
    }
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    QSize s = QStyledItemDelegate::sizeHint(o, i);
    s.setHeight(std::max(s.height(), o.fontMetrics.height() + 4));
    return s;
  }
};

}  // namespace

// ---- result list ----

void TFindWordsModel::Reset(const TFind& found, const TDynaUsedWord* blocked) {
  beginResetModel();
  found_ = &found;
  blocked_ = blocked;
  endResetModel();
}

int TFindWordsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !found_ ? 0 : found_->Count();
}

QVariant TFindWordsModel::data(const QModelIndex& index, int role) const {
  if (!found_ || index.row() < 0 || index.row() >= found_->Count()) return {};
  switch (role) {
    case Qt::DisplayRole: return FromCp1251(found_->GetWord(index.row()));
    case Qt::UserRole: return found_->GetUseFlag(index.row());
    case Qt::UserRole + 1: return blocked_ && blocked_->Contains(found_->GetWord(index.row()));
    default: return {};
  }
}

std::string TFindWordsModel::Word(int row) const {
  return found_ && row >= 0 && row < found_->Count() ? found_->GetWord(row) : std::string();
}

// ---- mask grid ----

TMaskGrid::TMaskGrid(TDictionaryFindState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int TMaskGrid::CellSize() const {
  const int t = state_.SearchMask.Mode;
  return t == 1 || t == 2 || t == 3 ? 32 : 16;
}

QSize TMaskGrid::sizeHint() const {
  return {std::max(1, state_.CellCount()) * (CellSize() + 1) + 2, CellSize() + 3};
}

void TMaskGrid::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  const int s = CellSize();
  const int mode = state_.SearchMask.Mode;
  QtCanvas canvas(p);
  for (int c = 0; c < state_.CellCount(); ++c) {
    const QRect r(1 + c * (s + 1), 1, s, s);
    const bool fixed = state_.IsFixed(c);
    const bool current = c == state_.Column();
    QColor back = fixed ? QColor(Qt::red) : current ? (hasFocus() ? QColor(0, 0, 255) : QColor(128, 128, 255)) : QColor(Qt::white);
    p.fillRect(r, back);
    p.setPen(Qt::gray);
    p.drawRect(r.adjusted(-1, -1, 0, 0));
    const std::string cell = state_.SearchMask.GetCell(c);
    const QColor fore = (fixed || current) ? QColor(Qt::white) : QColor(Qt::black);
    if (mode == 1 || mode == 2 || mode == 3) {
      canvas.font.name = "Arial";
      canvas.font.color = static_cast<TColor>(fore.red() | (fore.green() << 8) | (fore.blue() << 16));
      canvas.bkMode = BkMode::Transparent;
      DrawFittedText(canvas, cell, TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, true, -14);
    } else {
      p.setPen(fore);
      p.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, FromCp1251(cell));
    }
  }
}

void TMaskGrid::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Backspace:
      state_.Backspace();
      break;
    case Qt::Key_Left:
      if (!state_.MoveLeft()) focusPreviousChild();
      update();
      return;
    case Qt::Key_Right:
      if (!state_.MoveRight()) focusNextChild();
      update();
      return;
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape: case Qt::Key_Tab: case Qt::Key_Backtab:
      e->ignore();
      return;
    default: {
      const std::string t = ToCp1251(e->text());
      if (t.size() != 1 || !state_.TypeChar(t[0])) {
        e->ignore();
        return;
      }
    }
  }
  if (Changed) Changed();
  update();
}

void TMaskGrid::keyReleaseEvent(QKeyEvent* e) { e->accept(); }

void TMaskGrid::mousePressEvent(QMouseEvent* e) {
  setFocus();
  const int c = static_cast<int>(e->position().x()) / (CellSize() + 1);
  if (c >= state_.CellCount()) return;
  state_.SetColumn(c);
  // A fixed cell passes the caret on.
  if (state_.IsFixed(c) && !state_.MoveRight()) focusNextChild();
  update();
}

void TMaskGrid::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason) {
    state_.SetColumn(0);
    if (state_.IsFixed(0)) state_.MoveRight();
  }
  update();
}

// ---- finder ----

TfmDictionaryFind::TfmDictionaryFind(QWidget* parent) : QDialog(parent) {
  setObjectName("fmDictionaryFind");
  setWindowTitle(U("Поиск/выборка слов"));
  auto* top = new QVBoxLayout(this);
  auto* lenRow = new QHBoxLayout;
  cbWordLen_ = new QComboBox(this);
  cbWordLen_->setObjectName("cbWordLen");
  auto* ll = new QLabel(U("Длина слова:"), this);
  ll->setBuddy(cbWordLen_);
  lenRow->addWidget(ll);
  lenRow->addWidget(cbWordLen_);
  lenRow->addStretch();
  top->addLayout(lenRow);
  top->addWidget(new QLabel(U("Маска слова"), this));
  sgMask_ = new TMaskGrid(state_, this);
  sgMask_->setObjectName("sgMask");
  top->addWidget(sgMask_);
  top->addWidget(new QLabel(U("Выбранное слово"), this));
  edSelectWord_ = new QLineEdit(this);
  edSelectWord_->setObjectName("edSelectWord");
  top->addWidget(edSelectWord_);
  top->addWidget(new QLabel(U("Список найденных слов"), this));
  auto* mid = new QHBoxLayout;
  lbFindWords_ = new QListView(this);
  lbFindWords_->setObjectName("lbFindWords");
  lbFindWords_->setUniformItemSizes(true);
  model_ = new TFindWordsModel(this);
  lbFindWords_->setModel(model_);
  lbFindWords_->setItemDelegate(new FindWordsDelegate(lbFindWords_));
  mid->addWidget(lbFindWords_, 1);
  auto* buttons = new QVBoxLayout;
  auto button = [&](const char* caption, const char* name) {
    auto* b = new QPushButton(U(caption), this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  QPushButton* btSelect = button("Выбрать", "btSelect");
  QPushButton* btCancel = button("Отмена", "btCancel");
  btInfo_ = button("Определение", "btInfo");
  QPushButton* btClear = button("Очистить", "btClear");
  buttons->addStretch();
  mid->addLayout(buttons);
  top->addLayout(mid, 1);
  auto* countRow = new QHBoxLayout;
  countRow->addWidget(new QLabel(U("Количество слов в списке"), this));
  lbWordCount_ = new QLabel("0", this);
  lbWordCount_->setObjectName("lbWordCount");
  countRow->addWidget(lbWordCount_);
  countRow->addStretch();
  top->addLayout(countRow);
  resize(360, 420);

  sgMask_->Changed = [this] { Search(); };
  connect(cbWordLen_, &QComboBox::activated, this, [this](int index) {
    if (state_.SetLength(index + state_.MinLength())) Search();
  });
  connect(edSelectWord_, &QLineEdit::textEdited, this, [this] { WordEdited(); });
  connect(edSelectWord_, &QLineEdit::returnPressed, this, [this] { Select(); });
  connect(edSelectWord_, &QLineEdit::editingFinished, this, [this] {
    // A fragment word typed without "~" is split into its fragments.
    if (dictionary_ && dictionary_->DictType == 3 && !edSelectWord_->text().contains('~')) {
      bool any = false;
      const std::string split = dictionary_->SplitFragments(ToCp1251(edSelectWord_->text()), any);
      SetChosenWord(split);
    }
  });
  connect(lbFindWords_, &QListView::clicked, this, [this](const QModelIndex& i) { SetChosenWord(model_->Word(i.row())); });
  connect(lbFindWords_, &QListView::doubleClicked, this, [this](const QModelIndex& i) {
    SetChosenWord(model_->Word(i.row()));
    accept();
  });
  connect(btSelect, &QPushButton::clicked, this, [this] { Select(); });
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btInfo_, &QPushButton::clicked, this, [this] { ShowDefinition(); });
  connect(btClear, &QPushButton::clicked, this, [this] { ClearChoice(); });

  IniFile ini(GlobalOption.IniFileName);
  const QRect screen = AvailableScreenRect();
  const int left = ini.ReadInteger(kFindForm, "LEFT", 100), topPos = ini.ReadInteger(kFindForm, "TOP", 100);
  // A position saved on a larger screen is brought back onto this one.
  move(std::clamp(left, screen.left(), std::max(screen.left(), screen.right() - width())),
       std::clamp(topPos, screen.top(), std::max(screen.top(), screen.bottom() - height())));
  SetMaxLength(25);
  ApplyConfiguredFormFont(this);
}

TfmDictionaryFind::~TfmDictionaryFind() {
  if (GlobalOption.SaveFindFormPosition && !GlobalOption.IniFileName.empty()) {
    IniFile ini(GlobalOption.IniFileName);
    ini.WriteInteger(kFindForm, "LEFT", x());
    ini.WriteInteger(kFindForm, "TOP", y());
    ini.UpdateFile();
  }
}

void TfmDictionaryFind::SetDictionary(TWorkDictionary* d) {
  dictionary_ = d;
  state_.SetDictionary(d);
  Search();
}

void TfmDictionaryFind::SetMinLength(int n) {
  state_.SetMinLength(n);
  FillLengths();
}

void TfmDictionaryFind::SetMaxLength(int n) {
  state_.SetMaxLength(n);
  FillLengths();
}

void TfmDictionaryFind::FillLengths() {
  const QSignalBlocker b(cbWordLen_);
  cbWordLen_->clear();
  for (int n = state_.MinLength(); n <= state_.MaxLength(); ++n) cbWordLen_->addItem(QString::number(n));
}

void TfmDictionaryFind::SetLengthEditable(bool on) { cbWordLen_->setEnabled(on); }

void TfmDictionaryFind::SetChosenWord(const std::string& word) {
  if (word != chosenWord_) ChosenDefinition.clear();
  chosenWord_ = word;
  if (ToCp1251(edSelectWord_->text()) != word) edSelectWord_->setText(FromCp1251(word));
  int index = -1;
  btInfo_->setEnabled(dictionary_ && !word.empty() && dictionary_->FindWord(word, index));
}

void TfmDictionaryFind::WordEdited() { SetChosenWord(ToCp1251(edSelectWord_->text())); }

void TfmDictionaryFind::Search() {
  state_.Search();
  const int n = state_.CellCount();
  const int want = n - state_.MinLength();
  if (cbWordLen_->currentIndex() != want) {
    const QSignalBlocker b(cbWordLen_);
    cbWordLen_->setCurrentIndex(want);
  }
  model_->Reset(state_.Found, state_.BlockedWords);
  lbWordCount_->setText(QString::number(state_.Found.Count()));
  sgMask_->updateGeometry();
  sgMask_->setMinimumHeight(sgMask_->sizeHint().height());
  sgMask_->update();
}

void TfmDictionaryFind::Select() {
  if (state_.WordFitsMask(chosenWord_)) {
    accept();
    return;
  }
  ShowInfo(WordDoesNotFitMessage(chosenWord_));
}

void TfmDictionaryFind::ClearChoice() {
  SetChosenWord("");
  accept();
}

void TfmDictionaryFind::ShowDefinition() {
  TfmDictionaryOprView v(this);
  v.SetDictionary(dictionary_);
  v.LoadSettings();
  v.move(pos() + QPoint(35, 120));
  v.ShowWord(chosenWord_);
  v.Memo()->setPlainText(FromCp1251(ChosenDefinition));
  const int r = ExecViewer ? ExecViewer(v) : v.exec();
  if (r == QDialog::Accepted) ChosenDefinition = ToCp1251(v.Memo()->toPlainText());
}

void TfmDictionaryFind::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  WordEdited();
  if (!shown_) edSelectWord_->setFocus();
  shown_ = true;
}

// ---- definition viewer ----

TfmDictionaryOprView::TfmDictionaryOprView(QWidget* parent) : QDialog(parent) {
  setObjectName("fmDictionaryOprView");
  setWindowTitle(U("Определение слова"));
  auto* top = new QVBoxLayout(this);
  auto* wordRow = new QHBoxLayout;
  wordRow->addWidget(new QLabel(U("Слово:"), this));
  lbWord_ = new QLabel(this);
  lbWord_->setObjectName("lbWord");
  QFont bold = lbWord_->font();
  bold.setBold(true);
  lbWord_->setFont(bold);
  wordRow->addWidget(lbWord_, 1);
  top->addLayout(wordRow);
  lbOpredelenia_ = new QListWidget(this);
  lbOpredelenia_->setObjectName("lbOpredelenia");
  lbOpredelenia_->setItemDelegate(new OprDelegate(lbOpredelenia_));
  auto* l1 = new QLabel(U("С&писок определений"), this);
  l1->setBuddy(lbOpredelenia_);
  top->addWidget(l1);
  top->addWidget(lbOpredelenia_, 1);
  mmOpr_ = new QPlainTextEdit(this);
  mmOpr_->setObjectName("mmOpr");
  mmOpr_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmOpr_->setFixedHeight(70);
  auto* l2 = new QLabel(U("О&пределение:"), this);
  l2->setBuddy(mmOpr_);
  top->addWidget(l2);
  top->addWidget(mmOpr_);
  cbUseOprDictionary_ = new QCheckBox(U("И&спользовать доп. словарь определений"), this);
  cbUseOprDictionary_->setObjectName("cbUseOprDictionary");
  top->addWidget(cbUseOprDictionary_);
  AddDialogButtons(this, top, "Ok", "btOk");
  resize(380, 360);
  connect(lbOpredelenia_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    mmOpr_->setPlainText(FromCp1251(DefinitionOfItem(ToCp1251(it->text()))));
  });
  connect(cbUseOprDictionary_, &QCheckBox::clicked, this, [this](bool on) { UseOprDictionaryToggled(on); });
  ApplyConfiguredFormFont(this);
}

TfmDictionaryOprView::~TfmDictionaryOprView() {
  if (GlobalOption.IniFileName.empty()) return;
  IniFile ini(GlobalOption.IniFileName);
  ini.WriteBool(kOprViewForm, "USE_OPR_DICTIONARY", cbUseOprDictionary_->isChecked());
  ini.UpdateFile();
}

void TfmDictionaryOprView::SetDictionary(TWorkDictionary* d) { dictionary_ = d; }

void TfmDictionaryOprView::LoadSettings() {
  IniFile ini(GlobalOption.IniFileName);
  const QSignalBlocker b(cbUseOprDictionary_);
  cbUseOprDictionary_->setChecked(ini.ReadBool(kOprViewForm, "USE_OPR_DICTIONARY", false));
}

void TfmDictionaryOprView::ShowWord(const std::string& word) {
  word_ = word;
  lbWord_->setText(FromCp1251(word));
  mmOpr_->clear();
  lbOpredelenia_->clear();
  if (!dictionary_) return;
  const TWorkDictionary* extra = cbUseOprDictionary_->isChecked() ? OprDictionary : nullptr;
  for (const std::string& item : ViewerDefinitions(*dictionary_, extra, word)) lbOpredelenia_->addItem(FromCp1251(item));
}

void TfmDictionaryOprView::UseOprDictionaryToggled(bool on) {
  if (on && OprDictionary && OprDictionary->WordCount() == 0) {
    std::string q = Utf8ToCp1251("Не загружен доп. словарь %s. Загрузить?");
    q.replace(q.find("%s"), 2, GlobalOption.OprDictionaryFileName);
    if (AskOkCancel(q)) {
      OprDictionary->FileName = GlobalOption.OprDictionaryFileName;
      OprDictionary->Load();
    }
    if (OprDictionary->WordCount() == 0) {
      ShowInfo(Utf8ToCp1251("Дополнительный словарь не загружен!"));
      cbUseOprDictionary_->setChecked(false);
      cbUseOprDictionary_->setEnabled(false);
    }
  } else if (on && !OprDictionary) {
    cbUseOprDictionary_->setChecked(false);
    cbUseOprDictionary_->setEnabled(false);
  }
  ShowWord(word_);
}
