/*
 * Shows one definition in either of two stacked editors: a highlighted view, or a plain text box
 * when highlighting is blocked. view_ decides which of them holds the current text, and Text,
 * SetText and FocusText all follow it. Apply switches the parameters, carrying the text across and
 * opening or closing the spell checker that the view and CheckWord share.
 */
#include "workbench/ui/DefinitionEditor.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/Codepage.h"
#include "platform/Exception.h"
#include "settings/Services.h"
#include "workbench/ui/CrosswordOprViewParameters.h"
#include "workbench/ui/RunView.h"
#include "workbench/ui/ToolDialogParts.h"

namespace {
void SetTextColour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Text, c);
  w->setPalette(p);
}
}  // namespace

TDefinitionEditor::TDefinitionEditor(QWidget* parent) : QStackedWidget(parent) {
  spell_.SetLanguage(1049);
  spell_.SetIgnoreUpperCase(true);
  spell_.SetIgnoreRomanNumerals(true);
  reOpr = new TRunView(this);
  reOpr->setObjectName("reOpr");
  reOpr->SetSpellChecker(&spell_);
  mmOpr = new QPlainTextEdit(this);
  mmOpr->setObjectName("mmOpr");
  addWidget(reOpr);
  addWidget(mmOpr);
}

TDefinitionEditor::~TDefinitionEditor() {
  if (spell_.IsOpen()) spell_.Close();
}

void TDefinitionEditor::Apply(const TDetailedParameters& p) {
  // Must be read before view_ changes, because Text() picks the editor by the old settings.
  const std::string text = Text();
  view_ = p;
  setCurrentWidget(view_.BlockDetailedShow ? static_cast<QWidget*>(mmOpr) : static_cast<QWidget*>(reOpr));
  // Opened before the text goes back, so that its first rebuild already marks misspelled words.
  if (view_.SpellCheck && !spell_.IsOpen())
    TRunView::OpenSpellChecker(spell_);
  else if (!view_.SpellCheck && spell_.IsOpen())
    spell_.Close();
  reOpr->SpellCheck = view_.SpellCheck;
  // With tag highlighting off, tags get the text font and so look like the rest.
  reOpr->SetStyles(view_.DefaultFont, view_.ShowTags ? view_.TagFont : view_.DefaultFont, view_.SpellFont);
  SetText(text);
  // CheckWord leaves the colour alone when checking is off, so an old green or red is cleared
  // first.
  if (word_) SetTextColour(word_, Qt::black);
  CheckWord();
}

void TDefinitionEditor::EditParameters() {
  TfmCrosswordViewParameters d(window());
  d.SetParameters(view_);
  if (RunToolDialog(d) != QDialog::Accepted) return;
  Apply(d.Parameters());
  SetText(Text());
}

std::string TDefinitionEditor::Text() const {
  return view_.BlockDetailedShow ? ToCp1251(mmOpr->toPlainText()) : reOpr->ModelText();
}

void TDefinitionEditor::SetText(const std::string& cp1251) {
  if (view_.BlockDetailedShow)
    mmOpr->setPlainText(FromCp1251(cp1251));
  else
    reOpr->SetModelText(cp1251);
}

void TDefinitionEditor::FocusText() {
  (view_.BlockDetailedShow ? static_cast<QWidget*>(mmOpr) : static_cast<QWidget*>(reOpr))->setFocus();
}

void TDefinitionEditor::StopChecking() {
  ShowError(Utf8ToCp1251("Ошибка в модуле проверки орфографии."));
  // Both flags go off, so the failure is reported once and later CheckWord calls return at once.
  view_.SpellCheck = false;
  reOpr->SpellCheck = false;
}

// Colours the linked word field green when the word is right and red when it is not. The '~' marks
// are removed first, so "сло~во" is checked as "слово"; an empty word counts as right and never
// reaches the checker.
void TDefinitionEditor::CheckWord() {
  if (!word_ || !view_.SpellCheck || !spell_.IsOpen()) return;
  std::string w = ToCp1251(word_->text());
  std::erase(w, '~');
  bool right = true;
  try {
    right = w.empty() || spell_.Check(w);
  } catch (const TvException&) {
    StopChecking();
    return;
  }
  SetTextColour(word_, right ? QColor(0, 128, 0) : QColor(Qt::red));
}
