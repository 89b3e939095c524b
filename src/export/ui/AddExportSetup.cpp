#include "export/ui/AddExportSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "crosswords/Crossword.h"
#include "export/KeywordCodes.h"
#include "export/ui/ColorPanelClick.h"
#include "export/ui/ExportSetup.h"
#include "export/ui/ExportWidgets.h"
#include "platform/Codepage.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "templates/Shablon.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

QListWidget* List(QWidget* parent, const char* name, bool multi) {
  auto* l = new QListWidget(parent);
  l->setObjectName(name);
  if (multi) l->setSelectionMode(QAbstractItemView::ExtendedSelection);
  return l;
}

// A label whose mnemonic moves the focus to its list.
QLabel* Caption(QWidget* parent, const char* text, QWidget* buddy) {
  auto* l = new QLabel(U(text), parent);
  l->setBuddy(buddy);
  return l;
}

// Selected items' texts; the letter list keeps the letter after the "; ".
std::vector<std::string> Selected(const QListWidget* l, bool afterSemicolon) {
  std::vector<std::string> out;
  for (int i = 0; i < l->count(); ++i) {
    const QListWidgetItem* it = l->item(i);
    if (!it->isSelected()) continue;
    QString t = it->data(Qt::UserRole).toString();
    if (afterSemicolon) t = t.mid(t.indexOf(';') + 1);
    out.push_back(ToCp1251(t));
  }
  return out;
}

// Owner-drawn rows: blue behind a selected row, white otherwise.
void RowBackground(QPainter* p, const QStyleOptionViewItem& o) {
  p->fillRect(o.rect, o.state & QStyle::State_Selected ? QColor(Qt::blue) : QColor(Qt::white));
}

