// Saving and loading crossword files, backups and taking a new template.
#include "crosswords/Crossword.h"
#include "crosswords/CrosswordFile.h"
#include "crosswords/CrosswordKinds.h"
#include "dictionaries/WorkDictionary.h"
#include "platform/AtomicWrite.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "templates/GraphCollection.h"
#include "templates/Shablon.h"
#include "templates/ShablonFactory.h"
#include "templates/ShablonFiles.h"

namespace {

std::string WithName(const char* utf8, const std::string& name) {
  std::string f = Utf8ToCp1251(utf8);
  size_t p = f.find("%s");
  if (p != std::string::npos) f.replace(p, 2, name);
  return f;
}

TClueBlock ClueBlockOf(const TCrossword& c) {
  TClueBlock b;
  const TFormatParameters& f = c.OprFormat;
  b.Size = static_cast<uint8_t>(f.Size);
  b.Color = f.Color.Color;
  b.ColorModel = f.Color.Model;
  b.SymbolWidth = f.SymbolWidth;
  b.SymbolsPerLine = f.MaxSymbols;
  b.Interline = f.Interline;
  b.LetterType = f.LetterType;
  b.Bold = (f.Style & 1) != 0;
  b.Italic = (f.Style & 2) != 0;
  b.Hyphenation = f.Hyphenation != 0;
  b.Case = f.TextCase;
  b.Unite = c.Shablon->Addishen.CanUnite;
  b.IndentKind = f.SpaceType;
  b.Indent = f.SpaceSize;
  b.FontName = f.FontName;
  b.PictureOpr = c.OprText.EmptyOpr;
  b.PictureList = c.OprText.EmptyOprFileName;
  return b;
}

void TakeClueBlock(TCrossword& c, const TClueBlock& b) {
  TFormatParameters& f = c.OprFormat;
  f.Size = b.Size;
  f.Color.Color = b.Color;
  f.Color.Model = b.ColorModel;
  f.SymbolWidth = b.SymbolWidth;
  f.MaxSymbols = b.SymbolsPerLine;
  f.Interline = b.Interline;
  f.LetterType = b.LetterType;
  f.Style = static_cast<uint8_t>((b.Bold ? 1 : 0) | (b.Italic ? 2 : 0));
  f.Hyphenation = b.Hyphenation ? 1 : 0;
  f.TextCase = b.Case;
  f.SpaceType = b.IndentKind;
  f.SpaceSize = b.Indent;
  f.FontName = b.FontName;
  c.Shablon->Addishen.CanUnite = b.Unite;
  c.OprText.EmptyOpr = b.PictureOpr;
  c.OprText.EmptyOprFileName = b.PictureList;
}

// While alive, messages are off unless `show` is set (the template, file and dictionary readers
// report on their own; a quiet load or a batch run must not show their boxes).
class QuietUnless {
 public:
  explicit QuietUnless(bool show) : was_(MessagesEnabled()) {
    if (!show) SetMessagesEnabled(false);
  }
  ~QuietUnless() { SetMessagesEnabled(was_); }
  QuietUnless(const QuietUnless&) = delete;
  QuietUnless& operator=(const QuietUnless&) = delete;

 private:
  bool was_;
};

// Template kinds a crossword kind takes; kinds 14 and 16 leave the check to the template's reader.
bool ShablonKindFits(int crosswordKind, int shablonKind) {
  switch (crosswordKind) {
    case 0:
    case 1:
    case 3: return shablonKind == crosswordKind;
    case 2:
    case 13: return shablonKind == 2 || shablonKind == 14;
    case 14:
    case 16: return true;
    default: return shablonKind == CrosswordShablonKind(crosswordKind);
  }
}

}  // namespace

void TCrossword::FormatError(bool showMessages) const {
  if (showMessages) ShowError(WithName("Ошибка формата файла %s", FileName));
}

