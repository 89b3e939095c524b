/*
 * Connects the menus and buttons of the template work area to its editing windows. A menu item or
 * button triggers an action in commands_, which lands in OnCommand; that handles the command here
 * or passes it to the active editing window's state, and most edits then end in a redraw. area_
 * keeps the template states and the active tag, while windows_ keeps the widgets under the same
 * tags, so opening and closing have to change both together. UpdateCommands must follow whatever
 * changes the active window, the clipboard or the selection, because menus and buttons take their
 * enabled state from it.
 */
#include "template_editor/ui/ShablonMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QComboBox>
#include <QToolButton>
#include <algorithm>

#include "platform/ClipboardFormats.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/Metafile.h"
#include "platform/Paths.h"
#include "platform/QtCanvas.h"
#include "settings/GlobalOption.h"
#include "settings/KindNames.h"
#include "settings/Services.h"
#include "settings/ui/ColorPanel.h"
#include "export/ui/ShablonExportDialog.h"
#include "settings/ui/CommandRegistry.h"
#include "settings/ui/EditorWindows.h"
#include "settings/ui/WindowPlaces.h"
#include "settings/ui/WorkAreaWindow.h"
#include "settings/ui/ShablonInfo.h"
#include "settings/ui/SpaceOpenDialog.h"
#include "template_editor/ui/CrosswordKnightFill.h"
#include "template_editor/ui/JaponishImport.h"
#include "template_editor/ui/ShablonAutoDialogs.h"
#include "template_editor/ui/ShablonCheckEqual.h"
#include "template_editor/ui/ShablonCheckParameters.h"
#include "template_editor/ui/ShablonEdit.h"
#include "template_editor/ui/ShablonFileDialogs.h"
#include "template_editor/ui/ShablonNew.h"
#include "template_editor/ui/ShablonSymetrixSet.h"
#include "templates/CanvasPlayer.h"
#include "templates/ChainwordShablon.h"
#include "templates/FillWordShablon.h"
#include "templates/JaponishShablon.h"
#include "templates/KnightShablon.h"
#include "templates/SkanwordShablon.h"
#include "templates/ShablonFactory.h"
#include "templates/ShablonFiles.h"
#include "template_editor/ShablonKindOps.h"

namespace {
// For text shown by Qt. The std::string interfaces here, such as TSpaceOpenDialog, take code page
// 1251 and get their literals through Utf8ToCp1251 instead.
QString U(const char* s) { return QString::fromUtf8(s); }
// Section names in the settings file. Changing one loses the values already stored under the old
// name.
constexpr const char* kMain = "SHABLON_MAIN";
constexpr const char* kEdit = "SHABLON_EDIT";
// Shared by the button row, SetButtonsShown and FitSize, so the row and the room reserved for it
// stay equal.
constexpr int kButtonsHeight = 43;

// Usable once the constructor has registered ShablonClipboardFormat. Copy, paste and the clipboard
// check all use this one name, so they agree on the format.
QString ShablonMime() { return QString::fromStdString(ClipboardMimeType(ShablonClipboardFormat)); }

// The screen the windows are placed on.
QRect ScreenRect() {
  // The available geometry leaves out taskbars and docks, so its left and top need not be zero.
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
  return {0, 0, 1024, 768};
}
}  // namespace

