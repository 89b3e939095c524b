#pragma once
// "Добавить определение в словари": appends a word with its definitions to the selected text
// dictionaries. The definitions window keeps one dialog, so the chosen dictionaries stay listed.
#include <QDialog>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TFileListBox;
class TWorkDictionary;

class TfmCrosswordAddToDictionaries : public QDialog {
  Q_OBJECT
 public:
  explicit TfmCrosswordAddToDictionaries(QWidget* parent = nullptr);

  void SetDictionary(TWorkDictionary* dictionary) { dictionary_ = dictionary; }
  void SetWord(const std::string& word, const std::string& oprs);
  std::string Word() const { return word_; }
  std::string Definitions() const;  // the memo's text (cp1251)
  void Save();

  TFileListBox* lbDictionaries;
  QLabel* lbWord;
  QPlainTextEdit* mmOpr;
  QPushButton* btSave;

 private:
  TWorkDictionary* dictionary_ = nullptr;
  std::string word_;
};
