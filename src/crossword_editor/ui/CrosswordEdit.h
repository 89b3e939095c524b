#pragma once
// The crossword editing window: the grid of one crossword, drawn once per change into a picture that
// the paint box only copies, with scroll bars, the list of its words beside it (a splitter between
// them) and a status bar. Clicks in the grid go through the dispatch of CrosswordEditRules; what a
// click then does to words and letters is reached through the hooks below.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "crossword_editor/CrosswordWorkArea.h"
#include "templates/FastDraw.h"
#include "templates/ShablonWords.h"

class QLabel;
class QListWidget;
class QMenu;
class QMouseEvent;
class QScrollBar;
class QSplitter;
class QTimer;
class TShablonPaintBox;
class TfmCrosswordMain;
class TWordEntryWindows;
class TCrosswordWordEntry;

class TfmCrosswordEdit : public QWidget {
  Q_OBJECT
 public:
  // The state belongs to the main window's work area and outlives this window's use of it.
  TfmCrosswordEdit(TfmCrosswordMain* main, TCrosswordEditState* state);
  ~TfmCrosswordEdit() override;

  int Tag() const { return state_ ? state_->Tag : -1; }
  TCrosswordEditState& State() { return *state_; }
  TCrossword* Crossword() const { return state_ ? state_->Crossword.get() : nullptr; }
  // Called by the main window when the work area dropped this window's state.
  void Detach();

  // Marks the window modified and redraws the grid, the bars, the list and the status bar.
  void RefreshView();
  // Only the picture of the grid.
  void RenderView();
  void SetScale(int percent);
  void UpdateCaption();
  void SetKindStatus(const std::string& kindName);  // status panel 0, cp1251
  // One list line per word record ("0", "1", ...).
  void FillWordList();
  // Selects the record's line, scrolls it to the top and acts as a click on the list.
  void SelectWordInList(int word);
  int SelectedWord() const;
  void SetCheckSetWord(bool on);
  void SetShowSomeShablonElement(bool on);
  void GetZoneRect(TCellPair& topLeft, TCellPair& bottomRight) const;
  TCellPair GetZoneTopLeft() const;
  TCellPair GetZoneBottomRight() const;

  TFastDrawParameters GetViewParameters() const;
  // The cell under a point of the grid, (-1, -1) outside.
  TCellPair PointToCell(QPoint p) const;
  QPoint CellCentre(int x, int y) const;  // for tests and popups: the middle of a visible cell

  // What a click or a key asks of the word and letter entry: the grid and the list call these, and
  // the entry code fills them in.
  void ChooseWordForSlot(int word);
  void ShowWordChoicePopup(TCellPair cell, QPoint global, bool withAdd);
  void ShowCellPopup(TCellPair cell, QPoint global, const TModifiers& mods);
  void ContinueHandWord(TCellPair cell, bool forward);
  void InsertWordAtCell(TCellPair cell);
  void SetHandMode(int mode);
  void OpenSetOpr(int word);
  // The definitions window at one word (the undo record is the caller's).
  void RunSetOpr(int word, bool removeFinalDot);
  // Asks, then takes every word that the analog set blocks out of the crossword.
  void RemoveAnalogWords();
  // The counting worker's lock, held around every read of the crossword that fills its caches and
  // around every change of it (uncontended while nothing counts).
  std::unique_lock<TCountLock> LockCrossword() const;
  // The dialogs, popups and hand entry window of word and letter entry (tests answer them there).
  TWordEntryWindows& EntryWindows() { return *entryWindows_; }

  // Candidate counts shown in the word list while counting: state (3 counted) and count of a record.
  bool VariantOf(int word, int& state, int& count) const;

  // The 500 ms timer runs while the window counts or autosaves: new counts onto the grid, backups.
  void UpdateTimer();
  void TimerTimer();
  QTimer* Timer;

  // Sounds of a failed and a successful fill (cp1251 names, empty for none).
  std::string SoundLuck, SoundNotLuck;

  TShablonPaintBox* pbShow;
  QScrollBar* sbHor;
  QScrollBar* sbVer;
  QWidget* pnSpecial;
  QWidget* pnWordList;
  QListWidget* lbWordsList;
  QSplitter* splitter;
  QLabel* StatusPanels[4];
  QMenu* CellPopup;
  TCoordList HighlightCells;
  std::vector<int> HighlightWords;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void ReadSettings();
  void MouseDown(QMouseEvent* e);
  void MouseMove(QMouseEvent* e);
  void MouseUp(QMouseEvent* e);
  void ListClicked();
  void ListDoubleClicked();
  void ListRightPressed(QPoint pos, Qt::KeyboardModifiers mods);
  void HighlightSlotsAt(int x, int y);
  void KeyCellClick(TCellPair cell, bool cut);
  bool Busy() const;  // the work area's fill runs
  std::unique_lock<TCountLock> Lock() const { return LockCrossword(); }

  QPointer<TfmCrosswordMain> main_;
  TCrosswordEditState* state_;
  bool placed_ = false;
  // No size stored: the first show makes room for the whole grid.
  bool fitGrid_ = false;
  std::unique_ptr<TWordEntryWindows> entryWindows_;
  std::unique_ptr<TCrosswordWordEntry> entry_;
  bool refreshing_ = false;
  friend class TWordListDelegate;
};
