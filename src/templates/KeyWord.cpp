// Key-word cells: KeyWord holds one pair chr(x) chr(y) per letter, in key-word order.
#include "templates/Shablon.h"

int TShablon::GetKeyWordIndex(int x, int y) const {
  const char cx = static_cast<char>(x), cy = static_cast<char>(y);
  for (size_t i = 0; i + 1 < KeyWord.size(); i += 2)
    if (KeyWord[i] == cx && KeyWord[i + 1] == cy) return BeginNumber + static_cast<int>(i / 2);
  return -1;
}

void TShablon::SetKeyWordCell(int x, int y, int n) {
  // Numbers below the first one have no place in the key word.
  if (n <= 0 || n < BeginNumber) return;
  const char pair[2] = {static_cast<char>(x), static_cast<char>(y)};
  size_t index = static_cast<size_t>(n - BeginNumber);
  if (static_cast<size_t>(GetKeyWordLength()) < index + 1)
    KeyWord.append(pair, 2);
  else
    KeyWord.insert(index * 2, pair, 2);
}

bool TShablon::GetKeyWordCell(int n, int& x, int& y) const {
  if (n < 1 || n > GetKeyWordLength()) return false;
  size_t i = static_cast<size_t>(n - 1) * 2;
  x = static_cast<unsigned char>(KeyWord[i]);
  y = static_cast<unsigned char>(KeyWord[i + 1]);
  return true;
}

void TShablon::SetKeyWordLength(int n) {
  if (n <= 0)
    KeyWord.clear();
  else if (n < GetKeyWordLength())
    KeyWord.resize(static_cast<size_t>(n) * 2);
}
