/*
 * Turns menu items, tool buttons and recent-file clicks into actions on the active editing window.
 * A command id travels from its action through OnCommand to one handler, which usually fetches
 * ActiveEditor(), does nothing if there is none, changes the state kept in area_, and calls
 * UpdateCommands so that the menu and buttons follow. area_ holds the crosswords' states and
 * windows_ the windows that show them; a shared integer tag ties the two, so opening and closing
 * must keep both in step. Construction runs in a fixed order: actions, then the menu and buttons
 * built on them, then the saved settings, which touch all three. While an auto-fill runs, the
 * redraw timer shows its progress and this window refuses to close.
 */
#include "crossword_editor/ui/CrosswordMain.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <optional>

#include "crossword_editor/AutoFill.h"
#include "crossword_editor/AutoSave.h"
#include "crossword_editor/CrosswordCommandHandlers.h"
#include "crossword_editor/CrosswordClipboard.h"
#include "crossword_editor/CrosswordUndo.h"
#include "crossword_editor/ui/AutoFillParam.h"
#include "crossword_editor/ui/CrosswordEdit.h"
#include "crosswords/CrosswordFile.h"
#include "dictionaries/WorkDictionary.h"
#include "export/ui/CrosswordAutoExportDialog.h"
#include "export/ui/CrosswordExportDialog.h"
#include "platform/ClipboardFormats.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/Metafile.h"
#include "platform/Paths.h"
#include "platform/QtCanvas.h"
#include "settings/GlobalOption.h"
#include "settings/KindNames.h"
#include "settings/Services.h"
#include "settings/WindowPlacement.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/CommandRegistry.h"
#include "settings/ui/EditorWindows.h"
#include "settings/ui/WindowPlaces.h"
#include "settings/ui/WorkAreaWindow.h"
#include "settings/ui/ShablonInfo.h"
#include "settings/ui/SpaceOpenDialog.h"
#include "settings/ui/FileDialogs.h"
#include "templates/CanvasPlayer.h"
#include "templates/KnightShablon.h"
#include "templates/Shablon.h"
#include "templates/ShablonFactory.h"
#include "templates/ShablonFiles.h"

namespace {
// Captions in this file are UTF-8 literals and come through here; file names and kind names are
// held in cp1251 and need FromCp1251 instead.
QString U(const char* s) { return QString::fromUtf8(s); }
constexpr const char* kMain = "CROSSWORD_MAIN";
constexpr const char* kEdit = "CROSSWORD_EDIT";
// Used both to build the button row and to fit the window around it, so the two cannot disagree.
constexpr int kButtonsHeight = 43;

// The available geometry leaves out the taskbar. The fixed rectangle stands in when Qt reports no
// screen, so callers need no null check.
QRect ScreenRect() {
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
  return {0, 0, 1024, 768};
}

// The redraw items and their intervals in seconds, the autosave items and their minutes.
constexpr std::pair<int, int> kRedrawItems[] = {{ccTimeNone, 0}, {ccTime1, 1}, {ccTime5, 5}, {ccTime10, 10}, {ccTime30, 30}};
// Each pair is a command id and the value given to its handler. The tables feed the exclusive
// action group, the submenu and the closing loops of OnCommand, so an interval added here appears
// in all three, provided its id is in the command table too.
constexpr std::pair<int, int> kAutoSaveItems[] = {{ccAutoSave1, 1}, {ccAutoSave5, 5}, {ccAutoSave10, 10}, {ccAutoSave30, 30}};

// Folders and half-typed names pass through the previews while the user moves about: they report
// nothing.
struct Quiet {
  // Initialised before the constructor body runs, so it holds the setting from before the switch.
  // Restoring that value, not plain true, lets one Quiet sit inside another without turning
  // messages on too early.
  bool was = MessagesEnabled();
  Quiet() { SetMessagesEnabled(false); }
  ~Quiet() { SetMessagesEnabled(was); }
};
// The auto-fill command's view of this work area's windows.
class TMainFillHost : public TAutoFillHost {
 public:
  // Keeps only a reference, so the host must not outlive the window; AutoFillClick makes it on the
  // stack for one call.
  explicit TMainFillHost(TfmCrosswordMain& m) : m_(m) {}
  void RunningChanged(bool running) override { m_.SetAutoFillRunning(running); }
  void Refresh(int tag) override {
    // The window is looked up by tag at every call instead of being kept as a pointer, so a tag
    // without a window is passed over.
    if (TfmCrosswordEdit* e = m_.EditorByTag(tag)) {
      e->UpdateTimer();
      e->RefreshView();
    }
  }
  void SelectWord(int tag, int word) override {
    if (TfmCrosswordEdit* e = m_.EditorByTag(tag)) e->SelectWordInList(word);
  }
  void PlayFillSound(int tag, bool luck) override {
    if (TfmCrosswordEdit* e = m_.EditorByTag(tag)) PlaySound(luck ? e->SoundLuck : e->SoundNotLuck);
  }

 private:
  TfmCrosswordMain& m_;
};

}  // namespace

