// The crossword commands of the work area that act on the active editing window's words,
// definitions, template and dictionary, and on the lists of used words.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

#include "crossword_editor/CrosswordCommandHandlers.h"
#include "crossword_editor/CrosswordUndo.h"
#include "crossword_editor/ui/CrosswordEdit.h"
#include "crossword_editor/ui/CrosswordMain.h"
#include "crossword_editor/ui/CrosswordSetOpr.h"
#include "crosswords/Opr.h"
#include "crosswords/WordRepeats.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "settings/GlobalOption.h"
#include "settings/KindNames.h"
#include "settings/Services.h"
#include "settings/ui/FileDialogs.h"
#include "template_editor/ShablonKindOps.h"
#include "template_editor/ui/CrosswordKnightFill.h"
#include "template_editor/ui/ShablonFileDialogs.h"
#include "template_editor/ui/ShablonNew.h"
#include "workbench/ui/CrosswordCheckOnRepeats.h"
#include "workbench/ui/CrosswordDynaWords.h"
#include "workbench/ui/CrosswordFindWord.h"
#include "workbench/ui/CrosswordSinonim.h"
#include "workbench/ui/CrosswordSkanParameters.h"
#include "templates/KnightShablon.h"
#include "templates/Shablon.h"


namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
// Puts the name in place of the "%s" after the text is converted to cp1251, so the name must
// already be cp1251. The text must contain "%s": without it find gives npos and replace throws.
std::string Named(const char* utf8, const std::string& name) {
  std::string t = Utf8ToCp1251(utf8);
  t.replace(t.find("%s"), 2, name);
  return t;
}
// The repeat files' dialogs: RepeatsDeleteDialog (open, several files) and svAddWordRepeats (save).
TFileAsk RepeatsAsk(bool save) {
  TFileAsk a;
  a.title = save ? U("Запись слов-повторов") : U("Исключение повторов");
  a.filters = WrittenFilters("Файлы повторов (*.isk)|*.isk|Все файлы|*.*");
  a.defaultSuffix = "isk";
  a.folder = FromCp1251(GlobalOption.DictionaryDir);
  a.save = save;
  // Several files can be picked only for reading; saving names a single file.
  a.multi = !save;
  return a;
}
}  // namespace

// ---- Edit: zone commands ----

namespace {
// A change of the active window's crossword, then the redraw.
template <class F>
void OnActive(TfmCrosswordMain& m, F change) {
  // With no active window, or one without a crossword, the command does nothing. The callback gets
  // the whole editing state, so a change can reach the zone, the undo data or the counter as well
  // as the words. Redraw and command update come after it because both must see the changed state.
  TfmCrosswordEdit* e = m.ActiveEditor();
  if (!e || !e->Crossword()) return;
  change(e->State());
  e->RefreshView();
  m.UpdateCommands();
}
}  // namespace

void TfmCrosswordMain::ClearCrosswordClick() { OnActive(*this, [](TCrosswordEditState& s) { ClearCrosswordWords(s); }); }
void TfmCrosswordMain::ClearZoneClick() { OnActive(*this, [](TCrosswordEditState& s) { ClearZoneWords(s, true); }); }
// Calls the same helper as ClearZoneClick, with the flag turned off.
void TfmCrosswordMain::ClearNotFixedWordClick() {
  OnActive(*this, [](TCrosswordEditState& s) { ClearZoneWords(s, false); });
}
void TfmCrosswordMain::FixedWordInZoneClick() {
  OnActive(*this, [](TCrosswordEditState& s) { SetZoneWordsFixed(s, true); });
}
void TfmCrosswordMain::NotFixedWordInZoneClick() {
  OnActive(*this, [](TCrosswordEditState& s) { SetZoneWordsFixed(s, false); });
}
void TfmCrosswordMain::ClearOprClick() { OnActive(*this, [](TCrosswordEditState& s) { ClearOprs(s); }); }
void TfmCrosswordMain::AutoSetWordNumberClick() { OnActive(*this, [](TCrosswordEditState& s) { NumberWords(s); }); }

// ---- Actions: definitions and numbering ----

