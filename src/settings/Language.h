#pragma once
// The language of the user interface. Russian texts live in the string table (settings/ConstRus.h);
// the English module is a text file beside the program, named like the program file with the
// locale's abbreviation as extension ("talvorine.ENU", else "talvorine.EN"). It is INI text
// (cp1251): section STRINGS maps resource ids to texts ("65065=Classic"), and a section per window
// class maps control names to their texts ("[TfmMain]", "btOk=OK", "Caption=..." for the title).
#include <functional>
#include <string>
#include <string_view>

// The program file (cp1251 name) and its folder with a trailing "/". Tests set them.
std::string ProgramFileName();
void SetProgramFileName(std::string name);
std::string ExeDir();
void SetExeDir(std::string_view dir);  // the program file becomes dir + "talvorine"

// A resource string in the current language; the Russian text where the English module lacks the id,
// empty for an id the table does not know.
std::string ResStr(int id);
// A window text in the current language: the module's entry `control` of section `form`, else the
// Russian text given.
std::string FormText(std::string_view form, std::string_view control, std::string_view russian);

// 1 loads the English module and, when it was found, tells every listener to re-read its texts;
// without a module nothing changes. Any other value returns to Russian (listeners are told when
// English was active).
void SetLanguage(int language);
bool EnglishModuleLoaded();

// A window re-reads its texts when the language changes: it keeps one of these while it exists.
class LanguageListener {
 public:
  explicit LanguageListener(std::function<void()> reread);
  ~LanguageListener();
  LanguageListener(const LanguageListener&) = delete;
  LanguageListener& operator=(const LanguageListener&) = delete;

 private:
  int id_;
};