// The steps depend on each other: menus and buttons take their actions from commands_, the first
// UpdateCommands already touches the buttons, and ReadSettings may hide the button row, which
// changes the size the window is placed at.
TfmShablonMain::TfmShablonMain(QWidget* parent)
    : QMainWindow(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("fmShablonMain");
  setWindowTitle(U("Шаблоны кроссворда"));
  // An accepted close deletes the object, so it has to live on the heap and must not be used by
  // its creator afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  // Zero means not registered yet; a second main window in the same process reuses the number.
  if (!ShablonClipboardFormat) ShablonClipboardFormat = RegisterClipboardFormat("TALVORINE_SHABLON");
  commands_ = new TCommandRegistry(this);
  // The outer lambda is a factory: it receives a command id and returns a handler with that id
  // bound, so one OnCommand serves the whole table.
  commands_->AddAll(ShablonCommandTable(), [this](int id) { return [this, id] { OnCommand(id); }; });
  // Qt flips a checkable action before it emits triggered, so OnCommand reads the new state from
  // isChecked, not the old one.
  for (int id : {cmCheckingRezim, cmStayOnTop}) commands_->Action(id)->setCheckable(true);
  // Matches the WindowStaysOnTopHint flag given to the base class; ReadSettings turns both off
  // together if the user stored that.
  commands_->Action(cmStayOnTop)->setChecked(true);
  BuildMenu();
  BuildButtons();

  // The member callback is looked up at each call, so it may be set after construction and then
  // replaces the file dialog.
  area_.AskSaveFileName = [this](std::string& name) {
    return AskSaveFileName ? AskSaveFileName(name) : AskFile(this, ShablonSaveAsk(), name);
  };

  QClipboard* cb = QGuiApplication::clipboard();
  // The answer is cached in clipboardHas_, so UpdateCommands does not query the system clipboard
  // itself. Mime data may be null and then counts as nothing to paste.
  auto readClipboard = [this, cb] {
    const QMimeData* m = cb->mimeData();
    clipboardHas_ = m && m->hasFormat(ShablonMime());
    UpdateCommands();
  };
  // Passing this as the context ends the connection with the window; the clipboard object outlives
  // it.
  connect(cb, &QClipboard::dataChanged, this, readClipboard);
  readClipboard();
  ReadSettings();
  UpdateCommands();
  ApplyConfiguredFormFont(this);
  // Placed at its final size; editing windows opening later keep its menu and buttons uncovered.
  MarkKeepClear(this);
  PlaceFromSettings(this, kMain);
}

// Done in the destructor's body because the members still exist there: the editing windows hold
// pointers to states that belong to area_.
TfmShablonMain::~TfmShablonMain() {
  // Editing windows that are still open go with their work area.
  windows_.FreeAll([](int) {});
}

// Items are the registry's own actions, not copies, so enabling or checking one through commands_
// shows in the menu without further work.
void TfmShablonMain::BuildMenu() {
  QMenuBar* bar = menuBar();
  auto act = [this](int id) { return commands_->Action(id); };
  QMenu* file = bar->addMenu(U("Ф&айл"));
  file->addAction(act(cmNew));
  file->addAction(act(cmOpen));
  miLastOpen = file->addMenu(U("Пос&ледние"));
  miLastOpen->setObjectName("miLastOpen");
  // The submenu's own action stands for the command in the registry.
  commands_->Adopt(cmLastOpen, miLastOpen->menuAction());
  // The five slots are made once and stay hidden until ShowRecentFiles gives them a name. Each
  // handler keeps its index, not a path, so it opens whatever the list holds at that place when
  // clicked.
  for (int i = 0; i < 5; ++i) {
    RecentItems[i] = miLastOpen->addAction(QString::number(i + 1));
    RecentItems[i]->setObjectName(QString("mi%1").arg(i + 1));
    RecentItems[i]->setVisible(false);
    connect(RecentItems[i], &QAction::triggered, this, [this, i] {
      if (static_cast<int>(area_.RecentFiles.size()) > i) OpenTemplateFile(area_.RecentFiles[static_cast<size_t>(i)]);
    });
  }
  file->addAction(act(cmCloseShablon));
  file->addSeparator();
  file->addAction(act(cmSave));
  file->addAction(act(cmSaveAs));
  file->addSeparator();
  file->addAction(act(cmExport));
  file->addAction(act(cmImport));
  file->addAction(act(cmPrint));
  file->addAction(act(cmInfo));
  file->addSeparator();
  file->addAction(act(cmExit));

  QMenu* edit = bar->addMenu(U("П&равка"));
  edit->addAction(act(cmOtkat));
  edit->addAction(act(cmClearSelection));
  edit->addSeparator();
  edit->addAction(act(cmCopy));
  edit->addAction(act(cmCut));
  edit->addAction(act(cmPaste));
  edit->addSeparator();
  edit->addAction(act(cmClearZone));
  edit->addAction(act(cmZalitZone));

  QMenu* doMenu = bar->addMenu(U("Де&йствия"));
  doMenu->setObjectName("miDo");
  // As with the recent files submenu, the menu's own action is registered under a command id, so
  // the whole menu can be enabled or disabled like a single command.
  commands_->Adopt(cmDo, doMenu->menuAction());
  doMenu->addAction(act(cmAutoCreateShablon));
  doMenu->addAction(act(cmFindWay));
  doMenu->addSeparator();
  doMenu->addAction(act(cmNewRazmer));
  doMenu->addAction(act(cmAutoRazmer));
  doMenu->addSeparator();
  doMenu->addAction(act(cmSymetrixSet));
  QMenu* shift = doMenu->addMenu(U("С&двиг"));
  shift->setObjectName("miSdvig");
  for (int id : {cmSdvigLeft, cmSdvigRight, cmSdvigUp, cmSdvigDown}) shift->addAction(act(id));
  QMenu* mirror = doMenu->addMenu(U("Зеркальный поворот"));
  mirror->setObjectName("miZerkalo");
  for (int id : {cmZerkaloPoX, cmZerkaloPoY}) mirror->addAction(act(id));

  QMenu* scale = bar->addMenu(U("Ма&сштаб"));
  for (int id : {cm100, cmScalePlus, cmScaleMinus}) scale->addAction(act(id));

  QMenu* misc = bar->addMenu(U("Ра&зное"));
  misc->addAction(act(cmCheckingRezim));
  misc->addAction(act(cmShablonCheckParameters));
  misc->addSeparator();
  misc->addAction(act(cmStayOnTop));
  misc->addAction(act(cmShowButtons));
  misc->addAction(act(cmSaveParameters));
  misc->addSeparator();
  misc->addAction(act(cmCheckEqual));
}

