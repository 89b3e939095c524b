/*
 * Walks a text dictionary and shows one word at a time with its definitions, ready to be edited
 * and appended to other dictionaries. Whether a word comes from the file, a search or the
 * keyboard, it passes through ShowWord, which fills the word field, rebuilds the definitions and
 * colours the indicator. The split file supplies words and definitions, and an optional work
 * dictionary, borrowed from the caller, adds its own. The showing_ flag keeps ShowWord from being
 * entered again by its own change of the field.
 */
#include "workbench/ui/DictionaryRazbivka.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "settings/GlobalOption.h"
#include "settings/Services.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "settings/ui/FileListBox.h"
#include "workbench/DictionaryTools.h"
#include "workbench/ui/CrosswordFindWord.h"
#include "workbench/ui/DefinitionEditor.h"
#include "workbench/ui/RunView.h"
#include "workbench/ui/ToolDialogParts.h"

TfmDictionaryRazbivka::TfmDictionaryRazbivka(QWidget* parent) : QDialog(parent) {
  setObjectName("fmDictionaryRazbivka");
  setWindowTitle(Utf("Разбивка текстового словаря"));

  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  top->addLayout(left, 3);
  edWord = new QLineEdit(this);
  edWord->setObjectName("edWord");
  auto* lw = new QLabel(Utf("Слово"), this);
  lw->setBuddy(edWord);
  left->addWidget(lw);
  auto* wordRow = new QHBoxLayout;
  wordRow->addWidget(edWord, 1);
  pnInfo = new QLabel(this);
  pnInfo->setObjectName("pnInfo");
  pnInfo->setFixedSize(18, 18);
  pnInfo->setFrameShape(QFrame::Panel);
  pnInfo->setFrameShadow(QFrame::Sunken);
  pnInfo->setAutoFillBackground(true);
  wordRow->addWidget(pnInfo);
  left->addLayout(wordRow);
  stOpr = new TDefinitionEditor(this);
  stOpr->SetWordField(edWord);
  // These two point at widgets inside the editor, which owns them; they are shortcuts for callers
  // and for the label's buddy.
  reOpr = stOpr->reOpr;
  mmOpr = stOpr->mmOpr;
  stOpr->setMinimumSize(340, 150);
  auto* lo = new QLabel(Utf("Определения:"), this);
  lo->setBuddy(reOpr);
  left->addWidget(lo);
  left->addWidget(stOpr, 1);
  cbAddOprFromWorkDictionary = new QCheckBox(Utf("Добавлять определения рабочего словаря"), this);
  cbAddOprFromWorkDictionary->setObjectName("cbAddOprFromWorkDictionary");
  // Checked before the signal is connected below, so this does not start ShowWord while the dialog
  // is half built.
  cbAddOprFromWorkDictionary->setChecked(true);
  left->addWidget(cbAddOprFromWorkDictionary);

  // "Cловари" starts with a Latin C, as the compile dialog's list does.
  TFileListGroup g = MakeFileListGroup(
      this, "C\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xB0\xD1\x80\xD0\xB8",
      TToolFileAsk{Utf("Выбор файла"), Utf("Словари (*.dic);;Все файлы (*)"), GlobalOption.DictionaryDir, false, true});
  lbDictionaries = g.list;
  lbDictionaries->setMinimumWidth(220);
  top->addLayout(g.layout, 2);

  auto* right = new QVBoxLayout;
  top->addLayout(right);
  btAddNext = MakeButton(this, "Добавить/Следующее", "btAddNext");
  btAddNext->setDefault(true);
  btAdd = MakeButton(this, "Добавить", "btAdd2");
  btNextWord = MakeButton(this, "Следующее слово", "btNextWord");
  btFind = MakeButton(this, "Перейти на слово", "btFind");
  btChangeFile = MakeButton(this, "Сменить файл", "btChangeFile");
  btCheck = MakeButton(this, "P", "btCheck");
  btClose = MakeButton(this, "Закрыть", "btClose");
  for (QPushButton* b : {btAddNext, btAdd, btNextWord, btFind, btChangeFile}) right->addWidget(b);
  right->addSpacing(12);
  right->addWidget(btCheck);
  right->addStretch(1);
  right->addWidget(btClose);

  connect(edWord, &QLineEdit::textChanged, this, [this] { WordEdited(); });
  connect(cbAddOprFromWorkDictionary, &QCheckBox::toggled, this, [this] { ShowWord(Word()); });
  connect(btAdd, &QPushButton::clicked, this, [this] { AddToDictionaries(); });
  // The order matters: ReadNextWord replaces the word and definitions, so they must be appended
  // first. With a blank word nothing is appended, yet the walk still moves on.
  connect(btAddNext, &QPushButton::clicked, this, [this] {
    AddToDictionaries();
    ReadNextWord();
  });
  connect(btNextWord, &QPushButton::clicked, this, [this] { ReadNextWord(); });
  connect(btFind, &QPushButton::clicked, this, [this] { GoToWord(); });
  connect(btChangeFile, &QPushButton::clicked, this, [this] {
    const QStringList f = AskToolFiles(
        this, TToolFileAsk{Utf("Выбор файла для разбивки"),
                           Utf("Словари (*.dic);;Текстовые файлы (*.txt);;Все файлы (*)"), GlobalOption.DictionaryDir});
    if (!f.isEmpty()) OpenSplitFile(ToCp1251(f.front()));
  });
  connect(btCheck, &QPushButton::clicked, this, [this] { EditViewParameters(); });
  connect(btClose, &QPushButton::clicked, this, &QDialog::reject);

  ApplyConfiguredFormFont(this);
  ApplyViewParameters(DefaultDetailedParameters);
  // The stored set starts as a copy of the defaults, so a value that the load leaves untouched
  // keeps its default.
  TDetailedParameters stored = DefaultDetailedParameters;
  LoadDetailedParameters(stored, GlobalOption.IniFileName, "DETAILEDVIEW");
  ApplyViewParameters(stored);
  // Puts the empty dialog into a consistent state. No work dictionary is set yet, so
  // DictionaryHoldsWord receives a null pointer here.
  ShowWord("");
  CentreOnScreen(this);
}

