// Zone records and text, crossword files, backups and taking a template.
#include "CrosswordFixture.h"
#include "crosswords/CrosswordFile.h"
#include "crosswords/CrosswordKinds.h"
#include "templates/ShablonFactory.h"

namespace {

struct Filled : ::testing::Test {
  // slots: 0 across row 0, 1 down col 0, 2 down col 2, 3 across row 2
  std::unique_ptr<TCrossword> c = MakeClassic({"...", ".#.", "..."});
  void SetUp() override {
    AddWords(*c->Dictionary, {U("кот"), U("кит"), U("тон"), U("тис"), U("сон")});
    ASSERT_EQ(c->SetWord(0, U("кот"), false, false, false), kPlaceOk);
    ASSERT_EQ(c->SetWord(1, U("кит"), false, false, false), kPlaceOk);
    ASSERT_EQ(c->SetWord(2, U("тон"), false, false, false), kPlaceOk);
    c->Words.SetFixed(1, true);
    c->Words.SetOpr(2, U("нота"));
    TakeMessages();
  }
};

TEST_F(Filled, ZoneTextRoundTripAtTheSameCorner) {
  std::string text = c->GetZoneText(0, 0, 2, 2);
  std::vector<std::string> items;
  c->GetZoneRecords(0, 0, 2, 2, items);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0], MakeWordItem(c->Words.Strings(0)));
  c->ClearZone(0, 0, 2, 2, true);
  ASSERT_TRUE(c->PutZoneText(0, 0, text));
  EXPECT_EQ(c->Words.GetWord(0), U("кот"));
  EXPECT_TRUE(c->Words.IsFixed(1));
  EXPECT_EQ(c->Words.GetOpr(2), U("нота"));
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(c->GetZoneText(1, 1, 1, 1), "");
}

TEST_F(Filled, ZoneRecordsAreRelativeToTheCorner) {
  std::vector<std::string> items;
  c->GetZoneRecords(2, 0, 2, 2, items);  // only the word starting at (2,0)
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0][5], '0');  // x lowered by 2
  EXPECT_EQ(items[0][6], '0');
}