// Buttons go through Run and hence the same actions as the menu, so there is one path to OnCommand
// for both.
void TfmShablonMain::BuildButtons() {
  pnButtons = BuildToolButtonRow(
      this,
      {
          {&btNew, "btNew", "Новый шаблон", QStyle::SP_FileIcon, cmNew},
          {&btOpen, "btOpen", "Открыть шаблон", QStyle::SP_DialogOpenButton, cmOpen},
          {&btSave, "btSave", "Сохранить шаблон", QStyle::SP_DialogSaveButton, cmSave},
          {&btExport, "btExport", "Экспортировать шаблон", QStyle::SP_ArrowRight, cmExport},
          {&btInfo, "btInfo", "Справка ", QStyle::SP_MessageBoxInformation, cmInfo},
          {&btExit, "btExit", "Выход", QStyle::SP_DialogCloseButton, cmExit},
      },
      [this](int cmd) { Run(cmd); }, kButtonsHeight);
  FitSize();
}

// A hidden row counts as height 0. ButtonsHidden must therefore be set before this is called.
void TfmShablonMain::FitSize() { FitWorkAreaWindow(this, ButtonsHidden ? 0 : kButtonsHeight); }

// Missing keys read as true, so an empty settings file leaves the defaults in place. The setters
// run just for a stored false, since the constructor has already built the shown and on-top state.
void TfmShablonMain::ReadSettings() {
  IniFile ini(GlobalOption.IniFileName);
  if (!ini.ReadBool(kMain, "LOAD_PARAMETERS", true)) return;
  if (!ini.ReadBool(kMain, "SHOW_BUTTONS", true)) SetButtonsShown(false);
  if (!ini.ReadBool(kMain, "STAY_ON_TOP", true)) SetStayOnTop(false);
  area_.ReadRecentFiles(ini.ReadString(kMain, "LAST_OPEN_FILES", ""));
  ShowRecentFiles();
}

// Shows the bare file name while the full path stays in area_. Slots beyond the end of the list
// are left as they are, and entries past the fifth are not shown.
void TfmShablonMain::ShowRecentFiles() {
  for (size_t i = 0; i < area_.RecentFiles.size() && i < 5; ++i) {
    RecentItems[i]->setText(FromCp1251(FileNameOnly(area_.RecentFiles[i])));
    RecentItems[i]->setVisible(true);
  }
}

TfmShablonEdit* TfmShablonMain::EditorByTag(int tag) const { return windows_.ByTag(tag); }

