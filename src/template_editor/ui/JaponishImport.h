#pragma once
// "Параметры импорта": how far a bitmap is shrunk and how its colours are taken for a Japanese template.
#include <QDialog>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "settings/Colors.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TSpaceOpenDialog;
struct TJaponishImport;

// A box that draws a bitmap scaled down to fit and centred.
class TBitmapPreview : public QWidget {
  Q_OBJECT
 public:
  explicit TBitmapPreview(QWidget* parent);
  QImage Image;
 protected:
  void paintEvent(QPaintEvent*) override;
};

class TfmJaponishImport : public QDialog {
  Q_OBJECT
 public:
  explicit TfmJaponishImport(QWidget* parent = nullptr);
  std::string FileName;
  TBitmap Loaded;
  TBitmap Preview;
  std::vector<TColorRec> Colors;

  void LoadPicture(const std::string& path);
  void ShowPreview();
  // What the template takes: the colours and whether an 8-bit picture may be taken.
  TJaponishImport ImportRecord() const;
  int SizeItem() const;

  QLabel* lbFileName;
  QLabel* lbFileSize;
  TBitmapPreview* PaintBox;
  QGroupBox* rgSize;
  QRadioButton* SizeItems[5];
  QCheckBox* cbTrueColor;
  QCheckBox* cb256to16;
  QPushButton* btImport;
  QPushButton* btCancel;

 private:
  QButtonGroup* sizeGroup_;
};

// The open dialog's preview of the selected bitmap and its label.
void PaintImportPreview(TSpaceOpenDialog& dialog, const std::string& file);