TEST_F(Filled, ZoneTextAtAnotherCornerReportsWordsThatDoNotFit) {
  auto big = ClassicWithWords({"...#", ".#.#", "...#", "####"}, {U("кот"), U("кит"), U("тон")});
  std::string text = c->GetZoneText(0, 0, 2, 2);
  TakeMessages();
  DefaultMessages()->Script(MsgAnswer::Ok);
  DefaultMessages()->Script(MsgAnswer::Ok);
  DefaultMessages()->Script(MsgAnswer::Ok);
  EXPECT_TRUE(big->PutZoneText(1, 0, text));
  std::vector<std::string> msgs = TakeMessages();
  ASSERT_EQ(msgs.size(), 3u);
  EXPECT_EQ(msgs[0], U("Слово кот не удалось поместить в кроссворд.\r\nПродолжить со следующим словом?"));
  // Cancel stops; with the messages off nothing is asked and every word is tried
  DefaultMessages()->Script(MsgAnswer::Cancel);
  EXPECT_FALSE(big->PutZoneText(1, 0, text));
  EXPECT_EQ(TakeMessages().size(), 1u);
  big->ShowMessages = false;
  EXPECT_TRUE(big->PutZoneText(1, 0, text));
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(Filled, MalformedZoneTextsAndRecords) {
  std::string text = c->GetZoneText(0, 0, 2, 2);
  c->ClearZone(0, 0, 2, 2, true);
  c->ShowMessages = false;
  struct Case {
    const char* name;
    std::string text;
  };
  std::string r0 = c->Words.Strings(0);
  std::string outside = c->GetFittedWord(0);
  const Case cases[] = {
      {"length past the end", text.substr(0, text.size() - 10)},
      {"three bytes", std::string("\x05\x00\x00", 3)},
      {"huge length", std::string("\xff\xff\xff\x7f", 4) + "abc"},
  };
  for (const Case& k : cases) EXPECT_FALSE(c->PutZoneText(0, 0, k.text)) << k.name;
  EXPECT_EQ(c->GetFilledCount(), 0);
  // a record whose start lies outside the grid is refused, not written
  TCrosswordWords w;
  int i = w.AddEntry(5, 0, "66", 3);
  w.SetWord(i, U("кот"));
  std::string word;
  EXPECT_FALSE(c->PutRecord(0, 0, false, w.Strings(i), word));
  EXPECT_FALSE(c->PutRecord(0, 0, false, "\x33\x30", word));
  EXPECT_TRUE(c->PutRecord(0, 0, false, "", word));
  EXPECT_TRUE(GridRows(*c) == (std::vector<std::string>{"___", "___", "___"}));
}

TEST_F(Filled, SaveAndLoadRoundTrip) {
  TestFolder dir;
  c->FileName = dir.File("a.crw");
  c->Shablon->FileName = "t.fsh";
  c->Dictionary->FileName = dir.File("none.wdi");
  c->Shablon->KeyWord = std::string("\x00\x00\x02\x02", 4);
  ASSERT_TRUE(c->Save(false));
  std::string bytes = ReadBytes(c->FileName);
  EXPECT_EQ(bytes.substr(0, 12), "CROSSWORD033");
  EXPECT_EQ(bytes[28], 3);
  EXPECT_EQ(bytes.substr(44, 4), std::string(4, '\0'));  // no pictures

  std::unique_ptr<TCrossword> d;
  ASSERT_TRUE(CreateCrossword(0, false, d));
  AddWords(*d->Dictionary, {U("кот"), U("кит"), U("тон")});
  d->FileName = c->FileName;
  ASSERT_TRUE(d->Load(false, true));
  EXPECT_EQ(GridRows(*d), GridRows(*c));
  EXPECT_EQ(d->Words.Count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d->Words.Strings(i), c->Words.Strings(i)) << i;
  EXPECT_EQ(d->Shablon->FileName, "t.fsh");
  EXPECT_EQ(d->GetKeyWord(), U("кн"));
  EXPECT_EQ(UseFlagOf(*d->Dictionary, U("кот")), 2);
  EXPECT_TRUE(TakeMessages().empty());

  // loading again over a filled crossword starts clean: the same words go in again
  ASSERT_TRUE(d->Load(false, true));
  EXPECT_EQ(d->GetFilledCount(), 3);
  EXPECT_TRUE(TakeMessages().empty());

  // a missing dictionary is reported and the crossword still loads
  ASSERT_TRUE(d->Load(true, true));
  std::vector<std::string> msgs = TakeMessages();
  ASSERT_FALSE(msgs.empty());
  EXPECT_EQ(msgs.back(), U("Ошибка чтения словаря ") + dir.File("none.wdi") + U("!\r\nКроссворд загружен без словаря"));
  EXPECT_EQ(d->GetFilledCount(), 3);
}

TEST_F(Filled, FormatErrorsLeaveOneCell) {
  TestFolder dir;
  c->FileName = dir.File("a.crw");
  ASSERT_TRUE(c->Save(false));
  const std::string good = ReadBytes(c->FileName);
  struct Case {
    const char* name;
    size_t pos;
    char byte;
  };
  const Case cases[] = {{"version 4", 28, 4}, {"another kind", 9, '2'}, {"size over 200", 10, static_cast<char>(249)}};
  for (const Case& k : cases) {
    std::string bad = good;
    bad[k.pos] = k.byte;
    WriteBytes(c->FileName, bad);
    auto d = MakeClassic({"..", ".."});
    d->FileName = c->FileName;
    TakeMessages();
    EXPECT_FALSE(d->Load(false, true)) << k.name;
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{U("Ошибка формата файла ") + c->FileName})) << k.name;
    EXPECT_EQ(d->Width(), 1) << k.name;
    EXPECT_EQ(d->Words.Count(), 0) << k.name;
  }
  auto d = MakeClassic({".."});
  d->FileName = dir.File("missing.crw");
  EXPECT_FALSE(d->Load(false, false));
  EXPECT_EQ(d->Width(), 2);  // unreadable: unchanged
}

