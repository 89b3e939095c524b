#include "workbench/DictionaryCompileLogic.h"

#include <algorithm>

#include "dictionaries/WorkDictionary.h"
#include "platform/AtomicWrite.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"

namespace {

const std::string& Rus() {
  static const std::string s = Utf8ToCp1251("абвгдеёжзийклмнопрстуфхчцшщъыьэюя");
  return s;
}
const std::string kEng = "abcdefghijklmnopqrstuwvxyz";
const std::string kDigits = "0123456789";

constexpr const char* kMain = "MAIN";
constexpr const char* kAdv = "ADVANCED";

std::string FirstChar(const std::string& v) { return v.empty() ? std::string(" ") : v.substr(0, 1); }

std::string Replace(std::string text, std::string_view what, const std::string& with) {
  size_t p = text.find(what);
  if (p != std::string::npos) text.replace(p, what.size(), with);
  return text;
}

}  // namespace

TDictionaryOption TCompileSettings::InitialSetupOption() {
  TDictionaryOption o;
  o.Fragments.clear();
  o.NeedAnyFragment = true;
  o.LettersCase = false;
  return o;
}

std::string LegalLettersOfType(int letterType, const std::string& current) {
  switch (letterType) {
    case 1: return kEng;
    case 2: return kDigits;
    case 3: return current;
    default: return Rus();
  }
}

std::string FirstLettersOfType(int letterType) {
  switch (letterType) {
    case 0: return Rus();
    case 1: return kEng;
    case 2: return kDigits;
    default: return {};
  }
}

std::string VowelsOfType(int letterType) {
  switch (letterType) {
    case 0: return Utf8ToCp1251("аяеиоуюэыё");
    case 1: return "aeiouy";
    case 2: return kDigits;
    default: return {};
  }
}

int CharsetOfLetterType(int letterType) { return letterType == 0 ? 204 : letterType == 1 ? 0 : 1; }

TDictionaryOption GetDictionaryOption(const TCompileSettings& s) {
  TDictionaryOption o;
  o.TypeOfDictionary = static_cast<uint8_t>(s.TypeOfDictionary);
  o.TypeOfLegalLetters = static_cast<uint8_t>(s.TypeOfLegalLetters);
  o.LegalLetters = s.LegalLetters;
  if (s.TypeOfDictionary == 3) {
    o.Fragments = s.Setup.Fragments;
    o.NeedAnyFragment = s.Setup.NeedAnyFragment;
  } else {
    o.Fragments.clear();
    o.NeedAnyFragment = false;
  }
  o.LettersCase = s.Setup.LettersCase;
  o.LowerCase = s.Setup.LowerCase;
  o.UpperCase = s.Setup.UpperCase;
  return o;
}

std::vector<std::string> SplitFileList(std::string_view text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t p = text.find(kListSeparator, start);
    if (p == std::string_view::npos) p = text.size();
    // Each name is trimmed of blanks and control bytes, as the settings file trims a whole value:
    // otherwise a name written first in the list would come back shorter than it was saved.
    std::string_view name = text.substr(start, p - start);
    while (!name.empty() && static_cast<unsigned char>(name.front()) <= ' ') name.remove_prefix(1);
    while (!name.empty() && static_cast<unsigned char>(name.back()) <= ' ') name.remove_suffix(1);
    if (!name.empty()) out.emplace_back(name);
    start = p + 1;
  }
  return out;
}

