#pragma once
// "Компиляция словаря": the sources, the output file, the type and letters of a new work dictionary,
// its settings files, and the compile itself.
#include <QDialog>
#include <QStringList>
#include <functional>

#include "workbench/DictionaryCompileLogic.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TFileListBox;
class TfmCompileSetup;

class TfmDictionaryCompile : public QDialog {
  Q_OBJECT
 public:
  explicit TfmDictionaryCompile(QWidget* parent = nullptr);

  // The dialog's state into and out of the controls.
  void PutSettings(const TCompileSettings& s);
  TCompileSettings Settings() const;
  TDictionaryOption GetDictionaryOption() const { return ::GetDictionaryOption(Settings()); }

  void AddDictionaries(const QStringList& files);
  void Compile();
  void SaveSettingsFile(const std::string& fileName);
  void LoadSettingsFile(const std::string& fileName);
  void OpenSetup();

  // Hooks for tests: file dialogs (title, filter, save?, several?) -> files; the settings dialog
  // before it runs (return false to cancel it); the compiler.
  std::function<QStringList(const QString&, const QString&, bool, bool)> ChooseFiles;
  std::function<bool(TfmCompileSetup&)> RunSetup;
  DictionaryCompiler Compiler = RealCompiler();

 private:
  void LetterTypeChanged();
  QStringList Choose(const QString& title, const QString& filter, bool save, bool multi, const std::string& dir);

  TFileListBox* lbDictionaries_;
  QCheckBox* cbFullName_;
  QLineEdit* edNewFileName_;
  QCheckBox* cbOpen_;
  QComboBox* cbTypeOfDictionary_;
  QComboBox* cbLegalLettersType_;
  QLineEdit* edLegalLetters_;
  QPushButton* btAdd_;
  QPushButton* btCancel_;
  TFilterOption filter_;
  TDictionaryOption setup_ = TCompileSettings::InitialSetupOption();
};
