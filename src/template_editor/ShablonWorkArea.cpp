#include "template_editor/ShablonWorkArea.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "settings/GlobalOption.h"
#include "settings/KindNames.h"
#include "settings/Services.h"
#include "templates/ShablonFactory.h"
#include "templates/ShablonFiles.h"
#include "template_editor/ShablonKindOps.h"

const std::vector<TCommandInfo>& ShablonCommandTable() {
  static const std::vector<TCommandInfo> t = {
      {cmNew, "miNew", "Н&овый шаблон", "Ctrl+N"},
      {cmOpen, "miOpen", "О&ткрыть", "Ctrl+O"},
      {cmLastOpen, "miLastOpen", "Пос&ледние", ""},
      {cmCloseShablon, "miCloseShablon", "За&крыть шаблон", ""},
      {cmSave, "miSave", "Со&хранить", "Ctrl+S"},
      {cmSaveAs, "miSaveAs", "Сохранить к&ак", "Ctrl+Alt+S"},
      {cmInfo, "miInfo", "Сп&равка", "Ctrl+Alt+I"},
      {cmExit, "miExit", "В&ыход", ""},
      {cmOtkat, "miOtkat", "О&тменить", "Ctrl+Z"},
      {cmClearSelection, "miClearSelection", "У&брать выделение", "Ctrl+A"},
      {cmCopy, "miCopy", "К&опировать", "Ctrl+C"},
      {cmCut, "miCut", "В&ырезать", "Ctrl+X"},
      {cmPaste, "miPaste", "В&ставить", "Ctrl+V"},
      {cmClearZone, "miClearZone", "О&чистить ", "Ctrl+Q"},
      {cmZalitZone, "miZalitZone", "З&аполнить", "Ctrl+R"},
      {cmDo, "miDo", "Де&йствия", ""},
      {cmNewRazmer, "miNewRazmer", "Н&овый размер шаблона", ""},
      {cmAutoRazmer, "miAutoRazmer", "А&вторазмер ", ""},
      {cmSymetrixSet, "miSymetrixSet", "З&адать оси симметрии", ""},
      {cmSdvigLeft, "miSdvigLeft", "в&лево", "Ctrl+J"},
      {cmSdvigRight, "miSdvigRight", "в&право", "Ctrl+L"},
      {cmSdvigUp, "miSdvigUp", "вв&ерх", "Ctrl+I"},
      {cmSdvigDown, "miSdvigDown", "в&низ", "Ctrl+K"},
      {cmZerkaloPoX, "miZerkaloPoX", "по &горизонтали", "F3"},
      {cmZerkaloPoY, "miZerkaloPoY", "по &вертикали", "F4"},
      {cm100, "mi100", "&100%", "F6"},
      {cmScalePlus, "miScalePlus", "У&величить", "F7"},
      {cmScaleMinus, "miScaleMinus", "У&меньшить", "F8"},
      {cmCheckingRezim, "miCheckingRezim", "Р&ежим проверки", "F11"},
      {cmShablonCheckParameters, "miShablonCheckParameters", "П&араметры проверки", ""},
      {cmStayOnTop, "miStayOnTop", "Всегда сверху", ""},
      {cmShowButtons, "miShowButtons", "С&крыть кнопки", "Ctrl+H"},
      {cmSaveParameters, "miSaveParameters", "С&охранить параметры", "F10"},
      {cmExport, "miExport", "Эк&спортировать", "Ctrl+E"},
      {cmPrint, "miPrint", "&Печать", "Ctrl+P"},
      {cmImport, "miImport", "И&мпорт", ""},
      {cmAutoCreateShablon, "btAutoCreateShablon", "Ав&тосоздание шаблона", "Ctrl+D"},
      {cmFindWay, "miFindWay", "Подбор пути", ""},
      {cmCheckEqual, "miCheckEqual", "Поиск одинаковых", ""},
  };
  return t;
}

