#pragma once
// "Экспорт шаблона" and "Печать шаблона": an empty template put into a picture file or on paper.
#include <QDialog>
#include <functional>

#include "export/ExportNumbers.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPainter;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TPaintBox;
class TScaledPreview;
class TShablon;

// Opens the export parameter editor on the template for export (withKeyWord) or printing; true after
// OK. The template style editor unless replaced (tests replace it).
using TShablonSetupEditor = std::function<bool(QWidget* parent, TShablon& shablon, bool withKeyWord)>;
void SetShablonSetupEditor(TShablonSetupEditor editor);
const TShablonSetupEditor& ShablonSetupEditor();

class TfmShablonExport : public QDialog {
  Q_OBJECT
 public:
  explicit TfmShablonExport(QWidget* parent = nullptr);
  void SetShablon(TShablon* shablon);

  void SaveClick();
  void SetupClick();
  void LoadStyleClick();
  void SaveStyleClick();

  TScaledPreview* preview;
  QComboBox* cbVersion;
  QPushButton* btSave;
  QPushButton* btSetup;
  QPushButton* btLoadStyle;
  QPushButton* btSaveStyle;
  QPushButton* btCancel;

 private:
  TShablon* shablon_ = nullptr;
};

// The printer's values for the layout: no print queue gives resolution 0.
TPrinterMetrics PrinterMetrics(QPrinter& printer);

class TfmShablonPrint : public QDialog {
  Q_OBJECT
 public:
  explicit TfmShablonPrint(QWidget* parent = nullptr);
  void SetShablon(TShablon* shablon);

  // Prints on the program's printer; false (after a message) when there is no page to print on.
  bool PrintClick();
  void PrinterSetupClick();
  void SetupClick();
  void OrientationClick();

  QSpinBox* spOtstup;
  QGroupBox* rgOrientation;
  QRadioButton* rbPortrait;
  QRadioButton* rbLandscape;
  QGroupBox* rgScale;
  QRadioButton* rbScale1;
  QRadioButton* rbScaleFit;
  QComboBox* cbPoX;
  QComboBox* cbPoY;
  TPaintBox* pbShow;
  QPushButton* BtPrinterSetup;
  QPushButton* btPrint;
  QPushButton* BtSetup;
  QPushButton* btCancel;

 private:
  void PaintPreview(QPainter& p);
  void ShowOrientation();
  TShablon* shablon_ = nullptr;
};
