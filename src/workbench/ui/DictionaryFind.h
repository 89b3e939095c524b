#pragma once
// "Поиск/выборка слов": the words of a work dictionary that fit a mask of cells, and the chosen word
// with its definition; "Определение слова": the definitions of one word.
#include <QAbstractListModel>
#include <QDialog>
#include <functional>
#include <string>

#include "workbench/DictionaryFindLogic.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TWorkDictionary;

// The result list, filled from the search result at once.
class TFindWordsModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  void Reset(const TFind& found, const TDynaUsedWord* blocked);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  std::string Word(int row) const;

 private:
  const TFind* found_ = nullptr;
  const TDynaUsedWord* blocked_ = nullptr;
};

// The one-row mask grid.
class TMaskGrid : public QWidget {
  Q_OBJECT
 public:
  TMaskGrid(TDictionaryFindState& state, QWidget* parent);
  QSize sizeHint() const override;
  int CellSize() const;
  std::function<void()> Changed;

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;

 private:
  TDictionaryFindState& state_;
};

class TfmDictionaryFind : public QDialog {
  Q_OBJECT
 public:
  explicit TfmDictionaryFind(QWidget* parent = nullptr);
  ~TfmDictionaryFind() override;

  TDictionaryFindState& State() { return state_; }
  void SetDictionary(TWorkDictionary* d);
  void SetMinLength(int n);
  void SetMaxLength(int n);
  void SetLengthEditable(bool on);
  void SetChosenWord(const std::string& word);
  void Search();
  const std::string& ChosenWord() const { return chosenWord_; }
  std::string ChosenDefinition;

  void Select();
  void ClearChoice();
  void ShowDefinition();
  // The viewer's answer (tests): return its modal result.
  std::function<int(QDialog&)> ExecViewer;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FillLengths();
  void WordEdited();

  TDictionaryFindState state_;
  TWorkDictionary* dictionary_ = nullptr;
  QComboBox* cbWordLen_;
  TMaskGrid* sgMask_;
  QLineEdit* edSelectWord_;
  QListView* lbFindWords_;
  TFindWordsModel* model_;
  QLabel* lbWordCount_;
  QPushButton* btInfo_;
  std::string chosenWord_;
  bool shown_ = false;
};

class TfmDictionaryOprView : public QDialog {
  Q_OBJECT
 public:
  explicit TfmDictionaryOprView(QWidget* parent = nullptr);
  ~TfmDictionaryOprView() override;
  void SetDictionary(TWorkDictionary* d);
  void LoadSettings();
  void ShowWord(const std::string& word);
  QPlainTextEdit* Memo() const { return mmOpr_; }
  QListWidget* List() const { return lbOpredelenia_; }

 private:
  void UseOprDictionaryToggled(bool on);

  TWorkDictionary* dictionary_ = nullptr;
  std::string word_;
  QLabel* lbWord_;
  QListWidget* lbOpredelenia_;
  QPlainTextEdit* mmOpr_;
  QCheckBox* cbUseOprDictionary_;
};
