/*
 * Shows one crossword for editing: its grid, its word list and its status panels, drawn from a
 * TCrosswordEditState that the window points to but does not delete. Mouse and list input becomes
 * calls on entry_, which enters the words and reaches the window again through the hooks of
 * entryWindows_. RefreshView is where most changes end; it sets the scroll bars, redraws and
 * updates the panels, with refreshing_ keeping its own signals from starting it again. Code that
 * reads or changes words beside the counting takes the lock. Detach cuts the window from its
 * state, so handlers test for null first.
 */
#include "crossword_editor/ui/CrosswordEdit.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "crossword_editor/WordEntry.h"
#include "crossword_editor/AutoSave.h"
#include "crossword_editor/ui/CrosswordMain.h"
#include "crossword_editor/ui/HandSetWord.h"
#include "crossword_editor/ui/WordEntryWindows.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "settings/GlobalOption.h"
#include "settings/Services.h"
#include "settings/WindowPlacement.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "settings/ui/WindowPlaces.h"
#include "template_editor/ui/ShablonEdit.h"
#include "templates/Shablon.h"

namespace {
// The settings section of this window. ReadSettings and the placement in showEvent must name the
// same one.
constexpr const char* kEdit = "CROSSWORD_EDIT";
// One height for all lines, which the list's uniform item sizes rely on.
constexpr int kItemHeight = 14;

QColor MarkColor(TMarkColor c) {
  switch (c) {
    case TMarkColor::Navy: return QColor(0, 0, 128);
    case TMarkColor::Red: return Qt::red;
    case TMarkColor::Fuchsia: return QColor(255, 0, 255);
    case TMarkColor::Black: break;
  }
  return Qt::black;
}

TModifiers ModifiersOf(Qt::KeyboardModifiers m) {
  TModifiers r;
  r.shift = m & Qt::ShiftModifier;
  r.ctrl = m & Qt::ControlModifier;
  r.alt = m & Qt::AltModifier;
  return r;
}
}  // namespace

// Draws one line of the word list: its word (or "?" per cell), the fixed and definition marks and,
// while counting, the candidate mark at the right.
class TWordListDelegate : public QStyledItemDelegate {
 public:
  // The editor is both the parent, which deletes the delegate, and the source of what is drawn.
  explicit TWordListDelegate(TfmCrosswordEdit* e) : QStyledItemDelegate(e), e_(e) {}
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {100, kItemHeight}; }
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override {
    const TCrossword* c = e_->Crossword();
    // An item's text is only the word's index in digits, put there by FillWordList. The word
    // itself is fetched at drawing time, so a changed word needs a repaint and not a new list.
    const int w = index.data().toString().toInt();
    // The list can be behind the crossword for a moment, or the state can be gone after Detach;
    // such a line is left undrawn.
    if (!c || w < 0 || w >= c->Words.Count() || !e_->state_) return;
    const TCrosswordEditState& s = *e_->state_;
    const bool lit = s.PaintWord && std::find(e_->HighlightWords.begin(), e_->HighlightWords.end(), w) !=
                                        e_->HighlightWords.end();
    const QRect r = o.rect;
    p->fillRect(r, lit ? QColor(Qt::yellow) : o.palette.color(QPalette::Button));
    p->setFont(o.font);
    int state = 0, count = 0;
    // The candidate mark is drawn first and aligned right. VariantOf returns false when it has no
    // count for this word, and the line then simply has no mark.
    if (s.Counting && e_->VariantOf(w, state, count)) {
      const TVariantMark m = VariantMark(state, count);
      p->setPen(MarkColor(m.color));
      p->drawText(r.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, FromCp1251(m.text));
    }
    const bool selected = (o.state & QStyle::State_Selected) || (o.state & QStyle::State_HasFocus);
    p->setPen(selected ? Qt::red : Qt::black);
    const QString word = c->Words.HasWord(w) ? FromCp1251(c->Words.GetWord(w))
                                             : QString(c->Words.EntryLength(w), QChar('?'));
    p->drawText(r.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, word);
    if (c->Words.HasWord(w) && c->Words.IsFixed(w)) p->fillRect(QRect(r.left(), r.top(), 6, 6), Qt::red);
    if (c->Words.HasOpr(w)) p->fillRect(QRect(r.left(), r.bottom() - 5, 6, 6), Qt::blue);
  }

 private:
  TfmCrosswordEdit* e_;
};

