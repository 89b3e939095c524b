#pragma once
// The definition field of the workbench's editors: the run view, or a plain memo in its place when
// every highlight is off, with the view parameters and the spell checker behind them; the checker
// also colours the editor's word field.
#include <QStackedWidget>
#include <string>

#include "crosswords/DetailedParameters.h"
#include "platform/SpellChecker.h"

class QLineEdit;
class QPlainTextEdit;
class TRunView;

class TDefinitionEditor : public QStackedWidget {
  Q_OBJECT
 public:
  explicit TDefinitionEditor(QWidget* parent);
  ~TDefinitionEditor() override;

  // Shows the memo or the run view, sets the three styles, opens or closes the checker, keeps the
  // text; the word field turns black and is checked again.
  void Apply(const TDetailedParameters& p);
  // "P": the view parameters dialog; on OK the parameters are applied and the text set again.
  void EditParameters();
  const TDetailedParameters& Parameters() const { return view_; }

  std::string Text() const;
  void SetText(const std::string& cp1251);
  void FocusText();
  // Green when the word (without "~") is spelled right, red when not; nothing while not checking.
  void CheckWord();
  void SetWordField(QLineEdit* word) { word_ = word; }
  TSpellChecker& Checker() { return spell_; }

  TRunView* reOpr;
  QPlainTextEdit* mmOpr;

 private:
  void StopChecking();

  TDetailedParameters view_;
  TSpellChecker spell_;
  QLineEdit* word_ = nullptr;
};