void TfmCrosswordMain::SetOprClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  TCrossword& c = *e->Crossword();
  // Checked before the worker is paused, because the window is opened at the first word and needs
  // one to exist.
  if (c.Words.Count() == 0) {
    ShowInfo(Utf8ToCp1251("Кроссворд не содержит слов!"));
    return;
  }
  {
    // The window rewrites definitions while it is open: the worker waits.
    TCountingPause pause(e->State().Counter, false);
    // Declared after the pause, so it is destroyed before the pause ends and the worker cannot
    // resume while the window still holds the crossword.
    TfmCrosswordSetOpr w(this);
    w.SetCrossword(&c);
    const int kind = c.Kind();
    // The box starts ticked for kinds 2, 11, 13 and 16 and unticked for the rest: kind 11 opens
    // ticked, kind 12 does not. RunSetOpr takes this choice from its caller instead.
    w.cbPoint->setChecked(kind == 2 || kind == 11 || kind == 13 || kind == 16);
    w.GoToFirstWord();
    RunDialog(w);
  }
  e->RefreshView();
  UpdateCommands();
}

// From the editing window's word list or cell popup: the definitions window at one word.
void TfmCrosswordEdit::RunSetOpr(int word, bool removeFinalDot) {
  TCrossword* c = Crossword();
  // The main window is needed too, because the dialog is run through its RunDialog.
  if (!c || !main_) return;
  {
    // The window rewrites definitions while it is open: the worker waits.
    TCountingPause pause(State().Counter, false);
    TfmCrosswordSetOpr w(this);
    w.SetCrossword(c);
    w.cbPoint->setChecked(removeFinalDot);
    w.GoToFirstWord();
    w.GoToWord(word);
    main_->RunDialog(w);
  }
  // Repaints just the visible part of the word list; the grid is not redrawn here, unlike after
  // SetOprClick.
  lbWordsList->viewport()->update();
}

void TfmCrosswordMain::FastAutoSetOprClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  // Declared outside the block so that the pause ends before a message is shown. Otherwise the
  // worker would stand still until the user closed the message.
  bool ok;
  {
    TCountingPause pause(e->State().Counter, false);
    ok = AutoSetOprFast(*e->Crossword());
  }
  if (ok)
    ShowInfo(Utf8ToCp1251("Определения успешно подобраны"));
  else
    ShowError(Utf8ToCp1251("Подобрать определения ко всем словам не удалось!"));
  // Redrawn after a failure as well, since failing to define all words does not mean that none got
  // a definition.
  e->RefreshView();
  UpdateCommands();
}

// ---- Actions: template and dictionary ----

void TfmCrosswordMain::ShablonChangeClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  // Passed in as the current template's file name and overwritten by the choice; it is empty when
  // the crossword has no template.
  std::string file = e->Crossword()->Shablon ? e->Crossword()->Shablon->FileName : std::string();
  const bool chosen = ChooseTemplate(file);
  if (!chosen) return;
  ChangeTemplate(e->State(), file);
  // Another template can bring other word places, so the list is filled again before the redraw.
  // DictionaryChangeClick leaves this step out, as it keeps the template.
  e->FillWordList();
  e->RefreshView();
  UpdateCommands();
}

void TfmCrosswordMain::DictionaryChangeClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  std::string file = e->Crossword()->Dictionary ? e->Crossword()->Dictionary->FileName : std::string();
  const bool chosen = ChooseDictionary(file);
  if (!chosen) return;
  // The change goes through the editing state and not straight to the crossword, as with the
  // template, and is made only once a file was chosen.
  ChangeDictionary(e->State(), file);
  e->RefreshView();
  UpdateCommands();
}

void TfmCrosswordMain::ShablonParametersClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword() || !e->Crossword()->Shablon) return;
  TShablon& t = *e->Crossword()->Shablon;
  TfmShablonNew d(this);
  d.setWindowTitle(U("Параметры шаблона"));
  // The order matters: the kind is selected, its change handler is called by hand, and only then
  // are size and parameters filled in, so the values land in controls already set up for that
  // kind.
  d.SelectKind(t.Kind());
  d.cbShablonTypeChange();
  d.lbShablonType->setEnabled(false);
  d.cbShablonType->setEnabled(false);
  d.spHor->setValue(t.Width());
  d.spVer->setValue(t.Height());
  // Kind and size are shown but locked. Only the values from Params() are applied on acceptance,
  // so a change of size made possible here would be ignored.
  for (QWidget* w : std::initializer_list<QWidget*>{d.spHor, d.spVer, d.lbHor, d.lbVer}) w->setEnabled(false);
  d.SetParams(ReadKindParams(t));
  if (RunDialog(d) != QDialog::Accepted) return;
  ApplyTemplateParameters(e->State(), d.Params());
  e->FillWordList();
  e->RefreshView();
  UpdateCommands();
}

