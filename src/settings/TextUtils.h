#pragma once
// Text, number and file helpers shared by every subsystem. Text is cp1251 bytes; "character" is one
// byte. File names are model text (cp1251, Windows form allowed).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Case mapping through the program's own tables (the 33 Russian letters, Ё/ё included).
// RusLowerChar: a Cyrillic capital becomes its small letter, anything else goes through ASCII lower case.
char RusLowerChar(char ch);
// RusUpperChar: a Cyrillic small letter becomes its capital; then the second table applies: a-z to
// A-Z and the keyboard twins '<' -> ',', '`' -> '~', ':' -> ';', '{' -> '[', '}' -> ']', '>' -> '.',
// '"' -> '\''. Everything else is unchanged.
char RusUpperChar(char ch);
std::string RusLowerCase(std::string_view s);
std::string RusUpperCase(std::string_view s);

// The four bytes of v, least significant first.
std::string PackInt32(int32_t v);
// The last four characters of s as a little-endian integer; a shorter s counts as padded with NUL
// characters in front (so its characters land in the upper bytes).
int32_t UnpackInt32(std::string_view s);
// The integer packed at pos (four bytes, least significant first); the caller keeps pos + 4 <= size.
inline int32_t GetInt32At(std::string_view s, size_t pos) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(s[pos + static_cast<size_t>(k)]);
  return static_cast<int32_t>(v);
}
// Writes v packed over the four bytes at pos, which lie inside s.
inline void SetInt32At(std::string& s, size_t pos, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (size_t k = 0; k < 4; ++k) s[pos + k] = static_cast<char>((u >> (8 * k)) & 0xFF);
}
// n in decimal behind "000", of which the last `count` characters are taken: (5, 2) -> "05",
// (123, 2) -> "23", (7, 5) -> "0007"; count <= 0 gives "".
std::string IntToZeroStr(uint8_t n, int count);

// Removes trailing ! " % ( ) + , - . / : ; ? until the last character is none of them (blanks stay).
void TrimRightChars(std::string& s);
// The text without the blanks and control characters around it.
std::string TrimBlanks(const std::string& s);
// Every run of blanks becomes one blank (leading and trailing runs too).
void CollapseSpaces(std::string& s);
// Removes every "~" (the cell marks of syllable and fragment words).
void DeleteHyphenMarks(std::string& s);
// How many characters of s are ch.
int CountChar(std::string_view s, char ch);
// Every `from` becomes `to`.
void ReplaceChar(std::string& s, char from, char to);
// Removes every character of s that occurs in `set`.
void RemoveChars(std::string& s, std::string_view set);
// A random permutation of s drawn from the program's generator: each step takes a uniformly chosen
// character of those not yet taken and appends it.
std::string ShuffleString(std::string_view s);

// The first word of s at or after the 1-based position `start`. Words are separated by the blank and
// . , ! " % ^ : ; ? & * ( ) - + _ = [ ] { } / < >. On return wordStart is the 1-based position of the
// word and wordLength its length; when none is left, word is empty, wordLength 0 and wordStart the
// position where the search stopped. A caller walks a text with start := wordStart + wordLength.
void NextWord(std::string_view s, int start, int& wordStart, std::string& word, int& wordLength);

// Whole-file reading and writing, in blocks of 4096 bytes.
// ReadFileToString: limit 0 (or less) reads everything; a positive limit stops after the first block
// that brings the text to at least `limit` characters. A missing file gives false and an empty text
// without a message; a read error shows "Ошибка чтения файла %s", empties the text and gives false.
bool ReadFileToString(const std::string& fileName, std::string& text, int limit = 0);
// One item per block read (pieces of at most 4096 characters, not lines). Missing file: false, empty
// list, no message; read error: "Ошибка чтения файла %s", empty list, false.
bool ReadFileToStrings(const std::string& fileName, std::vector<std::string>& list);
// Create or replace the file with the text. The old file is replaced atomically: a failed write
// leaves it as it was. Failure shows "Ошибка записи в файл %s" and gives false.
bool WriteStringToFile(const std::string& fileName, std::string_view text);
// Every item in order, each followed by CR LF when addLineEnds is set; the failure message only when
// showMessage is set.
bool WriteStringsToFile(const std::string& fileName, const std::vector<std::string>& list,
                        bool addLineEnds, bool showMessage);