TEST_F(Filled, FailedSaveKeepsTheOldFile) {
  TestFolder dir;
  c->FileName = dir.File("sub/none/a.crw");
  EXPECT_FALSE(c->Save(false));
  EXPECT_EQ(TakeMessages(), (std::vector<std::string>{U("Ошибка записи в файл ") + c->FileName}));
  c->FileName = dir.File("a.crw");
  WriteBytes(c->FileName, "old");
  std::filesystem::permissions(dir.Name(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  bool canWrite = ::access(dir.Name().c_str(), W_OK) == 0;  // root writes anyway
  if (!canWrite) {
    EXPECT_FALSE(c->Save(false));
    EXPECT_EQ(ReadBytes(c->FileName), "old");
  }
  std::filesystem::permissions(dir.Name(), std::filesystem::perms::owner_all);
}

TEST_F(Filled, BackupPaths) {
  TestFolder a, b;
  c->FileName = a.File("puzzle.crw");
  struct Case {
    std::string folder;
    std::string expected;
  };
  const Case cases[] = {{b.Name(), b.File("puzzle.bak")}, {b.File("nothere"), a.File("puzzle.bak")}, {"", a.File("puzzle.bak")}};
  for (const Case& k : cases) {
    std::filesystem::remove(k.expected);
    ASSERT_TRUE(SaveBackup(*c, k.folder)) << k.folder;
    EXPECT_TRUE(std::filesystem::exists(k.expected)) << k.folder;
    EXPECT_EQ(c->FileName, a.File("puzzle.crw"));
  }
  c->FileName = a.File("noext");
  ASSERT_TRUE(SaveBackup(*c, ""));
  EXPECT_TRUE(std::filesystem::exists(a.File("noext.bak")));
  c->FileName = "";
  EXPECT_FALSE(SaveBackup(*c, b.Name()));
}

TEST_F(Filled, RefusedLoadGivesTheDictionaryItsFlagsBack) {
  TestFolder dir;
  c->FileName = dir.File("a.crw");
  ASSERT_TRUE(c->Save(false));
  const std::string good = ReadBytes(c->FileName);
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string otherKind = good;
  otherKind[9] = '2';
  const Case cases[] = {{"no signature", "CROSSWORX" + good.substr(9)}, {"another kind", otherKind},
                        {"truncated", good.substr(0, good.size() - 3)}};
  for (const Case& k : cases) {
    auto d = MakeClassic({"...", ".#.", "..."});
    AddWords(*d->Dictionary, {U("кот"), U("кит"), U("тон")});
    AddWords(*d->Dictionary, {U("тис")}, 1);
    ASSERT_EQ(d->SetWord(0, U("кот"), false, false, false), kPlaceOk);
    ASSERT_EQ(d->SetWord(2, U("тис"), false, false, false), kPlaceOk);
    d->SetLetter(1, 2, U("х"));
    d->FileName = dir.File("bad.crw");
    WriteBytes(d->FileName, k.bytes);
    EXPECT_FALSE(d->Load(false, false)) << k.name;
    EXPECT_EQ(d->Width(), 1) << k.name;
    // the words of the state before are gone with their marks, not left blocking the dictionary
    EXPECT_EQ(UseFlagOf(*d->Dictionary, U("кот")), 0) << k.name;
    EXPECT_EQ(UseFlagOf(*d->Dictionary, U("тис")), 1) << k.name;
    EXPECT_EQ(d->UsedWords.Count(), 0) << k.name;
    EXPECT_EQ(d->HandLetters.Count(), 0) << k.name;
    // and the crossword takes a good file afterwards
    WriteBytes(d->FileName, good);
    ASSERT_TRUE(d->Load(false, false)) << k.name;
    EXPECT_EQ(d->GetFilledCount(), 3) << k.name;
    EXPECT_EQ(UseFlagOf(*d->Dictionary, U("тис")), 1) << k.name;
  }
}

TEST_F(Filled, BrokenDictionaryLeavesTheFilesDictionaryType) {
  TestFolder dir;
  // a work dictionary header of type 1 (two letters a cell) whose sections run past its end
  std::string wdi = std::string("WorkDict") + '\x01' + '\x00' + std::string("\xff\xff\x00\x00", 4);
  wdi.resize(256, '\0');
  c->Dictionary->FileName = dir.File("broken.wdi");
  WriteBytes(c->Dictionary->FileName, wdi);
  c->FileName = dir.File("a.crw");
  ASSERT_TRUE(c->Save(false));
  auto d = MakeClassic({"."});
  d->FileName = c->FileName;
  ASSERT_TRUE(d->Load(true, false));
  EXPECT_EQ(d->Dictionary->DictType, 0);
  EXPECT_EQ(d->Dictionary->FileName, c->Dictionary->FileName);
  EXPECT_EQ(d->GetFilledCount(), 3);
  EXPECT_EQ(GridRows(*d), GridRows(*c));
}

TEST_F(Filled, QuietLoadsShowNothing) {
  TestFolder dir;
  c->FileName = dir.File("a.crw");
  c->Dictionary->FileName = dir.File("none.wdi");
  ASSERT_TRUE(c->Save(false));
  TCrosswordFileImage im;
  ASSERT_TRUE(ParseCrosswordFile(ReadBytes(c->FileName), im));
  // the template text of another kind, and a fourth word whose word is already placed
  TCrosswordFileImage badShablon = im;
  badShablon.ShablonText[0] = static_cast<char>(48 + 2);
  TCrosswordFileImage misfit = im;
  std::string moved = c->Words.Strings(0);
  moved[2] = static_cast<char>(48 + 2);  // "кот" again, now across row 2
  misfit.WordItems += MakeWordItem(moved);
  struct Case {
    const char* name;
    std::string bytes;
    bool loadDictionary;
    bool ok;
    size_t shown;  // messages when the load shows them
  };
  const Case cases[] = {
      {"template refused", BuildCrosswordFile(badShablon), false, false, 3},
      {"word that does not fit", BuildCrosswordFile(misfit), false, true, 1},
      {"dictionary missing", BuildCrosswordFile(im), true, true, 2},
  };
  for (const Case& k : cases) {
    for (bool show : {false, true}) {
      auto d = MakeClassic({"."});
      d->FileName = dir.File("q.crw");
      WriteBytes(d->FileName, k.bytes);
      TakeMessages();
      EXPECT_EQ(d->Load(k.loadDictionary, show), k.ok) << k.name << show;
      std::vector<std::string> msgs = TakeMessages();
      EXPECT_EQ(msgs.size(), show ? k.shown : 0u) << k.name << show;
      if (show && !k.ok) {
        ASSERT_GE(msgs.size(), 2u);
        EXPECT_EQ(msgs[msgs.size() - 2], U("Ошибка чтения шаблона кроссворда!"));
        EXPECT_EQ(msgs.back(), U("Ошибка формата файла ") + d->FileName);
      }
    }
  }
  // a crossword of a batch run (messages off) never asks, whatever the load is told
  auto d = MakeClassic({"."});
  d->ShowMessages = false;
  d->FileName = dir.File("q.crw");
  WriteBytes(d->FileName, BuildCrosswordFile(misfit));
  TakeMessages();
  ASSERT_TRUE(d->Load(false, true));
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(d->GetFilledCount(), 3);
}

std::string SaveShablon(const TestFolder& dir, const std::string& name, int kind,
                        const std::vector<std::string>& rows) {
  auto s = CreateShablon(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), kind);
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) s->SetLetterCell(static_cast<int>(x), static_cast<int>(y), rows[y][x] == '.');
  s->FileName = dir.File(name);
  EXPECT_TRUE(s->SaveToFile());
  return s->FileName;
}

