#pragma once
// "Разбивка текстового словаря": walks a text dictionary word by word, lets the user edit each word
// and its definitions (with those of the work dictionary beside them) and appends the result to the
// selected target dictionaries.
#include <QDialog>
#include <memory>
#include <string>

#include "crosswords/DetailedParameters.h"
#include "workbench/DictionarySplit.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDefinitionEditor;
class TSpellChecker;
class TFileListBox;
class TRunView;
class TWorkDictionary;

class TfmDictionaryRazbivka : public QDialog {
  Q_OBJECT
 public:
  explicit TfmDictionaryRazbivka(QWidget* parent = nullptr);
  ~TfmDictionaryRazbivka() override;

  void SetDictionary(TWorkDictionary* dictionary);
  bool OpenSplitFile(const std::string& fileName);
  void CloseSplitFile();
  void ReadNextWord();
  void ShowWord(const std::string& word);
  void AddToDictionaries();
  void GoToWord();
  void EditViewParameters();
  void ApplyViewParameters(const TDetailedParameters& p);
  std::string GetDefinitionText() const;
  void SetDefinitionText(const std::string& text);
  std::string Word() const;

  const TSplitFile& SplitFile() const { return split_; }
  const TDetailedParameters& ViewParameters() const;
  TSpellChecker& SpellChecker();

  QLineEdit* edWord;
  QLabel* pnInfo;
  TDefinitionEditor* stOpr;
  TRunView* reOpr;
  QPlainTextEdit* mmOpr;
  TFileListBox* lbDictionaries;
  QCheckBox* cbAddOprFromWorkDictionary;
  QPushButton* btAddNext;
  QPushButton* btAdd;
  QPushButton* btNextWord;
  QPushButton* btFind;
  QPushButton* btChangeFile;
  QPushButton* btCheck;
  QPushButton* btClose;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void WordEdited();

  TWorkDictionary* dictionary_ = nullptr;
  TSplitFile split_;
  bool showing_ = false;
};