std::string TCrossword::BuildImage(bool withPictures, const std::string& extra, bool proverb) {
  TCrosswordFileImage im;
  im.Kind = static_cast<uint8_t>(kind_);
  im.Width = static_cast<uint8_t>(width_);
  im.Height = static_cast<uint8_t>(height_);
  im.Version = 3;
  im.DictType = Dictionary->DictType;
  im.LetterType = static_cast<uint8_t>(Dictionary->LetterType);
  im.FreeForm = FreeForm ? 1 : 0;
  im.DictionaryName = Dictionary->FileName;
  im.ShablonText = Shablon->SerializeRegion(0, 0, width_ - 1, height_ - 1);
  std::vector<std::string> items;
  GetZoneRecords(0, 0, width_ - 1, height_ - 1, items);
  for (const std::string& it : items) im.WordItems += it;
  im.ShablonName = Shablon->FileName;
  im.Alphabet = Dictionary->Alphabet;
  if (proverb) {
    im.KeyWord = extra;
    return BuildProverbFile(im);
  }
  if (HasOprCells) im.ClueBlock = WriteClueBlock(ClueBlockOf(*this));
  im.KeyWord = Shablon->KeyWord;
  if (withPictures && Shablon->Pictures) im.Pictures = Shablon->Pictures->SaveToString();
  im.Extra = extra;
  return BuildCrosswordFile(im);
}

bool TCrossword::SaveToFile(bool withPictures, const std::string& extra) {
  if (withPictures) GatherPictures();
  std::string bytes = BuildImage(withPictures, extra, false);
  if (AtomicWriteNamedFile(FileName, bytes)) return true;
  if (ShowMessages) ShowError(WithName("Ошибка записи в файл %s", FileName));
  return false;
}

bool TCrossword::Save(bool withPictures) { return SaveToFile(withPictures, std::string()); }

bool TCrossword::LoadImage(const std::string& data, bool loadDictionary, bool showMessages,
                           std::string& extra, bool proverb) {
  extra.clear();
  TCrosswordFileImage im;
  bool parsed = proverb ? ParseProverbFile(data, im) : ParseCrosswordFile(data, im);
  std::vector<std::string> records;
  // Whatever the outcome, the words of the previous state go first, giving their dictionary
  // entries back their use flags; then no words, marks, analogs or hand letters are left.
  ClearZone(0, 0, width_ - 1, height_ - 1, true);
  ResetToEmpty();
  Shablon->KeyWord.clear();
  if (!parsed || im.Kind != kind_ || !SplitWordItems(im.WordItems, records)) {
    FormatError(showMessages);
    return false;
  }
  SetWidth(im.Width);
  SetHeight(im.Height);
  letters_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), " ");
  Dictionary->SetType(im.DictType);
  Dictionary->LetterType = im.LetterType;
  FreeForm = im.FreeForm != 0;
  Dictionary->Alphabet = im.Alphabet;
  Dictionary->FileName = im.DictionaryName;
  if (loadDictionary && !Dictionary->Load()) {
    if (showMessages)
      ShowError(WithName("Ошибка чтения словаря %s!\r\nКроссворд загружен без словаря", im.DictionaryName));
    // A dictionary file that fails half-read may have set its own type: the file's stands.
    Dictionary->SetType(im.DictType);
    Dictionary->LetterType = im.LetterType;
    Dictionary->Alphabet = im.Alphabet;
    Dictionary->FileName = im.DictionaryName;
  }
  if (!proverb && !im.ClueBlock.empty()) {
    TClueBlock b = ClueBlockOf(*this);
    if (ReadClueBlock(im.ClueBlock, im.Version, b)) TakeClueBlock(*this, b);
  }
  if (!Shablon->ParseRegion(im.ShablonText, 0, 0)) {
    if (showMessages) ShowError(Utf8ToCp1251("Ошибка чтения шаблона кроссворда!"));
    FormatError(showMessages);
    ResetToEmpty();
    return false;
  }
  Shablon->Renumber();
  RebuildWords();
  Shablon->FileName = im.ShablonName;
  std::vector<std::string> items;
  items.reserve(records.size());
  for (const std::string& r : records) items.push_back(MakeWordItem(r));
  // A word that no longer fits asks only when both the load and the crossword show messages.
  bool keepMessages = ShowMessages;
  ShowMessages = ShowMessages && showMessages;
  PutRecords(0, 0, false, items);
  ShowMessages = keepMessages;
  if (proverb) {
    extra = im.KeyWord;
    return true;
  }
  // Bad picture records are dropped with the message; the words stay loaded.
  if (!im.Pictures.empty() && !LoadPictures(im.Pictures)) FormatError(showMessages);
  // Key cells outside the grid (or half a pair) are dropped: they would name no letter.
  for (size_t k = 0; k + 1 < im.KeyWord.size(); k += 2) {
    int x = static_cast<unsigned char>(im.KeyWord[k]), y = static_cast<unsigned char>(im.KeyWord[k + 1]);
    if (InGrid(x, y)) Shablon->KeyWord.append(im.KeyWord, k, 2);
  }
  if (!im.Extra.empty()) extra = im.Extra;
  return true;
}