TCommandState ShablonCommandState(int cmd, const TShablonCommandContext& c) {
  TCommandState s;
  const bool open = c.editorCount > 0;
  switch (cmd) {
    case cmNew: case cmOpen: case cmLastOpen:
      s.enabled = c.editorCount < TShablonWorkArea::kMaxEditors;
      break;
    case cmCloseShablon: case cmInfo: case cmExport: case cmPrint: case cmSaveAs: case cmSymetrixSet: case cmShablonCheckParameters:
    case cm100: case cmDo: case cmNewRazmer: case cmAutoRazmer:
    case cmSdvigLeft: case cmSdvigRight: case cmSdvigUp: case cmSdvigDown: case cmZerkaloPoX: case cmZerkaloPoY:
      s.enabled = open;
      break;
    case cmCheckingRezim:
      s.enabled = open;
      s.checked = open && c.checking;
      break;
    case cmSave: s.enabled = open && c.modified; break;
    case cmScalePlus: s.enabled = open && c.scale < 400; break;
    case cmScaleMinus: s.enabled = open && c.scale > 25; break;
    case cmCopy: case cmCut: case cmClearZone: case cmClearSelection:
      s.enabled = open && c.zoneSelected;
      break;
    case cmZalitZone: s.enabled = open && c.zoneSelected && c.kind != 3; break;
    case cmPaste: s.enabled = open && c.clipboardHasShablon; break;
    case cmOtkat: s.enabled = open && c.canUndo; break;
    case cmStayOnTop: s.checked = c.stayOnTop; break;
    case cmImport: s.enabled = open && c.kind == 4; break;
    // Scanword templates too: their layout dialog has no other way in.
    case cmAutoCreateShablon: s.enabled = open && (c.kind == 3 || c.kind == 8 || c.kind == 2); break;
    case cmFindWay: s.visible = s.enabled = open && c.kind == 16; break;
    default: break;
  }
  return s;
}

const char* DefaultStyleKey(int kind) {
  switch (kind) {
    case 0: return "CLASSIC";
    case 1: return "ESTONISH";
    case 2: case 14: case 17: return "SKANWORD";
    case 3: return "CHAINWORD";
    case 4: return "JAPONISH";
    case 5: return "LINESKANWORD";
    case 6: return "FILLWORD";
    case 9: case 10: return "HONEY";
    case 12: return "AMERICAN";
    case 13: return "PROVERB";
    case 15: return "CROSSCHAINWORD";
    case 16: return "KNIGHT";
    case 18: return "DIAGONAL";
    default: return "";
  }
}

int ClampScale(int scale) { return std::clamp(scale, 20, 400); }

std::string TShablonWorkArea::SettingsFileName() const {
  return SettingsFile.empty() ? GlobalOption.IniFileName : SettingsFile;
}

bool TShablonWorkArea::SaveActiveTemplate(bool saveAs) {
  TShablonEditState* e = Active();
  if (!e || !e->Template) return false;
  TShablon& t = *e->Template;
  if (saveAs || t.FileName.empty()) {
    std::string name = t.FileName;
    // A cancelled dialog writes nothing, even where the template already has a name.
    if (!AskSaveFileName || !AskSaveFileName(name) || name.empty()) {
      e->Caption = FileNameOnly(t.FileName);
      return false;
    }
    t.FileName = name;
    AddRecentFile(name);
  }
  e->Caption = FileNameOnly(t.FileName);
  const bool ok = t.SaveToFile();
  e->Modified = !ok;
  if (ok) e->Otkat.Clear();
  return ok;
}

bool TShablonWorkArea::CloseActiveTemplate() {
  TShablonEditState* e = Active();
  if (!e) return false;
  if (e->Modified) {
    std::string name = e->Template ? e->Template->FileName : std::string();
    std::string text = Utf8ToCp1251("Изменения в шаблоне ") + name +
                       Utf8ToCp1251(" не сохранены!\r\nЗаписать изменения?");
    MsgAnswer a = AskYesNoCancel(text, MsgAnswer::Cancel);
    if (a == MsgAnswer::Cancel) return false;
    if (a == MsgAnswer::Yes && !SaveActiveTemplate(false)) return false;
  }
  RemoveEditor(ActiveTag);
  return true;
}