TfmCrosswordMain::TfmCrosswordMain(QWidget* parent)
    : QMainWindow(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("fmCrosswordMain");
  setWindowTitle(U("Кроссворды"));
  // Qt deletes the window after an accepted close, so it must be created with new and no pointer
  // to it may be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  // Zero means not registered yet; a second work area window in the same process reuses the format
  // it finds.
  if (!CrosswordClipboardFormat) CrosswordClipboardFormat = RegisterClipboardFormat("TALVORINE_CROSSWORD");
  commands_ = new TCommandRegistry(this);
  // The outer lambda is asked once per id and gives back that command's handler. The id is
  // captured by value, because the argument is gone by the time the handler runs.
  commands_->AddAll(CrosswordCommandTable(), [this](int id) { return [this, id] { OnCommand(id); }; });
  // Qt flips a checkable action before it reports the trigger, so handlers such as FixedWordClick
  // can read isChecked() as the value the user wants.
  for (int id : {ccStayOnTop, ccPaintWordSelect, ccFixedWord, ccCheckSetWord, ccShowAddishenElement, ccVariantsCount,
                 ccAutoSave})
    commands_->Action(id)->setCheckable(true);
  // An action group is exclusive by default: checking one interval unchecks the previous one.
  auto* redraw = new QActionGroup(this);
  for (auto [id, s] : kRedrawItems) {
    commands_->Action(id)->setCheckable(true);
    redraw->addAction(commands_->Action(id));
  }
  auto* autosave = new QActionGroup(this);
  for (auto [id, m] : kAutoSaveItems) {
    commands_->Action(id)->setCheckable(true);
    autosave->addAction(commands_->Action(id));
  }
  timer_ = new QTimer(this);
  timer_->setObjectName("Timer");
  // Only a starting value: TimeClick replaces it as soon as a positive interval is chosen. The
  // timer is not started here, since it runs only during a fill.
  timer_->setInterval(5000);
  connect(timer_, &QTimer::timeout, this, [this] {
    // The fill's own window shows its progress, whichever window is active.
    TfmCrosswordEdit* e = area_.AutoFillRunning ? EditorByTag(area_.AutoFillTag) : ActiveEditor();
    // Null when no editing window matches the tag; the tick is then skipped.
    if (e) e->RefreshView();
  });
  BuildMenu();
  BuildButtons();

  QClipboard* cb = QGuiApplication::clipboard();
  // The answer is cached in clipboardHas_, so UpdateCommands can decide about pasting without
  // querying the clipboard each time.
  auto readClipboard = [this, cb] {
    clipboardHas_ = ClipboardHasCrosswordBlock();
    UpdateCommands();
  };
  connect(cb, &QClipboard::dataChanged, this, readClipboard);
  // The signal tells only of later changes, so what the clipboard already holds has to be read
  // once by hand.
  readClipboard();
  // Must follow BuildMenu and BuildButtons: it checks actions, hides the button row and fills the
  // recent items.
  ReadSettings();
  ApplyConfiguredFormFont(this);
  // ReadSettings fitted the window with the old font; the configured one may need another size.
  FitSize();
  UpdateCommands();
  // Placed at its final size; editing windows opening later keep its menu and buttons uncovered.
  MarkKeepClear(this);
  PlaceFromSettings(this, kMain);
}

// The windows are freed in the destructor body, while area_ still exists: each was given a pointer
// to a state that area_ holds. Left to the member and base destructors, that order would not be
// kept.
TfmCrosswordMain::~TfmCrosswordMain() {
  // Editing windows that are still open go with their work area.
  windows_.FreeAll([this](int tag) { area_.RemoveEditor(tag); });
}

void TfmCrosswordMain::BuildMenu() {
  QMenuBar* bar = menuBar();
  auto act = [this](int id) { return commands_->Action(id); };
  auto sub = [this](QMenu* in, int id) {
    // The id serves as an index into the command table, so the table must stay in the order of the
    // ids.
    QMenu* m = in->addMenu(U(CrosswordCommandTable()[static_cast<size_t>(id)].caption));
    m->setObjectName(CrosswordCommandTable()[static_cast<size_t>(id)].name);
    // Makes the submenu's own action stand for the command, so later lookups by this id reach the
    // submenu entry itself.
    commands_->Adopt(id, m->menuAction());
    return m;
  };
  QMenu* file = bar->addMenu(U("Ф&айл"));
  file->addAction(act(ccNew));
  file->addAction(act(ccOpen));
  miOpenLast = sub(file, ccOpenLast);
  // The five places are created once and start hidden; ShowRecentFiles gives them text and shows
  // them. The handler gets the number from 1 to 5, not the array index.
  for (int i = 0; i < 5; ++i) {
    RecentItems[i] = miOpenLast->addAction(QString::number(i + 1));
    RecentItems[i]->setObjectName(QString("mi%1").arg(i + 1));
    RecentItems[i]->setVisible(false);
    connect(RecentItems[i], &QAction::triggered, this, [this, i] { RecentClick(i + 1); });
  }
  file->addAction(act(ccCloseCrossword));
  file->addSeparator();
  for (int id : {ccSave, ccSaveAs, ccSaveWithPicture, ccSaveShablon}) file->addAction(act(id));
  file->addSeparator();
  file->addAction(act(ccExport));
  file->addAction(act(ccInfo));
  QMenu* automation = file->addMenu(U("А&втоматизация"));
  automation->setObjectName("miAutomation");
  automation->addAction(act(ccAutoCrossCreate));
  automation->addAction(act(ccMultiExport));
  file->addSeparator();
  file->addAction(act(ccExit));

  QMenu* edit = bar->addMenu(U("П&равка"));
  edit->addAction(act(ccOtkat));
  edit->addAction(act(ccClearSelection));
  edit->addSeparator();
  for (int id : {ccCopy, ccCut, ccPaste}) edit->addAction(act(id));
  edit->addSeparator();
  edit->addAction(act(ccFindWord));
  QMenu* clear = edit->addMenu(U("О&чистить"));
  clear->setObjectName("miClear");
  for (int id : {ccClearCrossword, ccClearOpr, ccClearZone, ccClearNotFixedWord}) clear->addAction(act(id));
  edit->addAction(act(ccFixedWordInZone));
  edit->addAction(act(ccNotFixedWordInZone));

  QMenu* actions = bar->addMenu(U("Д&ействия"));
  actions->addAction(act(ccAutoFill));
  actions->addAction(act(ccFindWay));
  QMenu* redraw = sub(actions, ccRedraw);
  for (auto [id, s] : kRedrawItems) redraw->addAction(act(id));
  actions->addAction(act(ccAutoFillParameters));
  actions->addSeparator();
  QMenu* opr = sub(actions, ccAutoSetOpr);
  for (int id : {ccFastAutoSetOpr, ccAutoSetOprParameters, ccAutoSetOprTrio}) opr->addAction(act(id));
  for (int id : {ccSetOpr, ccAutoSetWordNumber, ccSkanParameters, ccKeyWordSet}) actions->addAction(act(id));
  actions->addSeparator();
  for (int id : {ccShablonChange, ccShablonParameters, ccDictionaryChange}) actions->addAction(act(id));
  QMenu* repeats = sub(actions, ccRepeats);
  for (int id : {ccAddWordRepeats, ccAddSinonim, ccDeleteWordRepeats, ccFullRepeatsDelete, ccWordsRepeats1,
                 ccRepeatsFree})
    repeats->addAction(act(id));
  for (int id : {ccDynaDictionary, ccCheckOnRepeats, ccFindWordInCrosswords}) actions->addAction(act(id));

  QMenu* scale = bar->addMenu(U("Ма&сштаб"));
  for (int id : {cc100, ccScalePlus, ccScaleMinus}) scale->addAction(act(id));

  QMenu* misc = bar->addMenu(U("Ра&зное"));
  for (int id : {ccStayOnTop, ccShowButtons}) misc->addAction(act(id));
  misc->addSeparator();
  for (int id : {ccPaintWordSelect, ccFixedWord, ccCheckSetWord, ccShowAddishenElement, ccVariantsCount, ccAutoSave})
    misc->addAction(act(id));
  QMenu* interval = sub(misc, ccAutoSaveInterval);
  for (auto [id, m] : kAutoSaveItems) interval->addAction(act(id));
  misc->addSeparator();
  misc->addAction(act(ccSaveParameters));
}