// Takes one snapshot of the work area and derives each command's state from it, so the commands
// cannot disagree with each other within one pass.
void TfmShablonMain::UpdateCommands() {
  const TShablonCommandContext c = area_.CommandContext(clipboardHas_);
  commands_->Apply([&](int id) {
    TCommandState s = ShablonCommandState(id, c);
    // This check mark lives in the action itself, not in the work area, so it is copied back into
    // the state before Apply uses it.
    if (id == cmStayOnTop) s.checked = commands_->Action(cmStayOnTop)->isChecked();
    return s;
  });
  // The buttons mirror their actions and must be read after Apply. btExit is not touched here.
  btNew->setEnabled(commands_->Action(cmNew)->isEnabled());
  btOpen->setEnabled(commands_->Action(cmOpen)->isEnabled());
  btSave->setEnabled(commands_->Action(cmSave)->isEnabled());
  btInfo->setEnabled(commands_->Action(cmInfo)->isEnabled());
  btExport->setEnabled(commands_->Action(cmExport)->isEnabled());
}

// An unknown id or a disabled command does nothing. trigger also flips checkable actions, just as
// a menu click does.
void TfmShablonMain::Run(int cmd) {
  QAction* a = commands_->Action(cmd);
  if (a && a->isEnabled()) a->trigger();
}

// ExecDialog, when set, takes the place of the modal loop and supplies the result, so dialogs
// opened through here can be answered without a user.
int TfmShablonMain::DialogResult(QDialog& d) { return ExecDialog ? ExecDialog(d) : d.exec(); }

// Needs a state already held by area_ under this tag and returns null without one. The window is
// registered under its tag before it is shown, so it can be found by tag if showing it leads to a
// call back into this class.
TfmShablonEdit* TfmShablonMain::ShowEditor(int tag) {
  TShablonEditState* s = area_.EditorByTag(tag);
  if (!s) return nullptr;
  auto* w = new TfmShablonEdit(this, s);
  windows_.Add(tag, w);
  commands_->AttachTo(w);
  w->show();
  w->RefreshView();
  w->activateWindow();
  return w;
}

// A negative tag means no template was made; no window opens then, but the commands are still
// refreshed and the caller gets the negative value.
int TfmShablonMain::NewTemplate(int kind, int width, int height, const TShablonKindParams& params) {
  const int tag = area_.NewTemplate(kind, width, height, params);
  if (tag >= 0) ShowEditor(tag);
  UpdateCommands();
  return tag;
}

// The path is taken by value because the recent files menu passes an element of area_.RecentFiles,
// a list that can change while the file is being opened.
int TfmShablonMain::OpenTemplateFile(std::string path) {
  const int tag = area_.OpenTemplateFile(path);
  if (tag >= 0) ShowEditor(tag);
  ShowRecentFiles();
  UpdateCommands();
  return tag;
}

// The active tag decides which template the commands work on, so an editing window has to report
// here when it gains focus.
void TfmShablonMain::EditorActivated(TfmShablonEdit* e) {
  area_.ActiveTag = e->Tag();
  UpdateCommands();
}

// The window is made active first because CloseActiveTemplate works on the active tag. False means
// the close was refused and the window must stay open.
bool TfmShablonMain::CloseEditor(TfmShablonEdit* e) {
  const int tag = e->Tag();
  area_.ActiveTag = tag;
  if (!area_.CloseActiveTemplate()) {
    UpdateCommands();
    return false;
  }
  // The tag was read at the top because Tag() goes through the window's state pointer, which may
  // no longer be valid once the template is closed.
  windows_.Closed(e, tag);
  UpdateCommands();
  return true;
}

// Looks the tag up in windows_ instead of asking the window, whose state may be gone. A negative
// tag means there is nothing left to remove from area_.
void TfmShablonMain::EditorDestroyed(TfmShablonEdit* e) {
  const int tag = windows_.Destroyed(e);
  if (tag >= 0) area_.RemoveEditor(tag);
}