// Accepts a null state: the window is then built without an entry_ and shows default values. The
// window gets no Qt parent, so the main window is reached only through main_.
TfmCrosswordEdit::TfmCrosswordEdit(TfmCrosswordMain* main, TCrosswordEditState* state)
    : QWidget(nullptr, Qt::Window), main_(main), state_(state) {
  setObjectName("fmCrosswordEdit");
  // The window deletes itself once a close is accepted, so pointers to it elsewhere must be
  // dropped when the destructor reports to the main window.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromUtf8("Кроссворд"));
  auto* top = new QVBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);

  splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setObjectName("splitter");
  splitter->setChildrenCollapsible(false);
  splitter->setHandleWidth(3);

  pnSpecial = new QFrame(splitter);
  pnSpecial->setObjectName("pnSpecial");
  BuildGridView(pnSpecial, pbShow, sbHor, sbVer);

  pnWordList = new QFrame(splitter);
  pnWordList->setObjectName("pnWordList");
  pnWordList->setMinimumSize(150, 30);
  auto* list = new QVBoxLayout(pnWordList);
  list->setContentsMargins(8, 12, 8, 12);
  lbWordsList = new QListWidget(pnWordList);
  lbWordsList->setObjectName("lbWordsList");
  lbWordsList->setUniformItemSizes(true);
  lbWordsList->setItemDelegate(new TWordListDelegate(this));
  lbWordsList->setContextMenuPolicy(Qt::PreventContextMenu);
  // Mouse events of a list arrive at its viewport, so the filter has to sit there and not on the
  // list. Together with the suppressed context menu it leaves right clicks to ListRightPressed.
  lbWordsList->viewport()->installEventFilter(this);
  QPalette pal = lbWordsList->palette();
  pal.setColor(QPalette::Base, pal.color(QPalette::Button));
  lbWordsList->setPalette(pal);
  list->addWidget(lbWordsList);
  splitter->addWidget(pnSpecial);
  splitter->addWidget(pnWordList);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  top->addWidget(splitter, 1);

  QStatusBar* status = BuildStatusPanels(this, StatusPanels, {100, 75, 75, 100}, true);
  status->setObjectName("StatusBar");
  top->addWidget(status);
  CellPopup = new QMenu(this);
  CellPopup->setObjectName("CellPopup");

  connect(pbShow, &TShablonPaintBox::Pressed, this, &TfmCrosswordEdit::MouseDown);
  connect(pbShow, &TShablonPaintBox::Moved, this, &TfmCrosswordEdit::MouseMove);
  connect(pbShow, &TShablonPaintBox::Released, this, &TfmCrosswordEdit::MouseUp);
  connect(pbShow, &TShablonPaintBox::Resized, this, &TfmCrosswordEdit::RefreshView);
  auto scrolled = [this](int) {
    // RefreshView sets the bars itself, which sends this signal again; only a scroll by the user
    // should cause a new refresh.
    if (!refreshing_) RefreshView();
  };
  connect(sbHor, &QScrollBar::valueChanged, this, scrolled);
  connect(sbVer, &QScrollBar::valueChanged, this, scrolled);
  connect(lbWordsList, &QListWidget::itemClicked, this, [this] { ListClicked(); });
  connect(lbWordsList, &QListWidget::itemDoubleClicked, this, [this] { ListDoubleClicked(); });
  // Keyboard moves through the list highlight as a click does.
  connect(lbWordsList, &QListWidget::currentRowChanged, this, [this] {
    // The focus test leaves out rows that code sets while the user works elsewhere, and the flag
    // leaves out those set during a refill.
    if (!refreshing_ && lbWordsList->hasFocus()) ListClicked();
  });

  StatusPanels[1]->setText(QString::fromStdString(ScaleStatusText(state_ ? state_->Scale : 100)));
  Timer = new QTimer(this);
  Timer->setObjectName("Timer");
  Timer->setInterval(500);
  connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
  // Must come after the splitter, the panels and the timer are made, because it sizes, labels and
  // may start them.
  ReadSettings();
  ApplyConfiguredFormFont(this);
  UpdateCaption();

  // Made even without a state, because the destructor and Detach use it unchecked.
  entryWindows_ = std::make_unique<TWordEntryWindows>(this);
  entryWindows_->Refresh = [this] { RefreshView(); };
  entryWindows_->ClearHighlightHook = [this] {
    HighlightCells.Clear();
    HighlightWords.clear();
  };
  // The state is tested at the time of the call, as Detach may have cleared it since the hook was
  // set.
  entryWindows_->Recount = [this](int slot) {
    if (state_) state_->Counter.RecountCrossings(slot);
  };
  entryWindows_->Definitions = [this](int word, bool removeFinalDot) { RunSetOpr(word, removeFinalDot); };
  if (state_) {
    // The entry is given the state and the windows object by reference, so it has to be destroyed
    // before the state is. Detach sees to that.
    entry_ = std::make_unique<TCrosswordWordEntry>(*state_, *entryWindows_);
    entryWindows_->Entry = entry_.get();
  }
}

