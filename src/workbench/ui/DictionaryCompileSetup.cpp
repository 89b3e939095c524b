#include "workbench/ui/DictionaryCompileSetup.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/Codepage.h"
#include "platform/QtCanvas.h"
#include "settings/DrawHelpers.h"
#include "settings/GlobalOption.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "settings/ui/FileDialogs.h"
#include "settings/ui/FileListBox.h"
#include "workbench/DictionaryCompileLogic.h"

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

std::string Trimmed(const QString& s) { return ToCp1251(s.trimmed()); }

// Fragment rows: the picture in a square at the left, the fragment beside it.
class FragmentDelegate : public QStyledItemDelegate {
 public:
  FragmentDelegate(const TFragments& table, QObject* parent) : QStyledItemDelegate(parent), table_(table) {}
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {100, 32}; }
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    p->save();
    QColor text = TFileListDelegate::PaintRowBack(p, o, i);
    if (i.row() < table_.Count()) {
      QtCanvas canvas(*p);
      DrawPictureFile(canvas, table_.GetPicture(i.row()),
                      TRect{o.rect.left() + 2, o.rect.top() + 1, o.rect.left() + 32, o.rect.bottom()}, true);
    }
    p->setPen(text);
    p->drawText(o.rect.adjusted(34, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, i.data().toString());
    p->restore();
  }

 private:
  const TFragments& table_;
};

// Replacement rows: each letter with its code in red.
class ChangeDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    p->save();
    QColor text = TFileListDelegate::PaintRowBack(p, o, i);
    const std::string pair = ToCp1251(i.data(Qt::UserRole).toString());
    const int xs[] = {2, 80};
    for (int k = 0; k < 2 && k < static_cast<int>(pair.size()); ++k) {
      const QRect r = o.rect.adjusted(xs[k], 1, 0, 0);
      p->setPen(text);
      p->drawText(r, Qt::AlignLeft | Qt::AlignTop, FromCp1251(pair.substr(static_cast<size_t>(k), 1)));
      p->setPen(Qt::red);
      p->drawText(r.adjusted(23, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                  QString::number(static_cast<unsigned char>(pair[static_cast<size_t>(k)])));
    }
    p->restore();
  }
};

// The picture chosen for the next fragment, scaled and centred; a click chooses another.
class PictureBox : public QWidget {
 public:
  PictureBox(const std::string& file, std::function<void()> click, QWidget* parent)
      : QWidget(parent), file_(file), click_(std::move(click)) {
    setFixedSize(34, 34);
    setCursor(Qt::PointingHandCursor);
  }
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::gray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QtCanvas c(p);
    DrawPictureFile(c, file_, TRect{1, 1, width() - 1, height() - 1}, true);
  }
  void mousePressEvent(QMouseEvent*) override { click_(); }
 private:
  const std::string& file_;
  std::function<void()> click_;
};

}  // namespace

TfmCompileSetup::TfmCompileSetup(QWidget* parent) : QDialog(parent) {
  setObjectName("fmCompileSetup");
  setWindowTitle(U("Установки компиляции"));
  auto* top = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  auto* main = new QWidget;
  auto* frag = new QWidget;
  auto* adv = new QWidget;
  BuildMain(main);
  BuildFragments(frag);
  BuildAdditional(adv);
  pages_->addTab(main, U("О&сновные"));
  pages_->addTab(frag, U("Ф&рагменты"));
  pages_->addTab(adv, U("Д&ополнительно"));
  pages_->setTabVisible(1, false);
  top->addWidget(pages_);
  TDialogButtons b = AddDialogButtons(this, top, "O&k", "btOk");
  auto* reset = new QPushButton(U("С&брос "), this);
  reset->setObjectName("btReset");
  b.row->insertWidget(b.row->count() - 1, reset);
  connect(reset, &QPushButton::clicked, this, [this] { Reset(); });
  SetLetterType(0);
  SetOptions(DefaultFilterOption, TCompileSettings::InitialSetupOption());
  ApplyConfiguredFormFont(this);
  CentreOnScreen(this);
}

