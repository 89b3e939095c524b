#pragma once
// What every dictionary tool of the dictionaries window reports to its dialog: whether the run
// wrote its result, and which field takes the focus when a check stopped it.
#include <string>

struct TToolResult {
  bool Done = false;   // the run went through and its files are written
  std::string Focus;   // the control to focus after a refused run ("" for the cancel button)
  static TToolResult Ok() { return {true, ""}; }
  static TToolResult Stop(std::string focus = "") { return {false, std::move(focus)}; }
};

// Shows the error (UTF-8 source text, first "%s" replaced) and stops with the focus on `focus`.
TToolResult RefuseTool(const char* utf8, const std::string& focus, const std::string& arg = {});

#include <vector>
// The lines of a text file (CR LF, LF or CR between them); false after "Ошибка чтения файла %s".
bool ReadToolLines(const std::string& fileName, std::vector<std::string>& lines);

// Appends the line trimmed word + " / " + definitions (normalised, CR and LF turned into blanks so
// the entry stays one line) to a dictionary that must exist; false after "Ошибка записи в файл %s".
bool AppendDictionaryLine(const std::string& fileName, const std::string& word, const std::string& oprs);

#include <string_view>
// The text without leading and trailing blanks.
std::string TrimBlanks(std::string_view s);