// The buttons hold no logic: a click goes to Run with the command id, so a button and its menu
// item share one handler and one enabled state. The row also fills in the btNew to btExit
// pointers, which UpdateCommands uses later.
void TfmCrosswordMain::BuildButtons() {
  pnButtons = BuildToolButtonRow(
      this,
      {
          {&btNew, "btNew", "Новый кроссворд", QStyle::SP_FileIcon, ccNew},
          {&btOpen, "btOpen", "Открыть кроссворд", QStyle::SP_DialogOpenButton, ccOpen},
          {&btSave, "btSave", "Сохранить кроссворд", QStyle::SP_DialogSaveButton, ccSave},
          {&btAutoFill, "btAutoFill", "Автозаполнение", QStyle::SP_MediaPlay, ccAutoFill},
          {&btExport, "btExport", "Экспортировать кроссворд", QStyle::SP_ArrowRight, ccExport},
          {&btExit, "btExit", "Выход", QStyle::SP_DialogCloseButton, ccExit},
      },
      [this](int cmd) { Run(cmd); }, kButtonsHeight);
}

// A hidden row counts as height 0, so ButtonsHidden must be up to date before this is called.
void TfmCrosswordMain::FitSize() { FitWorkAreaWindow(this, ButtonsHidden ? 0 : kButtonsHeight); }

void TfmCrosswordMain::ReadSettings() {
  IniFile ini(GlobalOption.IniFileName);
  // Done before the early return below, so the window is fitted even when saved parameters are not
  // to be loaded.
  FitSize();
  if (!ini.ReadBool(kMain, "LOAD_PARAMETERS", true)) return;
  // Only a stored "false" needs work here: the row is built visible and the constructor's flags
  // already put the window on top.
  if (!ini.ReadBool(kMain, "SHOW_BUTTONS", true)) SetButtonsShown(false);
  if (!ini.ReadBool(kMain, "STAY_ON_TOP", true)) SetStayOnTop(false);
  // The stored number goes through the bucket function first, because the menu offers just 0, 1,
  // 5, 10 and 30 seconds. Calling the click handler then sets the area, the timer and the commands
  // as a user's choice would.
  TimeClick(RedrawSecondsBucket(ini.ReadInteger(kMain, "TIME_REDRAWN", 1)));
  AutoSaveIntervalClick(AutoSaveMinutesBucket(ini.ReadInteger(kMain, "AUTOSAVE_INTERVAL", 1)));
  area_.ReadRecentFiles(ini.ReadString(kMain, "LAST_OPEN_FILES", ""));
  ShowRecentFiles();
}

// Shows at most the five items that exist. With two files in a fresh window, items 1 and 2 appear
// and 3 to 5 stay hidden.
void TfmCrosswordMain::ShowRecentFiles() {
  // Items beyond the list keep their state: the list never shrinks while the window is open.
  for (size_t i = 0; i < area_.RecentFiles.size() && i < 5; ++i) {
    // An "&" of a name is a letter, not a mnemonic.
    RecentItems[i]->setText(FromCp1251(FileNameOnly(area_.RecentFiles[i])).replace("&", "&&"));
    RecentItems[i]->setVisible(true);
  }
}

void TfmCrosswordMain::AddRecentFile(const std::string& path) {
  area_.AddRecentFile(path);
  ShowRecentFiles();
}

TfmCrosswordEdit* TfmCrosswordMain::EditorByTag(int tag) const { return windows_.ByTag(tag); }

// Brings actions and buttons in line with the state. The facts are gathered into one context
// first, so that every command is judged by the same moment; call this after any change that could
// enable, disable or check a command.
void TfmCrosswordMain::UpdateCommands() {
  const TCrosswordCommandContext c = area_.CommandContext(clipboardHas_);
  commands_->Apply([&](int id) { return CrosswordCommandState(id, c); });
  // The captions of these three depend on the state. A null caption leaves the present text alone.
  for (int id : {ccKeyWordSet, ccShowButtons, ccAutoFill})
    if (const char* caption = CrosswordCommandState(id, c).caption) commands_->Action(id)->setText(U(caption));
  // The buttons copy the enabled flag of their actions, so this has to come after Apply.
  const std::pair<QToolButton*, int> buttons[] = {{btNew, ccNew},         {btOpen, ccOpen},     {btSave, ccSave},
                                                  {btAutoFill, ccAutoFill}, {btExport, ccExport}, {btExit, ccExit}};
  for (auto [b, id] : buttons) b->setEnabled(commands_->Action(id)->isEnabled());
}

