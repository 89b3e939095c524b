#pragma once
// "Параметры проверки шаблона": which warnings of the grid check show and the word-length limits;
// "По умолчанию" stores them in CHECK_PARAMETERS for the windows opened later.
#include <QDialog>
#include <map>

class QCheckBox;
class QPushButton;
class QSpinBox;
class TShablon;

class TfmShablonCheckParameters : public QDialog {
  Q_OBJECT
 public:
  explicit TfmShablonCheckParameters(QWidget* parent = nullptr);

  void SetParameters(const TShablon& t);
  void GetParameters(TShablon& t) const;
  // The bits of the ticked boxes.
  uint16_t TickedBits() const;
  void btSetAsDefaultClick();

  std::map<uint16_t, QCheckBox*> Boxes;  // by bit
  QSpinBox* spMinLen;
  QSpinBox* spMaxLen;
  QPushButton* btOk;
  QPushButton* btCancel;
  QPushButton* btSetAsDefault;
};
