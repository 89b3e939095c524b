#pragma once
// "Переадресация картинок": the picture place of a picture definition chosen on a miniature of the
// grid, with the two link pictures and the corner of the second one.
#include <QDialog>
#include <QWidget>
#include <functional>
#include <string>

#include "crossword_editor/OprLink.h"

#include "settings/ui/PaintBox.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;
class TCrossword;

// A paint box that answers a left click.
class TClickPaintBox : public TPaintBox {
 public:
  using TPaintBox::TPaintBox;
  std::function<void()> OnClick;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
};

// The picture dialog of the definition windows with its preview of the selected file; false when
// cancelled. Title and filter UTF-8, the folder and the file cp1251.
bool AskOprPicture(QWidget* parent, const char* title, const char* filter, const std::string& dir, std::string& file);

// The grid miniature: 16 pixels a cell, scrolled by whole cells.
class TOprLinkGrid : public QWidget {
  Q_OBJECT
 public:
  explicit TOprLinkGrid(QWidget* parent) : QWidget(parent) {}
  const TOprLink* Link = nullptr;
  int FirstColumn = 0, FirstRow = 0;
  std::function<void(int x, int y)> OnCellClick;
  // The picture of the whole grid: white letter cells, silver others, places blue (chosen), red
  // (used) or green (free), black lines every 16 pixels.
  QImage DrawGrid() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
};

class TfmCrosswordOprLink : public QDialog {
  Q_OBJECT
 public:
  explicit TfmCrosswordOprLink(QWidget* parent = nullptr);

  void SetCrossword(TCrossword* c);
  void SetWord(int n);
  void SetOprText(const std::string& text);  // cp1251
  std::string GetOprText();

  TOprLink Model;
  std::string PictureDir;
  // The picture dialog; tests answer it (false when cancelled).
  std::function<bool(std::string& file)> AskPictureFile;

  // A click on the miniature at pixel (px, py) of its visible part.
  void CrossShowMouseDown(int px, int py);
  void OkClick();
  void ChoosePicture(int which);  // 0 the definition picture, 1 and 2 the link pictures

  QLabel* lbWord;
  QLineEdit* edPicture;
  QToolButton* btPicture;
  TPaintBox* pbOprShow;
  QLineEdit* edLinkPicture1;
  TPaintBox* pbLinkPicture1;
  QLineEdit* edLinkPicture2;
  TPaintBox* pbLinkPicture2;
  QComboBox* cbAlignPicture;
  QPushButton* btOk;
  QPushButton* btCancel;
  TOprLinkGrid* pbCrossShow;
  QScrollBar* sbHor;
  QScrollBar* sbVer;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void ReadFields();
  void WriteFields();
  void UpdateScrollBars();
  bool filling_ = false;
};
