#pragma once
// "Установки компиляции": word filters, fragments, letter replacements and case tables of a compile.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <string>

#include "dictionaries/CompileOptions.h"
#include "dictionaries/Fragments.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

class TfmCompileSetup : public QDialog {
  Q_OBJECT
 public:
  explicit TfmCompileSetup(QWidget* parent = nullptr);

  void SetLetterType(int letterType);
  void SetOptions(const TFilterOption& filter, const TDictionaryOption& options);
  void GetOptions(TFilterOption& filter, TDictionaryOption& options) const;
  void ShowFragmentsPage(bool on);

  // Open dialogs; tests answer them. (title, filter, several files) -> chosen files.
  std::function<QStringList(const QString&, const QString&, bool)> ChooseFiles;
  // The picture the next fragment gets.
  std::string FragmentPicture;
  const TFragments& Fragments() const { return fragments_; }

  void AddFragment();
  void AddChange();

 private:
  void BuildMain(QWidget* page);
  void BuildFragments(QWidget* page);
  void BuildAdditional(QWidget* page);
  void ListFragments(int select);
  void UpdateEnabled();
  void AddWordFiles(QLineEdit* field);
  void Reset();
  QStringList Choose(const QString& title, const QString& filter, bool multi);
  // The fragment's picture, with a preview of the selected file; empty when cancelled.
  QString ChoosePicture();

  QTabWidget* pages_;
  QSpinBox* spMin_;
  QSpinBox* spMax_;
  QComboBox* cbFirstLetter_;
  QComboBox* cbGlassLetter_;
  QLineEdit* edNeedLetters_;
  QLineEdit* edNotUsedWordFile_;
  QLineEdit* edLimitWordFile_;
  QCheckBox* cbNeedAnyFragment_;
  QListWidget* lbFragments_;
  QLineEdit* edFragment_;
  QWidget* pbImage_;
  QCheckBox* cbChangeLetters_;
  QListWidget* lbChanges_;
  QLineEdit* edChange1_;
  QLineEdit* edChange2_;
  QPushButton* btChangeAdd_;
  QPushButton* btChangeDelete_;
  QPushButton* btChangeClear_;
  QCheckBox* cbRegister_;
  QLineEdit* edLowerCase_;
  QLineEdit* edUpperCase_;
  TFragments fragments_;
};
