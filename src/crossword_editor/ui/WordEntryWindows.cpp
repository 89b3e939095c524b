/*
 * Opens the windows that the entry logic asks for and turns their outcome into plain answers. The
 * modal dialogs live on the stack, run through Exec and are read before they go out of scope. The
 * hand window is modeless and deletes itself when closed, so it is held by a QPointer; its buttons
 * lead back to Entry. Requests about the view go to the hooks, and an unset hook is skipped.
 */
#include "crossword_editor/ui/WordEntryWindows.h"

#include <QMenu>

#include "crossword_editor/ui/CrosswordPopupMenu.h"
#include "crossword_editor/ui/HandSetWord.h"
#include "crossword_editor/ui/LetterSet.h"
#include "crosswords/Crossword.h"
#include "dictionaries/WorkDictionary.h"
#include "workbench/ui/DictionaryFind.h"

TWordEntryWindows::TWordEntryWindows(QWidget* owner) : owner_(owner) {}

// The hand window's callbacks capture this object, so the window is closed before the object goes.
TWordEntryWindows::~TWordEntryWindows() { CloseHandWindow(); }

int TWordEntryWindows::Exec(QDialog& d) { return ExecDialog ? ExecDialog(d) : d.exec(); }

TFinderAnswer TWordEntryWindows::RunWordFinder(const TFinderRequest& q) {
  TFinderAnswer a;
  TfmDictionaryFind f(owner_);
  f.SetDictionary(q.dictionary);
  f.State().BlockedWords = q.analogs;
  if (!q.chosenWord.empty()) f.SetChosenWord(q.chosenWord);
  f.ChosenDefinition = q.chosenDefinition;
  f.SetLengthEditable(q.lengthEditable);
  if (q.setLengths) {
    f.SetMinLength(q.minLength);
    f.SetMaxLength(q.maxLength);
  }
  const uint8_t mode = q.dictionary ? q.dictionary->DictType : 0;
  f.State().SearchMask = TMask(mode, q.mask);
  f.State().FixedMask = TMask(mode, q.mask);
  f.Search();
  // The shortest length is read after the first search; the search is repeated only when SetLength
  // returns true.
  if (q.chooseFirstLength && f.State().SetLength(f.State().MinLength())) f.Search();
  a.ok = Exec(f) == QDialog::Accepted;
  // The answer is filled after a cancel too, so the caller has to look at ok first.
  a.word = f.ChosenWord();
  a.definition = f.ChosenDefinition;
  a.cells = f.State().CellCount();
  return a;
}

TLetterAnswer TWordEntryWindows::RunLetterDialog(const TCrossword& crossword, const std::string& letters,
                                                 std::string& text) {
  TfmCrosswordLetterSet d(owner_);
  d.SetLetter(letters);
  d.SetCrossword(&crossword);
  const int r = Exec(d);
  // The text is written whatever the result; it is meant for setting only when the answer is Set.
  text = d.Letters();
  if (r == QDialog::Accepted) return TLetterAnswer::Set;
  // Any other result, such as closing the dialog, counts as Cancel.
  return r == TfmCrosswordLetterSet::kDeleteResult ? TLetterAnswer::Delete : TLetterAnswer::Cancel;
}

std::string TWordEntryWindows::ShowPopup(const TCrossword& crossword, const std::vector<std::string>& items,
                                         int screenX, int screenY) {
  QMenu menu(owner_);
  FillCrosswordPopup(menu, crossword, items);
  if (ChoosePopup) return ChoosePopup(menu);
  return ExecCrosswordPopup(menu, QPoint(screenX, screenY));
}

void TWordEntryWindows::ShowHandWindow() {
  // A window still open is closed first, so hand_ refers to one window at a time.
  CloseHandWindow();
  hand_ = new TfmCrosswordHandSetWord(owner_);
  // Entry is looked up at the click, not here, so it may be set or reset while the window is open.
  hand_->OnBack = [this] {
    if (Entry) Entry->HandBack();
  };
  hand_->OnCancel = [this] {
    if (Entry) Entry->HandCancel();
  };
  hand_->OnUserClose = [this] {
    if (Entry) Entry->HandWindowClosed();
  };
  hand_->show();
}

void TWordEntryWindows::CloseHandWindow() {
  // Closing this way does not call Entry back. The pointer is cleared at once, since Qt may delete
  // the window later; after a close by the user it may already be null.
  if (hand_) hand_->CloseByProgram();
  hand_ = nullptr;
}

void TWordEntryWindows::SetHandWindowText(const std::string& text) {
  if (hand_) hand_->SetWordText(text);
}

// Without a hand window there is no automatic advance.
bool TWordEntryWindows::HandAutoGoForward() const { return hand_ && hand_->AutoGoForward(); }

void TWordEntryWindows::OpenDefinitions(int word, bool removeFinalDot) {
  if (Definitions) Definitions(word, removeFinalDot);
}

void TWordEntryWindows::RefreshView() {
  if (Refresh) Refresh();
}

void TWordEntryWindows::RecountCrossings(int slot) {
  if (Recount) Recount(slot);
}

void TWordEntryWindows::ClearHighlight() {
  if (ClearHighlightHook) ClearHighlightHook();
}