// Two stages: commands that work without a template are handled first and return, the rest need an
// active editing window with a template.
void TfmShablonMain::OnCommand(int cmd) {
  TfmShablonEdit* e = ActiveEditor();
  TShablonEditState* s = e ? &e->State() : nullptr;
  // Redraws before the command states are worked out, so those reflect what the redraw changed,
  // such as the modified mark.
  auto refresh = [&] {
    if (e) e->RefreshView();
    UpdateCommands();
  };
  switch (cmd) {
    case cmNew: NewClick(); return;
    case cmOpen: OpenClick(); return;
    case cmExit: close(); return;
    case cmStayOnTop: SetStayOnTop(commands_->Action(cmStayOnTop)->isChecked()); return;
    // Passing the hidden flag as the wish to show makes this a toggle: hidden true asks for shown
    // true, and the reverse.
    case cmShowButtons: SetButtonsShown(ButtonsHidden); return;
    case cmSaveParameters: SaveParameters(); return;
    case cmCheckEqual: CheckEqualClick(); return;
    default: break;
  }
  // The rest act on the active editing window; without one they stop here.
  if (!e || !s || !s->Template) return;
  switch (cmd) {
    // The window may be gone after this call, so e and s must not be used again on this path.
    case cmCloseShablon: e->close(); break;
    // A save clears the modified mark, which a redraw would set again.
    case cmSave: case cmSaveAs:
      SaveActiveTemplate(cmd == cmSaveAs);
      ShowRecentFiles();
      e->UpdateCaption();
      UpdateCommands();
      break;
    case cmInfo: InfoClick(); break;
    case cmExport: {
      TfmShablonExport dlg(this);
      dlg.SetShablon(s->Template.get());
      dlg.exec();
      // The dialog was given the live template, not a copy, so the grid is drawn afresh
      // afterwards.
      e->RefreshView();
      break;
    }
    case cmPrint: {
      TfmShablonPrint dlg(this);
      dlg.SetShablon(s->Template.get());
      dlg.exec();
      break;
    }
    case cmOtkat: s->Undo(); refresh(); break;
    case cmClearSelection: s->ZoneSelected = false; refresh(); break;
    case cmCopy: CopyClick(); break;
    // The zone goes to the clipboard before CutZone changes it; the other order would copy what is
    // left after the cut.
    case cmCut: CopyClick(); s->CutZone(); refresh(); break;
    case cmPaste: PasteClick(); refresh(); break;
    case cmClearZone: s->ClearZone(false); refresh(); break;
    case cmZalitZone: s->ClearZone(true); refresh(); break;
    case cmNewRazmer: NewRazmerClick(); break;
    case cmAutoRazmer: AutoRazmerClick(); break;
    case cmSymetrixSet: SymetrixSetClick(); break;
    // Arguments are columns, then rows, with rows counted downwards: left is (-1, 0) and up is (0,
    // -1).
    case cmSdvigLeft: s->Shift(-1, 0); refresh(); break;
    case cmSdvigRight: s->Shift(1, 0); refresh(); break;
    case cmSdvigUp: s->Shift(0, -1); refresh(); break;
    case cmSdvigDown: s->Shift(0, 1); refresh(); break;
    case cmZerkaloPoX: s->Mirror(true, false); refresh(); break;
    case cmZerkaloPoY: s->Mirror(false, true); refresh(); break;
    case cm100: e->SetScale(100); UpdateCommands(); break;
    // The step is ten percentage points, not a factor: 100 asks for 110, and 110 asks for 120.
    case cmScalePlus: e->SetScale(s->Scale + 10); UpdateCommands(); break;
    case cmScaleMinus: e->SetScale(s->Scale - 10); UpdateCommands(); break;
    case cmCheckingRezim: e->SetCheckingMode(commands_->Action(cmCheckingRezim)->isChecked()); break;
    case cmShablonCheckParameters: CheckParametersClick(); break;
    case cmImport: ImportClick(); break;
    case cmAutoCreateShablon: AutoCreateClick(); break;
    case cmFindWay: FindWayClick(); break;
    default: break;
  }
}

// Accepting with no kind chosen gives a negative kind, and nothing is created.
void TfmShablonMain::NewClick() {
  TfmShablonNew d(this);
  if (DialogResult(d) != QDialog::Accepted) return;
  const int kind = d.Kind();
  if (kind < 0) return;
  NewTemplate(kind, d.spHor->value(), d.spVer->value(), d.Params());
}

