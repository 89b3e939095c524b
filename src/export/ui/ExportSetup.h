#pragma once
// "Установки экспорта": the drawing style of a template or a crossword in fifteen tabs. The caller
// shows the tabs it needs, fills each with its Set operation and, after OK, reads it back with Get.
#include <QDialog>
#include <QLineEdit>
#include <functional>

#include "crosswords/CrosswordRecords.h"
#include "templates/JaponishShablon.h"
#include "templates/Shablon.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TCircleShablon;
class TCrossword;
struct TFormatParameters;
struct THoneyStrelkaGraphics;
struct TStrikeOut;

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

// Name, size, bold, italic and colour of one font, as several tabs show them.
struct TFontControls {
  QComboBox* name = nullptr;
  QComboBox* size = nullptr;
  QCheckBox* bold = nullptr;
  QCheckBox* italic = nullptr;
  QLabel* color = nullptr;
  void Set(const std::string& fontName, int size, int style, const TColorRec& color) const;
  void SetEnabled(bool on) const;
};

// A number style (the template's numbers, the key word's): shown box, font, offsets, alignments.
struct TDigitControls {
  QCheckBox* visible = nullptr;
  TFontControls font;
  TMmEdit* dx = nullptr;
  TMmEdit* dy = nullptr;
  QComboBox* alignX = nullptr;
  QComboBox* alignY = nullptr;
  void Set(const TDigitGraphics& d) const;
  void Get(TDigitGraphics& d) const;
};

class TfmExportSetup : public QDialog {
  Q_OBJECT
 public:
  explicit TfmExportSetup(QWidget* parent = nullptr);

  // ---- template tabs ----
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
  void SetKeyWord(const TShablon& s);
  void GetKeyWord(TShablon& s) const;
  // Both Japanese tabs (a template of kind code 4).
  void SetJaponish(const TJaponishShablon& s);
  void GetJaponish(TJaponishShablon& s) const;
  void SetHoney(const THoneyStrelkaGraphics& g);
  THoneyStrelkaGraphics GetHoney() const;
  void SetCircle(const TCircleShablon& s);
  void GetCircle(TCircleShablon& s) const;
  // The crossword-only options of the circle tab.
  void ShowCircleCrosswordOptions();

  // ---- crossword tabs ----
  void SetCrosswordChars(const TCrossword& c);
  void GetCrosswordChars(TCrossword& c) const;
  void SetRTFParameters(const TRTFParameters& main, const TRTFParameters& marked);
  void GetRTFParameters(TRTFParameters& main, TRTFParameters& marked) const;
  void SetSkanwordOpr(const TCrossword& c);
  void GetSkanwordOpr(TCrossword& c) const;
  // knight: the knight crossword's caption of the tab.
  void SetFillWordStrikeOut(const TStrikeOut& s, bool knight);
  void GetFillWordStrikeOut(TStrikeOut& s) const;
  void SetSapper(const TCrossword& c);
  void GetSapper(TCrossword& c) const;

  void ShowTab(QWidget* tab, bool on);
  bool TabShown(QWidget* tab) const;
  // Hides every tab but this one.
  void ShowOnly(QWidget* tab);
  void HideAll();

