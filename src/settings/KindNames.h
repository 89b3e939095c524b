#pragma once
// Display names of the template and crossword kinds, in the language chosen at start (cp1251).
#include <array>
#include <string>
#include <string_view>

constexpr int TemplateKindCount = 19;
constexpr int CrosswordKindCount = 18;

extern std::array<std::string, TemplateKindCount> TemplateKindNames;
extern std::array<std::string, CrosswordKindCount> CrosswordKindNames;

// Resource ids of the names: the English module carries the same ids.
extern const std::array<int, TemplateKindCount> TemplateKindNameIds;
extern const std::array<int, CrosswordKindCount> CrosswordKindNameIds;

// Fills both tables from the string table of the current language.
void LoadKindNames();
// The first template kind whose name equals name exactly (case-sensitive), -1 when none does.
int TemplateKindByName(std::string_view name);
