#pragma once
// The crossword file (*.crw, *.crg) as bytes: a 64-byte header and nine sections, with every length
// of the header checked against the data. The crossword object fills and reads a TCrosswordFileImage;
// this layer knows nothing of templates or dictionaries.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int kCrosswordMaxSide = 200;
constexpr size_t kCrosswordHeaderSize = 64;

// Where the header keeps its fields, behind the signature "CROSSWORD": bytes chr(48 + n) for kind and
// sides, plain bytes, and the section lengths as int32 (the proverb variant keeps its text's length
// where the key word's stands).
enum : size_t {
  kCrwKind = 9,
  kCrwWidth = 10,
  kCrwHeight = 11,
  kCrwDictionaryNameLength = 12,
  kCrwShablonTextLength = 16,
  kCrwWordItemsLength = 20,
  kCrwShablonNameLength = 24,
  kCrwVersion = 28,
  kCrwDictType = 29,
  kCrwLetterType = 30,
  kCrwAlphabetLength = 31,
  kCrwClueBlockLength = 35,
  kCrwFreeForm = 39,
  kCrwKeyWordLength = 40,
  kCrwPicturesLength = 44,
  kCrwExtraLength = 48,
};

struct TCrosswordFileImage {
  uint8_t Kind = 0;
  uint8_t Width = 1;
  uint8_t Height = 1;
  uint8_t Version = 3;
  uint8_t DictType = 0;
  uint8_t LetterType = 0;
  uint8_t FreeForm = 0;
  std::string DictionaryName;  // 1
  std::string ShablonText;     // 2
  std::string WordItems;       // 3: int32 length + record, for every placed word
  std::string ShablonName;     // 4
  std::string Alphabet;        // 5
  std::string ClueBlock;       // 6
  std::string KeyWord;         // 7 (the proverb text in the proverb variant)
  std::string Pictures;        // 8
  std::string Extra;           // 9
};

// Whole file of the usual layout (version byte as given, 3 when written by the program).
std::string BuildCrosswordFile(const TCrosswordFileImage& image);
// False for anything that is not a complete crossword file of versions 1 to 3: a short header, no
// signature, kind above 17, a side outside 1..200 (a byte below 48 included), a section longer than
// what is left of the data.
bool ParseCrosswordFile(std::string_view data, TCrosswordFileImage& image);

// The proverb crossword's variant (version 2): sections 1 to 5, then the proverb text, whose length
// stands at header bytes 41-44; KeyWord carries the proverb text.
std::string BuildProverbFile(const TCrosswordFileImage& image);
bool ParseProverbFile(std::string_view data, TCrosswordFileImage& image);

// Splits section 3 into its word records; false when an item's length runs past the section. The
// records themselves are checked where they are put (a malformed one is a word that does not fit).
bool SplitWordItems(std::string_view section, std::vector<std::string>& records);
// The item of a record: its int32 length, then the record.
std::string MakeWordItem(std::string_view record);
// Splits a zone text (items, each followed by CR LF) into its items; false when a length runs past
// the text.
bool SplitZoneText(std::string_view text, std::vector<std::string>& items);

// The header probe: kind, width and height of a crossword file from its first 256 bytes; 0, 1, 1
// when false (unreadable, no signature, fewer than 4 bytes after it, or bytes below 48).
bool ReadCrosswordHeader(const std::string& fileName, int& kind, int& width, int& height);

// The clue text format as the clue block of the file carries it.
struct TClueBlock {
  uint8_t Size = 7;
  int32_t Color = 0;
  uint8_t ColorModel = 0;
  uint8_t SymbolWidth = 100;
  uint8_t SymbolsPerLine = 0;
  uint8_t Interline = 100;
  uint8_t LetterType = 0;
  bool Bold = false;
  bool Italic = false;
  bool Hyphenation = false;
  uint8_t Case = 0;
  bool Unite = false;
  uint8_t IndentKind = 0;
  int32_t Indent = 0;
  std::string FontName;
  bool PictureOpr = true;
  std::string PictureList;
};

std::string WriteClueBlock(const TClueBlock& block);
// Reads a block of a file of the given version into `block` (fields a version lacks keep their
// values). False, block untouched, when the block is too short to be read (versions 1 and 2: 12
// bytes or fewer; version 3: 29 or fewer) or its lengths run past its end.
bool ReadClueBlock(std::string_view data, int version, TClueBlock& block);
