/*
 * Edits the clue format of a crossword and the cell union flag of its template. SetParameters
 * copies the values into the widgets and GetParameters writes them back; nothing in the crossword
 * changes in between. The indent in millimetres is free text, so it is checked twice: by the event
 * filter when the field loses focus, and by accept() before the dialog closes. SpaceTypeChanged
 * enables that field only for the exact indent.
 */
#include "workbench/ui/CrosswordSkanParameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "crosswords/Crossword.h"
#include "dictionaries/DictMessages.h"
#include "platform/Codepage.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "templates/Shablon.h"
#include "workbench/DefinitionParameters.h"
#include "workbench/ui/ToolDialogParts.h"

namespace {
QSpinBox* Spin(QWidget* parent, const char* name, int lo, int hi, int value) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(lo, hi);
  s->setValue(value);
  return s;
}
}  // namespace

TfmCrosswordSkanParameters::TfmCrosswordSkanParameters(QWidget* parent) : QDialog(parent) {
  setObjectName("fmCrosswordSkanParameters");
  setWindowTitle(Utf("Параметры"));
  auto* top = new QVBoxLayout(this);
  auto* pages = new QTabWidget(this);
  pages->setObjectName("pcMain");
  top->addWidget(pages, 1);

  auto* main = new QWidget(pages);
  main->setObjectName("tsMain");
  auto* mf = new QFormLayout(main);
  cbFontName = MakeFontNameList(main, "cbFontName", true);
  SetFontName(cbFontName, "Arial Cyr");
  mf->addRow(Utf("Гарнитура"), cbFontName);
  cbFontSize = new QComboBox(main);
  cbFontSize->setObjectName("cbFontSize");
  cbFontSize->setEditable(true);
  for (int s : {5, 6, 8, 10, 12, 14, 16, 18, 20, 22}) cbFontSize->addItem(QString::number(s));
  cbFontSize->setEditText("10");
  mf->addRow(Utf("Максимальный размер"), cbFontSize);
  cbBold = new QCheckBox(Utf("Полужирный"), main);
  cbBold->setObjectName("cbBold");
  cbItalic = new QCheckBox(Utf("Наклонный"), main);
  cbItalic->setObjectName("cbItalic");
  mf->addRow(cbBold);
  mf->addRow(cbItalic);
  spSymbolWidth = Spin(main, "spSymbolWidth", 20, 200, 100);
  mf->addRow(Utf("Ширина символов"), spSymbolWidth);
  spInterLine = Spin(main, "spInterLine", 20, 200, 100);
  mf->addRow(Utf("Интерлиньяж"), spInterLine);
  cbFontReg = new QComboBox(main);
  cbFontReg->setObjectName("cbFontReg");
  for (const char* t : {"Нормальные буквы", "ВСЕ ЗАГЛАВНЫЕ", "все строчные"}) cbFontReg->addItem(Utf(t));
  mf->addRow(Utf("Регистр символов:"), cbFontReg);
  pages->addTab(main, Utf("Основные"));

  auto* more = new QWidget(pages);
  more->setObjectName("tsMore");
  auto* af = new QFormLayout(more);
  spMaxSymbols = Spin(more, "spMaxSymbols", 6, 100, 100);
  af->addRow(Utf("Символов в строке (мах) "), spMaxSymbols);
  cbHypen = new QCheckBox(Utf("Перенос слов"), more);
  cbHypen->setObjectName("cbHypen");
  cbHypen->setChecked(true);
  af->addRow(cbHypen);
  cbUnite = new QCheckBox(Utf("Объединение ячеек"), more);
  cbUnite->setObjectName("cbUnite");
  af->addRow(cbUnite);
  cbSpaceType = new QComboBox(more);
  cbSpaceType->setObjectName("cbSpaceType");
  for (const char* t : {"стандартный", "точный"}) cbSpaceType->addItem(Utf(t));
  af->addRow(Utf("Отступ определений "), cbSpaceType);
  edSpaceMM = new QLineEdit("1", more);
  edSpaceMM->setObjectName("edSpaceMM");
  lbSpaceMM = new QLabel(Utf("Размер отступа, мм"), more);
  lbSpaceMM->setBuddy(edSpaceMM);
  af->addRow(lbSpaceMM, edSpaceMM);
  pages->addTab(more, Utf("Дополнительные"));

  AddDialogButtons(this, top, "Ok", "btOk");
  connect(cbSpaceType, &QComboBox::currentIndexChanged, this, [this] { SpaceTypeChanged(); });
  edSpaceMM->installEventFilter(this);
  // Choosing an index that is already current sends no signal, so the first state of the indent
  // field is set by hand.
  SpaceTypeChanged();
  ApplyConfiguredFormFont(this);
}

// Index 1 is the exact indent, the second item of the list; it is also the SpaceType value stored
// in the format, so the order of the items must not change.
void TfmCrosswordSkanParameters::SpaceTypeChanged() {
  const bool exact = cbSpaceType->currentIndex() == 1;
  lbSpaceMM->setEnabled(exact);
  edSpaceMM->setEnabled(exact);
}

