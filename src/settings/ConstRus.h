#pragma once
// The program's string table: the Russian texts by their resource ids. ResStr (settings/Language.h)
// gives a text in the current language; this table is the Russian original and the fallback.
#include <string>
#include <vector>

struct TResString {
  int id;
  const char* text;  // UTF-8 in the source; RusResStr gives it as cp1251
};

// Every entry of the table, in source order.
const std::vector<TResString>& ConstRusTable();
// The Russian text of an id as cp1251, empty when the table has no such id.
std::string RusResStr(int id);