// Triggers the action instead of calling the handler, so a checkable command is flipped just as
// from the menu. An unknown id or a disabled command does nothing.
void TfmCrosswordMain::Run(int cmd) {
  QAction* a = commands_->Action(cmd);
  if (a && a->isEnabled()) a->trigger();
}

int TfmCrosswordMain::DefaultExec(QDialog& d) { return d.exec(); }

// A set hook replaces the dialog entirely and its answer is final. The last argument of AskOpen
// asks for the template preview.
bool TfmCrosswordMain::ChooseTemplate(std::string& name) {
  if (AskTemplateFile) return AskTemplateFile(name);
  return AskOpen(name, "Открытие шаблона", "Шаблоны|*.fsh|Все файлы|*.*", "fsh", GlobalOption.TemplateDir, true);
}

bool TfmCrosswordMain::ChooseDictionary(std::string& name) {
  if (AskDictionaryFile) return AskDictionaryFile(name);
  return AskOpen(name, "Открытие словаря", "Рабочие словари|*.wdi|Все файлы|*.*", "wdi", GlobalOption.DictionaryDir,
                 false);
}

// Gives the file commands their questions to the user without tying them to widgets. The lambdas
// capture this, so the hooks must not be kept beyond the window's life.
TCrosswordFileHooks TfmCrosswordMain::Hooks() {
  TCrosswordFileHooks h;
  h.AskDictionary = [this](std::string& name) { return ChooseDictionary(name); };
  h.AskSaveName = [this](std::string& name, bool withPictures) {
    if (AskSaveFileName) return AskSaveFileName(name, withPictures);
    TFileAsk a;
    a.title = U("Запись кроссворда");
    a.filters = WrittenFilters(withPictures ? "Кроссворды c графикой|*.crg|Все файлы|*.*" : "Кроссворды|*.crw|Все файлы|*.*");
    a.defaultSuffix = withPictures ? "crg" : "crw";
    // Only the plain format starts in the crossword folder; for a save with pictures the folder is
    // left unset.
    if (!withPictures) a.folder = FromCp1251(GlobalOption.CrosswordDir);
    return AskFile(this, a, name);
  };
  return h;
}

// Runs the open dialog in one of three forms: template preview, crossword preview when ext is
// "crw", or the old style without a preview. ChooseDictionary passes "wdi" and false and so gets
// the third. The captions arrive as UTF-8 and are converted, because the dialog takes cp1251.
bool TfmCrosswordMain::AskOpen(std::string& name, const char* title, const char* filter, const char* ext,
                               const std::string& dir, bool templatePreview) {
  TSpaceOpenDialog d(this);
  d.SetTitle(Utf8ToCp1251(title));
  d.SetDefaultExt(ext);
  d.SetFilter(Utf8ToCp1251(filter));
  d.SetInitialDir(dir);
  d.SetFileMustExist(true);
  if (!name.empty()) d.SetFileName(name);
  if (templatePreview)
    d.OnSelectionChange = [](TSpaceOpenDialog& dlg) { PaintTemplatePreview(dlg, dlg.FileName()); };
  else if (std::string(ext) == "crw")
    d.OnSelectionChange = [](TSpaceOpenDialog& dlg) { PaintCrosswordPreview(dlg, dlg.FileName()); };
  else
    d.SetOldStyle(true);
  // A cancelled dialog leaves name as the caller passed it.
  if (!d.Execute()) return false;
  name = d.FileName();
  return true;
}

// Redraws the preview for the file now selected. The picture is cleared and the failure text set
// first, so every early return below leaves a blank picture with the right message; the label
// changes only after the template has loaded.
void TfmCrosswordMain::PaintTemplatePreview(TSpaceOpenDialog& dlg, const std::string& file) {
  dlg.pbPaintBox->Clear();
  dlg.lbPictureLabel->setText(U("не файл шаблона"));
  if (!FileExists(file)) return;
  Quiet quiet;
  int kind = 0, w = 0, h = 0;
  std::unique_ptr<TShablon> t;
  // The template object is made from the header's size and kind, and only then loads its contents.
  // Either step failing leaves t empty.
  if (CheckShablonFile(file, kind, w, h)) t = CreateShablon(w, h, kind);
  if (!t) return;
  t->FileName = file;
  if (!t->LoadFromFile()) return;
  dlg.lbPictureLabel->setText(QString("%1x%2  ").arg(w).arg(h) + FromCp1251(TemplateKindNames[static_cast<size_t>(kind)]));
  // A reference to the box's own image: drawing goes straight into it, and the update() at the end
  // puts it on the screen.
  QImage& pic = dlg.pbPaintBox->Picture();
  TMetafile mf;
  MakeScaledMetafile(*t, mf, pic.width(), pic.height());
  QtCanvas c(&pic);
  mf.Play(c, 0, 0);
  dlg.pbPaintBox->update();
}

// Works like the template preview, but with a separate message when the header is readable and
// CreateCrossword refuses the kind. A file whose header is good and whose body fails to load keeps
// the "not a crossword" text.
void TfmCrosswordMain::PaintCrosswordPreview(TSpaceOpenDialog& dlg, const std::string& file) {
  dlg.pbPaintBox->Clear();
  dlg.lbPictureLabel->setText(U("не файл кроссворда"));
  if (!FileExists(file)) return;
  Quiet quiet;
  int kind = 0, w = 0, h = 0;
  // Reading the header first gives the kind needed to create the right object, and the size for
  // the label.
  if (!ReadCrosswordHeader(file, kind, w, h)) return;
  std::unique_ptr<TCrossword> c;
  if (!CreateCrossword(kind, false, c)) {
    dlg.lbPictureLabel->setText(U("кроссворд открыть нельзя"));
    return;
  }
  c->FileName = file;
  if (!c->Load(false, false)) return;
  dlg.lbPictureLabel->setText(FromCp1251(CrosswordKindNames[static_cast<size_t>(kind)]) +
                              QString(" %1x%2").arg(w).arg(h));
  QImage& pic = dlg.pbPaintBox->Picture();
  TMetafile mf;
  DrawCrosswordPreview(*c, mf, pic.width(), pic.height(), 0);
  QtCanvas canvas(&pic);
  mf.Play(canvas, 0, 0);
  dlg.pbPaintBox->update();
}