void RowText(QPainter* p, const QStyleOptionViewItem& o, int left, const QColor& color, const QString& text) {
  p->setPen(color);
  p->drawText(o.rect.adjusted(left, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// A hint-letter row "count;letter": the count in silver at the left edge, the letter 50 pixels on.
class THintLetterDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override {
    const QString data = index.data(Qt::UserRole).toString();
    const int semicolon = data.indexOf(';');
    p->save();
    p->setFont(o.font);
    RowBackground(p, o);
    RowText(p, o, 0, QColor(192, 192, 192), data.left(semicolon));
    RowText(p, o, 50, Qt::black, data.mid(semicolon + 1));
    p->restore();
  }
};

// A keyword row: a yellow circle for a revealed letter, its number in red 20 pixels from the left, the
// letter in black 70 pixels from the left; a letter the dialog's table lacks reads "Ошибка!!!".
class TKeywordDelegate : public QStyledItemDelegate {
 public:
  TKeywordDelegate(const TCharsCount* codes, QObject* parent) : QStyledItemDelegate(parent), codes_(codes) {}
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override {
    const std::string letter = ToCp1251(index.data(Qt::UserRole).toString());
    p->save();
    p->setFont(o.font);
    RowBackground(p, o);
    int i = 0;
    if (!codes_->Find(letter, i)) {
      RowText(p, o, 0, Qt::black, QString::fromUtf8("Ошибка!!!"));
    } else {
      if (codes_->GetCode(i) != 0) {
        const int d = o.rect.height() - 2;
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(Qt::yellow);
        p->drawEllipse(QRect(o.rect.left() + 1, o.rect.top() + 1, d, d));
      }
      RowText(p, o, 20, Qt::red, QString::number(codes_->GetCount(i)));
      RowText(p, o, 70, Qt::black, FromCp1251(letter));
    }
    p->restore();
  }

 private:
  const TCharsCount* codes_;
};

void FillWords(QListWidget* l, const TCrossword& c) {
  l->clear();
  l->setSortingEnabled(true);
  for (int i = 0; i < c.Words.Count(); ++i) {
    const std::string w = c.Words.GetWord(i);
    auto* it = new QListWidgetItem(FromCp1251(w), l);
    it->setData(Qt::UserRole, FromCp1251(w));
  }
  for (int i = 0; i < l->count(); ++i)
    l->item(i)->setSelected(c.HintWords.Contains(ToCp1251(l->item(i)->data(Qt::UserRole).toString())));
}
}  // namespace

TfmAddExportSetup::TfmAddExportSetup(QWidget* parent) : QDialog(parent) {
  setObjectName("fmAddExportSetup");
  setWindowTitle(U("Дополнительные установки"));
  auto* top = new QVBoxLayout(this);
  pcMain = new QTabWidget(this);
  top->addWidget(pcMain, 1);

  tsPodskazki = new QWidget(pcMain);
  {
    auto* g = new QGridLayout(tsPodskazki);
    LiPodskazka1 = List(tsPodskazki, "LiPodskazka1", true);
    LiPodskazka1->setItemDelegate(new THintLetterDelegate(LiPodskazka1));
    liPodskazka2 = List(tsPodskazki, "liPodskazka2", true);
    g->addWidget(Caption(tsPodskazki, "О&ставить в кроссворде символы:", LiPodskazka1), 0, 0);
    g->addWidget(Caption(tsPodskazki, "О&ставить в кроссворде слова:", liPodskazka2), 0, 1);
    g->addWidget(LiPodskazka1, 1, 0);
    g->addWidget(liPodskazka2, 1, 1);
    btClear1 = NamedButton(tsPodskazki, "О&чистить", "btClear1");
    btClear2 = NamedButton(tsPodskazki, "О&чистить", "btClear2");
    g->addWidget(btClear1, 2, 0);
    g->addWidget(btClear2, 2, 1);
    connect(btClear1, &QPushButton::clicked, LiPodskazka1, &QListWidget::clearSelection);
    connect(btClear2, &QPushButton::clicked, liPodskazka2, &QListWidget::clearSelection);
  }
  pcMain->addTab(tsPodskazki, U("Подсказки"));

  tsKeyword = new QWidget(pcMain);
  {
    auto* g = new QGridLayout(tsKeyword);
    liKeyword = List(tsKeyword, "liKeyword", false);
    liKeyword->setItemDelegate(new TKeywordDelegate(&Codes, liKeyword));
    g->addWidget(Caption(tsKeyword, "У&становки кейворда:", liKeyword), 0, 0);
    g->setRowStretch(4, 1);
    g->addWidget(liKeyword, 1, 0, 4, 1);
    btUp = NamedButton(tsKeyword, "В&верх", "btUp");
    BtDown = NamedButton(tsKeyword, "В&низ", "BtDown");
    btKeywordDefault = NamedButton(tsKeyword, "С&брос по умолчанию", "btKeywordDefault");
    cbKeywordRandom = NamedBox(tsKeyword, "Случайный порядок", "cbKeywordRandom");
    g->addWidget(btUp, 1, 1);
    g->addWidget(BtDown, 2, 1);
    g->addWidget(btKeywordDefault, 3, 1);
    g->addWidget(cbKeywordRandom, 5, 0, 1, 2);
    connect(btUp, &QPushButton::clicked, this, [this] { MoveKeyword(-1); });
    connect(BtDown, &QPushButton::clicked, this, [this] { MoveKeyword(1); });
    connect(liKeyword, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
      ToggleRevealed(Codes, ToCp1251(it->data(Qt::UserRole).toString()));
      const int row = liKeyword->row(it);
      ShowKeywordList();
      liKeyword->setCurrentRow(row);
    });
    connect(btKeywordDefault, &QPushButton::clicked, this, [this] {
      if (!crossword_) return;
      const TCharsCount kept = crossword_->LetterCodes;
      crossword_->ResetLetterCodes();
      Codes = crossword_->LetterCodes;
      crossword_->LetterCodes = kept;
      ShowKeywordList();
    });
  }
  pcMain->addTab(tsKeyword, U("Кейворд"));

  tsItalian = new QWidget(pcMain);
  {
    auto* f = new QFormLayout(tsItalian);
    const QStringList labels = {U("русские буквы"), U("английские буквы"), U("цифры")};
    cbItalianGor = new QComboBox(tsItalian);
    cbItalianGor->setObjectName("cbItalianGor");
    cbItalianGor->addItems(labels);
    cbItalianVer = new QComboBox(tsItalian);
    cbItalianVer->setObjectName("cbItalianVer");
    cbItalianVer->addItems(labels);
    f->addRow(U("Символы-заголовки по горизонтали:"), cbItalianGor);
    f->addRow(U("Символы-заголовки по вертикали:"), cbItalianVer);
    spItalianHintCount = new QSpinBox(tsItalian);
    spItalianHintCount->setObjectName("spItalianHintCount");
    spItalianHintCount->setRange(0, 20);
    f->addRow(U("Количество клеток подсказок:"), spItalianHintCount);
    pnItalianHintColor = new QLabel(tsItalian);
    pnItalianHintColor->setObjectName("pnItalianHintColor");
    pnItalianHintColor->setFixedSize(48, 20);
    pnItalianHintColor->setAlignment(Qt::AlignCenter);
    pnItalianHintColor->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    MakeColorPanelClickable(pnItalianHintColor);
    f->addRow(U("Цвет:"), pnItalianHintColor);
    cbItalianRandom = NamedBox(tsItalian, "Выбирать случайно", "cbItalianRandom");
    lbItalianRandomCount = new QLabel(U("Кол-во"), tsItalian);
    spItalianRandomCount = new QSpinBox(tsItalian);
    spItalianRandomCount->setObjectName("spItalianRandomCount");
    spItalianRandomCount->setRange(0, 10);
    spItalianRandomCount->setValue(1);
    auto* r = new QHBoxLayout();
    r->addWidget(cbItalianRandom);
    r->addWidget(lbItalianRandomCount);
    r->addWidget(spItalianRandomCount);
    r->addStretch(1);
    f->addRow(r);
    liItalianPodskazka = List(tsItalian, "liItalianPodskazka", true);
    f->addRow(Caption(tsItalian, "О&ставить слова (как подсказку):", liItalianPodskazka));
    f->addRow(liItalianPodskazka);
    btItalianPodzkazkaClear = NamedButton(tsItalian, "О&чистить", "btItalianPodzkazkaClear");
    f->addRow(btItalianPodzkazkaClear);
    connect(btItalianPodzkazkaClear, &QPushButton::clicked, liItalianPodskazka, &QListWidget::clearSelection);
    connect(cbItalianRandom, &QCheckBox::toggled, this, [this] { UpdateItalianEnabled(); });
  }
  pcMain->addTab(tsItalian, U("Итальянский "));

  tsCut = new QWidget(pcMain);
  {
    auto* f = new QFormLayout(tsCut);
    spCutHor = new QSpinBox(tsCut);
    spCutHor->setObjectName("spCutHor");
    spCutVer = new QSpinBox(tsCut);
    spCutVer->setObjectName("spCutVer");
    for (QSpinBox* s : {spCutHor, spCutVer}) {
      s->setRange(1, 99);
      s->setValue(3);
    }
    f->addRow(U("Шаг по &горизонтали:"), spCutHor);
    f->addRow(U("Шаг по &вертикали:"), spCutVer);
  }
  pcMain->addTab(tsCut, U("Обломки"));

  tsSize = new QWidget(pcMain);
  {
    auto* f = new QFormLayout(tsSize);
    edRAZ = new TMmEdit(40, 400, tsSize);
    edRAZ->setObjectName("edRAZ");
    edPenWidth = new TMmEdit(0, 40, tsSize);
    edPenWidth->setObjectName("edPenWidth");
    f->addRow(U("Размер ячейки, мм:"), edRAZ);
    f->addRow(U("Ширина обводки, мм:"), edPenWidth);
  }
  pcMain->addTab(tsSize, U("Размеры"));

  const TDialogButtons b = AddDialogButtons(this, top, "Ok", "btOk");
  btOk = b.ok;
  btCancel = b.cancel;
  for (int i = 0; i < pcMain->count(); ++i) pcMain->setTabVisible(i, false);
  UpdateItalianEnabled();
  ApplyConfiguredFormFont(this);
  resize(460, 420);
}