// Rewrites a valid number in the form FormatIndentText returns. For a bad one it leaves the text
// as typed, so that the user can correct it.
bool TfmCrosswordSkanParameters::CheckIndent() {
  std::string shown;
  if (!FormatIndentText(ToCp1251(edSpaceMM->text()), shown)) {
    // Raised while the message is up, because the message box itself causes focus events, and
    // these would otherwise start a second check and a second message.
    checking_ = true;
    dicmsg::Error("Неверный формат числа!");
    edSpaceMM->setFocus();
    checking_ = false;
    return false;
  }
  edSpaceMM->setText(QString::fromStdString(shown));
  return true;
}

// Watches the indent field only and never swallows the event. The check is put off to the next
// turn of the event loop, when the new focus owner is known and a message box can open outside
// focus handling. Binding the timer to the dialog drops the call if the dialog is destroyed first.
bool TfmCrosswordSkanParameters::eventFilter(QObject* o, QEvent* e) {
  // The message box takes the focus too: that is no leaving of the field.
  if (o == edSpaceMM && e->type() == QEvent::FocusOut && !checking_ && isVisible())
    QTimer::singleShot(0, this, [this] {
      // By then the focus may have come back or the dialog may have closed; in both cases there is
      // nothing to check.
      if (!edSpaceMM->hasFocus() && isVisible()) CheckIndent();
    });
  return QDialog::eventFilter(o, e);
}

// Calls the base class last, so a refused number keeps the dialog open. A disabled indent field is
// not checked, and its text cannot block OK.
void TfmCrosswordSkanParameters::accept() {
  // The fields are read and clamped once more: OK may come from the keyboard without leaving them.
  if (edSpaceMM->isEnabled() && !CheckIndent()) return;
  // The size box is editable, so its text is turned into a number by the same function that
  // GetParameters uses, and the user's text is replaced with the result.
  cbFontSize->setEditText(QString::number(ScanFontSizeOfText(ToCp1251(cbFontSize->currentText()))));
  QDialog::accept();
}

void TfmCrosswordSkanParameters::SetParameters(const TCrossword& c) {
  const TFormatParameters& f = c.OprFormat;
  SetFontName(cbFontName, f.FontName);
  cbFontSize->setEditText(QString::number(f.Size));
  cbBold->setChecked(f.Style & 1);
  cbItalic->setChecked(f.Style & 2);
  // The spin boxes clamp what they are given: a SymbolWidth of 0 shows as 20, and GetParameters
  // then stores 20.
  spSymbolWidth->setValue(f.SymbolWidth);
  cbHypen->setChecked(f.Hyphenation != 0);
  spInterLine->setValue(f.Interline);
  spMaxSymbols->setValue(f.MaxSymbols);
  // The list has items 0 to 2, so a larger stored value falls back to the first.
  cbFontReg->setCurrentIndex(f.TextCase <= 2 ? f.TextCase : 0);
  cbSpaceType->setCurrentIndex(f.SpaceType == 1 ? 1 : 0);
  // Called directly because the index may not have changed, in which case the signal does not
  // come.
  SpaceTypeChanged();
  edSpaceMM->setText(QString::fromStdString(IndentText(f.SpaceSize)));
  cbUnite->setChecked(c.Shablon && c.Shablon->Addishen.CanUnite);
  // The flag is still shown when this kind of crossword cannot unite cells, but it cannot be
  // edited.
  cbUnite->setEnabled(CanUniteCells(c.Kind()));
}

// The spin boxes end at 200 or lower, so their values fit the one-byte fields. Style is rebuilt
// from bold and italic alone.
void TfmCrosswordSkanParameters::GetParameters(TCrossword& c) const {
  TFormatParameters& f = c.OprFormat;
  f.FontName = ToCp1251(cbFontName->currentText());
  f.Size = ScanFontSizeOfText(ToCp1251(cbFontSize->currentText()));
  f.Style = static_cast<uint8_t>(FontStyleBits(cbBold->isChecked(), cbItalic->isChecked(), false));
  f.SymbolWidth = static_cast<uint8_t>(spSymbolWidth->value());
  f.Hyphenation = cbHypen->isChecked() ? 1 : 0;
  f.Interline = static_cast<uint8_t>(spInterLine->value());
  f.MaxSymbols = static_cast<uint8_t>(spMaxSymbols->value());
  // A list with no selection reports -1, which would become 255 in a byte; it is stored as 0
  // instead.
  f.TextCase = static_cast<uint8_t>(std::max(0, cbFontReg->currentIndex()));
  f.SpaceType = static_cast<uint8_t>(std::max(0, cbSpaceType->currentIndex()));
  f.SpaceSize = ScanIndentOfText(ToCp1251(edSpaceMM->text()));
  // The template is optional; without one the union flag has nowhere to go.
  if (c.Shablon) c.Shablon->Addishen.CanUnite = cbUnite->isChecked();
}
