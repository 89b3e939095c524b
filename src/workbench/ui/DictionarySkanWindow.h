#pragma once
// "Разбивка сканвордов": walks a text dictionary definition by definition, shortens and formats each
// one while a preview draws it into a scanword clue cell, and appends it to a target dictionary.
#include <QDialog>
#include <QImage>
#include <QWidget>
#include <memory>
#include <string>

#include "crosswords/DetailedParameters.h"
#include "workbench/DictionarySkan.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TDefinitionEditor;
class TSpellChecker;
class QToolButton;
class TCrossword;
class TPaintBox;
class TRunView;

// A pair of arrow buttons with a position within a range (the arrows step it by one).
class TUpDown : public QWidget {
  Q_OBJECT
 public:
  TUpDown(Qt::Orientation o, QWidget* parent);
  int Position() const { return position_; }
  void SetPosition(int p);
  QToolButton* btDown;  // down or left
  QToolButton* btUp;    // up or right

 signals:
  void Clicked(bool up);

 private:
  int position_ = 100;
};

class TfmDictionarySkan : public QDialog {
  Q_OBJECT
 public:
  explicit TfmDictionarySkan(QWidget* parent = nullptr);
  ~TfmDictionarySkan() override;

  void OpenSource(const std::string& fileName);
  void SetTarget(const std::string& fileName);
  void ShowEntry(int index);
  void ShowDefinition();  // the selected entry of the list into the definition
  void MoveWord(bool forward);
  void NextDefinition();
  void FindWord(const std::string& word);
  bool SaveDefinition();
  void Step(TSkanStep step);
  void ResetDefinition();
  void EditSkanParameters();
  void EditCellSizes();
  void EditViewParameters();
  void ChoosePicture();
  void ApplyViewParameters(const TDetailedParameters& p);
  std::string GetDefinitionText() const;
  void SetDefinitionText(const std::string& text);
  void FocusDefinition();
  std::string Word() const;

  TCrossword& PreviewScanword() { return *preview_; }
  const TSkanSource& Source() const { return source_; }
  const std::string& SourceFile() const { return sourceFile_; }
  const std::string& TargetFile() const { return targetFile_; }
  // The last drawing of the preview: the font size it had to use (-1 for a picture, 0 for none)
  // and the gauge's percentage.
  float PreviewFontSize() const { return previewSize_; }
  int GaugePercent() const { return gauge_; }
  void RenderPreview();

  QPushButton* btSaveNextOpr;
  QPushButton* btSaveNextWord;
  QPushButton* btSave;
  QPushButton* btParameters;
  QPushButton* btCellSizes;
  QPushButton* btNextWord;
  QPushButton* btPrevWord;
  QPushButton* btNextOpr;
  QLineEdit* edWord;
  QPushButton* btFind;
  TDefinitionEditor* stOpr;
  TRunView* reOpr;
  QPlainTextEdit* mmOpr;
  TPaintBox* pbShow;
  TPaintBox* pbFontSize;
  TUpDown* udInterLine;
  TUpDown* udSymbolWidth;
  QPushButton* btReset;
  QPushButton* btCheck;
  QListWidget* lbOpredelenia;
  QLabel* lbSource;
  QPushButton* btSource;
  QLineEdit* edDict2;
  QPushButton* btDict2;
  QCheckBox* cbPoint;
  QLabel* stStatus[3];

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void DefinitionChanged();
  void ShowStatusCount();

  std::unique_ptr<TCrossword> preview_;
  TSkanSource source_;
  std::string sourceFile_, targetFile_;
  std::string pictureDir_;
  QImage previewImage_;
  float previewSize_ = 0;
  int gauge_ = 0;
};
