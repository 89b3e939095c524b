#pragma once
// A pair of arrow buttons (up and down, or left and right) with the position they stand for; the
// owner steps the position on Clicked.
#include <QWidget>

class QToolButton;

class TUpDown : public QWidget {
  Q_OBJECT
 public:
  TUpDown(Qt::Orientation o, QWidget* parent);
  int Position = 100;
  QToolButton* btUp;    // up, or right
  QToolButton* btDown;  // down, or left
 signals:
  void Clicked(bool up);
};
