#pragma once
// "Установка слова": stays on top while a word is laid out cell by cell; shows the word, steps back,
// cancels, and holds the automatic advance. The editing window binds it through the callbacks.
#include <QWidget>
#include <functional>
#include <string>

class QCheckBox;
class QLineEdit;
class QToolButton;

class TfmCrosswordHandSetWord : public QWidget {
  Q_OBJECT
 public:
  explicit TfmCrosswordHandSetWord(QWidget* parent = nullptr);
  ~TfmCrosswordHandSetWord() override;

  // The editing window's hand entry: a step back, the cancel, and a close by the user.
  std::function<void()> OnBack, OnCancel, OnUserClose;

  void SetWordText(const std::string& text);  // cp1251
  bool AutoGoForward() const;
  // Closed by the program: the editing window is not called back.
  void CloseByProgram();

  QLineEdit* WordEdit() const { return edWord_; }
  QCheckBox* AutoGoBox() const { return cbAutoGoForward_; }
  QToolButton* BackButton() const { return btBack_; }
  QToolButton* CancelButton() const { return btCancel_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QLineEdit* edWord_;
  QToolButton* btBack_;
  QToolButton* btCancel_;
  QCheckBox* cbAutoGoForward_;
  bool closingByProgram_ = false;
};
