#pragma once
// The key word of a crossword and the proverb line of children's and knight crosswords: which
// dialog the command opens, what it shows, and the checks of both dialogs.
#include <string>

class TCrossword;

enum class TKeyWordDialog { KeyWord, Proverb, KnightProverb };
TKeyWordDialog KeyWordDialogFor(const TCrossword& c);

// What the proverb dialog starts with: the allowed characters, the letters wanted, the text, and
// whether the length is checked.
struct TProverbSetup {
  std::string Allowed;
  int LetterCount = 0;
  std::string Text;
  bool CheckLength = true;
};
TProverbSetup ProverbSetupFor(const TCrossword& c);
// Takes the proverb dialog's text into the crossword.
void ApplyProverb(TCrossword& c, const std::string& text);

// The text without the characters outside `allowed` (exact bytes); true when any was dropped.
bool DropDisallowed(std::string& text, const std::string& allowed);
// "Используйте только допустимые символы!\r\n%s" (cp1251).
std::string DisallowedMessage(const std::string& allowed);
// "%d/%d".
std::string ProverbCounter(int length, int wanted);
// The warning for a text of this length, empty when it may be taken as it is.
std::string ProverbLengthWarning(int length, int wanted, bool checkLength);

// "У&становить" of the key-word dialog: the start number, then the word. 0 set; 1 refused before any
// change (odd text for two letters a cell); 2 not every letter found a cell. The message is shown.
int SetKeyWordFromDialog(TCrossword& c, const std::string& text, bool avoidCrossings, bool avoidMarked,
                         int beginNumber);
// "О&чистить": the key word removed.
void ClearKeyWord(TCrossword& c);
// The start number the spin shows.
int KeyWordBeginNumber(const TCrossword& c);
