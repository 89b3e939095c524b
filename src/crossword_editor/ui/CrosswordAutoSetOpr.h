#pragma once
// "Автоподбор определений": the automatic choice of definitions for the crossword under limits the
// user sets and can keep as defaults.
#include <QDialog>

#include "crossword_editor/TrioPuzzle.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TCrossword;

class TfmCrosswordAutoSetOpr : public QDialog {
  Q_OBJECT
 public:
  explicit TfmCrosswordAutoSetOpr(QWidget* parent = nullptr);
  void SetCrossword(TCrossword* c);
  TAutoSetOprControls Controls() const;

  void cbMaxLengthClick();
  void cbMinFontSizeClick();
  // False when the text is no number (the message is shown and the edit keeps the focus).
  bool edMinFontSizeExit();
  void btOkClick();
  void btSaveAsDefaultClick();
  // Some definitions were chosen since the dialog opened (the caller marks the window modified).
  bool Changed() const { return changed_; }

  QLabel* lbLimits;
  QCheckBox* cbMaxLength;
  QLabel* lbMaxLength;
  QSpinBox* spMaxLength;
  QCheckBox* cbMinFontSize;
  QLabel* lbMinFontSize;
  QLineEdit* edMinFontSize;
  QCheckBox* cbImagePrefer;
  QCheckBox* cbAddDictionary;
  QPushButton* btOk;
  QPushButton* btClose;
  QPushButton* btSaveAsDefault;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  TCrossword* c_ = nullptr;
  bool changed_ = false;
};