void TfmCompileSetup::BuildMain(QWidget* page) {
  auto* g = new QGridLayout(page);
  spMin_ = new QSpinBox(page);
  spMax_ = new QSpinBox(page);
  spMin_->setObjectName("spMin");
  spMax_->setObjectName("spMax");
  for (QSpinBox* s : {spMin_, spMax_}) s->setRange(2, 25);
  auto* sizes = new QHBoxLayout;
  auto* l1 = new QLabel(U("Р&азмер слов от"), page);
  l1->setBuddy(spMin_);
  auto* l2 = new QLabel(U("д&о"), page);
  l2->setBuddy(spMax_);
  sizes->addWidget(l1);
  sizes->addWidget(spMin_);
  sizes->addWidget(l2);
  sizes->addWidget(spMax_);
  sizes->addStretch();
  g->addLayout(sizes, 0, 0, 1, 3);
  // Each bound limits the other once the user leaves it.
  connect(spMin_, &QSpinBox::editingFinished, this, [this] {
    spMax_->setMinimum(spMin_->value());
  });
  connect(spMax_, &QSpinBox::editingFinished, this, [this] {
    spMin_->setMaximum(spMax_->value());
  });
  cbFirstLetter_ = new QComboBox(page);
  cbFirstLetter_->setObjectName("cbFirstLetter");
  cbGlassLetter_ = new QComboBox(page);
  cbGlassLetter_->setObjectName("cbGlassLetter");
  auto addRow = [&](int row, const char* caption, QWidget* w, QWidget* extra = nullptr) {
    auto* l = new QLabel(U(caption), page);
    l->setBuddy(w);
    g->addWidget(l, row, 0);
    g->addWidget(w, row, 1, 1, extra ? 1 : 2);
    if (extra) g->addWidget(extra, row, 2);
  };
  addRow(1, "В&се слова начинаются на букву", cbFirstLetter_);
  addRow(2, "Нет &других гласных букв, кроме", cbGlassLetter_);
  edNeedLetters_ = new QLineEdit(page);
  edNeedLetters_->setObjectName("edNeedLetters");
  addRow(3, "Обязательно есть хотя бы одна из букв:", edNeedLetters_);
  edNotUsedWordFile_ = new QLineEdit(page);
  edNotUsedWordFile_->setObjectName("edNotUsedWordFile");
  edLimitWordFile_ = new QLineEdit(page);
  edLimitWordFile_->setObjectName("edLimitWordFile");
  auto* bt1 = new QPushButton("...", page);
  bt1->setObjectName("btFile1");
  auto* bt2 = new QPushButton("...", page);
  bt2->setObjectName("btFile2");
  for (QPushButton* b : {bt1, bt2}) b->setFixedWidth(30);
  addRow(4, "Слова-исключения брать из файлов", edNotUsedWordFile_, bt1);
  addRow(5, "Слова ограниченного использования", edLimitWordFile_, bt2);
  connect(bt1, &QPushButton::clicked, this, [this] { AddWordFiles(edNotUsedWordFile_); });
  connect(bt2, &QPushButton::clicked, this, [this] { AddWordFiles(edLimitWordFile_); });
  g->setRowStretch(6, 1);
  edNotUsedWordFile_->setMinimumWidth(260);
}