void WriteCompileSettings(IniFile& ini, const TCompileSettings& s) {
  std::string list;
  for (const std::string& d : s.Dictionaries) list += d + kListSeparator;
  const TDictionaryOption o = GetDictionaryOption(s);
  ini.WriteString(kMain, "DICTIONARIES", list);
  ini.WriteBool(kMain, "SHOW_FULLNAME", s.ShowFullName);
  ini.WriteString(kMain, "SAVE_FILENAME", s.SaveFileName);
  ini.WriteBool(kMain, "REPLACE_WORKFILE", s.ReplaceWorkFile);
  ini.WriteString(kAdv, "FIRST_LETTER", std::string(1, s.Filter.FirstLetter));
  ini.WriteString(kAdv, "NEED_LETTER", s.Filter.NeedLetter);
  ini.WriteString(kAdv, "GLASS_LETTER", std::string(1, s.Filter.GlassLetter));
  ini.WriteInteger(kAdv, "MIN_SIZE", s.Filter.MinSize);
  ini.WriteInteger(kAdv, "MAX_SIZE", s.Filter.MaxSize);
  ini.WriteString(kAdv, "NOT_USED_WORDFILE", s.Filter.NotUsedWordFile);
  ini.WriteString(kAdv, "LIMIT_WORDFILE", s.Filter.LimitWordFile);
  ini.WriteInteger(kAdv, "TYPE_OF_DICTIONARY", s.TypeOfDictionary);
  ini.WriteInteger(kAdv, "TYPE_OF_LEGAL_LETTERS", s.TypeOfLegalLetters);
  ini.WriteString(kAdv, "LEGAL_LETTERS", s.LegalLetters);
  ini.WriteString(kAdv, "FRAGMENTS", o.Fragments);
  ini.WriteBool(kAdv, "NEED_ANY_FRAGMENT", o.NeedAnyFragment);
  ini.WriteBool(kAdv, "NEED_CHANGE_LETTERS", s.Filter.NeedChangeLetters);
  ini.WriteString(kAdv, "CHANGE_LETTERS", s.Filter.ChangeLetters);
  ini.WriteBool(kAdv, "LETTERS_CASE", s.Setup.LettersCase);
  ini.WriteString(kAdv, "LOWER_CASE", s.Setup.LowerCase);
  ini.WriteString(kAdv, "UPPER_CASE", s.Setup.UpperCase);
}

void ReadCompileSettings(const IniFile& ini, TCompileSettings& s) {
  auto has = [&](const char* sec, const char* key) { return ini.ValueExists(sec, key); };
  auto str = [&](const char* sec, const char* key) { return ini.ReadString(sec, key, ""); };
  if (has(kMain, "DICTIONARIES")) s.Dictionaries = SplitFileList(str(kMain, "DICTIONARIES"));
  if (has(kMain, "SHOW_FULLNAME")) s.ShowFullName = ini.ReadBool(kMain, "SHOW_FULLNAME", false);
  if (has(kMain, "SAVE_FILENAME")) s.SaveFileName = str(kMain, "SAVE_FILENAME");
  if (has(kMain, "REPLACE_WORKFILE")) s.ReplaceWorkFile = ini.ReadBool(kMain, "REPLACE_WORKFILE", true);

  if (has(kAdv, "FIRST_LETTER")) s.Filter.FirstLetter = FirstChar(str(kAdv, "FIRST_LETTER"))[0];
  if (has(kAdv, "NEED_LETTER")) s.Filter.NeedLetter = str(kAdv, "NEED_LETTER");
  if (has(kAdv, "GLASS_LETTER")) s.Filter.GlassLetter = FirstChar(str(kAdv, "GLASS_LETTER"))[0];
  if (has(kAdv, "MIN_SIZE")) s.Filter.MinSize = static_cast<uint8_t>(std::clamp(ini.ReadInteger(kAdv, "MIN_SIZE", 2), 2, 25));
  if (has(kAdv, "MAX_SIZE")) s.Filter.MaxSize = static_cast<uint8_t>(std::clamp(ini.ReadInteger(kAdv, "MAX_SIZE", 25), 2, 25));
  if (s.Filter.MinSize > s.Filter.MaxSize) s.Filter.MaxSize = s.Filter.MinSize;
  if (has(kAdv, "NOT_USED_WORDFILE")) s.Filter.NotUsedWordFile = str(kAdv, "NOT_USED_WORDFILE");
  if (has(kAdv, "LIMIT_WORDFILE")) s.Filter.LimitWordFile = str(kAdv, "LIMIT_WORDFILE");
  if (has(kAdv, "TYPE_OF_DICTIONARY"))
    s.TypeOfDictionary = std::clamp(ini.ReadInteger(kAdv, "TYPE_OF_DICTIONARY", 0), 0, 4);
  if (has(kAdv, "TYPE_OF_LEGAL_LETTERS"))
    s.TypeOfLegalLetters = std::clamp(ini.ReadInteger(kAdv, "TYPE_OF_LEGAL_LETTERS", 0), 0, 3);
  s.LegalLetters = LegalLettersOfType(s.TypeOfLegalLetters, s.LegalLetters);
  if (has(kAdv, "LEGAL_LETTERS")) s.LegalLetters = str(kAdv, "LEGAL_LETTERS");
  if (has(kAdv, "FRAGMENTS")) s.Setup.Fragments = str(kAdv, "FRAGMENTS");
  if (has(kAdv, "NEED_ANY_FRAGMENT")) s.Setup.NeedAnyFragment = ini.ReadBool(kAdv, "NEED_ANY_FRAGMENT", true);
  if (has(kAdv, "NEED_CHANGE_LETTERS"))
    s.Filter.NeedChangeLetters = ini.ReadBool(kAdv, "NEED_CHANGE_LETTERS", false);
  if (has(kAdv, "CHANGE_LETTERS")) s.Filter.ChangeLetters = str(kAdv, "CHANGE_LETTERS");
  if (has(kAdv, "LETTERS_CASE")) s.Setup.LettersCase = ini.ReadBool(kAdv, "LETTERS_CASE", false);
  if (has(kAdv, "LOWER_CASE")) s.Setup.LowerCase = str(kAdv, "LOWER_CASE");
  if (has(kAdv, "UPPER_CASE")) s.Setup.UpperCase = str(kAdv, "UPPER_CASE");
}

