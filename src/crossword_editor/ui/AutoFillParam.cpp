/*
 * Shows a crossword's automatic filling settings and writes them back. SetParameters copies the
 * crossword into the widgets and GetParameters copies the widgets into a crossword; edits made in
 * between touch only the dialog. The method and time limits are held as combo box positions, which
 * shared helper functions translate to and from stored values. SetParameters has to run first,
 * because the method list depends on the crossword's kind and is empty until then.
 */
#include "crossword_editor/ui/AutoFillParam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "crossword_editor/AutoFill.h"
#include "crosswords/Crossword.h"
#include "platform/Codepage.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Clearing a combo box and adding its first item both move the current index, so a connected box
// emits signals while being filled. The constructor therefore fills its boxes before connecting
// them, and SetParameters blocks the signals.
void FillCombo(QComboBox* cb, const std::vector<const char*>& items) {
  cb->clear();
  for (const char* s : items) cb->addItem(U(s));
}

}  // namespace

TfmAutoFillParam::TfmAutoFillParam(QWidget* parent) : QDialog(parent) {
  setObjectName("fmAutoFillParam");
  setWindowTitle(U("Параметры автозаполнения"));
  auto* top = new QVBoxLayout(this);
  pgMain = new QTabWidget(this);
  pgMain->setObjectName("pgMain");
  top->addWidget(pgMain);

  tsMain = new QWidget(pgMain);
  tsMain->setObjectName("tsMain");
  auto* main = new QVBoxLayout(tsMain);
  cbMethod = new QComboBox(tsMain);
  cbMethod->setObjectName("cbMethod");
  cbMethod->setToolTip(U("Метод автозаполения"));
  main->addWidget(cbMethod);
  auto* lbTime = new QLabel(U("Ограничение времени (на попытку)"), tsMain);
  main->addWidget(lbTime);
  cbTimeLimit = new QComboBox(tsMain);
  cbTimeLimit->setObjectName("cbTimeLimit");
  // The flag picks the list: false for the limit per attempt, true for the full limit. The same
  // flag must go to TimeLimitItem and TimeLimitSeconds for that box, or positions would be read
  // against the other list.
  FillCombo(cbTimeLimit, TimeLimitItems(false));
  lbTime->setBuddy(cbTimeLimit);
  main->addWidget(cbTimeLimit);
  auto* repeat = new QHBoxLayout();
  lbRepeatCount = new QLabel(U("Количество попыток:"), tsMain);
  lbRepeatCount->setObjectName("lbRepeatCount");
  spRepeatCount = new QSpinBox(tsMain);
  spRepeatCount->setObjectName("spRepeatCount");
  spRepeatCount->setRange(1, 99);
  spRepeatCount->setValue(1);
  lbRepeatCount->setBuddy(spRepeatCount);
  repeat->addWidget(lbRepeatCount);
  repeat->addWidget(spRepeatCount);
  repeat->addStretch(1);
  main->addLayout(repeat);
  main->addStretch(1);
  pgMain->addTab(tsMain, U("Основные"));

  tsNeedWords = new QWidget(pgMain);
  tsNeedWords->setObjectName("tsNeedWords");
  auto* need = new QVBoxLayout(tsNeedWords);
  auto* lbList = new QLabel(U("Список обязательных слов"), tsNeedWords);
  need->addWidget(lbList);
  mmNeedWords = new QPlainTextEdit(tsNeedWords);
  mmNeedWords->setObjectName("mmNeedWords");
  mmNeedWords->setLineWrapMode(QPlainTextEdit::NoWrap);
  mmNeedWords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  lbList->setBuddy(mmNeedWords);
  need->addWidget(mmNeedWords, 1);
  auto* count = new QHBoxLayout();
  count->addWidget(new QLabel(U("Количество слов:"), tsNeedWords));
  lbWordCount = new QLabel(QStringLiteral("0"), tsNeedWords);
  lbWordCount->setObjectName("lbWordCount");
  count->addWidget(lbWordCount);
  count->addStretch(1);
  need->addLayout(count);
  cbNeedWords = new QCheckBox(U("Проверка всех вариантов"), tsNeedWords);
  cbNeedWords->setObjectName("cbNeedWords");
  need->addWidget(cbNeedWords);
  pgMain->addTab(tsNeedWords, U("Обязательные слова"));

  tsDop = new QWidget(pgMain);
  tsDop->setObjectName("tsDop");
  auto* dop = new QVBoxLayout(tsDop);
  auto* lbFull = new QLabel(U("Полное ограничение времени"), tsDop);
  dop->addWidget(lbFull);
  cbFullTimeLimit = new QComboBox(tsDop);
  cbFullTimeLimit->setObjectName("cbFullTimeLimit");
  FillCombo(cbFullTimeLimit, TimeLimitItems(true));
  lbFull->setBuddy(cbFullTimeLimit);
  dop->addWidget(cbFullTimeLimit);
  dop->addStretch(1);
  pgMain->addTab(tsDop, U("Дополнительно"));
  // Wide enough for the three tabs when the required-word pages show.
  pgMain->setUsesScrollButtons(false);
  // Measured while all three tabs are still visible, since a hidden tab adds nothing to the bar's
  // size hint. Hiding them first would leave the window too narrow once they appear.
  pgMain->setMinimumWidth(pgMain->tabBar()->sizeHint().width() + 24);
  pgMain->setTabVisible(1, false);
  pgMain->setTabVisible(2, false);

  const TDialogButtons b = AddDialogButtons(this, top, "Ok", "btOk", "Отмена", "btCancel");
  btOk = b.ok;
  btCancel = b.cancel;

  connect(cbMethod, &QComboBox::currentIndexChanged, this, [this] { cbMethodChange(); });
  connect(cbTimeLimit, &QComboBox::currentIndexChanged, this, [this] { cbTimeLimitChange(); });
  connect(cbFullTimeLimit, &QComboBox::currentIndexChanged, this, [this] { cbTimeLimitChange(); });
  connect(mmNeedWords, &QPlainTextEdit::textChanged, this, [this] { mmNeedWordsChange(); });

  // FormCreate
  ApplyConfiguredFormFont(this);
  cbTimeLimit->setCurrentIndex(0);
  cbFullTimeLimit->setCurrentIndex(0);
  // Called directly because filling the box already put it at index 0, so setting 0 again emits no
  // signal and the attempt count would stay enabled.
  cbTimeLimitChange();
  resize(qMax(sizeHint().width(), 340), qMax(sizeHint().height(), 300));
  CentreOnScreen(this);
}