void TfmShablonMain::OpenClick() {
  TSpaceOpenDialog d(this);
  d.SetTitle(Utf8ToCp1251("Открытие шаблона"));
  d.SetDefaultExt("fsh");
  d.SetFilter(Utf8ToCp1251("Шаблоны|*.fsh|Все файлы|*.*"));
  d.SetInitialDir(GlobalOption.TemplateDir);
  d.SetFileMustExist(true);
  d.OnSelectionChange = [](TSpaceOpenDialog& dlg) { PaintPreview(dlg, dlg.FileName()); };
  if (!d.Execute()) return;
  int kind = 0, w = 0, h = 0;
  // The kind and sizes are required outputs of the check and are not used further; the path alone
  // goes on to OpenTemplateFile.
  if (CheckShablonFile(d.FileName(), kind, w, h)) OpenTemplateFile(d.FileName());
}

// Clears the picture and sets the refusal text first, so each early exit leaves a correct label
// and no stale preview. The text is replaced once the template has loaded.
void TfmShablonMain::PaintPreview(TSpaceOpenDialog& dlg, const std::string& file) {
  dlg.pbPaintBox->Clear();
  dlg.lbPictureLabel->setText(U("не файл шаблона"));
  // Folders and half-typed names pass through here while the user moves about: only a readable
  // template is shown, and the preview reports nothing.
  if (!FileExists(file)) return;
  // The switch is shared by the whole program, so the earlier value is put back rather than simply
  // true. No return may be added between here and the restoring call, or messages would stay off.
  const bool was = MessagesEnabled();
  SetMessagesEnabled(false);
  int kind = 0, w = 0, h = 0;
  std::unique_ptr<TShablon> t;
  // The argument orders differ: the check fills kind, width, height, while CreateShablon takes
  // width, height, kind. A failed check leaves t null and ok false.
  if (CheckShablonFile(file, kind, w, h)) t = CreateShablon(w, h, kind);
  bool ok = false;
  if (t) {
    t->FileName = file;
    ok = t->LoadFromFile();
  }
  SetMessagesEnabled(was);
  if (!ok) return;
  dlg.lbPictureLabel->setText(FromCp1251(TemplateKindNames[static_cast<size_t>(kind)]) +
                              QString(" %1x%2").arg(w).arg(h));
  // A reference to the box's own image: the metafile, scaled to that image's size, is played
  // straight into it, and update then asks for the repaint.
  QImage& pic = dlg.pbPaintBox->Picture();
  TMetafile mf;
  MakeScaledMetafile(*t, mf, pic.width(), pic.height());
  QtCanvas c(&pic);
  mf.Play(c, 0, 0);
  dlg.pbPaintBox->update();
}

void TfmShablonMain::InfoClick() {
  TfmShablonInfo box(this);
  for (const std::string& line : area_.InfoLines()) box.AddLine(line);
  DialogResult(box);
}

// Reuses the dialog for new templates with the kind locked, since a resize must not change what
// the template is.
void TfmShablonMain::NewRazmerClick() {
  TfmShablonEdit* e = ActiveEditor();
  TShablon& t = *e->State().Template;
  TfmShablonNew d(this);
  d.setWindowTitle(U("Новые размеры"));
  d.lbShablonType->setEnabled(false);
  d.cbShablonType->setEnabled(false);
  d.SelectKind(t.Kind());
  // Called before the sizes and parameters are filled in, so the template's own values are the
  // last ones written to the controls.
  d.cbShablonTypeChange();
  d.spHor->setValue(t.Width());
  d.spVer->setValue(t.Height());
  d.SetParams(ReadKindParams(t));
  if (DialogResult(d) != QDialog::Accepted) return;
  // Undo steps are dropped once the dialog is accepted, so a resize cannot be undone while a
  // cancelled one keeps them. The sizes are set before the kind's parameters are applied.
  e->State().Otkat.Clear();
  t.SetWidth(d.spHor->value());
  t.SetHeight(d.spVer->value());
  ApplyKindParams(t, d.Params());
  e->RefreshView();
}

void TfmShablonMain::AutoRazmerClick() {
  TfmShablonEdit* e = ActiveEditor();
  if (!AskOkCancel(Utf8ToCp1251("Обрезать шаблон по форме кроссворда?"), false)) return;
  // Trimming changes the grid's size like a manual resize, so the undo steps go here too, after
  // the user has agreed.
  e->State().Otkat.Clear();
  e->State().Template->TrimToUsedRect();
  e->RefreshView();
}

