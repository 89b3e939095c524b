/*
 * Lets the user type or pick the letters of a cell and checks them against the crossword's
 * dictionary before accepting. The caller hands over the current letters and the crossword, runs
 * the dialog and reads Letters() afterwards. The two setters work in either order, because letter_
 * keeps the text that refilling the list would wipe. Deletion ends the dialog with its own result
 * code and skips the check.
 */
#include "crossword_editor/ui/LetterSet.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "crossword_editor/WordEntry.h"
#include "crosswords/Crossword.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "settings/Services.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TfmCrosswordLetterSet::TfmCrosswordLetterSet(QWidget* parent) : QDialog(parent) {
  setObjectName("fmCrosswordLetterSet");
  setWindowTitle(U("Установить букву"));
  auto* top = new QVBoxLayout(this);
  auto* frame = new QGroupBox(U("Буква для установки"), this);
  auto* inFrame = new QVBoxLayout(frame);
  cbLetter_ = new QComboBox(frame);
  cbLetter_->setObjectName("cbLetter");
  cbLetter_->setEditable(true);
  // Without this, Enter in the edit field would add the typed text to the list of letters.
  cbLetter_->setInsertPolicy(QComboBox::NoInsert);
  cbLetter_->setToolTip(U("Буква(ы) для установки"));
  cbLetter_->setMinimumWidth(140);
  inFrame->addWidget(cbLetter_);
  top->addWidget(frame);
  auto* row = new QHBoxLayout;
  btSet_ = new QPushButton(U("Установить"), this);
  btSet_->setObjectName("btSet");
  btSet_->setDefault(true);
  btDelete_ = new QPushButton(U("Удалить"), this);
  btDelete_->setObjectName("btDelete");
  // An auto-default button takes over Enter when it gets the focus; switching that off leaves
  // Enter to "Установить".
  btDelete_->setAutoDefault(false);
  btDelete_->setEnabled(false);
  row->addStretch();
  row->addWidget(btSet_);
  row->addWidget(btDelete_);
  top->addLayout(row);
  connect(btSet_, &QPushButton::clicked, this, [this] { SetClicked(); });
  connect(btDelete_, &QPushButton::clicked, this, [this] { DeleteClicked(); });
  ApplyConfiguredFormFont(this);
  adjustSize();
  CentreOnScreen(this);
}

void TfmCrosswordLetterSet::SetCrossword(const TCrossword* crossword) {
  crossword_ = crossword;
  cbLetter_->clear();
  const TWorkDictionary* d = crossword ? crossword->Dictionary.get() : nullptr;
  // For other dictionary types, or without a dictionary, the list stays empty and the letters are
  // typed.
  if (d && (d->DictType == 0 || d->DictType == 4))
    for (char ch : d->Alphabet) cbLetter_->addItem(FromCp1251(std::string(1, ch)));
  // Adding the first item makes it current and puts it into the edit field, so the choice is
  // dropped before the cell's own letters are restored.
  cbLetter_->setCurrentIndex(-1);
  cbLetter_->setEditText(FromCp1251(letter_));
}

void TfmCrosswordLetterSet::SetLetter(const std::string& text) {
  letter_ = text;
  btDelete_->setEnabled(!text.empty());
  cbLetter_->setEditText(FromCp1251(text));
  // With everything selected, the first key typed replaces the old letters.
  cbLetter_->lineEdit()->selectAll();
}

std::string TfmCrosswordLetterSet::Letters() const { return TrimLetters(ToCp1251(cbLetter_->currentText())); }

void TfmCrosswordLetterSet::SetClicked() {
  const TWorkDictionary* d = crossword_ ? crossword_->Dictionary.get() : nullptr;
  // Without a dictionary the check gets an empty alphabet and type 0.
  const TLetterCheck check = ValidateLetters(ToCp1251(cbLetter_->currentText()), d ? d->Alphabet : std::string(),
                                             d ? d->DictType : 0);
  if (!check.ok) {
    ShowError(check.message);
    // After a failed check the dialog stays open with the typed text in place to be corrected.
    cbLetter_->setFocus();
    return;
  }
  accept();
}
