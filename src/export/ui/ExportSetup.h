#pragma once
// "Параметры экспорта" for a template's drawing style: the main tab, the numbers, the walls and the
// wide outline. Each tab has its pair of operations that fill the controls and read them back.
#include <QDialog>
#include <QLineEdit>

#include "crosswords/CrosswordRecords.h"
#include "templates/Shablon.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

// A millimetre field: shows tenths of a millimetre with one decimal, clamps on leaving; a text that is no
// number gets "Неверный формат числа!" and keeps the focus. factor: a real factor 1.1..4.0 instead.
class TMmEdit : public QLineEdit {
  Q_OBJECT
 public:
  TMmEdit(int lo, int hi, QWidget* parent, bool factor = false);
  void SetTenths(int tenths);
  void SetFactor(double v);
  // Reads the text again; false (after the message, with the focus here) when it is no number.
  bool Check();
  int Tenths() const;
  double Factor() const;

 private:
  int lo_, hi_;
  bool factor_;
};

class TfmExportSetup : public QDialog {
  Q_OBJECT
 public:
  explicit TfmExportSetup(QWidget* parent = nullptr);

  void SetShablonMain(const TShablon& s);
  void GetShablonMain(TShablon& s) const;
  void SetDigits(const TDigitGraphics& d);
  TDigitGraphics GetDigits() const;
  void SetStenki(const TColorRec& color, float scale);
  void GetStenki(TColorRec& color, float& scale) const;
  void SetWideAbris(const TWideAbris& a);
  TWideAbris GetWideAbris() const;

  void SetStrelka(const TStrelkaGraphics& g);
  TStrelkaGraphics GetStrelka() const;
  void SetRTFParameters(const TRTFParameters& main, const TRTFParameters& marked);
  void GetRTFParameters(TRTFParameters& main, TRTFParameters& marked) const;

  void ShowTab(QWidget* tab, bool on);
  // Hides every tab but this one.
  void ShowOnly(QWidget* tab);

  QTabWidget* pcMain;
  QWidget* tsShablonMain;
  QWidget* tsShablonDigits;
  QWidget* tsShablonStenki;
  QWidget* tsWideAbris;
  QWidget* tsRTFParameters;
  QWidget* tsShablonStrelka;
  QCheckBox* cbShowStrelks;
  QLabel* pnStrelkaColor;
  TMmEdit* edStrelkaWidth;
  QSpinBox* spStrelkaLen1;
  QSpinBox* spStrelkaLen2;
  QSpinBox* spStrelkaLen3;
  QSpinBox* spStrelkaLen4;
  QSpinBox* spAngle;
  QCheckBox* cbStrelkiFileName = nullptr;
  QLineEdit* edStrelkiFileName;
  QPushButton* btStrelkiFileName;
  // The RTF fonts: index 0 main text, 1 marked text.
  QComboBox* cbRTFFontName[2];
  QComboBox* cbRTFFontSize[2];
  QCheckBox* cbRTFBold[2];
  QCheckBox* cbRTFItalic[2];
  QLabel* pnRTFFontColor[2];
  // main
  TMmEdit* edRAZ;
  TMmEdit* edPenWidth;
  QSpinBox* spScale;
  QLabel* pnPenColor1;
  QCheckBox* cbFill1;
  QLabel* pnBrushColor1;
  QPushButton* btCharForm;
  QCheckBox* cbVisible2;
  QLabel* pnPenColor2;
  QCheckBox* cbFill2;
  QLabel* pnBrushColor2;
  QCheckBox* cbShowOutSide;
  QPushButton* btNotCharForm;
  QCheckBox* cbCMYKAdaptation;
  QCheckBox* cbUnite;
  QLineEdit* edBackGroundFileName;
  QPushButton* btBackGround;
  // digits
  QCheckBox* cbFontVisible;
  QComboBox* cbFontName;
  QComboBox* cbFontSize;
  QCheckBox* cbBold;
  QCheckBox* cbItalic;
  QLabel* pnFontColor;
  TMmEdit* edFontPoX;
  TMmEdit* edFontPoY;
  QComboBox* cbFontAlignX;
  QComboBox* cbFontAlignY;
  // walls
  QLabel* pnStenkaColor;
  TMmEdit* edStenkaWidth;
  // wide outline
  QCheckBox* cbShowWideAbris;
  TMmEdit* edWideAbrisWidth;
  QLabel* pnWideAbrisColor;
  QCheckBox* cbOutLineAbrisOnly;
  QPushButton* btOk;
  QPushButton* btCancel;

 public slots:
  void accept() override;

 private:
  void UpdateEnabled();
  void EditShape(TKletkaForm& shape, bool letters);
  TKletkaForm charForm_, notCharForm_;
  int kind_ = 0;
};

// The editor on a template as the export (withKeyWord) and print dialogs open it; true after OK.
bool EditShablonStyle(QWidget* parent, TShablon& shablon, bool withKeyWord);