TEST_F(Filled, ImportShablonKeepsWordsThatStillFit) {
  TestFolder dir;
  // same top row and left column, the rest black: "кот" and "кит" stay
  std::string f = SaveShablon(dir, "t.fsh", 0, {"...", ".##", ".##"});
  c->ShowMessages = false;
  ASSERT_TRUE(c->ImportShablon(f));
  EXPECT_EQ(c->Words.Count(), 2);
  EXPECT_EQ(c->Words.GetWord(0), U("кот"));
  EXPECT_EQ(c->Words.GetWord(1), U("кит"));
  EXPECT_TRUE(c->Words.IsFixed(1));
  EXPECT_FALSE(c->IsUsedWord(U("тон")));
  EXPECT_EQ(UseFlagOf(*c->Dictionary, U("тон")), 0);
  EXPECT_EQ(c->Shablon->FileName, f);
}

TEST_F(Filled, ImportShablonDropsHandLetters) {
  TestFolder dir;
  AddWords(*c->Dictionary, {U("тын")});
  c->SetLetter(1, 2, U("х"));
  ASSERT_EQ(c->HandLetters.Count(), 1);
  std::string f = SaveShablon(dir, "same.fsh", 0, {"...", ".#.", "..."});
  c->ShowMessages = false;
  ASSERT_TRUE(c->ImportShablon(f));
  EXPECT_EQ(c->GetFilledCount(), 3);
  EXPECT_EQ(c->HandLetters.Count(), 0);
  // the blanked cell is an ordinary cell again: a word through it takes its letter away when removed
  ASSERT_EQ(c->SetWord(3, U("тын"), false, false, false), kPlaceOk);
  c->ClearWord(3);
  EXPECT_EQ(GridRows(*c)[2], U("т_н"));
}