// Opens a window on a state that area_ already holds; an unknown tag gives nullptr. The window
// works on that state through a pointer, so the state has to stay in area_ as long as the window
// lives.
TfmCrosswordEdit* TfmCrosswordMain::ShowEditor(int tag) {
  TCrosswordEditState* s = area_.EditorByTag(tag);
  if (!s) return nullptr;
  auto* w = new TfmCrosswordEdit(this, s);
  // Registered before it is shown, so EditorByTag already finds it if showing or activating the
  // window calls back here.
  windows_.Add(tag, w);
  commands_->AttachTo(w);
  // The kind is clamped to the name table: a value below 0 shows the first name and one past the
  // end the last, instead of reading outside it.
  if (const TCrossword* c = s->Crossword.get())
    w->SetKindStatus(CrosswordKindNames[static_cast<size_t>(std::clamp(c->Kind(), 0, CrosswordKindCount - 1))]);
  // A free-form crossword gets no word list here, which is why callers check the count before
  // selecting word 0.
  if (s->Crossword && !s->Crossword->FreeForm) w->FillWordList();
  w->show();
  w->RefreshView();
  w->activateWindow();
  return w;
}

// Creates the crossword in area_ first and then its window; a negative tag means that nothing was
// created.
TfmCrosswordEdit* TfmCrosswordMain::NewCrossword(const std::string& templateFile) {
  const int tag = NewCrosswordFromTemplate(area_, templateFile, Hooks());
  TfmCrosswordEdit* e = tag >= 0 ? ShowEditor(tag) : nullptr;
  if (e) {
    // A knight's tour needs its path before any word can go in.
    auto* k = dynamic_cast<TKnightShablon*>(e->Crossword()->Shablon.get());
    if (k && k->NoTour) FindWay(true);
    // The window is looked up again by tag, because e may no longer be valid after FindWay. The
    // return below looks it up afresh for the same reason.
    if (EditorByTag(tag) && e->lbWordsList->count() > 0) e->SelectWordInList(0);
  }
  UpdateCommands();
  return EditorByTag(tag);
}

// The leading :: reaches the free function that loads into area_; without it the name would mean
// this method.
TfmCrosswordEdit* TfmCrosswordMain::OpenCrosswordFile(const std::string& path) {
  const int tag = ::OpenCrosswordFile(area_, path);
  // Refreshed whatever the outcome, since the call above works on area_ and with it on the recent
  // list.
  ShowRecentFiles();
  TfmCrosswordEdit* e = tag >= 0 ? ShowEditor(tag) : nullptr;
  if (e) {
    if (e->lbWordsList->count() > 0) e->SelectWordInList(0);
    // What was just read is what the file holds: showing it changes nothing.
    e->State().Modified = false;
  }
  UpdateCommands();
  return e;
}

bool TfmCrosswordMain::SaveActiveCrossword(bool askName, bool withPictures) {
  // Declared outside the block so that the result outlives the pause: the inner scope ends the
  // pause before the caption and commands are refreshed.
  bool ok;
  {
    // The save reads every word and may ask for a name or show a message: the worker waits.
    TfmCrosswordEdit* e = ActiveEditor();
    // Optional because the pause needs a counter to act on, and without an active window there is
    // none.
    std::optional<TCountingPause> pause;
    if (e) pause.emplace(e->State().Counter, false);
    ok = ::SaveActiveCrossword(area_, askName, withPictures, Hooks());
  }
  ShowRecentFiles();
  // A save clears the modified mark, which a redraw would set again: only the caption changes.
  if (TfmCrosswordEdit* e = ActiveEditor()) e->UpdateCaption();
  UpdateCommands();
  return ok;
}

// Called through the fill host when a fill starts or stops. The timer starts only if a redraw
// interval is chosen; with 0 seconds the fill runs without periodic redraws.
void TfmCrosswordMain::SetAutoFillRunning(bool running) {
  area_.AutoFillRunning = running;
  btAutoFill->setToolTip(U(running ? "Остановить автозаполнение" : "Автозаполнение кроссворда"));
  if (running && area_.RedrawSeconds > 0) timer_->start();
  else timer_->stop();
  UpdateCommands();
}

// ActiveTag decides which window the commands act on, so they must be judged again for the newly
// active crossword.
void TfmCrosswordMain::EditorActivated(TfmCrosswordEdit* e) {
  area_.ActiveTag = e->Tag();
  UpdateCommands();
}

// The window is made the active one first, because CloseActiveCrossword works on ActiveTag and not
// on a window passed to it. On false the close was refused and both the state and the window must
// stay.
bool TfmCrosswordMain::CloseEditor(TfmCrosswordEdit* e) {
  const int tag = e->Tag();
  area_.ActiveTag = tag;
  if (!CloseActiveCrossword(area_, Hooks())) {
    UpdateCommands();
    return false;
  }
  windows_.Closed(e, tag);
  UpdateCommands();
  return true;
}

// The tag comes from windows_, not from e, which is on its way out. A negative tag means there is
// no state to remove.
void TfmCrosswordMain::EditorDestroyed(TfmCrosswordEdit* e) {
  const int tag = windows_.Destroyed(e);
  if (tag >= 0) area_.RemoveEditor(tag);
}