// The grid is redrawn on cancel as well; the symmetry axes reach the state on acceptance alone.
void TfmShablonMain::SymetrixSetClick() {
  TfmShablonEdit* e = ActiveEditor();
  TfmShablonSymetrixSet d(this);
  d.SetTemplate(*e->State().Template);
  if (DialogResult(d) == QDialog::Accepted) e->State().SetSymmetry(d.AxisX(), d.AxisY());
  e->RefreshView();
}

void TfmShablonMain::CheckParametersClick() {
  TfmShablonEdit* e = ActiveEditor();
  TfmShablonCheckParameters d(this);
  d.SetParameters(*e->State().Template);
  if (DialogResult(d) == QDialog::Accepted) d.GetParameters(*e->State().Template);
  e->RefreshView();
}

// Does nothing for a template of another class. AskImportFileName, when set, replaces the file
// dialog, and its false counts as a cancel.
void TfmShablonMain::ImportClick() {
  TfmShablonEdit* e = ActiveEditor();
  auto* t = dynamic_cast<TJaponishShablon*>(e->State().Template.get());
  if (!t) return;
  std::string file;
  if (AskImportFileName) {
    if (!AskImportFileName(file)) return;
  } else {
    TSpaceOpenDialog d(this);
    d.SetTitle(Utf8ToCp1251("Импорт шаблона"));
    d.SetDefaultExt("bmp");
    d.SetFilter(Utf8ToCp1251("*.bmp|*.bmp|Все файлы|*.*"));
    d.SetInitialDir(GlobalOption.TemplateDir);
    d.SetFileMustExist(true);
    d.OnSelectionChange = [](TSpaceOpenDialog& dlg) { PaintImportPreview(dlg, dlg.FileName()); };
    if (!d.Execute()) return;
    file = d.FileName();
  }
  TfmJaponishImport d(this);
  d.LoadPicture(file);
  // ActiveEditor is asked again because the dialog runs its own event loop; with no active editing
  // window left, nothing is imported.
  if (DialogResult(d) != QDialog::Accepted || !ActiveEditor()) return;
  // A side shrunk to nothing is no picture.
  if (d.Preview.IsEmpty() || d.Preview.Width() < 1 || d.Preview.Height() < 1) return;
  t->ImportBitmap(d.Preview, d.ImportRecord());
  e->State().Modified = true;
  e->RefreshView();
}

// Picks the layout by the template's class, with a Kind test where the class alone is not enough.
// PushGrid comes before each change so that it can be undone; kinds that match no branch leave
// without a redraw.
void TfmShablonMain::AutoCreateClick() {
  TfmShablonEdit* e = ActiveEditor();
  TShablonEditState& s = e->State();
  TShablon* t = s.Template.get();
  if (auto* chain = dynamic_cast<TChainwordShablon*>(t); chain && t->Kind() == 3) {
    TfmShablonChainwordAuto d(this);
    if (DialogResult(d) != QDialog::Accepted || !ActiveEditor()) return;
    // Pushed after acceptance, so a cancelled dialog adds no undo step.
    s.PushGrid();
    chain->AutoLayout(d.LayoutType, d.StartCorner, d.Direction);
  } else if (auto* pitch = dynamic_cast<TFootBallShablon*>(t)) {
    s.PushGrid();
    pitch->LayoutPitch();
  } else if (auto* skan = dynamic_cast<TSkanwordShablon*>(t); skan && t->Kind() == 2) {
    // Pushed before the dialog, unlike the chainword branch, because the dialog works on the live
    // template and asks for redraws while it is open. The step is there however the dialog ends.
    s.PushGrid();
    TfmShablonAutoSkanword d(this);
    d.Template = skan;
    // Looks the window up at each call rather than keeping the pointer from the start of the
    // command.
    d.OnRefresh = [this] {
      if (TfmShablonEdit* a = ActiveEditor()) a->RefreshView();
    };
    DialogResult(d);
  } else {
    return;
  }
  if (TfmShablonEdit* a = ActiveEditor()) a->RefreshView();
}