void TfmCompileSetup::BuildFragments(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  cbNeedAnyFragment_ = new QCheckBox(U("Отбрасывать слова без фрагментов"), page);
  cbNeedAnyFragment_->setObjectName("cbNeedAnyFragment");
  v->addWidget(cbNeedAnyFragment_);
  lbFragments_ = new QListWidget(page);
  lbFragments_->setObjectName("lbFragments");
  lbFragments_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lbFragments_->setUniformItemSizes(true);
  lbFragments_->setItemDelegate(new FragmentDelegate(fragments_, lbFragments_));
  v->addWidget(lbFragments_, 1);
  auto* row = new QHBoxLayout;
  edFragment_ = new QLineEdit(page);
  edFragment_->setObjectName("edFragment");
  pbImage_ = new PictureBox(FragmentPicture, [this] {
    const QString f = ChoosePicture();
    if (!f.isEmpty()) {
      FragmentPicture = ToCp1251(f);
      pbImage_->update();
    }
  }, page);
  pbImage_->setObjectName("pbImage");
  row->addWidget(edFragment_, 1);
  row->addWidget(pbImage_);
  v->addLayout(row);
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(U("Д&обавить"), page);
  add->setObjectName("btAdd");
  auto* del = new QPushButton(U("У&брать"), page);
  del->setObjectName("btDelete");
  auto* clr = new QPushButton(U("О&чистить"), page);
  clr->setObjectName("Button1");
  buttons->addWidget(add);
  buttons->addWidget(del);
  buttons->addWidget(clr);
  v->addLayout(buttons);
  connect(add, &QPushButton::clicked, this, [this] { AddFragment(); });
  connect(del, &QPushButton::clicked, this, [this] {
    std::vector<int> rows;
    if (lbFragments_->currentRow() >= 0) rows.push_back(lbFragments_->currentRow());
    for (QListWidgetItem* it : lbFragments_->selectedItems()) rows.push_back(lbFragments_->row(it));
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) fragments_.Delete(*r);
    ListFragments(-1);
  });
  connect(clr, &QPushButton::clicked, this, [this] {
    fragments_.Clear();
    ListFragments(-1);
  });
}

