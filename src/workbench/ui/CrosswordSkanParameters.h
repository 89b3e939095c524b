#pragma once
// "Параметры" of a scanword: the clue text format and the cell union of its template.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TCrossword;

class TfmCrosswordSkanParameters : public QDialog {
  Q_OBJECT
 public:
  explicit TfmCrosswordSkanParameters(QWidget* parent = nullptr);

  void SetParameters(const TCrossword& crossword);
  void GetParameters(TCrossword& crossword) const;
  // Leaving the indent field: false after "Неверный формат числа!" (the focus stays there).
  bool CheckIndent();
  void SpaceTypeChanged();

  QComboBox* cbFontName;
  QComboBox* cbFontSize;
  QCheckBox* cbBold;
  QCheckBox* cbItalic;
  QSpinBox* spSymbolWidth;
  QSpinBox* spInterLine;
  QComboBox* cbFontReg;
  QSpinBox* spMaxSymbols;
  QCheckBox* cbHypen;
  QCheckBox* cbUnite;
  QComboBox* cbSpaceType;
  QLabel* lbSpaceMM;
  QLineEdit* edSpaceMM;

 public slots:
  void accept() override;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool checking_ = false;
};