// Sends a command id to its handler. The interval commands have no case of their own: they leave
// the switch by default and are found in the tables below, and an id in neither place is ignored.
void TfmCrosswordMain::OnCommand(int cmd) {
  switch (cmd) {
    case ccNew: return NewClick();
    case ccOpen: return OpenClick();
    case ccCloseCrossword: return CloseCrosswordClick();
    case ccSave: SaveClick(); return;
    case ccSaveAs: SaveAsClick(); return;
    case ccSaveWithPicture: SaveWithPictureClick(); return;
    case ccSaveShablon: return SaveShablonClick();
    case ccExport: return ExportClick();
    case ccInfo: return InfoClick();
    case ccAutoCrossCreate: return AutoCrossCreateClick();
    case ccMultiExport: return MultiExportClick();
    // Goes through closeEvent, so leaving by the menu is refused or asked about just like the
    // title bar's close button.
    case ccExit: close(); return;
    case ccOtkat: return OtkatClick();
    case ccClearSelection: return ClearSelectionClick();
    case ccCopy: return CopyClick();
    case ccCut: return CutClick();
    case ccPaste: return PasteClick();
    case ccFindWord: return FindWordClick();
    case ccClearCrossword: return ClearCrosswordClick();
    case ccClearOpr: return ClearOprClick();
    case ccClearZone: return ClearZoneClick();
    case ccClearNotFixedWord: return ClearNotFixedWordClick();
    case ccFixedWordInZone: return FixedWordInZoneClick();
    case ccNotFixedWordInZone: return NotFixedWordInZoneClick();
    case ccAutoFill: return AutoFillClick();
    case ccFindWay: return FindWayClick();
    case ccAutoFillParameters: return AutoFillParametersClick();
    case ccFastAutoSetOpr: return FastAutoSetOprClick();
    case ccAutoSetOprParameters: return AutoSetOprParametersClick();
    case ccAutoSetOprTrio: return AutoSetOprTrioClick();
    case ccSetOpr: return SetOprClick();
    case ccAutoSetWordNumber: return AutoSetWordNumberClick();
    case ccSkanParameters: return SkanParametersClick();
    case ccKeyWordSet: return KeyWordSetClick();
    case ccShablonChange: return ShablonChangeClick();
    case ccShablonParameters: return ShablonParametersClick();
    case ccDictionaryChange: return DictionaryChangeClick();
    case ccAddWordRepeats: return AddWordRepeatsClick();
    case ccAddSinonim: return AddSinonimClick();
    case ccDeleteWordRepeats: return DeleteWordRepeatsClick();
    case ccFullRepeatsDelete: return FullRepeatsDeleteClick();
    case ccWordsRepeats1: return WordsRepeats1Click();
    case ccRepeatsFree: return RepeatsFreeClick();
    case ccDynaDictionary: return DynaDictionaryClick();
    case ccCheckOnRepeats: return CheckOnRepeatsClick();
    case ccFindWordInCrosswords: return FindWordInCrosswordsClick();
    case cc100: case ccScalePlus: case ccScaleMinus: return ScaleClick(cmd);
    case ccStayOnTop: return StayOnTopClick();
    case ccShowButtons: return ShowButtonsClick();
    case ccPaintWordSelect: return PaintWordSelectClick();
    case ccFixedWord: return FixedWordClick();
    case ccCheckSetWord: return CheckSetWordClick();
    case ccShowAddishenElement: return ShowAddishenElementClick();
    case ccVariantsCount: return VariantsCountClick();
    case ccAutoSave: return AutoSaveClick();
    case ccSaveParameters: return SaveParametersClick();
    default: break;
  }
  // For ccTime30 the pair gives 30, so TimeClick(30) runs; ccTimeNone gives 0, which switches the
  // redraw off.
  for (auto [id, s] : kRedrawItems)
    if (id == cmd) return TimeClick(s);
  for (auto [id, m] : kAutoSaveItems)
    if (id == cmd) return AutoSaveIntervalClick(m);
}

// ---- File ----

void TfmCrosswordMain::NewClick() {
  std::string file;
  const bool chosen = ChooseTemplate(file);
  if (chosen) NewCrossword(file);
  UpdateCommands();
}

void TfmCrosswordMain::OpenClick() {
  std::string file;
  const bool chosen = AskCrosswordFile ? AskCrosswordFile(file)
                                       : AskOpen(file, "Открытие кроссворда", "Кроссворды|*.crw; *.crg|Все файлы|*.*",
                                                 "crw", GlobalOption.CrosswordDir, false);
  int kind = 0, w = 0, h = 0;
  // The header is read as a test only: a file without a readable one is not passed on. Kind and
  // size are not used further here.
  if (chosen && ReadCrosswordHeader(file, kind, w, h)) OpenCrosswordFile(file);
  UpdateCommands();
}

void TfmCrosswordMain::RecentClick(int k) {
  // k counts from 1, so with two files k = 3 stops here and k = 2 reads index 1. The recent items
  // are not commands of their own, so the enabled state of their submenu is checked by hand.
  if (static_cast<int>(area_.RecentFiles.size()) < k || !commands_->Action(ccOpenLast)->isEnabled()) return;
  // By value: opening moves the entry to the front of the list.
  const std::string path = area_.RecentFiles[static_cast<size_t>(k - 1)];
  OpenCrosswordFile(path);
}

void TfmCrosswordMain::CloseCrosswordClick() {
  // Closing the window itself takes the same way as its title bar button, so the window's close
  // handling is not bypassed.
  if (TfmCrosswordEdit* e = ActiveEditor()) e->close();
}


void TfmCrosswordMain::ExportClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  // The export windows read the crossword while they are open: the worker waits.
  TCountingPause pause(e->State().Counter, false);
  // Declared after the pause and therefore destroyed before it: the worker resumes only when the
  // dialog is gone.
  TfmCrosswordExport d(this);
  d.SetCrossword(e->Crossword());
  RunDialog(d);
}