void TfmAddExportSetup::SetCrossword(TCrossword* c) { crossword_ = c; }

void TfmAddExportSetup::ShowOnly(QWidget* tab) {
  for (int i = 0; i < pcMain->count(); ++i) pcMain->setTabVisible(i, pcMain->widget(i) == tab);
  pcMain->setCurrentWidget(tab);
}

void TfmAddExportSetup::SetHintLetters() {
  LiPodskazka1->clear();
  if (!crossword_) return;
  TCharsCount counted;
  crossword_->CountLetters(counted);
  for (int i = 0; i < counted.Count(); ++i) {
    const QString letter = FromCp1251(counted.GetKey(i));
    const QString data = QString::number(counted.GetCount(i)) + ";" + letter;
    auto* it = new QListWidgetItem(QString("%1 %2").arg(counted.GetCount(i)).arg(letter), LiPodskazka1);
    it->setData(Qt::UserRole, data);
    it->setSelected(crossword_->HintLetters.Contains(counted.GetKey(i)));
  }
}

void TfmAddExportSetup::GetHintLetters() {
  if (!crossword_) return;
  crossword_->HintLetters.Clear();
  for (const std::string& s : Selected(LiPodskazka1, true)) crossword_->HintLetters.Add(s);
}

void TfmAddExportSetup::SetHintWords() {
  if (crossword_) FillWords(liPodskazka2, *crossword_);
}

