#include "crossword_editor/CrosswordFileCommands.h"

#include <filesystem>

#include "crosswords/CrosswordFile.h"
#include "crosswords/DetailedParameters.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "settings/GlobalOption.h"
#include "settings/Services.h"
#include "templates/ShablonFiles.h"

namespace {

constexpr const char* kEdit = "CROSSWORD_EDIT";

// A message with one %s replaced by a name.
std::string Named(const char* utf8, const std::string& name) {
  std::string text = Utf8ToCp1251(utf8);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, name);
  return text;
}

// A fresh editing state made active, with the crossword given to it.
TCrosswordEditState& AddActiveEditor(TCrosswordWorkArea& area, std::unique_ptr<TCrossword> c) {
  const int tag = area.AddEditor();
  area.ActiveTag = tag;
  TCrosswordEditState& s = *area.EditorByTag(tag);
  const IniFile ini(GlobalOption.IniFileName);
  ReadEditSettings(s, ini);
  AttachCrossword(s, std::move(c), ini);
  s.Crossword->CheckSetWordChars = s.CheckSetWordChars;
  return s;
}

}  // namespace

std::string PictureCopyName(const std::string& fileName) {
  const std::filesystem::path p(fileName);
  if (fileName.empty() || !EqualNamesCi(p.extension().string(), ".crw")) return fileName;
  return fileName.substr(0, fileName.size() - 4) + ".crg";
}

std::string CrosswordCaption(const TCrossword& c, const std::string& fallback) {
  return c.FileName.empty() ? fallback : FileNameOnly(c.FileName);
}

void ReadEditSettings(TCrosswordEditState& s, const IniFile& ini) {
  if (!ini.ReadBool(kEdit, "LOAD_PARAMETERS", true)) return;
  s.SetScale(ini.ReadInteger(kEdit, "SCALE", 100));
  s.PaintWord = ini.ReadBool(kEdit, "PAINT_WORD", true);
  s.FixedWord = ini.ReadBool(kEdit, "FIXED_WORD", true);
  s.CheckSetWord = ini.ReadBool(kEdit, "IS_CHECK_SETWORD", true);
  s.CheckSetWordChars = ini.ReadString(kEdit, "CHECK_SETWORD_CHARS", Utf8ToCp1251("ьыъ"));
  s.ShowSomeShablonElement = ini.ReadBool(kEdit, "SHOW_SOME_SHABLON_ELEMENT", true);
}

void AttachCrossword(TCrosswordEditState& s, std::unique_ptr<TCrossword> c, const IniFile& ini) {
  if (!c) {
    s.DetachCrossword().reset();
    return;
  }
  s.Crossword = std::move(c);
  TCrossword& x = *s.Crossword;
  if (x.FreeForm) s.SetVariantsCounting(false);
  if (!ini.ReadBool(kEdit, "LOAD_PARAMETERS", true)) return;
  x.FillMethod = static_cast<uint8_t>(FillMethodFromSetting(ini.ReadInteger(kEdit, "AUTOFILL_METHOD", 3)));
  x.FillTimeLimit = ini.ReadInteger(kEdit, "AUTOFILL_TIMELIMIT", 0);
  x.FillFullTimeLimit = ini.ReadInteger(kEdit, "AUTOFILL_FULLTIMELIMIT", 0);
  x.FillRepeatCount = static_cast<uint8_t>(ini.ReadInteger(kEdit, "AUTOFILL_REPEATCOUNT", 1));
}