void TfmCrosswordMain::SaveShablonClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword() || !e->Crossword()->Shablon) return;
  TShablon& t = *e->Crossword()->Shablon;
  // The dialog starts from the template's present name. A set AskSaveTemplateFile replaces the
  // dialog and must follow the same contract: fill in the file and return false when cancelled.
  std::string file = t.FileName;
  const bool chosen = AskSaveTemplateFile ? AskSaveTemplateFile(file) : AskFile(this, ShablonSaveAsk(), file);
  if (!chosen) return;
  // SaveToFile takes no path, so the chosen name has to be on the template before the call.
  t.FileName = file;
  if (!t.SaveToFile()) ShowError(Named("Ошибка записи шаблона %s!", t.FileName));
}

void TfmCrosswordMain::FindWay(bool newCrossword) {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  auto choose = [this, e] {
    // The template is looked up when the callback runs, not when it is made, so it is the one the
    // crossword holds at that moment. A missing template or one of another kind gives null, and
    // then no path is asked for.
    auto* t = dynamic_cast<TKnightShablon*>(e->Crossword()->Shablon.get());
    if (!t) return;
    if (ChooseKnightPath) {
      ChooseKnightPath(*t);
      return;
    }
    TfmCrosswordKnightFill d(this);
    d.SetShablon(t);
    RunDialog(d);
  };
  // FindKnightPath gets saving and path choice as callbacks, so it decides whether and when either
  // dialog appears; this method only acts on the result.
  const KnightPathResult r =
      FindKnightPath(e->State(), newCrossword, [this] { return SaveActiveCrossword(false, false); }, choose);
  if (r == KnightPathResult::Close) {
    // The window is not touched after close(), which may dispose of it; UpdateCommands then works
    // from whichever window is active.
    e->close();
  } else {
    e->RefreshView();
  }
  UpdateCommands();
}

// ---- Actions: repeats ----

namespace {
// The files of the repeats dialog, several at once.
bool AskRepeatFiles(QWidget* parent, std::vector<std::string>& files) {
  files.clear();
  for (const QString& f : AskFileName(parent, RepeatsAsk(false)).files) files.push_back(ToCp1251(f));
  // An empty list counts as cancelled, so callers never go on with nothing to read.
  return !files.empty();
}
// The repeat file that takes or gives back the crossword's words.
bool AskRepeatsSave(QWidget* parent, std::string& file) { return AskFile(parent, RepeatsAsk(true), file); }
}  // namespace

void TfmCrosswordMain::AddWordRepeatsClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  std::string file;
  if (!(AskRepeatsSaveFile ? AskRepeatsSaveFile(file) : AskRepeatsSave(this, file))) return;
  bool ok;
  {
    // Holds CountLock just for the saving, where RepeatsFreeClick pauses the worker. The block
    // ends before the message, so the lock is not held while the message is open.
    TCountGuard g(e->State().Counter.CountLock);
    ok = SaveWordRepeats(*e->Crossword(), file);
  }
  if (ok) ShowInfo(Named("Слова кроссворда успешно сохранены в файле\r\n%s", file));
}

void TfmCrosswordMain::RepeatsFreeClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  std::string file;
  // Asks with the save dialog although words are taken out, because the chosen file is a single
  // one that gets changed.
  if (!(AskRepeatsSaveFile ? AskRepeatsSaveFile(file) : AskRepeatsSave(this, file))) return;
  bool ok;
  {
    TCountingPause pause(e->State().Counter, false);
    ok = RemoveWordRepeats(*e->Crossword(), file);
  }
  if (ok) ShowInfo(Named("Слова кроссворда успешно удалены из файла\r\n%s", file));
}

namespace {
// Each chosen file in turn, stopping at the first that fails; true when all succeeded.
bool ExcludeFiles(TCrosswordEditState& s, const std::vector<std::string>& files, int useFlag, bool remove) {
  // The use marks of the dictionary change under the worker otherwise.
  TCountingPause pause(s.Counter);
  // One pause covers the whole loop, so the worker does not run between files. Files already
  // handled keep their effect: if the second of three fails, the first stays applied and the third
  // is not read.
  for (const std::string& f : files)
    if (!ExcludeRepeatsFile(*s.Crossword, f, useFlag, remove)) return false;
  return true;
}
}  // namespace

// The three commands differ only in these two values, which go on to ExcludeRepeatsFile; the first
// also selects the closing message in ExcludeRepeats.
void TfmCrosswordMain::DeleteWordRepeatsClick() { ExcludeRepeats(2, true); }
void TfmCrosswordMain::FullRepeatsDeleteClick() { ExcludeRepeats(2, false); }
void TfmCrosswordMain::WordsRepeats1Click() { ExcludeRepeats(1, false); }

