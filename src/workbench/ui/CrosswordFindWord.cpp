/*
 * Asks for a word and, unless InputOnly is set, looks it up in the crossword given beforehand. The
 * crossword or InputOnly must be set before the dialog runs; after acceptance the caller reads
 * FoundIndex for a search or Word() for plain input. A failed search keeps the dialog open for
 * another try.
 */
#include "workbench/ui/CrosswordFindWord.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dictionaries/DictMessages.h"
#include "platform/Codepage.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "workbench/CrosswordRepeats.h"
#include "workbench/ui/ToolDialogParts.h"

TfmCrosswordFindWord::TfmCrosswordFindWord(QWidget* parent) : QDialog(parent) {
  setObjectName("fmCrosswordFindWord");
  setWindowTitle(Utf("Поиск слова"));
  auto* top = new QVBoxLayout(this);
  edWord = new QLineEdit(this);
  edWord->setObjectName("edWord");
  edWord->setMinimumWidth(240);
  auto* l = new QLabel(Utf("С&лово:"), this);
  l->setBuddy(edWord);
  auto* row = new QHBoxLayout;
  row->addWidget(l);
  row->addWidget(edWord, 1);
  top->addLayout(row);
  TDialogButtons b = AddDialogButtons(this, top, "Н&айти!", "btFind");
  btFind = b.ok;
  // Find() has to be the only handler on this dialog, because a failed search must not close it.
  disconnect(btFind, nullptr, this, nullptr);
  connect(btFind, &QPushButton::clicked, this, [this] { Find(); });
  ApplyConfiguredFormFont(this);
}

std::string TfmCrosswordFindWord::Word() const { return ToCp1251(edWord->text()); }
void TfmCrosswordFindWord::SetWord(const std::string& word) { edWord->setText(FromCp1251(word)); }

void TfmCrosswordFindWord::Find() {
  if (InputOnly) {
    accept();
    return;
  }
  // No crossword gives -1, the same as a word that is not found; 0 is already a valid hit.
  FoundIndex = crossword_ ? FindCrosswordWord(*crossword_, Word()) : -1;
  if (FoundIndex >= 0) {
    accept();
    return;
  }
  dicmsg::Info("Слово %s не найдено!", Word());
  edWord->setFocus();
}
