#pragma once
// The windows of word and letter entry for one crossword editing window: the word finder, the letter
// dialog, the popups and the hand entry window, behind the interface the entry logic calls. The
// editing window sets the view hooks.
#include <QPoint>
#include <QPointer>
#include <functional>

#include "crossword_editor/WordEntry.h"
#include "crossword_editor/ui/HandSetWord.h"

class QDialog;
class QMenu;
class QWidget;


class TWordEntryWindows : public TWordEntryHost {
 public:
  explicit TWordEntryWindows(QWidget* owner);
  ~TWordEntryWindows() override;

  // The entry the hand window's buttons go to.
  TCrosswordWordEntry* Entry = nullptr;

  // View hooks of the editing window.
  std::function<void()> Refresh;
  std::function<void(int slot)> Recount;
  std::function<void()> ClearHighlightHook;
  std::function<void(int word, bool removeFinalDot)> Definitions;
  // Tests answer the modal dialogs and the popups here instead of running them.
  std::function<int(QDialog& dialog)> ExecDialog;
  std::function<std::string(QMenu& menu)> ChoosePopup;

  TfmCrosswordHandSetWord* HandWindow() const { return hand_; }

  TFinderAnswer RunWordFinder(const TFinderRequest& request) override;
  TLetterAnswer RunLetterDialog(const TCrossword& crossword, const std::string& letters, std::string& text) override;
  std::string ShowPopup(const TCrossword& crossword, const std::vector<std::string>& items, int screenX,
                        int screenY) override;
  void ShowHandWindow() override;
  void CloseHandWindow() override;
  void SetHandWindowText(const std::string& text) override;
  bool HandAutoGoForward() const override;
  void OpenDefinitions(int word, bool removeFinalDot) override;
  bool CanOpenDefinitions() const override { return static_cast<bool>(Definitions); }
  void RefreshView() override;
  void RecountCrossings(int slot) override;
  void ClearHighlight() override;

 private:
  int Exec(QDialog& d);
  QWidget* owner_;
  QPointer<TfmCrosswordHandSetWord> hand_;
};