TfmCrosswordEdit::~TfmCrosswordEdit() {
  // A hand-entry window still open would work on an editor that no longer exists, so it goes
  // first.
  entryWindows_->CloseHandWindow();
  if (main_) main_->EditorDestroyed(this);
}

void TfmCrosswordEdit::Detach() {
  // A word laid out by hand ends with the state it belongs to.
  entryWindows_->CloseHandWindow();
  // The windows object must lose its pointer before the entry is destroyed, and the entry must go
  // before the state is let go. From here on the handlers find no state and do nothing.
  entryWindows_->Entry = nullptr;
  entry_.reset();
  state_ = nullptr;
}

void TfmCrosswordEdit::showEvent(QShowEvent* e) {
  // The children have their sizes now and the window is not on the screen yet.
  if (!placed_) {
    // A show event comes again whenever the window is shown anew; growing and placing happen only
    // the first time, so a size the user has chosen since is kept.
    placed_ = true;
    if (fitGrid_ && Crossword()) {
      // Taken before the window grows, because the splitter shares out the new width on its own.
      const QList<int> sizes = splitter->sizes();
      GrowToShowWholeGrid(this, pbShow, *Crossword()->Shablon, GetViewParameters(), main_.data());
      // The grid takes what was added; the word list keeps its width.
      if (sizes.size() == 2) {
        // With 450 and 150 before, and 200 pixels added, the total is 800 and the parts become 650
        // and 150.
        const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
        splitter->setSizes({total - sizes[1], sizes[1]});
      }
    }
    PlaceFromSettings(this, kEdit);
  }
  QWidget::showEvent(e);
}

void TfmCrosswordEdit::ReadSettings() {
  const QRect screen = AvailableScreenRect();
  // Defaults first: they stand when no stored placement is to be loaded or there is no state.
  resize(600, 460);
  splitter->setSizes({600 - 150, 150});
  IniFile ini(GlobalOption.IniFileName);
  TWindowPlacement p = ReadWindowPlacement(ini, kEdit, 600, 460, screen.width(), screen.height(), true);
  // The window grows to fit the grid only if no size was stored; a stored width or height alone is
  // enough to prevent it.
  fitGrid_ = !p.load || !(ini.ValueExists(kEdit, "WIDTH") || ini.ValueExists(kEdit, "HEIGHT"));
  // Nothing below is read in this case, so counting, automatic saving and the sounds stay as they
  // were.
  if (!p.load || !state_) return;
  resize(std::max(p.width, 320), std::max(p.height, 200));
  StatusPanels[1]->setText(QString::fromStdString(ScaleStatusText(state_->Scale)));
  // The list gets at least 150 pixels and leaves at least 100 to the grid: in a window 320 wide a
  // stored 400 becomes 220. The inner max keeps the upper bound from falling below the lower one,
  // for which std::clamp has no defined result.
  const int listWidth = std::clamp(ini.ReadInteger(kEdit, "WIDTH2", 150), 150, std::max(150, width() - 100));
  splitter->setSizes({width() - listWidth, listWidth});
  // The window opens on a crossword already read: counting starts as the setting asks (never for a
  // free-form crossword).
  state_->SetVariantsCounting(ini.ReadBool(kEdit, "IS_VARIANTS_COUNT", false));
  SetAutoSave(*state_, ini.ReadBool(kEdit, "AUTOSAVE", false));
  // After both settings, since either of them can require the timer.
  UpdateTimer();
  SoundLuck = ResolveSoundFile(ini.ReadString(kEdit, "AUTOFILL_SOUND_LUCK", ""), GlobalOption.ExeDir);
  SoundNotLuck = ResolveSoundFile(ini.ReadString(kEdit, "AUTOFILL_SOUND_NOTLUCK", ""), GlobalOption.ExeDir);
}

// Without a state it returns a lock that holds nothing, so callers can keep the result for their
// scope without asking first.
std::unique_lock<TCountLock> TfmCrosswordEdit::LockCrossword() const {
  return state_ ? std::unique_lock<TCountLock>(state_->Counter.CountLock) : std::unique_lock<TCountLock>();
}