// Closing here as well as in closeEvent releases the file when the dialog is destroyed without a
// close event; after one, Close() runs a second time.
TfmDictionaryRazbivka::~TfmDictionaryRazbivka() { CloseSplitFile(); }

void TfmDictionaryRazbivka::closeEvent(QCloseEvent* e) {
  CloseSplitFile();
  QDialog::closeEvent(e);
}

// The pointer is kept but not owned, so the dictionary must outlive its use here. Showing the same
// word again rebuilds the definitions and the indicator from the new dictionary, which replaces
// edits made to the definitions by hand.
void TfmDictionaryRazbivka::SetDictionary(TWorkDictionary* dictionary) {
  dictionary_ = dictionary;
  ShowWord(Word());
}

std::string TfmDictionaryRazbivka::Word() const { return ToCp1251(edWord->text()); }

bool TfmDictionaryRazbivka::OpenSplitFile(const std::string& fileName) {
  const bool ok = split_.Open(fileName);  // reads the first word
  // A failed open shows the empty word, which clears what was left from the previous file.
  ShowWord(ok ? split_.FileWord : std::string());
  return ok;
}

void TfmDictionaryRazbivka::CloseSplitFile() { split_.Close(); }

void TfmDictionaryRazbivka::ReadNextWord() { ShowWord(split_.ReadNextWord()); }

void TfmDictionaryRazbivka::ShowWord(const std::string& word) {
  showing_ = true;
  // setText emits textChanged at once, which leads to WordEdited; the flag makes that call return.
  // When the user types "ab", the field already equals the word, so it is not rewritten and the
  // cursor stays where it was.
  if (Word() != word) edWord->setText(FromCp1251(word));
  showing_ = false;
  // The definition text is replaced on every call, so unsaved edits go when the word changes. An
  // empty word skips the lookup.
  SetDefinitionText(word.empty() ? std::string()
                                 : SplitWordDefinitions(word, split_, dictionary_,
                                                        cbAddOprFromWorkDictionary->isChecked()));
  QPalette p = pnInfo->palette();
  p.setColor(QPalette::Window, DictionaryHoldsWord(dictionary_, word) ? QColor(Qt::green) : QColor(Qt::red));
  pnInfo->setPalette(p);
  stOpr->CheckWord();
}

void TfmDictionaryRazbivka::WordEdited() {
  // Without this test a word set by ShowWord would be looked up twice.
  if (showing_) return;
  ShowWord(Word());
}

void TfmDictionaryRazbivka::AddToDictionaries() {
  // Trimming serves the test alone; the word is passed on as it stands in the field. The targets
  // are the selected files of the list, not the whole list.
  if (TrimBlanks(Word()).empty()) return;
  AppendToDictionaries(lbDictionaries->SelectedFiles(), Word(), GetDefinitionText());
}

void TfmDictionaryRazbivka::GoToWord() {
  TfmCrosswordFindWord d(this);
  d.InputOnly = true;
  if (RunToolDialog(d) != QDialog::Accepted) return;
  // The dialog is asked first, so without an open split file the answer is dropped and the current
  // word stays.
  if (!split_.IsOpen()) return;
  const std::string word = d.Word();
  // Shows the word as the file holds it rather than as it was typed. A failed search shows an
  // empty word and so clears the definitions.
  ShowWord(split_.FindWord(word) ? split_.FileWord : std::string());
}

void TfmDictionaryRazbivka::EditViewParameters() { stOpr->EditParameters(); }

std::string TfmDictionaryRazbivka::GetDefinitionText() const { return stOpr->Text(); }

void TfmDictionaryRazbivka::SetDefinitionText(const std::string& text) { stOpr->SetText(text); }

void TfmDictionaryRazbivka::ApplyViewParameters(const TDetailedParameters& p) { stOpr->Apply(p); }

const TDetailedParameters& TfmDictionaryRazbivka::ViewParameters() const { return stOpr->Parameters(); }
TSpellChecker& TfmDictionaryRazbivka::SpellChecker() { return stOpr->Checker(); }
