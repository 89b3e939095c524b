#pragma once
// Spell checking of Windows-1251 words with hunspell and the system's dictionaries.
#include <memory>
#include <string>
#include <string_view>

class Hunspell;

class TSpellChecker {
 public:
  TSpellChecker();
  ~TSpellChecker();
  TSpellChecker(const TSpellChecker&) = delete;
  TSpellChecker& operator=(const TSpellChecker&) = delete;

  // 1049 Russian (ru_RU), 2057 British English (en_GB); takes effect at the next Open.
  void SetLanguage(int language) { language_ = language; }
  int Language() const { return language_; }
  void SetIgnoreUpperCase(bool on) { ignoreUpperCase_ = on; }
  void SetIgnoreRomanNumerals(bool on) { ignoreRoman_ = on; }
  // Where the .aff/.dic pairs are looked for; the system folder by default.
  void SetDictionaryFolder(std::string folder) { folder_ = std::move(folder); }

  // Loads the dictionary of the language; raises TvException when it cannot.
  void Open();
  bool IsOpen() const { return static_cast<bool>(speller_); }
  // True when the cp1251 word is spelled right, and always while not open. Raises TvException
  // when the word cannot be given to the dictionary.
  bool Check(std::string_view cp1251Word) const;
  void Close();

  // The dictionary base name of a language ("ru_RU"), empty for a language we have none for.
  static std::string DictionaryName(int language);

 private:
  int language_ = 1049;
  bool ignoreUpperCase_ = true;
  bool ignoreRoman_ = true;
  std::string folder_ = "/usr/share/hunspell";
  std::unique_ptr<Hunspell> speller_;
  bool utf8_ = true;
  std::string encoding_;
};

// The checks hunspell itself lacks, on cp1251 text.
bool IsUpperCaseWord(std::string_view cp1251Word);
bool IsRomanNumeral(std::string_view cp1251Word);