void TfmCrosswordMain::ExcludeRepeats(int useFlag, bool remove) {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  std::vector<std::string> files;
  if (!(AskRepeatsFiles ? AskRepeatsFiles(files) : AskRepeatFiles(this, files))) return;
  if (!ExcludeFiles(e->State(), files, useFlag, remove)) return;
  if (useFlag == 1) {
    ShowInfo(Utf8ToCp1251("Операция прошла успешно!"));
  } else {
    std::string m = Utf8ToCp1251("Слова успешно удалены из словаря.\r\nСловарь содержит %d слов");
    // The count is taken after the exclusion, so it tells how many words are left; without a
    // dictionary it is 0.
    m.replace(m.find("%d"), 2, std::to_string(e->Crossword()->Dictionary ? e->Crossword()->Dictionary->WordCount() : 0));
    ShowInfo(m);
  }
  e->RefreshView();
}

// ---- The dictionary tools' dialogs ----

void TfmCrosswordMain::FindWordClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  int found = -1;
  {
    // The dialog reads the words and may report a miss: the worker waits.
    TCountingPause pause(e->State().Counter, false);
    TfmCrosswordFindWord d(this);
    d.SetCrossword(e->Crossword());
    // The index is copied out because the dialog is gone when the block ends. Cancelling leaves
    // -1, which the range check below turns away.
    if (RunDialog(d) == QDialog::Accepted) found = d.FoundIndex;
  }
  // Selecting waits until the pause is over. With 10 words the indexes 0 to 9 pass; -1 and 10 are
  // ignored.
  if (found >= 0 && found < e->Crossword()->Words.Count()) e->SelectWordInList(found);
  UpdateCommands();
}

void TfmCrosswordMain::SkanParametersClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  TfmCrosswordSkanParameters d(this);
  d.SetParameters(*e->Crossword());
  if (RunDialog(d) != QDialog::Accepted) return;
  {
    // The lock is taken only to write the values back, so the worker is not held up while the user
    // edits them.
    TCountGuard g(e->State().Counter.CountLock);
    d.GetParameters(*e->Crossword());
  }
  e->State().Modified = true;
  e->RefreshView();
  UpdateCommands();
}

void TfmCrosswordMain::AddSinonimClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  // Lasts to the end of the method and, being declared first, outlives the dialog that uses the
  // crossword.
  TCountingPause pause(e->State().Counter, false);
  TfmCrosswordSinonim d(this);
  d.Crossword = e->Crossword();
  RunDialog(d);
}

void TfmCrosswordMain::DynaDictionaryClick() {
  TfmCrosswordEdit* e = ActiveEditor();
  if (!e || !e->Crossword()) return;
  TCrossword& c = *e->Crossword();
  TfmCrosswordDynaWords d(this);
  // The name is empty unless analogs are switched on and their dictionary is present, so a loaded
  // but unused one is not shown.
  d.SetDictionaryName(c.UseAnalogs && c.AnalogDictionary ? c.AnalogDictionary->FileName : std::string());
  d.SetFullBlock(c.CheckAnalogs);
  // There are three outcomes: Accepted loads the named dictionary, ResultNo unloads the current
  // one, and anything else leaves the crossword and its Modified mark alone.
  const int r = RunDialog(d);
  if (r == QDialog::Accepted) {
    // Loading comes first, and words are removed only if it succeeded and the grid has something
    // filled in; an empty grid has nothing to remove.
    if (LoadAnalogDictionary(e->State(), d.DictionaryName(), d.FullBlock()) && c.GetFilledCount() > 0)
      e->RemoveAnalogWords();
  } else if (r == TfmCrosswordDynaWords::ResultNo) {
    UnloadAnalogDictionary(e->State(), d.FullBlock());
  } else {
    return;
  }
  e->State().Modified = true;
  e->RefreshView();
  UpdateCommands();
}

void TfmCrosswordMain::CheckOnRepeatsClick() {
  // Needs no active window, unlike the commands above, so it also works with no crossword open.
  TfmCheckOnRepeats d(this);
  RunDialog(d);
}

void TfmCrosswordMain::FindWordInCrosswordsClick() {
  TfmCheckOnRepeats d(this);
  // The same dialog as in CheckOnRepeatsClick; the mode has to be set before it is run.
  d.SetMode(1);
  RunDialog(d);
}
