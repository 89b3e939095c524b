#pragma once
// "Расстановка определений": the words of a crossword one after another, the definitions its
// dictionaries hold for each, an editor for the definition with its tags and, for the kinds with
// clue cells, a preview of the clue cell with the font size it comes out at.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crossword_editor/SetOpr.h"
#include "crosswords/DetailedParameters.h"
#include "platform/SpellChecker.h"
#include "templates/ShablonWords.h"
#include "workbench/ui/DictionarySkanWindow.h"  // TUpDown

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolButton;
class TCrossword;
class TfmCrosswordAddToDictionaries;
class TRunView;
class TClickPaintBox;

class TfmCrosswordSetOpr : public QDialog {
  Q_OBJECT
 public:
  explicit TfmCrosswordSetOpr(QWidget* parent = nullptr);
  ~TfmCrosswordSetOpr() override;

  void SetCrossword(TCrossword* c);
  void GoToFirstWord() { GoToWord(0); }
  void GoToWord(int n);
  void ShowWord(const std::string& word);  // cp1251
  void StoreOpr();
  std::string GetOprText() const;  // cp1251, of the editor in use
  void SetOprText(const std::string& text);
  void ApplyDetailedParameters(const TDetailedParameters& p);
  // The font size the word's definition is drawn at in its clue cell of the preview's size.
  float OprFontSize(int word);

  // The buttons' handlers.
  void NextClick();
  void PreviousClick();
  void FirstClick();
  void LastClick();
  void ListClick();
  void UpDownClick(bool interline, bool up);
  void RegisterClick();
  void FontClick();
  void ResetClick();
  void PictureClick();
  void LinkClick();
  void CheckClick();
  void LimitFontSizeExit();
  void UseOprDictionaryClick();
  void AddToDictionaryClick();

  int CurrentWord = 0;
  std::string OprWord;
  TCoordList ClueCells;
  TCoordList ClueUnions;
  std::vector<std::string> RecentFonts;
  bool InChange = false;
  TDetailedParameters DetailedParameters;
  TCrossword* Crossword = nullptr;
  TSpellChecker SpellChecker;
  std::string PictureDir;

  // The dialogs; tests answer them instead of the user (each false when cancelled).
  std::function<bool(std::string& file)> AskPictureFile;
  std::function<bool(TFormatParameters& format, const std::vector<std::string>& recentFonts)> AskFont;
  std::function<bool(TDetailedParameters& p)> AskViewParameters;
  std::function<void(const std::string& word, const std::string& opr)> AddToDictionaries;
  std::function<int(QDialog& d)> ExecDialog;

  QPushButton* btNext;
  QPushButton* btPrevious;
  QPushButton* btFirst;
  QPushButton* btLast;
  QPushButton* btAddToDictionary;
  QPushButton* btCancel;
  QCheckBox* cbOprGo;
  QCheckBox* cbUseOprDictionary;
  QCheckBox* cbPoint;
  QCheckBox* cbLimitFontSize;
  QLineEdit* edLimitFontSize;
  QStatusBar* StatusBar;
  QLabel* StatusPanels[2];
  QComboBox* cbWord;
  QFrame* pnError;
  QLabel* lbWord;
  QLabel* lbMMOpr;
  QToolButton* btCheck;
  TRunView* reOpr;
  QPlainTextEdit* mmOpr;
  QLabel* lbLbList;
  QListWidget* lbOpredelenia;
  TClickPaintBox* pbShow;
  QProgressBar* pbFontSize;
  TUpDown* udInterLine;
  TUpDown* udSymbolWidth;
  QToolButton* btReset;
  QToolButton* btRegister;
  QToolButton* btFont;
  QToolButton* btPicture;
  QToolButton* btLink;
  QWidget* pnPreview;

  // Paints the preview and the status bar; the font size drawn (0 when none).
  float PaintPreview(QPainter* painter);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void ReadSettings();
  void Move(bool forward);
  void EditorChanged();
  void BuildRuns(class TSpecialRTFList& runs, const std::string& text);
  void SetFormatText(const std::function<void(TFormatParameters&)>& change);
  void SetPlainEditorText(const std::string& text);
  std::vector<std::string> ListLines() const;
  void ShowSpellLight();
  bool PlainView() const { return DetailedParameters.BlockDetailedShow; }
  int Exec(QDialog& d);

  std::unique_ptr<TNewOprFile> newOpr_;
  std::unique_ptr<TfmCrosswordAddToDictionaries> addDialog_;
};
