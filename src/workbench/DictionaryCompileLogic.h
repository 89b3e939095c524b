#pragma once
// What the compile dialog decides, without a window: the option record the compiler gets, the
// compile settings files (*.st1), the checks before a compile and the steps after it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionaries/CompileOptions.h"

class IniFile;
class TWorkDictionary;

// The alphabet a letter set puts into the field; "free" (3) keeps `current`.
std::string LegalLettersOfType(int letterType, const std::string& current);

// Everything the dialog shows; `Setup` carries only the fragments and the case tables.
struct TCompileSettings {
  std::vector<std::string> Dictionaries;  // source *.dic files, full names
  bool ShowFullName = false;
  std::string SaveFileName;
  bool ReplaceWorkFile = true;
  TFilterOption Filter;
  int TypeOfDictionary = 0;    // 0..4
  int TypeOfLegalLetters = 0;  // 0..3
  std::string LegalLetters = LegalLettersOfType(0, "");
  TDictionaryOption Setup = InitialSetupOption();

  static TDictionaryOption InitialSetupOption();
};

inline constexpr char kListSeparator = '|';

// The first-letter and vowel lists after their leading " ".
std::string FirstLettersOfType(int letterType);
std::string VowelsOfType(int letterType);
// The charset the letter fields take for a letter set.
int CharsetOfLetterType(int letterType);

TDictionaryOption GetDictionaryOption(const TCompileSettings& s);

// "a|b|" and "a|b" give {a, b}; empty pieces are dropped.
std::vector<std::string> SplitFileList(std::string_view text);

void WriteCompileSettings(IniFile& ini, const TCompileSettings& s);
// Applies the keys present; indexes and sizes outside their lists are clamped.
void ReadCompileSettings(const IniFile& ini, TCompileSettings& s);

// The checks before a compile, in their order.
enum class CompileCheck { Ok, NoSources, NoFileName, FileNameIsSource, NoFragments };
CompileCheck CheckCompile(const TCompileSettings& s);
// Its message (cp1251), empty for Ok.
std::string CompileCheckMessage(CompileCheck c);

// Adds a source unless already listed (case-insensitively); returns its index.
int AddSourceDictionary(std::vector<std::string>& list, const std::string& name);

// The compiler as the dialog calls it; tests put a fake in its place.
using DictionaryCompiler = std::function<bool(TWorkDictionary& out, const std::vector<std::string>& sources,
                                              const TFilterOption& filter, const TDictionaryOption& options)>;
DictionaryCompiler RealCompiler();

// Compiles after the checks (each failed one shows its message and is returned); on success makes
// the result the default work dictionary or only counts its words, as `s.ReplaceWorkFile` says.
// `workDictionary` is the program-wide dictionary, `workFileName` the configured file of it.
CompileCheck RunCompile(const TCompileSettings& s, const DictionaryCompiler& compiler,
                        TWorkDictionary* workDictionary, const std::string& workFileName,
                        bool* compiled = nullptr);
