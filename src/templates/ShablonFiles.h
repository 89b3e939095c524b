#pragma once
// Template files (*.fsh): the signature "SHABLON  " and the region text of the whole grid.
#include <string>
#include <string_view>

class TShablon;

inline constexpr std::string_view kShablonSignature = "SHABLON  ";

// Header probe of a template file: kind and size from its region text (kind 0, size 1 x 1 when it
// fails). False when the file cannot be read, lacks the signature or its header, or names a kind or
// a size that no template can have.
bool CheckShablonFile(const std::string& fileName, int& kind, int& width, int& height);
// The template's name for display and output files: FileName without folder and extension.
std::string GetShablonName(const TShablon& shablon);