// On false the two results may be unset, so they are to be read only after true.
bool TfmCrosswordEdit::VariantOf(int word, int& state, int& count) const {
  return state_ && state_->Counter.ItemOf(word, state, count);
}

void TfmCrosswordEdit::UpdateTimer() {
  const bool on = state_ && TimerWanted(state_->Counting, state_->AutoSave);
  // A running timer is not started again, because that would begin its 500 ms anew and frequent
  // calls could put the tick off.
  if (on && !Timer->isActive()) Timer->start();
  if (!on) Timer->stop();
}

void TfmCrosswordEdit::TimerTimer() {
  // Ticks that fall into an automatic fill are dropped, not saved up; the next one does the work.
  if (!state_ || Busy()) return;
  // The tick itself reports whether something visible changed, which avoids a full redraw twice a
  // second.
  if (CrosswordTimerTick(*state_, GlobalOption.BackupDir)) RefreshView();
}

// The flag belongs to the work area, so a fill makes all editors of that main window busy, not
// just the one being filled.
bool TfmCrosswordEdit::Busy() const { return main_ && main_->Area().AutoFillRunning; }

void TfmCrosswordEdit::UpdateCaption() {
  if (!state_) return;
  setWindowTitle(state_->Caption.empty() ? QString::fromUtf8("Кроссворд") : FromCp1251(state_->Caption));
}

void TfmCrosswordEdit::SetKindStatus(const std::string& kindName) { StatusPanels[0]->setText(FromCp1251(kindName)); }

// Collects in one place what drawing and hit testing need. PointToCell uses the same values as
// RenderView, so a click finds the cell that was drawn there.
TFastDrawParameters TfmCrosswordEdit::GetViewParameters() const {
  TFastDrawParameters p;
  p.FirstCol = sbHor->value();
  p.FirstRow = sbVer->value();
  const TCrossword* c = Crossword();
  // Without a crossword only the scroll position is filled in and the rest keeps its defaults.
  if (!state_ || !c) return p;
  const TCrosswordEditState& s = *state_;
  p.Zoom = ViewZoom(c->Kind(), s.Scale);
  p.Selected = s.ZoneSelected;
  if (s.ZoneSelected) {
    TCellPair a, b;
    // The corners are put in order first, because a zone can be dragged up and to the left: from
    // (7,5) to (2,3) it is drawn from (2,3) to (7,5).
    GetZoneRect(a, b);
    p.SelLeft = a.x;
    p.SelTop = a.y;
    p.SelRight = b.x;
    p.SelBottom = b.y;
  }
  if (const TShablon* t = c->Shablon.get()) {
    p.ColMarker = t->SymmetryX.Enabled;
    p.MarkerCol = t->SymmetryX.Centre;
    p.ColMarkerAfter = t->SymmetryX.Even;
    p.RowMarker = t->SymmetryY.Enabled;
    p.MarkerRow = t->SymmetryY.Centre;
    p.RowMarkerAfter = t->SymmetryY.Even;
  }
  p.Detailed = s.ShowSomeShablonElement;
  p.HighlightOn = s.PaintWord;
  // Only the cells matter in this list, so the text of each key is empty.
  for (int i = 0; i < HighlightCells.Count(); ++i) p.Highlight.AddKey(HighlightCells.GetX(i), HighlightCells.GetY(i), "");
  p.PathMode = static_cast<uint8_t>(s.HandMode);
  // The cells laid so far carry the hand word's letters; the cells that may follow are offered.
  p.Path = TCoord(c->Width(), c->Height());
  p.Path.AddFromCoordList(s.HandPath);
  p.Text = s.HandWord;
  for (const TCellPos& n : s.NextCells.Cells()) p.PathCells.AddKey(n.x, n.y, "");
  p.ShowMarks = s.Counting;
  return p;
}

// Any point without a cell gives (-1,-1), so callers need to test only cell.x >= 0.
TCellPair TfmCrosswordEdit::PointToCell(QPoint pt) const {
  TCellPair cell{-1, -1};
  const TCrossword* c = Crossword();
  if (!c || !c->Shablon) return cell;
  c->Shablon->PointToCell(pt.x(), pt.y(), GetViewParameters(), cell.x, cell.y);
  // The template's answer may lie beyond the edge of the grid; it is turned into the one "no cell"
  // value here.
  if (!c->InGrid(cell.x, cell.y)) return {-1, -1};
  return cell;
}