// The fourth item, index 3, is the one that uses required words; any other index, including -1 for
// an empty box, hides both pages. The tabs are hidden rather than removed, so positions 1 and 2
// stay fixed.
void TfmAutoFillParam::cbMethodChange() {
  const bool required = cbMethod->currentIndex() == 3;
  pgMain->setTabVisible(1, required);
  pgMain->setTabVisible(2, required);
}

// Item 0 greys out the attempt count. The spin box keeps its number meanwhile, and GetParameters
// still stores it.
void TfmAutoFillParam::cbTimeLimitChange() {
  const bool limited = cbTimeLimit->currentIndex() != 0;
  lbRepeatCount->setEnabled(limited);
  spRepeatCount->setEnabled(limited);
}

std::vector<std::string> TfmAutoFillParam::NeedWordLines() const {
  std::vector<std::string> lines;
  const QString text = mmNeedWords->toPlainText();
  // Splitting an empty text would give one empty part, and the word count would show 1 instead of
  // 0.
  if (text.isEmpty()) return lines;
  QStringList parts = text.split(QLatin1Char('\n'));
  // A memo's last line break opens no line of its own.
  if (parts.size() > 1 && parts.back().isEmpty()) parts.removeLast();
  // Only one trailing break is dropped: "A\nB\n" splits into three parts and yields two lines,
  // while "A\n\n" yields "A" and an empty line.
  for (const QString& p : parts) lines.push_back(ToCp1251(p));
  return lines;
}

// Counts lines as typed, blank ones in the middle included, before ParseNeedWords has seen them,
// so the number can differ from the list that gets stored.
void TfmAutoFillParam::mmNeedWordsChange() {
  lbWordCount->setText(QString::number(NeedWordLines().size()));
}

void TfmAutoFillParam::SetParameters(const TCrossword& c) {
  const std::vector<const char*> methods = FillMethodItems(c.Kind());
  {
    // Without the block, clearing, refilling and selecting would each run cbMethodChange on a
    // half-built list. It is called once after the block ends, when the index is final.
    const QSignalBlocker block(cbMethod);
    FillCombo(cbMethod, methods);
    cbMethod->setCurrentIndex(FillMethodItemFor(c.FillMethod, static_cast<int>(methods.size())));
  }
  cbMethodChange();
  cbTimeLimit->setCurrentIndex(TimeLimitItem(c.FillTimeLimit, false));
  // Needed even after setting the index, because an unchanged index emits no signal.
  cbTimeLimitChange();
  cbFullTimeLimit->setCurrentIndex(TimeLimitItem(c.FillFullTimeLimit, true));
  // The spin box clamps to 1..99, so a stored count of 0 is shown as 1 and would be written back
  // as 1. The same range makes the narrowing to uint8_t in GetParameters lossless.
  spRepeatCount->setValue(c.FillRepeatCount);
  QStringList lines;
  for (const std::string& w : c.NeedWords) lines << FromCp1251(w);
  mmNeedWords->setPlainText(lines.join(QLatin1Char('\n')));
  cbNeedWords->setChecked(c.CheckAllVariants);
}

// Overwrites the six settings unconditionally, so it belongs after the dialog was accepted.
// Changes made on the required-word pages are stored even if another method was chosen afterwards
// and those pages are hidden.
void TfmAutoFillParam::GetParameters(TCrossword& c) const {
  c.FillMethod = static_cast<uint8_t>(FillMethodFromItem(cbMethod->currentIndex()));
  c.FillTimeLimit = TimeLimitSeconds(cbTimeLimit->currentIndex(), false);
  c.FillFullTimeLimit = TimeLimitSeconds(cbFullTimeLimit->currentIndex(), true);
  c.FillRepeatCount = static_cast<uint8_t>(spRepeatCount->value());
  // What is stored is the outcome of ParseNeedWords with this crossword's dictionary, not the raw
  // lines, so reopening the dialog shows the parsed list.
  c.NeedWords = ParseNeedWords(NeedWordLines(), c.Dictionary.get());
  c.CheckAllVariants = cbNeedWords->isChecked();
}
