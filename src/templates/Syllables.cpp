#include "templates/Syllables.h"

namespace {

bool IsVowel(unsigned char c) {
  switch (c) {
    case 0xC0: case 0xC5: case 0xA8: case 0xC8: case 0xCE: case 0xD3: case 0xDB: case 0xDD: case 0xDE:
    case 0xDF: case 0xE0: case 0xE5: case 0xB8: case 0xE8: case 0xEE: case 0xF3: case 0xFB: case 0xFD:
    case 0xFE: case 0xFF:
      return true;
    default:
      return false;
  }
}

bool IsSign(unsigned char c) { return c == 0xDA || c == 0xDC || c == 0xFA || c == 0xFC; }

bool IsConsonant(unsigned char c) { return c >= 0xC0 && !IsVowel(c) && !IsSign(c); }

}  // namespace

std::string SplitSyllables(std::string_view word) {
  const size_t n = word.size();
  std::string out;
  if (n == 0) return out;
  // 1-based access, as the rule is stated.
  auto at = [&](size_t i) { return static_cast<unsigned char>(word[i - 1]); };
  bool started = false;
  size_t a = 1;
  auto breakBeforePair = [&] {
    if (started && out.size() > 1)
      out += '~';
    else
      started = true;
  };
  do {
    if (IsVowel(at(a)) && !out.empty()) {
      out += '~';
      started = true;
    }
    while (a < n && IsConsonant(at(a + 1))) {
      out += static_cast<char>(at(a));
      ++a;
    }
    if (a == n) break;
    const unsigned char c = at(a + 1);
    if (IsVowel(c)) {
      breakBeforePair();
      out += static_cast<char>(at(a));
      out += static_cast<char>(c);
      a += 2;
    } else if (IsSign(c)) {
      if (a + 1 == n) {
        out += static_cast<char>(at(a));
        out += static_cast<char>(c);
        a += 2;
      } else if (IsVowel(at(a + 2))) {
        breakBeforePair();
        out += static_cast<char>(at(a));
        out += static_cast<char>(c);
        out += static_cast<char>(at(a + 2));
        a += 3;
      } else {
        out += static_cast<char>(at(a));
        out += static_cast<char>(c);
        a += 2;
      }
    } else {
      out += static_cast<char>(at(a));
      ++a;
    }
  } while (a < n);
  if (a == n) out += static_cast<char>(at(n));
  return out;
}

std::string HyphenateText(std::string_view text) {
  std::string out;
  std::string run;
  out.reserve(text.size() + text.size() / 3);
  for (char ch : text) {
    if (static_cast<unsigned char>(ch) >= 0xC0) {
      run += ch;
      continue;
    }
    if (!run.empty()) {
      out += SplitSyllables(run);
      run.clear();
    }
    out += ch;
  }
  if (!run.empty()) out += SplitSyllables(run);
  return out;
}
