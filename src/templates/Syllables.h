#pragma once
// Russian syllable splitting: "~" marks the places where a word may be broken.
#include <string>
#include <string_view>

// The word with "~" between its syllables (cp1251): молоко -> мо~ло~ко, окно stays whole.
std::string SplitSyllables(std::string_view word);
// Every run of Cyrillic letters (bytes 0xC0-0xFF) passed through SplitSyllables; everything else,
// existing "~" marks included, copied as it stands.
std::string HyphenateText(std::string_view text);