bool TCrossword::LoadFromFile(bool loadDictionary, bool showMessages, std::string& extra) {
  QuietUnless quiet(showMessages);
  std::string data;
  if (!ReadFileToString(FileName, data)) return false;
  return LoadImage(data, loadDictionary, showMessages, extra, false);
}

bool TCrossword::Load(bool loadDictionary, bool showMessages) {
  std::string extra;
  return LoadFromFile(loadDictionary, showMessages, extra);
}

bool TKinder::Save(bool withPictures) {
  (void)withPictures;
  std::string bytes = BuildImage(false, ProverbText, true);
  if (AtomicWriteNamedFile(FileName, bytes)) return true;
  if (ShowMessages) ShowError(WithName("Ошибка записи в файл %s", FileName));
  return false;
}

bool TKinder::Load(bool loadDictionary, bool showMessages) {
  QuietUnless quiet(showMessages);
  std::string data, extra;
  if (!ReadFileToString(FileName, data)) return false;
  if (!LoadImage(data, loadDictionary, showMessages, extra, true)) return false;
  // The proverb's letters stand in the line again; words that no longer fit it are reported.
  SetKeyWord(extra, false, false);
  return true;
}

bool SaveBackup(TCrossword& crossword, const std::string& folder) {
  if (crossword.FileName.empty()) return false;
  std::string keep = crossword.FileName;
  std::string name = ChangeFileExt(keep, ".bak");
  if (!folder.empty() && DirectoryExists(folder)) name = JoinPath(folder, FileNameOnly(name));
  crossword.FileName = name;
  bool ok = false;
  try {
    ok = crossword.Save(false);
  } catch (...) {
    ok = false;
  }
  crossword.FileName = keep;
  return ok;
}

bool TCrossword::ImportShablon(const std::string& fileName) {
  QuietUnless quiet(ShowMessages);
  int kind, w, h;
  if (!CheckShablonFile(fileName, kind, w, h)) return false;
  if (!ShablonKindFits(kind_, kind)) return false;
  // The new template is read and checked first: a file that does not load leaves the crossword as
  // it was.
  {
    std::unique_ptr<TShablon> probe = CreateShablon(w, h, Shablon->Kind());
    if (!probe) return false;
    probe->FileName = fileName;
    if (!probe->LoadFromFile()) return false;
  }
  std::vector<std::string> saved;
  GetZoneRecords(0, 0, width_ - 1, height_ - 1, saved);
  ClearZone(0, 0, width_ - 1, height_ - 1, true);
  Shablon->FileName = fileName;
  Shablon->SetWidth(w);
  Shablon->SetHeight(h);
  if (!Shablon->LoadFromFile()) {
    ResetToEmpty();
    return false;
  }
  Shablon->TrimToUsedRect();
  Shablon->Renumber();
  int sw = Shablon->Width(), sh = Shablon->Height();
  // The grid follows the template; the template already has the size.
  SetWidth(sw);
  SetHeight(sh);
  letters_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), " ");
  // Hand letters went with the blanked cells; kept, they would pin letters of later words.
  HandLetters.Clear();
  switch (Shablon->GetWordMode()) {
    case 0: FreeForm = false; break;
    case 1: FreeForm = true; break;
    default:
      FreeForm = ShowMessages &&
                 AskYesNo(Utf8ToCp1251("Работать с кроссвордом, как с неформатируемым?"), false);
      break;
  }
  RebuildWords();
  return PutRecords(0, 0, false, saved);
}