CompileCheck CheckCompile(const TCompileSettings& s) {
  if (s.Dictionaries.empty()) return CompileCheck::NoSources;
  if (s.SaveFileName.empty()) return CompileCheck::NoFileName;
  for (const std::string& d : s.Dictionaries)
    if (EqualNamesCi(d, s.SaveFileName) || SameFileName(d, s.SaveFileName)) return CompileCheck::FileNameIsSource;
  if (s.TypeOfDictionary == 3) {
    TFragments f;
    f.SetText(s.Setup.Fragments);
    if (f.Count() == 0) return CompileCheck::NoFragments;
  }
  return CompileCheck::Ok;
}

std::string CompileCheckMessage(CompileCheck c) {
  switch (c) {
    case CompileCheck::NoSources: return Utf8ToCp1251("Выберите словари для компиляции!");
    case CompileCheck::NoFileName: return Utf8ToCp1251("Введите имя файла!");
    case CompileCheck::FileNameIsSource:
      return Utf8ToCp1251("Имя скомпилированного файла присутствует в списке словарей!");
    case CompileCheck::NoFragments: return Utf8ToCp1251("Не задан ни один фрагмент!\r\nЗайдите в установки.");
    case CompileCheck::Ok: break;
  }
  return {};
}

int AddSourceDictionary(std::vector<std::string>& list, const std::string& name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (RusLowerCase(list[i]) == RusLowerCase(name)) return static_cast<int>(i);
  // The list is sorted, as the dialog's list box shows it.
  auto it = std::lower_bound(list.begin(), list.end(), name, [](const std::string& a, const std::string& b) {
    return RusLowerCase(a) < RusLowerCase(b);
  });
  const auto at = it - list.begin();
  list.insert(it, name);
  return static_cast<int>(at);
}

DictionaryCompiler RealCompiler() {
  return [](TWorkDictionary& out, const std::vector<std::string>& sources, const TFilterOption& filter,
            const TDictionaryOption& options) { return out.Compile(sources, filter, options); };
}

static void ShowCount(int count) {
  ShowInfo(Replace(Utf8ToCp1251("Компиляция успешно завершена!\r\nСловарь содержит %d слов!"), "%d",
                   std::to_string(count)));
}

CompileCheck RunCompile(const TCompileSettings& s, const DictionaryCompiler& compiler,
                        TWorkDictionary* workDictionary, const std::string& workFileName, bool* compiled) {
  if (compiled) *compiled = false;
  const CompileCheck check = CheckCompile(s);
  if (check != CompileCheck::Ok) {
    ShowError(CompileCheckMessage(check));
    return check;
  }
  TWorkDictionary result;
  result.FileName = s.SaveFileName;
  const std::vector<std::string> sources = s.Dictionaries;
  if (!compiler(result, sources, s.Filter, GetDictionaryOption(s))) return check;
  if (compiled) *compiled = true;
  if (s.ReplaceWorkFile && workDictionary) {
    if (RusLowerCase(s.SaveFileName) != RusLowerCase(workFileName)) {
      // The copy replaces the configured file whole or not at all; dictionaries that still read
      // definitions from the old file keep their open handle on it.
      std::string bytes;
      const auto from = FindExistingFile(s.SaveFileName);
      workDictionary->FileName = s.SaveFileName;
      if (!from || !ReadWholeFile(*from, bytes) || !AtomicWriteNamedFile(workFileName, bytes)) {
        ShowError(Utf8ToCp1251("Произошла ошибка при замене словаря по умолчанию!"));
        return check;
      }
    } else {
      // The compiled file is the configured one: reload that, whatever another "open" left behind.
      workDictionary->FileName = s.SaveFileName;
    }
    if (workDictionary->Load()) ShowCount(workDictionary->WordCount());
  } else {
    if (result.Load()) ShowCount(result.WordCount());
  }
  return check;
}