TEST_F(Filled, ImportShablonMessagesFollowTheCrossword) {
  TestFolder dir;
  std::string broken = dir.File("broken.fsh");
  WriteBytes(broken, std::string("SHABLON  ") + "0" + "\x35\x35" + "\x01\x01");
  for (bool show : {false, true}) {
    c->ShowMessages = show;
    TakeMessages();
    EXPECT_FALSE(c->ImportShablon(broken));
    EXPECT_EQ(TakeMessages().empty(), !show) << show;
    EXPECT_EQ(c->GetFilledCount(), 3);
  }
}

TEST_F(Filled, ImportShablonRefusals) {
  TestFolder dir;
  std::string american = SaveShablon(dir, "am.fsh", 12, {"..", ".."});
  const std::string before = c->GetZoneText(0, 0, 2, 2);
  EXPECT_FALSE(c->ImportShablon(american));
  // a template file that does not load leaves the crossword as it was
  std::string broken = dir.File("broken.fsh");
  WriteBytes(broken, std::string("SHABLON  ") + "0" + "\x35\x35" + "\x01\x01");
  EXPECT_FALSE(c->ImportShablon(broken));
  EXPECT_FALSE(c->ImportShablon(dir.File("missing.fsh")));
  EXPECT_EQ(c->GetZoneText(0, 0, 2, 2), before);
  EXPECT_EQ(c->Width(), 3);

  std::unique_ptr<TCrossword> am;
  ASSERT_TRUE(CreateCrossword(11, false, am));
  std::string classic = SaveShablon(dir, "cl.fsh", 0, {"..", ".."});
  EXPECT_FALSE(am->ImportShablon(classic));
  EXPECT_TRUE(am->ImportShablon(american));
  std::unique_ptr<TCrossword> sk;
  ASSERT_TRUE(CreateCrossword(2, false, sk));
  std::string skan = SaveShablon(dir, "sk.fsh", 2, {"..", ".."});
  EXPECT_TRUE(sk->ImportShablon(skan));
  EXPECT_FALSE(sk->ImportShablon(classic));
}

}  // namespace

