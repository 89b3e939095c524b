#pragma once
// "Слова-аналоги": the analog dictionary of a crossword. "З&агрузить" closes with Accepted (load the
// named dictionary), "В&ыгрузить" with ResultNo (stop excluding analogs).
#include <QDialog>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TfmCrosswordDynaWords : public QDialog {
  Q_OBJECT
 public:
  static constexpr int ResultNo = 7;
  explicit TfmCrosswordDynaWords(QWidget* parent = nullptr);

  void SetDictionaryName(const std::string& name);
  std::string DictionaryName() const;  // trimmed
  void SetFullBlock(bool on);
  bool FullBlock() const;

  QLineEdit* edDictionary;
  QCheckBox* cbFullBlock;
  QPushButton* btLoad;
  QPushButton* btUnload;
};