void TfmCompileSetup::BuildAdditional(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  cbChangeLetters_ = new QCheckBox(U("Замена букв"), page);
  cbChangeLetters_->setObjectName("cbChangeLetters");
  v->addWidget(cbChangeLetters_);
  auto* h = new QHBoxLayout;
  lbChanges_ = new QListWidget(page);
  lbChanges_->setObjectName("lbChanges");
  lbChanges_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lbChanges_->setItemDelegate(new ChangeDelegate(lbChanges_));
  h->addWidget(lbChanges_, 1);
  auto* side = new QFormLayout;
  edChange1_ = new QLineEdit(page);
  edChange1_->setObjectName("edChange1");
  edChange2_ = new QLineEdit(page);
  edChange2_->setObjectName("edChange2");
  for (QLineEdit* e : {edChange1_, edChange2_}) {
    e->setMaxLength(1);
    e->setFixedWidth(30);
  }
  side->addRow(U("Букву"), edChange1_);
  side->addRow(U("менять на"), edChange2_);
  btChangeAdd_ = new QPushButton(U("Добавить"), page);
  btChangeAdd_->setObjectName("btChangeAdd");
  btChangeDelete_ = new QPushButton(U("Удалить"), page);
  btChangeDelete_->setObjectName("btChangeDelete");
  btChangeClear_ = new QPushButton(U("Очистить"), page);
  btChangeClear_->setObjectName("btChangeClear");
  side->addRow(btChangeAdd_);
  side->addRow(btChangeDelete_);
  side->addRow(btChangeClear_);
  h->addLayout(side);
  v->addLayout(h, 1);
  cbRegister_ = new QCheckBox(U("Особое изменение регистра букв"), page);
  cbRegister_->setObjectName("cbRegister");
  v->addWidget(cbRegister_);
  auto* cases = new QFormLayout;
  edLowerCase_ = new QLineEdit(page);
  edLowerCase_->setObjectName("edLowerCase");
  edUpperCase_ = new QLineEdit(page);
  edUpperCase_->setObjectName("edUpperCase");
  cases->addRow(U("нижний "), edLowerCase_);
  cases->addRow(U("ВЕРХНИЙ"), edUpperCase_);
  v->addLayout(cases);
  connect(cbChangeLetters_, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  connect(cbRegister_, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  connect(btChangeAdd_, &QPushButton::clicked, this, [this] { AddChange(); });
  connect(btChangeDelete_, &QPushButton::clicked, this, [this] {
    delete lbChanges_->takeItem(lbChanges_->currentRow());
    for (QListWidgetItem* it : lbChanges_->selectedItems()) delete lbChanges_->takeItem(lbChanges_->row(it));
  });
  connect(btChangeClear_, &QPushButton::clicked, lbChanges_, &QListWidget::clear);
}

QStringList TfmCompileSetup::Choose(const QString& title, const QString& filter, bool multi) {
  if (ChooseFiles) return ChooseFiles(title, filter, multi);
  TFileAsk a;
  a.title = title;
  a.filters = filter.split(";;", Qt::SkipEmptyParts);
  a.folder = FromCp1251(GlobalOption.DictionaryDir);
  a.save = false;
  a.multi = multi;
  return AskFileName(this, a).files;
}

QString TfmCompileSetup::ChoosePicture() {
  const QString title = U("Выбор картинки");
  const QStringList filters = WrittenFilters("Wmf|*.wmf;*.emf|Jpg|*.jpg; *.jpeg|Bmp|*.bmp|Все файлы|*.*");
  if (ChooseFiles) {
    const QStringList f = ChooseFiles(title, filters.join(";;"), false);
    return f.isEmpty() ? QString() : f.front();
  }
  TFileAsk a;
  a.title = title;
  a.filters = filters;
  a.filterIndex = static_cast<int>(filters.size());  // every file
  a.folder = FromCp1251(GlobalOption.ExeDir);
  a.save = false;
  a.preview = PreviewPictureFile;
  return AskFileName(this, a).name;
}

void TfmCompileSetup::AddWordFiles(QLineEdit* field) {
  const QStringList files = Choose(U("Открыте файла"), U("Текстовые файлы (*.txt);;Все файлы (*)"), true);
  QString text = field->text().trimmed();
  for (const QString& f : files) text = text.isEmpty() ? f : text + "|" + f;
  field->setText(text);
}

void TfmCompileSetup::SetLetterType(int letterType) {
  const QString first = FromCp1251(FirstLettersOfType(letterType));
  const QString vowels = FromCp1251(VowelsOfType(letterType));
  for (auto [box, letters] : {std::pair{cbFirstLetter_, first}, std::pair{cbGlassLetter_, vowels}}) {
    box->clear();
    box->addItem(" ");
    for (QChar c : letters) box->addItem(QString(c));
  }
}

void TfmCompileSetup::SetOptions(const TFilterOption& f, const TDictionaryOption& o) {
  spMin_->setRange(2, 25);
  spMax_->setRange(2, 25);
  spMin_->setValue(f.MinSize);
  spMax_->setValue(f.MaxSize);
  cbFirstLetter_->setCurrentIndex(cbFirstLetter_->findText(FromCp1251(std::string(1, f.FirstLetter))));
  cbGlassLetter_->setCurrentIndex(cbGlassLetter_->findText(FromCp1251(std::string(1, f.GlassLetter))));
  edNeedLetters_->setText(FromCp1251(f.NeedLetter));
  edNotUsedWordFile_->setText(FromCp1251(f.NotUsedWordFile));
  edLimitWordFile_->setText(FromCp1251(f.LimitWordFile));
  fragments_.Clear();
  fragments_.SetText(o.Fragments);
  ListFragments(-1);
  cbNeedAnyFragment_->setChecked(o.NeedAnyFragment);
  cbRegister_->setChecked(o.LettersCase);
  edLowerCase_->setText(FromCp1251(o.LowerCase));
  edUpperCase_->setText(FromCp1251(o.UpperCase));
  cbChangeLetters_->setChecked(f.NeedChangeLetters);
  lbChanges_->clear();
  for (size_t i = 0; i + 1 < f.ChangeLetters.size(); i += 2) {
    const std::string pair = f.ChangeLetters.substr(i, 2);
    auto* it = new QListWidgetItem(FromCp1251(pair));
    it->setData(Qt::UserRole, FromCp1251(pair));
    lbChanges_->addItem(it);
  }
  UpdateEnabled();
}

void TfmCompileSetup::GetOptions(TFilterOption& f, TDictionaryOption& o) const {
  f.MinSize = static_cast<uint8_t>(spMin_->value());
  f.MaxSize = static_cast<uint8_t>(spMax_->value());
  auto firstChar = [](QComboBox* b) {
    const std::string s = b->currentIndex() >= 0 ? ToCp1251(b->currentText()) : std::string();
    return s.empty() ? ' ' : s[0];
  };
  f.FirstLetter = firstChar(cbFirstLetter_);
  f.GlassLetter = firstChar(cbGlassLetter_);
  f.NeedLetter = Trimmed(edNeedLetters_->text());
  f.NotUsedWordFile = Trimmed(edNotUsedWordFile_->text());
  f.LimitWordFile = Trimmed(edLimitWordFile_->text());
  f.NeedChangeLetters = cbChangeLetters_->isChecked();
  f.ChangeLetters.clear();
  for (int r = 0; r < lbChanges_->count(); ++r) f.ChangeLetters += ToCp1251(lbChanges_->item(r)->data(Qt::UserRole).toString());
  o.Fragments = fragments_.GetText();
  o.NeedAnyFragment = cbNeedAnyFragment_->isChecked();
  o.LettersCase = cbRegister_->isChecked();
  o.LowerCase = ToCp1251(edLowerCase_->text());
  o.UpperCase = ToCp1251(edUpperCase_->text());
}

void TfmCompileSetup::ShowFragmentsPage(bool on) { pages_->setTabVisible(1, on); }

void TfmCompileSetup::Reset() {
  SetOptions(DefaultFilterOption, TCompileSettings::InitialSetupOption());
}

void TfmCompileSetup::ListFragments(int select) {
  lbFragments_->clear();
  for (int i = 0; i < fragments_.Count(); ++i) lbFragments_->addItem(FromCp1251(fragments_.GetFragment(i)));
  if (select >= 0 && select < lbFragments_->count()) lbFragments_->setCurrentRow(select);
}

void TfmCompileSetup::AddFragment() {
  const std::string frag = Trimmed(edFragment_->text());
  if (frag.empty()) {
    ShowError(Utf8ToCp1251("Введите фрагмент!"));
    edFragment_->setFocus();
    return;
  }
  int at = fragments_.IndexOfFragment(frag);
  if (at >= 0) {
    fragments_.SetPicture(at, FragmentPicture);
  } else {
    fragments_.AddFragment(frag, FragmentPicture);
    at = fragments_.Count() - 1;
  }
  ListFragments(at);
}

void TfmCompileSetup::AddChange() {
  const std::string a = ToCp1251(edChange1_->text()), b = ToCp1251(edChange2_->text());
  for (auto [text, edit] : {std::pair{a, edChange1_}, std::pair{b, edChange2_}}) {
    if (text.empty() || text[0] == ' ') {
      ShowError(Utf8ToCp1251("Задайте букву для замены!"));
      edit->setFocus();
      return;
    }
  }
  if (a[0] == b[0]) {
    ShowError(Utf8ToCp1251("Задавать одинаковые буквы бессмысленно!"));
    return;
  }
  const QString pair = FromCp1251(a.substr(0, 1) + b.substr(0, 1));
  for (int r = 0; r < lbChanges_->count(); ++r) {
    if (lbChanges_->item(r)->data(Qt::UserRole).toString() == pair) {
      lbChanges_->setCurrentRow(r);
      return;
    }
  }
  auto* it = new QListWidgetItem(pair);
  it->setData(Qt::UserRole, pair);
  lbChanges_->addItem(it);
}

void TfmCompileSetup::UpdateEnabled() {
  const bool ch = cbChangeLetters_->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(lbChanges_), static_cast<QWidget*>(edChange1_),
                     static_cast<QWidget*>(edChange2_), static_cast<QWidget*>(btChangeAdd_),
                     static_cast<QWidget*>(btChangeDelete_), static_cast<QWidget*>(btChangeClear_)})
    w->setEnabled(ch);
  edLowerCase_->setEnabled(cbRegister_->isChecked());
  edUpperCase_->setEnabled(cbRegister_->isChecked());
}