// In pixels of the paint box, allowing for the scroll: with cells of 20, a first column of 3 and x
// = 5 the result is 20 * 2 + 10 = 50.
QPoint TfmCrosswordEdit::CellCentre(int x, int y) const {
  const int size = FastCellSize(GetViewParameters().Zoom);
  return {size * (x - sbHor->value()) + size / 2, size * (y - sbVer->value()) + size / 2};
}

void TfmCrosswordEdit::RenderView() {
  TCrossword* c = Crossword();
  if (!c) return;
  // The bitmap is made anew only when the box changes size; ordinary redraws use the old one
  // again.
  if (pbShow->ViewBitmap.size() != pbShow->size()) pbShow->ViewBitmap = QImage(pbShow->size(), QImage::Format_RGB32);
  // Clears the former picture, which would otherwise stay visible around a grid that has become
  // smaller.
  pbShow->ViewBitmap.fill(palette().window().color());
  {
    // Keeps the counting from running into the words while they are drawn. The inner block ends
    // the lock before the widget is asked to repaint.
    auto lock = Lock();
    c->DrawToBitmap(GetViewParameters(), pbShow->ViewBitmap);
  }
  pbShow->update();
}

void TfmCrosswordEdit::RefreshView() {
  TCrossword* c = Crossword();
  // A refresh caused by the refresh itself ends here.
  if (!c || refreshing_) return;
  // Any return added between this line and the reset near the end has to clear the flag, or the
  // window would never refresh again.
  refreshing_ = true;
  state_->Modified = true;
  const TFastDrawParameters p = GetViewParameters();
  int cols = 0, rows = 0;
  c->Shablon->GetVisibleCells(pbShow->width(), pbShow->height(), p, cols, rows);
  for (auto [bar, size, visible] : {std::tuple{sbHor, c->Width(), cols}, std::tuple{sbVer, c->Height(), rows}}) {
    const TScrollBarState st = ScrollBarFor(size, visible, bar->value());
    bar->setEnabled(st.enabled);
    // The range goes before the position, because the bar cuts a value to the range it has at that
    // moment.
    bar->setRange(0, st.max);
    bar->setValue(st.position);
  }
  // RenderView asks for the view parameters again and does not take p, since the loop above may
  // have moved the bars.
  RenderView();
  // A free-form crossword gains and loses words as it is edited, so its list is rebuilt when the
  // counts differ. FillWordList clears the choice, which is why the row is remembered before and
  // set again after.
  if (state_->FreeForm && lbWordsList->count() != c->Words.Count()) {
    const int selected = lbWordsList->currentRow();
    FillWordList();
    const int kept = KeptSelection(selected, lbWordsList->count());
    if (kept >= 0) lbWordsList->setCurrentRow(kept);
  }
  lbWordsList->viewport()->update();
  const int filled = c->GetFilledCount();
  StatusPanels[1]->setText(QString::fromStdString(ScaleStatusText(state_->Scale)));
  StatusPanels[3]->setText(
      FromCp1251(FillStatusText(state_->FreeForm, filled, c->Words.Count(), state_->FreeForm && c->IsComplete())));
  UpdateCaption();
  refreshing_ = false;
  // Called with the flag already down, so a refresh that the commands might ask for is not
  // swallowed.
  if (main_) main_->UpdateCommands();
}

void TfmCrosswordEdit::SetScale(int percent) {
  if (!state_) return;
  state_->SetScale(percent);
  // Shows the scale the state holds after the call, which need not be the percent asked for.
  StatusPanels[1]->setText(QString::fromStdString(ScaleStatusText(state_->Scale)));
  RefreshView();
}

void TfmCrosswordEdit::FillWordList() {
  // RefreshView calls this with the flag already set. Putting the old value back, rather than
  // false, keeps the outer refresh protected.
  const bool was = refreshing_;
  refreshing_ = true;
  lbWordsList->clear();
  if (const TCrossword* c = Crossword())
    for (int i = 0; i < c->Words.Count(); ++i) lbWordsList->addItem(QString::number(i));
  // No line is current after a refill, so SelectedWord gives -1 until a row is chosen.
  lbWordsList->setCurrentRow(-1);
  refreshing_ = was;
}

int TfmCrosswordEdit::SelectedWord() const {
  const QListWidgetItem* item = lbWordsList->currentItem();
  // A current line that is not selected counts as no choice.
  return item && item->isSelected() ? item->text().toInt() : -1;
}