void TfmCrosswordMain::InfoClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  TfmShablonInfo box(this);
  box.setWindowTitle(U("Информация о кроссворде"));
  std::string info;
  std::vector<std::string> pictures;
  {
    // The lock covers only the gathering of the text. The box then works on copies, so counting
    // need not stand still while the user reads.
    TCountGuard g(e->State().Counter.CountLock);
    info = GetCrosswordInfo(*e->Crossword());
    pictures = PictureInfoLines(*e->Crossword());
  }
  // Splits at each CR LF: for "a\r\nb" the loop adds "a" and moves start to 3, and the line after
  // it adds the rest, "b". Text that ends in CR LF gives no extra empty line.
  size_t start = 0;
  for (size_t end; (end = info.find("\r\n", start)) != std::string::npos; start = end + 2)
    box.AddLine(info.substr(start, end - start));
  if (start < info.size()) box.AddLine(info.substr(start));
  for (const std::string& line : pictures) box.AddLine(line);
  RunDialog(box);
}


// Takes nothing from the active window, so unlike ExportClick it needs no open crossword and no
// pause.
void TfmCrosswordMain::MultiExportClick() {
  TfmCrosswordAutoExport d(this);
  RunDialog(d);
}

// ---- Edit: clipboard and undo ----

// After a change of many words: every slot counted again, the window redrawn.
void TfmCrosswordMain::AfterWordsChanged(TfmCrosswordEdit* e) {
  e->State().Counter.ResetVariants();
  e->RefreshView();
  UpdateCommands();
}

// ApplyUndo changes only the editing state; the recount and redraw follow from AfterWordsChanged.
void TfmCrosswordMain::OtkatClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  ApplyUndo(e->State());
  AfterWordsChanged(e);
}

// The crossword is left as it is, so no recount or redraw follows, only the commands, because
// pasting may now be possible.
void TfmCrosswordMain::CopyClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  PutCrosswordBlockOnClipboard(CopyZoneBlock(e->State()));
  UpdateCommands();
}

void TfmCrosswordMain::CutClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  // CutZone both changes the crossword and returns the block for the clipboard, so it must run
  // just once.
  PutCrosswordBlockOnClipboard(CutZone(e->State()));
  AfterWordsChanged(e);
}

void TfmCrosswordMain::PasteClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  std::string block;
  const bool has = CrosswordBlockFromClipboard(block);
  // A null pointer tells PasteBlock that the clipboard held no block, which is distinct from a
  // block that is empty.
  PasteBlock(e->State(), has ? &block : nullptr);
  AfterWordsChanged(e);
}

// ---- Edit: zone commands ----

void TfmCrosswordMain::ClearSelectionClick() {
  // Only the selection flag changes and no word does, so the variants are not counted again.
  if (TfmCrosswordEdit* e = ActiveEditor()) {
    e->State().ZoneSelected = false;
    e->RefreshView();
  }
}


// ---- Actions ----

void TfmCrosswordMain::AutoFillClick() {
  // The fill pumps messages: the redraw timer and a second press (the stop) run inside it.
  TMainFillHost host(*this);
  ::AutoFillClick(area_, host);
  // Reached when the call returns, by the press that started the fill as well as by the nested one
  // that stopped it.
  UpdateCommands();
}


// Changes the redraw interval, also in the middle of a fill: 5 sets 5000 ms and starts the timer
// at once if a fill is running, otherwise SetAutoFillRunning starts it later. 0 stops it.
void TfmCrosswordMain::TimeClick(int seconds) {
  area_.RedrawSeconds = seconds;
  if (seconds <= 0) {
    timer_->stop();
  } else {
    timer_->setInterval(seconds * 1000);
    if (area_.AutoFillRunning) timer_->start();
  }
  UpdateCommands();
}

void TfmCrosswordMain::AutoFillParametersClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  TfmAutoFillParam d(this);
  d.SetParameters(*e->Crossword());
  // The dialog's values are written to the crossword only when it is accepted; cancelling leaves
  // the parameters untouched.
  if (RunDialog(d) == QDialog::Accepted) d.GetParameters(*e->Crossword());
  UpdateCommands();
}

// ---- Zoom and view ----

void TfmCrosswordMain::ScaleClick(int cmd) {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e) return;
  const int scale = e->State().Scale;
  // cc100 sets 100 whatever the present scale; the other two commands move one step up or down
  // from it.
  e->SetScale(cmd == cc100 ? 100 : StepCrosswordScale(scale, cmd == ccScalePlus ? 1 : -1));
  UpdateCommands();
}

void TfmCrosswordMain::StayOnTopClick() { SetStayOnTop(commands_->Action(ccStayOnTop)->isChecked()); }

// Passing the hidden flag as "shown" makes a toggle: hidden buttons are shown and shown ones
// hidden.
void TfmCrosswordMain::ShowButtonsClick() { SetButtonsShown(ButtonsHidden); }

void TfmCrosswordMain::PaintWordSelectClick() {
  if (TfmCrosswordEdit* e = ActiveEditor()) {
    e->State().PaintWord = commands_->Action(ccPaintWordSelect)->isChecked();
    // This option changes how the crossword is drawn, so it needs a redraw; FixedWord below only
    // sets a flag and does without one.
    e->RefreshView();
  }
  UpdateCommands();
}

void TfmCrosswordMain::FixedWordClick() {
  if (TfmCrosswordEdit* e = ActiveEditor()) e->State().FixedWord = commands_->Action(ccFixedWord)->isChecked();
  UpdateCommands();
}

void TfmCrosswordMain::CheckSetWordClick() {
  if (TfmCrosswordEdit* e = ActiveEditor()) e->SetCheckSetWord(commands_->Action(ccCheckSetWord)->isChecked());
  UpdateCommands();
}

void TfmCrosswordMain::ShowAddishenElementClick() {
  if (TfmCrosswordEdit* e = ActiveEditor())
    e->SetShowSomeShablonElement(commands_->Action(ccShowAddishenElement)->isChecked());
  UpdateCommands();
}