namespace {

TEST(CrosswordFileTypes, TwoLettersACellTravelWithTheFile) {
  TestFolder dir;
  auto c = MakeClassic({"...", ".##", ".##"});
  c->Dictionary->SetType(1);
  c->Dictionary->LetterType = 1;
  AddWords(*c->Dictionary, {"catdog", "cabbed"});
  ASSERT_EQ(c->SetWord(0, "catdog", false, false, false), kPlaceOk);
  ASSERT_EQ(c->SetWord(1, "cabbed", false, false, false), kPlaceOk);
  c->FileName = dir.File("t1.crw");
  ASSERT_TRUE(c->Save(false));
  const std::string bytes = ReadBytes(c->FileName);
  EXPECT_EQ(bytes[29], 1);
  EXPECT_EQ(bytes[30], 1);
  auto d = MakeClassic({"."});  // a dictionary of type 0 until the file says otherwise
  d->FileName = c->FileName;
  ASSERT_TRUE(d->Load(false, true));
  EXPECT_EQ(d->Dictionary->DictType, 1);
  EXPECT_EQ(d->Dictionary->LetterType, 1);
  EXPECT_EQ(d->GetFilledCount(), 2);
  EXPECT_EQ(d->GetLetter(1, 0), "td");
  EXPECT_EQ(d->GetLetter(0, 2), "ed");
  EXPECT_EQ(GridRows(*d), GridRows(*c));
}

TEST(CrosswordFileClues, ClueFormatRoundTrip) {
  TestFolder dir;
  auto c = MakeCrossword(2, {"..", ".."});
  c->OprFormat.Size = 11;
  c->OprFormat.FontName = "Times";
  c->OprFormat.Style = 3;
  c->OprFormat.TextCase = 1;
  c->OprFormat.SpaceType = 1;
  c->OprFormat.SpaceSize = 12;
  c->OprFormat.Color = CrosswordColor(0x102030, 1);
  c->OprText.EmptyOprFileName = "a.wmf|b.wmf";
  c->Shablon->Addishen.CanUnite = false;
  c->FreeForm = true;
  c->FileName = dir.File("s.crw");
  ASSERT_TRUE(c->Save(false));
  const std::string bytes = ReadBytes(c->FileName);
  uint32_t clueLen = static_cast<unsigned char>(bytes[35]) | static_cast<unsigned char>(bytes[36]) << 8;
  EXPECT_EQ(clueLen, 40u + 5u + 11u);
  EXPECT_EQ(bytes[39], 1);  // free-form
  auto d = MakeCrossword(2, {"."});
  d->FileName = c->FileName;
  ASSERT_TRUE(d->Load(false, true));
  EXPECT_EQ(d->OprFormat.Size, 11);
  EXPECT_EQ(d->OprFormat.FontName, "Times");
  EXPECT_EQ(d->OprFormat.Style, 3);
  EXPECT_EQ(d->OprFormat.TextCase, 1);
  EXPECT_EQ(d->OprFormat.SpaceType, 1);
  EXPECT_EQ(d->OprFormat.SpaceSize, 12);
  EXPECT_EQ(d->OprFormat.Color, CrosswordColor(0x102030, 1));
  EXPECT_EQ(d->OprText.EmptyOprFileName, "a.wmf|b.wmf");
  EXPECT_FALSE(d->Shablon->Addishen.CanUnite);
  EXPECT_TRUE(d->FreeForm);
  EXPECT_EQ(d->Width(), 2);
  // a classic crossword writes no clue block
  auto k = MakeClassic({".."});
  k->FileName = dir.File("k.crw");
  ASSERT_TRUE(k->Save(false));
  EXPECT_EQ(ReadBytes(k->FileName).substr(35, 4), std::string(4, '\0'));
}

}  // namespace

namespace {

TEST(CrosswordFileKinds, ProverbAndTourTexts) {
  TestFolder dir;
  auto p = MakeCrossword(12, {"...", "..."});
  auto* kinder = dynamic_cast<TKinder*>(p.get());
  ASSERT_NE(kinder, nullptr);
  kinder->ProverbText = U("тише едешь");
  p->FileName = dir.File("p.crw");
  ASSERT_TRUE(p->Save(false));
  std::string bytes = ReadBytes(p->FileName);
  EXPECT_EQ(bytes[28], 2);
  EXPECT_EQ(bytes.substr(bytes.size() - kinder->ProverbText.size()), kinder->ProverbText);
  auto q = MakeCrossword(12, {"."});
  q->Shablon->KeyWord = std::string("\x00\x00", 2);  // a key cell of the template before
  q->FileName = p->FileName;
  ASSERT_TRUE(q->Load(false, true));
  EXPECT_EQ(q->Shablon->KeyWord, "");
  EXPECT_EQ(dynamic_cast<TKinder*>(q.get())->ProverbText, U("тише едешь"));
  EXPECT_EQ(q->Width(), 3);

  std::unique_ptr<TCrossword> k;
  ASSERT_TRUE(CreateCrossword(15, false, k));
  auto* knight = dynamic_cast<TKnightCrossword*>(k.get());
  ASSERT_NE(knight, nullptr);
  knight->TourText = "tour";
  k->FileName = dir.File("k.crw");
  ASSERT_TRUE(k->Save(false));
  std::unique_ptr<TCrossword> k2;
  ASSERT_TRUE(CreateCrossword(15, false, k2));
  k2->FileName = k->FileName;
  ASSERT_TRUE(k2->Load(false, true));
  EXPECT_EQ(dynamic_cast<TKnightCrossword*>(k2.get())->TourText, "tour");
  EXPECT_TRUE(k2->FreeForm);
}

}  // namespace