void TfmCrosswordEdit::SelectWordInList(int word) {
  if (word < 0 || word >= lbWordsList->count()) return;
  const bool was = refreshing_;
  // Silences the row-change signal, so that the single call of ListClicked below does the
  // highlighting once.
  refreshing_ = true;
  lbWordsList->setCurrentRow(word);
  lbWordsList->scrollToItem(lbWordsList->item(word), QAbstractItemView::PositionAtTop);
  refreshing_ = was;
  ListClicked();
}

void TfmCrosswordEdit::SetCheckSetWord(bool on) {
  if (state_) state_->CheckSetWord = on;
}

void TfmCrosswordEdit::SetShowSomeShablonElement(bool on) {
  if (!state_) return;
  state_->ShowSomeShablonElement = on;
  RefreshView();
}

void TfmCrosswordEdit::GetZoneRect(TCellPair& a, TCellPair& b) const {
  // Without a state both corners keep the values the caller gave them.
  if (!state_) return;
  OrderZone(state_->ZoneStart, state_->ZoneEnd, a, b);
}

TCellPair TfmCrosswordEdit::GetZoneTopLeft() const {
  TCellPair a, b;
  GetZoneRect(a, b);
  return a;
}

TCellPair TfmCrosswordEdit::GetZoneBottomRight() const {
  TCellPair a, b;
  GetZoneRect(a, b);
  return b;
}

// ---- the word list ----

void TfmCrosswordEdit::ListClicked() {
  TCrossword* c = Crossword();
  if (!c || !WordListAcceptsClicks(Busy(), state_->HandMode)) return;
  // The new word replaces the former highlight. With no line selected the highlight just
  // disappears.
  if (state_->PaintWord) {
    HighlightCells.Clear();
    HighlightWords.clear();
    const int w = SelectedWord();
    if (w >= 0 && w < c->Words.Count()) {
      // The lock covers only the reading of the slot's path and ends with this block, before
      // RefreshView, whose drawing takes it again.
      auto lock = Lock();
      for (const TCellPos& cell : c->SlotPath(w)) HighlightCells.AddKey(cell.x, cell.y, "");
      HighlightWords.push_back(w);
    }
  }
  RefreshView();
}

void TfmCrosswordEdit::ListDoubleClicked() {
  TCrossword* c = Crossword();
  if (!c || !WordListAcceptsClicks(Busy(), state_->HandMode)) return;
  const int w = SelectedWord();
  if (w < 0) return;
  const int words = c->Words.Count();
  // Remembered so that the message comes only for the choice that completes the crossword: from 39
  // of 40 to 40 of 40 it is shown, while replacing a word in a full crossword stays quiet.
  const bool fullBefore = c->GetFilledCount() == words;
  ChooseWordForSlot(w);
  // The crossword is asked for again, as the choice may have shown windows and the state can be
  // gone by now. The test words > 0 keeps an empty crossword, where 0 equals 0, from counting as
  // full.
  if (Crossword() && !fullBefore && words > 0 && Crossword()->GetFilledCount() == Crossword()->Words.Count())
    ShowInfo(Utf8ToCp1251("Кроссворд заполнен полностью!"));
}

void TfmCrosswordEdit::ListRightPressed(QPoint pos, Qt::KeyboardModifiers mods) {
  TCrossword* c = Crossword();
  if (!c || !WordListAcceptsClicks(Busy(), state_->HandMode)) return;
  try {
    // The line under the pointer becomes the current one before anything is decided. A press below
    // the last line acts on the word selected before.
    if (QListWidgetItem* item = lbWordsList->itemAt(pos)) {
      lbWordsList->setCurrentItem(item);
      ListClicked();
    }
    const int w = SelectedWord();
    if (w < 0 || w >= c->Words.Count()) return;
    switch (ListRightClickAction(ModifiersOf(mods), c->Words.HasWord(w))) {
      case TListRightAction::FixWord:
      case TListRightAction::UnfixWord: {
        // The mark is changed under the lock because the counting may be reading the words. The
        // braces end the lock with this case.
        auto lock = Lock();
        c->Words.SetFixed(w, ListRightClickAction(ModifiersOf(mods), true) == TListRightAction::FixWord);
        lbWordsList->viewport()->update();
        break;
      }
      case TListRightAction::OpenDefinitions: OpenSetOpr(w); break;
      case TListRightAction::None: break;
    }
  } catch (...) {
    ShowError(Utf8ToCp1251("Неопознанная ошибка!"));
  }
}

// ---- the grid ----