int TShablonWorkArea::OpenTemplateFile(std::string path) {
  int kind = 0, w = 0, h = 0;
  if (EditorCount() >= kMaxEditors || !CheckShablonFile(path, kind, w, h)) return -1;
  std::unique_ptr<TShablon> t = CreateShablon(w, h, kind);
  if (!t) return -1;
  const int tag = AddEditor();
  TShablonEditState* e = EditorByTag(tag);
  IniFile ini(SettingsFileName());
  e->AttachTemplate(std::move(t), ini);
  e->StatusKind = TemplateKindNames[static_cast<size_t>(kind)];
  e->Template->FileName = path;
  AddRecentFile(path);
  e->Modified = true;
  ActiveTag = tag;
  ApplyDefaultStyle();
  if (e->Template->LoadFromFile()) {
    e->Caption = path;
  } else {
    ShowError(Utf8ToCp1251("Ошибка чтения шаблона"));
    // Keeping the name would let a save overwrite the unreadable file with this empty grid.
    e->Template->FileName.clear();
  }
  return tag;
}

int TShablonWorkArea::NewTemplate(int kind, int width, int height, const TShablonKindParams& params) {
  if (kind < 0 || EditorCount() >= kMaxEditors) return -1;
  std::unique_ptr<TShablon> t = CreateShablon(width, height, kind);
  if (!t) return -1;
  const int tag = AddEditor();
  TShablonEditState* e = EditorByTag(tag);
  e->StatusKind = TemplateKindNames[static_cast<size_t>(kind)];
  e->Modified = true;
  ActiveTag = tag;
  e->Caption = Utf8ToCp1251("Новый шаблон");
  IniFile ini(SettingsFileName());
  e->AttachTemplate(std::move(t), ini);
  ApplyKindParams(*e->Template, params);
  ApplyDefaultStyle();
  return tag;
}

void TShablonWorkArea::ApplyDefaultStyle() {
  TShablonEditState* e = Active();
  if (!e || !e->Template) return;
  const char* key = DefaultStyleKey(e->Template->Kind());
  if (!*key) return;
  IniFile ini(SettingsFileName());
  const std::string style = ini.ReadString("DEFAULT_STYLES", key, "");
  if (!style.empty()) e->Template->ReadStyle(style);
}

std::vector<std::string> TShablonWorkArea::InfoLines() const {
  std::vector<std::string> lines;
  TShablonEditState* e = Active();
  if (!e || !e->Template) return lines;
  std::string stats = e->Template->GetStatistics();
  size_t start = 0;
  while (start <= stats.size()) {
    size_t end = stats.find("\r\n", start);
    if (end == std::string::npos) {
      if (start < stats.size()) lines.push_back(stats.substr(start));
      break;
    }
    lines.push_back(stats.substr(start, end - start));
    start = end + 2;
  }
  std::vector<std::string> files;
  e->Template->GetUsedFiles(files);
  if (files.empty()) return lines;
  lines.push_back(Utf8ToCp1251("Необходимые графические файлы:"));
  for (const std::string& f : files) {
    if (auto p = FindExistingFile(f)) {
      std::error_code ec;
      const auto size = std::filesystem::file_size(*p, ec);
      lines.push_back(f + ", " + std::to_string(ec ? -1LL : static_cast<long long>(size)) +
                      Utf8ToCp1251(" байт(а)"));
    } else {
      lines.push_back("? " + f);
    }
  }
  return lines;
}

TShablonCommandContext TShablonWorkArea::CommandContext(bool clipboardHasShablon) const {
  TShablonCommandContext c;
  c.editorCount = EditorCount();
  c.clipboardHasShablon = clipboardHasShablon;
  if (TShablonEditState* e = Active()) {
    c.modified = e->Modified;
    c.scale = e->Scale;
    c.zoneSelected = e->ZoneSelected;
    c.kind = e->Template ? e->Template->Kind() : 0;
    c.canUndo = e->Otkat.CanUndo();
    c.checking = e->IsChecking;
  }
  return c;
}