void TfmAddExportSetup::GetHintWords() {
  if (!crossword_) return;
  crossword_->HintWords.Clear();
  for (const std::string& s : Selected(liPodskazka2, false)) crossword_->HintWords.Add(s);
}

void TfmAddExportSetup::ShowKeywordList() {
  liKeyword->clear();
  for (const TKeywordRow& r : KeywordRows(Codes)) {
    auto* it = new QListWidgetItem(QString("%1 %2").arg(r.Code).arg(FromCp1251(r.Letter)), liKeyword);
    it->setData(Qt::UserRole, FromCp1251(r.Letter));
  }
}

void TfmAddExportSetup::MoveKeyword(int by) {
  const int row = liKeyword->currentRow();
  if (SwapKeywordCodes(Codes, KeywordRows(Codes), row, row + by)) {
    ShowKeywordList();
    liKeyword->setCurrentRow(row + by);
  }
}

void TfmAddExportSetup::GetKeyword() {
  if (crossword_) crossword_->LetterCodes = Codes;
}

void TfmAddExportSetup::UpdateItalianEnabled() {
  const bool random = cbItalianRandom->isChecked();
  liItalianPodskazka->setEnabled(!random);
  btItalianPodzkazkaClear->setEnabled(!random);
  lbItalianRandomCount->setEnabled(random);
  spItalianRandomCount->setEnabled(random);
}

void TfmAddExportSetup::SetItalian() {
  if (!crossword_) return;
  const TItalianParameters& p = crossword_->ItalianParameters;
  cbItalianGor->setCurrentIndex(p.ColumnLabels < 3 ? p.ColumnLabels : 2);
  cbItalianVer->setCurrentIndex(p.RowLabels < 3 ? p.RowLabels : 2);
  spItalianHintCount->setValue(p.HintCells);
  ShowColorOnPanel(p.HintColor, pnItalianHintColor);
  cbItalianRandom->setChecked(p.RandomWords);
  spItalianRandomCount->setValue(p.RandomWordCount);
  UpdateItalianEnabled();
}

void TfmAddExportSetup::GetItalian() {
  if (!crossword_) return;
  TItalianParameters p;
  p.ColumnLabels = static_cast<uint8_t>(std::max(cbItalianGor->currentIndex(), 0));
  p.RowLabels = static_cast<uint8_t>(std::max(cbItalianVer->currentIndex(), 0));
  p.HintCells = static_cast<uint8_t>(spItalianHintCount->value());
  p.HintColor = ReadColorFromPanel(pnItalianHintColor);
  p.RandomWords = cbItalianRandom->isChecked();
  p.RandomWordCount = static_cast<uint8_t>(spItalianRandomCount->value());
  crossword_->SetExportParams(p);
}

void TfmAddExportSetup::SetItalianHintWords() {
  if (crossword_) FillWords(liItalianPodskazka, *crossword_);
}

void TfmAddExportSetup::GetItalianHintWords() {
  if (!crossword_ || cbItalianRandom->isChecked()) return;
  crossword_->HintWords.Clear();
  for (const std::string& s : Selected(liItalianPodskazka, false)) crossword_->HintWords.Add(s);
}

void TfmAddExportSetup::SetFragments() {
  if (!crossword_ || !crossword_->Shablon) return;
  spCutHor->setValue(crossword_->Shablon->FragmentWidth);
  spCutVer->setValue(crossword_->Shablon->FragmentHeight);
}

void TfmAddExportSetup::GetFragments() {
  if (!crossword_ || !crossword_->Shablon) return;
  crossword_->Shablon->FragmentWidth = static_cast<uint8_t>(spCutHor->value());
  crossword_->Shablon->FragmentHeight = static_cast<uint8_t>(spCutVer->value());
}

void TfmAddExportSetup::SetCellSizes() {
  if (!crossword_ || !crossword_->Shablon) return;
  edRAZ->SetTenths(crossword_->Shablon->CellSize);
  edPenWidth->SetTenths(crossword_->Shablon->PenWidth);
}

void TfmAddExportSetup::GetCellSizes() {
  if (!crossword_ || !crossword_->Shablon) return;
  crossword_->Shablon->CellSize = edRAZ->Tenths();
  crossword_->Shablon->PenWidth = edPenWidth->Tenths();
}

void TfmAddExportSetup::accept() {
  // The size fields are read again: Enter on OK leaves no field.
  if (pcMain->isTabVisible(pcMain->indexOf(tsSize)))
    for (TMmEdit* e : {edRAZ, edPenWidth})
      if (!e->Check()) return;
  QDialog::accept();
}