void TfmCrosswordEdit::HighlightSlotsAt(int x, int y) {
  // A cell where words cross belongs to several entries, and all of those found are highlighted
  // together.
  TCrossword* c = Crossword();
  auto lock = Lock();
  HighlightCells.Clear();
  HighlightWords.clear();
  TShablonWords entries;
  c->GetWordsAt(x, y, entries);
  for (int k = 0; k < entries.Count(); ++k) {
    const std::string& e = entries[k];
    // The grid names an entry by its start cell and its steps, while the list knows words by
    // index. This finds the index; an entry without one is passed over.
    const int i = c->Words.FindEntry(WordEntryX(e), WordEntryY(e), WordEntryStepsView(e));
    if (i < 0) continue;
    for (const TCellPos& cell : c->SlotPath(i)) HighlightCells.AddKey(cell.x, cell.y, "");
    HighlightWords.push_back(i);
  }
}

void TfmCrosswordEdit::MouseMove(QMouseEvent* e) {
  TCrossword* c = Crossword();
  if (!c || Busy()) return;
  const TCellPair cell = PointToCell(e->position().toPoint());
  StatusPanels[2]->setText(FromCp1251(CellStatusText(cell.x, cell.y)));
  TCrosswordEditState& s = *state_;
  // The position panel above is always set, but redrawing is left until the pointer enters another
  // cell, as mouse moves come far more often than that.
  if (cell.x == s.CurrentCell.x && cell.y == s.CurrentCell.y) return;
  s.CurrentCell = cell;
  if (s.ZoneDragging && s.ZoneSelected) {
    // When the drag leaves the grid the zone keeps its last inner cell as the end.
    if (cell.x >= 0) s.ZoneEnd = cell;
    // Dragging a zone comes before highlighting, so the words under the pointer do not light up
    // during a drag.
    RefreshView();
  } else if (s.PaintWord && cell.x >= 0) {
    HighlightSlotsAt(cell.x, cell.y);
    RefreshView();
  }
}

void TfmCrosswordEdit::MouseUp(QMouseEvent* e) {
  if (!Crossword() || Busy() || e->button() != Qt::LeftButton) return;
  // Ends the dragging only; the zone stays selected for the commands, which are then updated.
  state_->ZoneDragging = false;
  if (main_) main_->UpdateCommands();
}

void TfmCrosswordEdit::MouseDown(QMouseEvent* e) {
  TCrossword* c = Crossword();
  if (!c) return;
  const QPoint pos = e->position().toPoint();
  const TCellPair cell = PointToCell(pos);
  // The click is first described in plain values, DispatchGridClick then decides from these alone,
  // and the switch below carries the answer out. A new rule that depends on the grid needs its
  // fact gathered here.
  TGridClick click;
  click.autoFillRunning = Busy();
  click.handMode = state_->HandMode;
  click.mods = ModifiersOf(e->modifiers());
  click.button = e->button() == Qt::RightButton ? TMouseButton::Right
                 : e->button() == Qt::LeftButton ? TMouseButton::Left
                                                  : TMouseButton::Middle;
  click.freeForm = state_->FreeForm;
  click.kind = c->Kind();
  click.insideGrid = cell.x >= 0;
  // Outside the grid the cell is (-1,-1), which must not be used to ask about cells, so these
  // facts keep their defaults.
  if (click.insideGrid) {
    click.inNextCells = state_->NextCells.IndexOfCell(cell.x, cell.y) >= 0;
    const TShablon& t = *c->Shablon;
    click.keyWordAllowed = t.KeyWordAllowed;
    click.isKeyCell = t.GetKeyWordIndex(cell.x, cell.y) >= 0;
    click.hasLetter = !c->IsEmptyCell(cell.x, cell.y);
    click.isLetterCell = t.IsLetterCell(cell.x, cell.y);
    if (click.freeForm && click.isLetterCell) {
      // A path of just this cell is tried as the beginning of a word. Only the yes or no is kept;
      // the lengths and the mask are not needed here.
      TCoord one(cell.x, cell.y, "", c->Width(), c->Height());
      int least = 0, most = 0;
      std::string mask;
      // Released at the end of this block, before the switch, whose actions may open menus and
      // wait for the user.
      auto lock = Lock();
      click.wordMayStart = c->GetHandSetInfo(one, least, mask, most);
    }
  }
  const TGridClickResult r = DispatchGridClick(click);
  // The zone goes before the action runs, so a redraw made by that action no longer shows it.
  if (r.dropZone) state_->ZoneSelected = false;
  const QPoint global = pbShow->mapToGlobal(pos);
  switch (r.action) {
    case TGridAction::ContinueHandWord: ContinueHandWord(cell, true); break;
    case TGridAction::InsertWordAtCell: InsertWordAtCell(cell); SetHandMode(0); break;
    case TGridAction::EndHandMode: SetHandMode(0); break;
    case TGridAction::AddKeyCell: KeyCellClick(cell, false); break;
    case TGridAction::CutKeyWord: KeyCellClick(cell, true); break;
    case TGridAction::StartZone:
      state_->ZoneDragging = state_->ZoneSelected = true;
      // The zone starts as a single cell. CurrentCell is set as well, so that MouseMove does not
      // take a first move within this cell for a change.
      state_->ZoneStart = state_->ZoneEnd = state_->CurrentCell = cell;
      break;
    case TGridAction::WordChoicePopup: ShowWordChoicePopup(cell, global, false); break;
    case TGridAction::WordChoicePopupWithAdd: ShowWordChoicePopup(cell, global, true); break;
    case TGridAction::CellPopup: ShowCellPopup(cell, global, click.mods); break;
    case TGridAction::None: break;
  }
  // The actions above may have shown windows, so the crossword is tested anew before the view is
  // touched.
  if (!Crossword()) return;
  if (r.dropZone || r.refresh || r.action == TGridAction::StartZone) RefreshView();
  else if (main_) main_->UpdateCommands();
}