void TfmCrosswordMain::VariantsCountClick() {
  if (TfmCrosswordEdit* e = ActiveEditor()) {
    // Flips the state's own flag and does not read the action's check mark, unlike the
    // neighbouring handlers.
    e->State().SetVariantsCounting(!e->State().Counting);
    e->UpdateTimer();
    e->RefreshView();
  }
  UpdateCommands();
}

void TfmCrosswordMain::AutoSaveClick() {
  if (TfmCrosswordEdit* e = ActiveEditor()) {
    SetAutoSave(e->State(), commands_->Action(ccAutoSave)->isChecked());
    e->UpdateTimer();
  }
  UpdateCommands();
}

void TfmCrosswordMain::AutoSaveIntervalClick(int minutes) {
  area_.AutoSaveMinutes = minutes;
  // Each state keeps its own copy of the interval, so crosswords already open must be told as
  // well; the value in area_ is the one SaveParametersClick writes.
  for (const auto& s : area_.Editors) s->AutoSaveInterval = minutes;
  UpdateCommands();
}

void TfmCrosswordMain::SetStayOnTop(bool on) {
  area_.StayOnTop = on;
  // Needed when the call comes from ReadSettings, where no click has flipped the action. Setting
  // the mark from code does not trigger the command, so this does not loop.
  commands_->Action(ccStayOnTop)->setChecked(on);
  ApplyStayOnTop(this, on);
}

// ButtonsHidden and area_.ButtonsShown are opposite copies of one fact and must change together.
// FitSize comes last because it reads ButtonsHidden to choose the window's height.
void TfmCrosswordMain::SetButtonsShown(bool shown) {
  ButtonsHidden = !shown;
  area_.ButtonsShown = shown;
  commands_->Action(ccShowButtons)->setText(shown ? U("С&крыть кнопки") : U("П&оказать кнопки"));
  pnButtons->setVisible(shown);
  pnButtons->setFixedHeight(shown ? kButtonsHeight : 0);
  FitSize();
}

void TfmCrosswordMain::SaveParametersClick() {
  IniFile ini(GlobalOption.IniFileName);
  const QRect screen = ScreenRect();
  // Positions are stored relative to the available screen area: with the window at x = 70 and a
  // taskbar taking the left 50 pixels, 20 is written. Whoever restores them must add the origin
  // back.
  ini.WriteInteger(kMain, "LEFT", x() - screen.left());
  ini.WriteInteger(kMain, "TOP", y() - screen.top());
  ini.WriteBool(kMain, "SHOW_BUTTONS", !ButtonsHidden);
  ini.WriteBool(kMain, "STAY_ON_TOP", area_.StayOnTop);
  ini.WriteInteger(kMain, "TIME_REDRAWN", area_.RedrawSeconds);
  ini.WriteInteger(kMain, "AUTOSAVE_INTERVAL", area_.AutoSaveMinutes);
  // The editing window's section is written only when a crossword is active; otherwise the values
  // saved earlier stay in the file.
  if (TfmCrosswordEdit* e = ActiveEditor(); e && e->Crossword()) {
    const TCrosswordEditState& s = e->State();
    const TCrossword& c = *s.Crossword;
    ini.WriteInteger(kEdit, "WIDTH", e->width());
    ini.WriteInteger(kEdit, "HEIGHT", e->height());
    ini.WriteInteger(kEdit, "LEFT", e->x() - screen.left());
    ini.WriteInteger(kEdit, "TOP", e->y() - screen.top());
    ini.WriteInteger(kEdit, "SCALE", s.Scale);
    ini.WriteBool(kEdit, "PAINT_WORD", s.PaintWord);
    ini.WriteBool(kEdit, "FIXED_WORD", s.FixedWord);
    ini.WriteBool(kEdit, "IS_CHECK_SETWORD", s.CheckSetWord);
    ini.WriteString(kEdit, "CHECK_SETWORD_CHARS", c.CheckSetWordChars);
    ini.WriteInteger(kEdit, "WIDTH2", e->pnWordList->width());
    ini.WriteBool(kEdit, "SHOW_SOME_SHABLON_ELEMENT", s.ShowSomeShablonElement);
    // Stored one higher than in memory, so method 0 is written as 1; a reader has to subtract it
    // again.
    ini.WriteInteger(kEdit, "AUTOFILL_METHOD", c.FillMethod + 1);
    ini.WriteInteger(kEdit, "AUTOFILL_TIMELIMIT", c.FillTimeLimit);
    ini.WriteInteger(kEdit, "AUTOFILL_FULLTIMELIMIT", c.FillFullTimeLimit);
    ini.WriteInteger(kEdit, "AUTOFILL_REPEATCOUNT", c.FillRepeatCount);
    ini.WriteBool(kEdit, "IS_VARIANTS_COUNT", s.Counting);
    ini.WriteBool(kEdit, "AUTOSAVE", s.AutoSave);
  }
  // The recent files are not among these values: closeEvent saves them when the window closes.
  ini.UpdateFile();
}

void TfmCrosswordMain::closeEvent(QCloseEvent* ev) {
  // A running fill keeps every window open; otherwise each editing window is asked in turn, and a
  // refused question keeps this window and those left.
  if (area_.AutoFillRunning) {
    ev->ignore();
    return;
  }
  // A refusal stops the closing before anything below has run, so the recent list is not written
  // and OnClosed is not told.
  if (!windows_.CloseAll(area_.ActiveTag)) {
    ev->ignore();
    return;
  }
  timer_->stop();
  IniFile ini(GlobalOption.IniFileName);
  ini.WriteString(kMain, "LAST_OPEN_FILES", FormatRecentFiles(area_.RecentFiles));
  ini.UpdateFile();
  // Called while the window still exists; deletion follows the accepted close because of
  // WA_DeleteOnClose.
  if (OnClosed) OnClosed();
  ev->accept();
}
