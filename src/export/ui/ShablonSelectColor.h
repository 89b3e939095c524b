#pragma once
// "Выбор цвета": the sixteen colours of a Japanese picture template, the two-colour and background
// switches, and the main (right click) and second (Ctrl + right click) colour marks.
#include <QDialog>
#include <array>

#include "templates/JaponishShablon.h"

class QCheckBox;
class QLabel;
class QPushButton;

class TfmShablonSelectColor : public QDialog {
  Q_OBJECT
 public:
  explicit TfmShablonSelectColor(QWidget* parent = nullptr);

  void SetPalette(const TJaponishPalette& palette);
  TJaponishPalette GetPalette() const;
  void SetMainColorIndex(int index);
  void SetSecondColorIndex(int index);
  int MainColorIndex() const { return main_; }
  int SecondColorIndex() const { return second_; }

  std::array<QLabel*, kJaponishColors> pn{};
  QCheckBox* cbMonochrome;
  QCheckBox* cbShowBackGroundColor;
  QPushButton* btOk;
  QPushButton* btCancel;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void MonochromeClick();
  void Mark(int index, int width);

  TJaponishPalette palette_;
  int main_ = 0;
  int second_ = 0;
};