void TfmCrosswordEdit::KeyCellClick(TCellPair cell, bool cut) {
  // The same as the cell popup's key-cell items.
  if (entry_) entry_->ExecutePopupItem(CellItem(cut ? '5' : '4', cell.x, cell.y));
}

// ---- word and letter entry ----

void TfmCrosswordEdit::ChooseWordForSlot(int word) {
  // This method and the forwarding ones below do nothing once Detach has dropped the entry.
  if (entry_) entry_->ChooseWordForSlot(word);
}
void TfmCrosswordEdit::ShowWordChoicePopup(TCellPair cell, QPoint global, bool withAdd) {
  if (entry_) entry_->WordChoicePopup(withAdd, cell.x, cell.y, global.x(), global.y());
}
void TfmCrosswordEdit::ShowCellPopup(TCellPair cell, QPoint global, const TModifiers& mods) {
  if (entry_) entry_->CellPopup(cell.x, cell.y, mods, TMouseButton::Right, global.x(), global.y());
}
void TfmCrosswordEdit::ContinueHandWord(TCellPair cell, bool forward) {
  if (entry_) entry_->ContinueHandWord(cell.x, cell.y, forward);
}
void TfmCrosswordEdit::InsertWordAtCell(TCellPair cell) {
  if (entry_) entry_->InsertWordAtCell(cell.x, cell.y);
}
void TfmCrosswordEdit::SetHandMode(int mode) {
  if (entry_) entry_->SetHandMode(mode);
}
void TfmCrosswordEdit::OpenSetOpr(int word) {
  if (entry_) entry_->OpenSetOpr(word);
}
void TfmCrosswordEdit::RemoveAnalogWords() {
  if (entry_) entry_->RemoveAnalogWords();
}
// RunSetOpr is with the work area's definition commands (CrosswordMainCommands.cpp).

// ---- keys, activation, closing ----

void TfmCrosswordEdit::keyPressEvent(QKeyEvent* e) {
  // Enter chooses a word for the selected line; the work area's shortcuts are this window's actions.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Handled as a double click on the list, and not passed on, so no parent handler acts on the
    // same key.
    ListDoubleClicked();
    return;
  }
  QWidget::keyPressEvent(e);
}

bool TfmCrosswordEdit::event(QEvent* e) {
  // A detached window no longer reports itself as the active editor. The base class still gets the
  // event in either case.
  if (e->type() == QEvent::WindowActivate && main_ && state_) main_->EditorActivated(this);
  return QWidget::event(e);
}

bool TfmCrosswordEdit::eventFilter(QObject* o, QEvent* e) {
  if (o == lbWordsList->viewport() && e->type() == QEvent::MouseButtonPress) {
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() == Qt::RightButton) {
      ListRightPressed(m->position().toPoint(), m->modifiers());
      // The press is used up here, so the list does not select by itself; ListRightPressed has
      // already done so. Other buttons go on to the list.
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void TfmCrosswordEdit::closeEvent(QCloseEvent* e) {
  // A word being laid out by hand is abandoned with its window.
  if (entry_ && state_->HandMode == 1) entry_->HandCancel();
  // The main window may refuse, and the window then stays open. With no main window or no state
  // left there is nothing to ask and it closes at once.
  if (!main_ || !state_ || main_->CloseEditor(this))
    e->accept();
  else
    e->ignore();
}