int NewCrosswordFromTemplate(TCrosswordWorkArea& area, const std::string& templateFile,
                             const TCrosswordFileHooks& hooks) {
  int kind = 0, w = 0, h = 0;
  if (!CheckShablonFile(templateFile, kind, w, h)) return -1;
  std::unique_ptr<TCrossword> made;
  if (!CreateCrossword(kind, true, made)) {
    ShowError(Utf8ToCp1251("Создать кроссворд не удалось!"));
    return -1;
  }
  TCrosswordEditState& s = AddActiveEditor(area, std::move(made));
  TCrossword& c = *s.Crossword;
  s.Caption = Utf8ToCp1251("Новый шаблон");
  if (!c.ImportShablon(templateFile)) ShowError(Named("Ошибка импорта шаблона %s!", templateFile));
  // Until it is saved under a name of its own it is a new crossword, not the template it was made from.
  s.Caption = Utf8ToCp1251("Новый кроссворд");
  s.FreeForm = c.FreeForm;
  bool loaded = false;
  if (GlobalOption.AutoloadWorkDictionary) {
    const std::string name = WorkDictionary ? WorkDictionary->FileName : GlobalOption.WorkDictionaryFileName;
    loaded = !name.empty() && c.SetWorkDictionary(name);
  }
  if (!loaded) {
    std::string name = c.Dictionary->FileName;
    if (hooks.AskDictionary && hooks.AskDictionary(name)) loaded = c.SetWorkDictionary(name);
  }
  if (!loaded) ShowWarning(Utf8ToCp1251("Кроссворд загружен без рабочего словаря!"));
  LoadDefaultStyles(c);
  s.Modified = true;
  return s.Tag;
}

int OpenCrosswordFile(TCrosswordWorkArea& area, const std::string& path) {
  int kind = 0, w = 0, h = 0;
  if (!ReadCrosswordHeader(path, kind, w, h)) return -1;
  std::unique_ptr<TCrossword> made;
  if (!CreateCrossword(kind, false, made)) {
    ShowError(Utf8ToCp1251("Создать кроссворд не удалось!"));
    return -1;
  }
  TCrosswordEditState& s = AddActiveEditor(area, std::move(made));
  TCrossword& c = *s.Crossword;
  LoadDefaultStyles(c);
  c.FileName = path;
  if (c.Load(true, true)) {
    s.Caption = path;
  } else {
    // What was read is not the file: a save must ask for a name instead of overwriting it.
    c.FileName.clear();
  }
  s.FreeForm = c.FreeForm;
  area.AddRecentFile(path);
  s.Modified = false;
  return s.Tag;
}

bool SaveActiveCrossword(TCrosswordWorkArea& area, bool askName, bool withPictures, const TCrosswordFileHooks& hooks) {
  TCrosswordEditState* s = area.Active();
  if (!s || !s->Crossword) return false;
  TCrossword& c = *s->Crossword;
  const std::string remembered = c.FileName;
  if (askName || c.FileName.empty()) {
    // The copy with pictures is proposed beside the crossword's own file, not over it.
    std::string name = withPictures ? PictureCopyName(c.FileName) : c.FileName;
    // A cancelled dialog saves nothing, not even under the old name.
    if (!hooks.AskSaveName || !hooks.AskSaveName(name, withPictures) || name.empty()) return false;
    c.FileName = name;
    area.AddRecentFile(name);
  }
  s->Caption = FileNameOnly(c.FileName);
  const bool ok = c.Save(withPictures);
  // The *.crg is a copy: the crossword keeps its own file.
  if (withPictures) c.FileName = remembered;
  s->Caption = CrosswordCaption(c, s->Caption);
  s->Modified = !ok;
  if (ok) s->Otkat.Clear();
  return ok;
}

bool CloseActiveCrossword(TCrosswordWorkArea& area, const TCrosswordFileHooks& hooks) {
  if (area.AutoFillRunning) return false;
  TCrosswordEditState* s = area.Active();
  if (!s) return false;
  if (s->Modified && s->Crossword) {
    const MsgAnswer a = AskYesNoCancel(
        Named("Изменения в кроссворде %s не сохранены!\r\nЗаписать изменения?", s->Crossword->FileName));
    if (a == MsgAnswer::Cancel) return false;
    if (a == MsgAnswer::Yes && !SaveActiveCrossword(area, false, false, hooks)) return false;
  }
  return area.RemoveEditor(area.ActiveTag);
}