// The dialog gets the live template, so its result is not checked: whatever it changed is drawn
// afterwards.
void TfmShablonMain::FindWayClick() {
  TfmShablonEdit* e = ActiveEditor();
  auto* t = dynamic_cast<TKnightShablon*>(e->State().Template.get());
  if (!t) return;
  TfmCrosswordKnightFill d(this);
  d.SetShablon(t);
  DialogResult(d);
  if (TfmShablonEdit* a = ActiveEditor()) a->RefreshView();
}

void TfmShablonMain::CheckEqualClick() {
  TfmShablonCheckEqual d(this);
  DialogResult(d);
}

// The block is binary, so its length is passed explicitly and zero bytes survive. The clipboard
// takes ownership of the mime data, which must not be deleted here. The flag is set at once, so
// Paste is enabled without waiting for the clipboard's signal.
void TfmShablonMain::CopyClick() {
  const std::string block = ActiveEditor()->State().CopyBlock();
  auto* m = new QMimeData();
  m->setData(ShablonMime(), QByteArray(block.data(), static_cast<qsizetype>(block.size())));
  QGuiApplication::clipboard()->setMimeData(m);
  clipboardHas_ = true;
  UpdateCommands();
}

// With no data in this format PasteBlock gets an empty view. The view points into the local byte
// array and is valid just for the duration of the call.
void TfmShablonMain::PasteClick() {
  const QMimeData* m = QGuiApplication::clipboard()->mimeData();
  const QByteArray bytes = m ? m->data(ShablonMime()) : QByteArray();
  ActiveEditor()->State().PasteBlock(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// setChecked does not emit triggered, so setting the mark here does not run the command a second
// time.
void TfmShablonMain::SetStayOnTop(bool on) {
  commands_->Action(cmStayOnTop)->setChecked(on);
  ApplyStayOnTop(this, on);
}

// The menu text names the opposite action, what the next click will do. The row's height also goes
// to 0, and FitSize comes last because it reads ButtonsHidden.
void TfmShablonMain::SetButtonsShown(bool shown) {
  ButtonsHidden = !shown;
  commands_->Action(cmShowButtons)->setText(shown ? U("С&крыть кнопки") : U("П&оказать кнопки"));
  pnButtons->setVisible(shown);
  pnButtons->setFixedHeight(shown ? kButtonsHeight : 0);
  FitSize();
}

void TfmShablonMain::SaveParameters() {
  IniFile ini(GlobalOption.IniFileName);
  ini.WriteBool(kMain, "SHOW_BUTTONS", !ButtonsHidden);
  ini.WriteBool(kMain, "STAY_ON_TOP", commands_->Action(cmStayOnTop)->isChecked());
  // Positions are stored relative to the free screen area: with a free area starting at 60, a
  // window at x 300 is stored as 240.
  const QRect screen = ScreenRect();
  ini.WriteInteger(kMain, "LEFT", x() - screen.left());
  ini.WriteInteger(kMain, "TOP", y() - screen.top());
  // Without an active editing window these keys are left alone, so the values saved earlier stay
  // in force.
  if (TfmShablonEdit* e = ActiveEditor()) {
    ini.WriteInteger(kEdit, "WIDTH", e->width());
    ini.WriteInteger(kEdit, "HEIGHT", e->height());
    ini.WriteInteger(kEdit, "LEFT", e->x() - screen.left());
    ini.WriteInteger(kEdit, "TOP", e->y() - screen.top());
    ini.WriteInteger(kEdit, "SCALE", e->State().Scale);
    ini.WriteBool(kEdit, "IS_CHECKING", commands_->Action(cmCheckingRezim)->isChecked());
  }
  ini.UpdateFile();
}

void TfmShablonMain::closeEvent(QCloseEvent* ev) {
  // Every editing window is asked in turn; a refused question keeps this window and those left.
  if (!windows_.CloseAll(area_.ActiveTag)) {
    // Windows that agreed before the refusal are already closed; the refusal just stops the rest.
    ev->ignore();
    return;
  }
  // The recent files are saved on each completed close, while positions and switches are written
  // by SaveParameters on the user's command.
  IniFile ini(GlobalOption.IniFileName);
  ini.WriteString(kMain, "LAST_OPEN_FILES", FormatRecentFiles(area_.RecentFiles));
  ini.UpdateFile();
  // Runs while the window still exists; deletion follows the accepted close.
  if (OnClosed) OnClosed();
  ev->accept();
}
