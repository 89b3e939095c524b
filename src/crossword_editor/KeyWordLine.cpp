/*
 * Chooses the dialog for a crossword's key word or proverb, prepares its starting values, checks
 * the typed text and stores it. KeyWordDialogFor makes the choice, and ProverbSetupFor and
 * ApplyProverb both branch on it, so a knight proverb is read from and written to the tour text
 * while other texts go through the key word. Messages are converted to cp1251 before they are
 * shown or returned.
 */
#include "crossword_editor/KeyWordLine.h"

#include "crosswords/Crossword.h"
#include "crosswords/CrosswordKinds.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "settings/Services.h"
#include "templates/KnightFill.h"
#include "templates/KnightShablon.h"
#include "templates/Shablon.h"

namespace {
std::string R(const char* utf8) { return Utf8ToCp1251(utf8); }

const TKnightShablon* KnightShablon(const TCrossword& c) {
  return c.Kind() == 15 ? dynamic_cast<const TKnightShablon*>(c.Shablon.get()) : nullptr;
}
}  // namespace

TKeyWordDialog KeyWordDialogFor(const TCrossword& c) {
  if (c.Kind() == 12) return TKeyWordDialog::Proverb;
  // Kind 15 alone is not enough: a knight template without ProverbFormat falls through to the
  // ordinary key-word dialog.
  if (const TKnightShablon* k = KnightShablon(c); k && k->ProverbFormat) return TKeyWordDialog::KnightProverb;
  return TKeyWordDialog::KeyWord;
}

TProverbSetup ProverbSetupFor(const TCrossword& c) {
  TProverbSetup s;
  if (c.Dictionary) s.Allowed = c.Dictionary->Alphabet;
  if (KeyWordDialogFor(c) == TKeyWordDialog::KnightProverb) {
    // k cannot be null here, because KeyWordDialogFor answers KnightProverb only after the same
    // lookup succeeded.
    const TKnightShablon* k = KnightShablon(c);
    s.LetterCount = k->TourFill ? k->TourFill->FreeCellCount() : 0;
    if (const auto* kc = dynamic_cast<const TKnightCrossword*>(&c)) s.Text = kc->TourText;
    // LetterCount still serves the counter, but with the check off ProverbLengthWarning returns an
    // empty string for every length.
    s.CheckLength = false;
  } else {
    s.LetterCount = c.Shablon ? c.Shablon->GetKeyWordLength() : 0;
    s.Text = c.GetKeyWord();
  }
  return s;
}

void ApplyProverb(TCrossword& c, const std::string& text) {
  if (auto* kc = dynamic_cast<TKnightCrossword*>(&c); kc && KeyWordDialogFor(c) == TKeyWordDialog::KnightProverb)
    kc->SetTourText(text);
  else
    c.SetKeyWord(text, false, false);
}

// Order and repeats of the kept characters are preserved; an empty allowed set drops everything.
bool DropDisallowed(std::string& text, const std::string& allowed) {
  std::string kept;
  for (char ch : text)
    if (allowed.find(ch) != std::string::npos) kept += ch;
  const bool dropped = kept.size() != text.size();
  text = std::move(kept);
  return dropped;
}

std::string DisallowedMessage(const std::string& allowed) {
  return R("Используйте только допустимые символы!\r\n") + allowed;
}

std::string ProverbCounter(int length, int wanted) { return std::to_string(length) + "/" + std::to_string(wanted); }

std::string ProverbLengthWarning(int length, int wanted, bool checkLength) {
  // With 20 letters wanted, 18 gives the "fewer" warning, 23 the "more" warning and 20 none.
  if (!checkLength || length == wanted) return {};
  if (length < wanted) return R("Символов в пословице меньше чем необходимо.\r\nВернуться к вводу?");
  return R("Символов в пословице больше необходимого! Лишние в кроссворд не попадут.\r\nВернуться к вводу?");
}

int SetKeyWordFromDialog(TCrossword& c, const std::string& text, bool avoidCrossings, bool avoidMarked,
                         int beginNumber) {
  if (c.Dictionary && c.Dictionary->DictType == 1 && text.size() % 2 != 0) {
    ShowError(R("Слово должно иметь четное число букв!"));
    return 1;
  }
  // Stored only after the parity check, so result 1 leaves the old number; with result 2 the new
  // number stays although the word was not fully set.
  if (c.Shablon) c.Shablon->BeginNumber = static_cast<uint16_t>(beginNumber);
  if (c.SetKeyWord(text, avoidCrossings, avoidMarked)) return 0;
  ShowError(R("Не удалось установить ключевое слово!\r\nНе хватает соответствующих букв!"));
  return 2;
}

void ClearKeyWord(TCrossword& c) { c.SetKeyWord("", false, false); }

int KeyWordBeginNumber(const TCrossword& c) { return c.Shablon ? c.Shablon->BeginNumber : 1; }