  QTabWidget* pcMain;
  QWidget* tsShablonMain;
  QWidget* tsShablonDigits;
  QWidget* tsShablonStenki;
  QWidget* tsWideAbris;
  QWidget* tsShablonStrelka;
  QWidget* tsCrossword;
  QWidget* tsRTFParameters;
  QWidget* tsSkanwordOpr;
  QWidget* tsShablonJaponish1;
  QWidget* tsShablonJaponish2;
  QWidget* tsFillWord;
  QWidget* tsHoney;
  QWidget* tsCircle;
  QWidget* tsKeyWord;
  QWidget* tsSapper;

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
  // arrows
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
  // crossword letters
  QCheckBox* cbFontVisible2;
  QComboBox* cbFontName2;
  QComboBox* cbFontSize2;
  QCheckBox* cbBold2;
  QCheckBox* cbItalic2;
  QLabel* pnFontColor2;
  QCheckBox* cbCenter2;
  TMmEdit* edFontPoX2;
  TMmEdit* edFontPoY2;
  QCheckBox* cbFillEmpty;
  QCheckBox* cbShowFragments;
  QGroupBox* rgFragmentsShowType;
  QRadioButton* rbFragmentsPictures;
  QRadioButton* rbFragmentsText;
  // RTF fonts: index 0 main text, 1 marked text.
  QComboBox* cbRTFFontName[2];
  QComboBox* cbRTFFontSize[2];
  QCheckBox* cbRTFBold[2];
  QCheckBox* cbRTFItalic[2];
  QLabel* pnRTFFontColor[2];
  // clue cells
  QCheckBox* cbOprPaint;
  QComboBox* cbOprFontName;
  QComboBox* cbOprFontSize;
  QCheckBox* cbOprBold;
  QCheckBox* cbOprItalic;
  QLabel* pnOprFontColor;
  QCheckBox* cbOprCenter;
  QComboBox* cbSkanOprTypeShow;
  QLineEdit* edLettersOut;
  QCheckBox* cbEmptyOpr;
  QLineEdit* edEmptyOprFileName;
  QPushButton* btEmptyOprFileName;
  // Japanese
  TMmEdit* edJaponishRaz;
  TMmEdit* edJaponishPenWidth;
  QLineEdit* edJaponishBackGround;
  QPushButton* btJaponishBackGround;
  QPushButton* btJaponishSetColor;
  QCheckBox* cbJaponishZadania;
  QCheckBox* cbJaponishZadaniaPaint;
  QLabel* pnJaponishColor1;
  QLabel* pnJaponishPenColor1;
  QCheckBox* cbJaponishShowInner;
  QLabel* pnJaponishColor2;
  QLabel* pnJaponishPenColor2;
  QCheckBox* cbJaponishPaintInner;
  QCheckBox* cbJaponishSetka;
  QSpinBox* spJaponishStepSetka;
  QLabel* pnJaponishSetkaPenColor;
  TMmEdit* edJaponishSetkaWidth;
  // fill-word
  QCheckBox* cbFillWordStrikeOutShow;
  TMmEdit* edFillWordStrikeOutWidth;
  QLabel* pnFillWordStrikeOutColor;
  // honeycomb
  QCheckBox* cbHoneyShow;
  TMmEdit* edHoneyWidth;
  QLabel* pnHoneyColor;
  QSpinBox* spHoneyLen;
  // circle
  TMmEdit* edBaseRadius;
  QSpinBox* spSpeedOfChangeRadius;
  QLabel* lbCircleCrossword;
  QCheckBox* cbAutoDecreaseChars;
  // key word
  QCheckBox* cbKeyWordShow;
  QCheckBox* cbKeyWordFill;
  QLabel* pnKeyWordBrushColor;
  QLabel* pnKeyWordpenColor;
  QPushButton* btKeyWordForm;
  QCheckBox* cbKeyWordDigitShow;
  QComboBox* cbKeyWordFontName;
  QComboBox* cbKeyWordFontSize;
  QCheckBox* cbKeyWordBold;
  QCheckBox* cbKeyWordItalic;
  QLabel* pnKeyWordFontColor;
  TMmEdit* edKeyWordFX;
  TMmEdit* edKeyWordFY;
  QComboBox* cbKeyWordAlignX;
  QComboBox* cbKeyWordAlignY;
  QSpinBox* spKeyWordBeginNumber;
  QCheckBox* cbKeyWordShowTable;
  // minesweeper
  QComboBox* cbSapperFontName;
  QComboBox* cbSapperFontSize;
  QCheckBox* cbSapperBold;
  QCheckBox* cbSapperItalic;
  QLabel* pnSapperFontColor;
  QCheckBox* cbSapperCenter;
  QCheckBox* cbSapperPicture;
  QLineEdit* edSapperPicture;
  QPushButton* btSapperPicture;

  QPushButton* btOk;
  QPushButton* btCancel;

  // Tests answer the palette dialog here: fill the palette and second index and return true, or false for
  // Cancel.
  std::function<bool(TJaponishPalette& palette, int& second)> PaletteExec;

 public slots:
  void accept() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void BuildTemplateTabs();
  void BuildCrosswordTabs();
  void BuildKindTabs();
  void UpdateEnabled();
  void UpdateCrosswordEnabled();
  void UpdateKindEnabled();
  void EditShape(TKletkaForm& shape, int cellClass);
  void EditPalette();
  TDigitControls Digits() const;
  TDigitControls KeyWordDigits() const;
  TKletkaForm charForm_, notCharForm_, keyWordForm_;
  TJaponishPalette palette_ = DefaultJaponishPalette();
  int secondColor_ = 0;
  int mainColor_ = 1;
  int kind_ = 0;
};

// The editor on a template as the template export (withKeyWord) and print dialogs open it; true after OK.
bool EditShablonStyle(QWidget* parent, TShablon& shablon, bool withKeyWord);
// The editor on a crossword as the crossword export's graphic settings open it, for a picture choice
// 0..7; true after OK. exec replaces the modal run in tests.
bool EditCrosswordStyle(QWidget* parent, TCrossword& crossword, int pictureChoice,
                        const std::function<int(TfmExportSetup&)>& exec = {});
// The shared tab helpers of the editor's three source files.
namespace export_setup {
// The main and outline tabs, and the digits (when `digits`), walls and arrows tabs by the template's flags:
// loaded and shown, and after OK stored in that order.
void LoadShablonTabs(TfmExportSetup& d, const TShablon& s, bool digits);
void StoreShablonTabs(const TfmExportSetup& d, TShablon& s, bool digits);
QLabel* Panel(QWidget* parent, const char* name);
QLabel* Heading(QWidget* parent, const char* text);
// The font rows (name, size, bold, italic, colour) added to a form, named "cb" + prefix + "FontName" +
// suffix and so on.
TFontControls AddFontRows(QWidget* tab, QFormLayout* f, const std::string& prefix, const std::string& suffix,
                          QComboBox*& name, QComboBox*& size, QCheckBox*& bold, QCheckBox*& italic, QLabel*& color);
// The two offset fields, 0.0..10.0 mm.
void AddOffsetRows(QWidget* tab, QFormLayout* f, const char* xName, const char* yName, TMmEdit*& x, TMmEdit*& y);
// The two alignment combos of a number style.
void AddAlignRows(QWidget* tab, QFormLayout* f, const char* xName, const char* yName, QComboBox*& x, QComboBox*& y);
void ReadFont(const TFontControls& c, std::string& name, int& size, uint8_t& style, TColorRec& color);
QPushButton* FileButton(QWidget* parent, const char* name);
// A tab holding one titled group at its top; the group's form layout. The tab's own layout is a
// QVBoxLayout ending in a stretch.
QFormLayout* GroupTab(QWidget* tab, const char* title);
QString PickFile(QWidget* parent, const char* title, const QString& folder, const char* filters);
}  // namespace export_setup
