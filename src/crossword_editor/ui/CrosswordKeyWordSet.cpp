/*
 * Edits a crossword's key word in a modal dialog and handles the editor command that opens it. The
 * command picks between this dialog and the proverb line dialog according to the crossword. The
 * key word dialog holds a plain pointer to the crossword and writes to it from its own button
 * handlers, while the proverb text is written by the command once its dialog is accepted. Text is
 * cp1251 in the crossword and QString in the widgets, converted at each crossing.
 */
#include "crossword_editor/ui/CrosswordKeyWordSet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "crossword_editor/KeyWordLine.h"
#include "crossword_editor/VariantsCountThread.h"
#include "crossword_editor/ui/CrosswordEdit.h"
#include "crossword_editor/ui/CrosswordMain.h"
#include "crossword_editor/ui/CrosswordSetKinderLine.h"
#include "crosswords/Crossword.h"
#include "platform/Codepage.h"
#include "settings/ui/ColorPanel.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TfmKeyWordSet::TfmKeyWordSet(QWidget* parent) : QDialog(parent) {
  setObjectName("fmKeyWordSet");
  setWindowTitle(U("Ключевое слово"));
  auto* top = new QVBoxLayout(this);
  auto* lb = new QLabel(U("Текущее ключевое слово:"), this);
  top->addWidget(lb);
  edKeyWord = new QLineEdit(this);
  edKeyWord->setObjectName("edKeyWord");
  lb->setBuddy(edKeyWord);
  top->addWidget(edKeyWord);
  // Both placement options start checked in every new dialog; SetCrossword does not load them from
  // the crossword.
  cbKeyWordAloneLetters = new QCheckBox(U("Ставить не в пересечения"), this);
  cbKeyWordAloneLetters->setObjectName("cbKeyWordAloneLetters");
  cbKeyWordAloneLetters->setChecked(true);
  cbKeyWordAloneLetters->setToolTip(U("Стараться ставить ключевые буквы не в пересечения слов"));
  cbKeyWordEmptyFields = new QCheckBox(U("Где нет цифр (стрелок) и.т.п."), this);
  cbKeyWordEmptyFields->setObjectName("cbKeyWordEmptyFields");
  cbKeyWordEmptyFields->setChecked(true);
  cbKeyWordEmptyFields->setToolTip(U("Стараться ставить ключевые буквы на поля где нет дополнительных знаков"));
  top->addWidget(cbKeyWordAloneLetters);
  top->addWidget(cbKeyWordEmptyFields);
  auto* num = new QHBoxLayout();
  auto* lbNum = new QLabel(U("Начать нумерацию с "), this);
  spKeyWordBeginNumber = new QSpinBox(this);
  spKeyWordBeginNumber->setObjectName("spKeyWordBeginNumber");
  spKeyWordBeginNumber->setRange(1, 99);
  spKeyWordBeginNumber->setValue(1);
  lbNum->setBuddy(spKeyWordBeginNumber);
  num->addWidget(lbNum);
  num->addWidget(spKeyWordBeginNumber);
  num->addStretch(1);
  top->addLayout(num);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  btSet = new QPushButton(U("У&становить"), this);
  btSet->setObjectName("btSet");
  btSet->setDefault(true);
  btClear = new QPushButton(U("О&чистить"), this);
  btClear->setObjectName("btClear");
  buttons->addWidget(btSet);
  buttons->addWidget(btClear);
  top->addLayout(buttons);
  connect(btSet, &QPushButton::clicked, this, [this] { btSetClick(); });
  connect(btClear, &QPushButton::clicked, this, [this] { btClearClick(); });
  ApplyConfiguredFormFont(this);
  setMinimumWidth(300);
}

// Call before running the dialog. The pointer is not owned and must stay valid while the dialog is
// used. With null, the set button does nothing and the clear button only closes. The spin box
// clamps to its range of 1 to 99, so a stored 0 would show as 1.
void TfmKeyWordSet::SetCrossword(TCrossword* c) {
  c_ = c;
  if (!c) return;
  edKeyWord->setText(FromCp1251(c->GetKeyWord()));
  spKeyWordBeginNumber->setValue(KeyWordBeginNumber(*c));
}

void TfmKeyWordSet::btSetClick() {
  if (!c_) return;
  const int r = SetKeyWordFromDialog(*c_, ToCp1251(edKeyWord->text()), cbKeyWordAloneLetters->isChecked(),
                                     cbKeyWordEmptyFields->isChecked(), spKeyWordBeginNumber->value());
  // 0 closes the dialog; 1 keeps it open with the typed text intact for correction; any other
  // result also keeps it open but puts the crossword's current key word back in the field.
  if (r == 0) {
    accept();
  } else if (r == 1) {
    edKeyWord->setFocus();
  } else {
    edKeyWord->setText(FromCp1251(c_->GetKeyWord()));
  }
}

void TfmKeyWordSet::btClearClick() {
  if (c_) ClearKeyWord(*c_);
  // The qualified call matters: a plain reject() would reach the override below, which calls this
  // method again without end.
  QDialog::reject();
}

// Escape answers "О&чистить", as its button does.
void TfmKeyWordSet::reject() { btClearClick(); }

// "Ключевое слово" (Ctrl+K): the key word, or the proverb line of a children's or knight crossword.
void TfmCrosswordMain::KeyWordSetClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  TCrossword& c = *e->Crossword();
  {
    // Held while either dialog is open and its result is applied; the inner block ends it before
    // the view is refreshed.
    TCountingPause pause(e->State().Counter);
    if (KeyWordDialogFor(c) == TKeyWordDialog::KeyWord) {
      TfmKeyWordSet d(this);
      d.SetCrossword(&c);
      // The result is ignored because the button handlers have already changed the crossword.
      RunDialog(d);
    } else {
      const TProverbSetup s = ProverbSetupFor(c);
      TfmCrosswordSetKinderLine d(this);
      d.Allowed = s.Allowed;
      d.SetLetterCount(s.LetterCount);
      d.CheckLength = s.CheckLength;
      d.edKinderLine->setText(FromCp1251(s.Text));
      // Cancelling leaves the stored proverb untouched, unlike Escape in the key word dialog.
      if (RunDialog(d) == QDialog::Accepted) ApplyProverb(c, ToCp1251(d.edKinderLine->text()));
    }
  }
  e->RefreshView();
}
