#pragma once
// "Параметры автозаполнения": the fill method, the time limits, the number of attempts and the
// required words of a crossword.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class TCrossword;

class TfmAutoFillParam : public QDialog {
  Q_OBJECT
 public:
  explicit TfmAutoFillParam(QWidget* parent = nullptr);

  void SetParameters(const TCrossword& crossword);
  void GetParameters(TCrossword& crossword) const;

  void cbMethodChange();
  void cbTimeLimitChange();
  void mmNeedWordsChange();
  // The memo's lines, as the required-word rule reads them (cp1251).
  std::vector<std::string> NeedWordLines() const;

  QTabWidget* pgMain;
  QWidget* tsMain;
  QWidget* tsNeedWords;
  QWidget* tsDop;
  QComboBox* cbMethod;
  QComboBox* cbTimeLimit;
  QComboBox* cbFullTimeLimit;
  QLabel* lbRepeatCount;
  QSpinBox* spRepeatCount;
  QPlainTextEdit* mmNeedWords;
  QLabel* lbWordCount;
  QCheckBox* cbNeedWords;
  QPushButton* btOk;
  QPushButton* btCancel;
};
