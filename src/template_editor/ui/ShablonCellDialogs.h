#pragma once
// The small dialogs that edit one value of one cell with panels round a picture of the cell: the clue
// arrow, the walls, the chain step, the cross-chain value and the turn flags.
#include <QDialog>
#include <QFrame>
#include <array>
#include <functional>

#include "template_editor/ShablonTools.h"
#include "templates/Shablon.h"

class QPushButton;
class TGraphCollection;

// A panel that answers a left click.
class TClickPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TClickPanel(const char* name, QWidget* parent);
  void SetLook(bool raised, QColor colour);
 signals:
  void clicked();
 protected:
  void mousePressEvent(QMouseEvent* e) override;
};

// A white box whose picture a function draws.
class TPictureBox : public QWidget {
  Q_OBJECT
 public:
  TPictureBox(const char* name, QWidget* parent);
  std::function<void(QPainter&, const QRect&)> OnPaint;
 signals:
  void clicked();
 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
};

// "Установка стрелки": the neighbour whose clue points at the cell's word.
class TfmShablonStrelkaSet : public QDialog {
  Q_OBJECT
 public:
  explicit TfmShablonStrelkaSet(QWidget* parent = nullptr);
  uint8_t Arrow = 0;
  uint8_t MaskV = 0;
  uint8_t MaskH = 0;
  const TShablon* Template = nullptr;
  int CellX = 0, CellY = 0;
  const TGraphCollection* Pictures = nullptr;
  std::array<TStrelkaOffset, 29> Offsets{};

  void SetCell(int x, int y);
  void SetArrow(uint8_t a);
  bool TryAutoChoice();
  void PanelClick(int index);

  TPictureBox* pbShow;
  std::array<TClickPanel*, 8> Panels;  // pn11 pn12 pn13 pn21 pn23 pn31 pn32 pn33
  QPushButton* btSet;
  QPushButton* btCancel;

 private:
  std::array<TPanelState, 8> states_{};
};

// "Установка стенки".
class TfmStenkaSet : public QDialog {
  Q_OBJECT
 public:
  explicit TfmStenkaSet(QWidget* parent = nullptr);
  uint8_t Walls = 0;
  void SetWalls(int bits);
  QFrame* Panel1;
  TClickPanel* pnUp;
  TClickPanel* pnDown;
  TClickPanel* pnLeft;
  TClickPanel* pnRight;
  QPushButton* btOk;
  QPushButton* btCancel;
};

// "Чайнворд": the chain's next step.
class TfmShablonChainSet : public QDialog {
  Q_OBJECT
 public:
  explicit TfmShablonChainSet(QWidget* parent = nullptr);
  uint8_t Step = 4;
  void SetStep(int step);
  TPictureBox* pbShow;
  QPushButton* btOk;
  QPushButton* btCancel;
};

// "Кроссчайнворд": the four side groups of a crossing.
class TfmShablonCrossChainwordSet : public QDialog {
  Q_OBJECT
 public:
  explicit TfmShablonCrossChainwordSet(QWidget* parent = nullptr);
  uint8_t Value = 0;
  void SetValue(int value);
  TPictureBox* pbShow;
  TClickPanel* pnTop;
  TClickPanel* pnBottom;
  TClickPanel* pnLeft;
  TClickPanel* pnRight;
  QPushButton* btOk;
  QPushButton* btCancel;
};

// "Установка поворота".
class TfmShablonSetTurn : public QDialog {
  Q_OBJECT
 public:
  explicit TfmShablonSetTurn(QWidget* parent = nullptr);
  uint8_t Flags = 0;
  const TGraphCollection* Pictures = nullptr;
  void SetFlags(int flags);
  void EnableTop(bool on) { Enable(pnTop, on); }
  void EnableLeft(bool on) { Enable(pnLeft, on); }
  void EnableBottom(bool on) { Enable(pnBottom, on); }
  void EnableRight(bool on) { Enable(pnRight, on); }
  TPictureBox* pbShow;
  TClickPanel* pnTop;
  TClickPanel* pnLeft;
  TClickPanel* pnBottom;
  TClickPanel* pnRight;
  QPushButton* btSet;
  QPushButton* btCancel;

 private:
  static void Enable(TClickPanel* p, bool on);
};
