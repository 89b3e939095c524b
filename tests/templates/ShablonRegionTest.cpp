#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "ShablonTestUtil.h"
#include "common/TestKit.h"
#include "templates/ShablonFiles.h"

namespace fs = std::filesystem;

namespace {

using ShablonRegion = MessagesTest;
using ShablonFile = MessagesTest;

TEST_F(ShablonRegion, ClassicCodeIsOneControlBytePerCellColumnByColumn) {
  auto s = MakeGrid({"#.", "#."});
  EXPECT_EQ(s->SerializeRegion(0, 0, 1, 1), Bytes({'0', '2', '2', 1, 1, 2, 2}));
  auto t = MakeGrid({"##.", "...", "..#"});
  EXPECT_EQ(t->SerializeRegion(0, 0, 2, 2), Bytes({'0', '3', '3', 1, 2, 2, 1, 2, 2, 2, 2, 1}));
}

TEST_F(ShablonRegion, RegionsRoundTripAtAnotherCell) {
  auto src = MakeGrid({"##.#.", ".#.##", "#####", "..#.."});
  struct Case {
    const char* name;
    int x1, y1, x2, y2;  // block of the source
    int tx, ty;          // where it goes in a 9 x 8 template
  };
  const Case cases[] = {
      {"whole grid", 0, 0, 4, 3, 3, 2},
      {"one cell", 1, 1, 1, 1, 8, 7},
      {"one column", 2, 0, 2, 3, 0, 4},
      {"one row", 0, 2, 4, 2, 4, 0},
      {"inner block", 1, 1, 3, 2, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = src->SerializeRegion(c.x1, c.y1, c.x2, c.y2);
    auto dst = CreateShablon(9, 8, 0);
    dst->SetLetterCell(0, 0, true);  // outside every target block but "one column"'s
    ASSERT_TRUE(dst->ParseRegion(text, c.tx, c.ty));
    EXPECT_EQ(dst->SerializeRegion(c.tx, c.ty, c.tx + c.x2 - c.x1, c.ty + c.y2 - c.y1), text);
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 8; ++y) {
        bool inside = x >= c.tx && x <= c.tx + c.x2 - c.x1 && y >= c.ty && y <= c.ty + c.y2 - c.y1;
        if (!inside) {
          EXPECT_EQ(dst->IsLetterCell(x, y), x == 0 && y == 0) << x << "," << y;
        }
      }
    EXPECT_TRUE(MessageTexts().empty());
  }
}

TEST_F(ShablonRegion, EveryKindReadsBackWhatItWritesAtAnotherCell) {
  for (int kind = 0; kind < kShablonKindCount; ++kind) {
    SCOPED_TRACE(kind);
    // Chains (3, 15), the two-row strip (5) and the odd-sized pitch (8) have region tests of their own.
    if (kind == 3 || kind == 5 || kind == 8 || kind == 15) continue;
    auto src = MakeGrid({"##.#.", ".#.##", "#####", "..#.."}, kind);
    const std::string text = src->SerializeRegion(1, 0, 3, 2);
    ASSERT_EQ(text.substr(0, 3), Bytes({48 + kind, '3', '3'}));
    auto dst = CreateShablon(7, 6, kind);
    dst->ClearBlock(0, 0, 6, 5, false);  // walled and scanword kinds start as letter cells
    // Honeycombs write the block's top row; hexagon rows keep their columns only at the same parity.
    const bool honey = kind == 9 || kind == 10;
    const int ty = kind == 9 ? 2 : 3;
    std::string want = text;
    if (honey) want[3] = static_cast<char>(48 + ty);
    ASSERT_TRUE(dst->ParseRegion(text, 4, ty));
    EXPECT_EQ(dst->SerializeRegion(4, ty, 6, ty + 2), want);
    std::vector<std::string> picture(6, ".......");
    picture[static_cast<size_t>(ty)] = picture[static_cast<size_t>(ty) + 1] = "....#.#";
    picture[static_cast<size_t>(ty) + 2] = "....###";
    EXPECT_EQ(Picture(*dst), picture);
    EXPECT_TRUE(MessageTexts().empty());
  }
}

TEST_F(ShablonRegion, CellsFallingOutsideTheGridAreSkipped) {
  auto s = MakeGrid({"...", "...", "..."});
  std::string all = Bytes({'0', '3', '3', 1, 1, 1, 1, 1, 1, 1, 1, 1});
  ASSERT_TRUE(s->ParseRegion(all, 2, 2));
  EXPECT_EQ(Picture(*s), (std::vector<std::string>{"...", "...", "..#"}));
}

TEST_F(ShablonRegion, ParsingClearsTheTargetAndIgnoresTrailingBytes) {
  auto s = MakeGrid({"###", "###", "###"});
  s->SetNumber(1, 1, 4);
  ASSERT_TRUE(s->ParseRegion(Bytes({'0', '2', '2', 2, 1, 2, 2, 'x', 'y'}), 0, 0));
  EXPECT_EQ(Picture(*s), (std::vector<std::string>{"..#", "#.#", "###"}));
  EXPECT_FALSE(s->IsNumbered(1, 1));
}

TEST_F(ShablonRegion, MalformedTextsAreRefusedAndChangeNothing) {
  const std::string bad = "Неверный формат шаблона!";
  const std::string wrongKind = "Несовместимый тип шаблона!";
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"empty", "", bad},
      {"two bytes", "02", bad},
      {"kind byte below 48", Bytes({47, '1', '1', 1}), wrongKind},
      {"another kind", Bytes({'1', '1', '1', 1}), wrongKind},
      {"width 0", Bytes({'0', '0', '1', 1}), bad},
      {"height 0", Bytes({'0', '1', '0', 1}), bad},
      {"width below 48", Bytes({'0', 40, '1', 1, 1, 1}), bad},
      {"width 201", std::string(Bytes({'0', 48 + 201, '1'})) + std::string(201, '\1'), bad},
      {"height 201", std::string(Bytes({'0', '1', 48 + 201})) + std::string(201, '\1'), bad},
      {"header only", Bytes({'0', '2', '2'}), bad},
      {"cut short after some cells", Bytes({'0', '2', '2', 1, 1, 1}), bad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DefaultMessages()->Clear();
    auto s = MakeGrid({"#.#", ".#.", "#.#"});
    s->SetNumber(0, 0, 3);
    auto before = s->SerializeRegion(0, 0, 2, 2);
    EXPECT_FALSE(s->ParseRegion(c.text, 0, 0));
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(s->SerializeRegion(0, 0, 2, 2), before);
    EXPECT_EQ(s->GetCellNumber(0, 0), 3);
  }
}

TEST_F(ShablonRegion, TheLargestRegionFits) {
  auto s = CreateShablon(200, 200, 0);
  std::string text = Bytes({'0', 48 + 200, 48 + 200}) + std::string(200 * 200, '\1');
  ASSERT_TRUE(s->ParseRegion(text, 0, 0));
  EXPECT_TRUE(s->IsLetterCell(199, 199));
  EXPECT_EQ(s->SerializeRegion(0, 0, 199, 199), text);
}

// ---- files ----

TEST_F(ShablonFile, SaveWritesTheSignatureAndTheWholeGrid) {
  TestFolder dir;
  auto s = MakeGrid({"#"});
  s->FileName = (dir / "one.fsh").string();
  ASSERT_TRUE(s->SaveToFile());
  EXPECT_EQ(ReadBytes(dir / "one.fsh"), std::string("SHABLON  011") + '\1');
  auto big = MakeGrid({"##.", ".##"});
  big->FileName = s->FileName;
  ASSERT_TRUE(big->SaveToFile());  // rewrites the existing file
  EXPECT_EQ(ReadBytes(dir / "one.fsh"), "SHABLON  " + Bytes({'0', '3', '2', 1, 2, 1, 1, 2, 1}));
  EXPECT_TRUE(MessageTexts().empty());
  // No temporary file stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(ShablonFile, SaveAndLoadRoundTrip) {
  TestFolder dir;
  auto s = MakeGrid({"##.#", "#..#", "####"});
  s->FileName = (dir / "t.fsh").string();
  ASSERT_TRUE(s->SaveToFile());
  int kind = -1, w = -1, h = -1;
  ASSERT_TRUE(CheckShablonFile(s->FileName, kind, w, h));
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 3);
  auto t = CreateShablon(w, h, kind);
  t->FileName = s->FileName;
  ASSERT_TRUE(t->LoadFromFile());
  EXPECT_EQ(Picture(*t), Picture(*s));
}

TEST_F(ShablonFile, AFailedWriteIsReportedAndKeepsTheOldFile) {
  TestFolder dir;
  auto s = MakeGrid({"#"});
  s->FileName = (dir / "missing_folder" / "x.fsh").string();
  EXPECT_FALSE(s->SaveToFile());
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_EQ(MessageTexts()[0], "Ошибка записи в файл " + s->FileName);
}

TEST_F(ShablonFile, ARewriteThatFailsHalfWayKeepsTheOldFile) {
  TestFolder dir;
  auto small = MakeGrid({"#."});
  small->FileName = (dir / "keep.fsh").string();
  ASSERT_TRUE(small->SaveToFile());
  const std::string old = ReadBytes(dir / "keep.fsh");
  auto big = CreateShablon(200, 100, 0);
  big->FileName = small->FileName;
  // A file-size limit stops the write after the first block (root included).
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = saved;
  limit.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  const bool written = big->SaveToFile();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadBytes(dir / "keep.fsh"), old);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Ошибка записи в файл " + big->FileName});
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(ShablonFile, LoadRefusesFilesThatAreNoTemplates) {
  TestFolder dir;
  struct Case {
    const char* name;
    std::string bytes;
    bool message;
  };
  const Case cases[] = {
      {"one blank in the signature", std::string("SHABLON 011") + '\1', false},
      {"other signature", std::string("CROSSWORD011") + '\1', false},
      {"signature only", "SHABLON  ", true},
      {"truncated cells", "SHABLON  " + Bytes({'0', '2', '2', 1, 1}), true},
      {"size 0", "SHABLON  " + Bytes({'0', '0', '0'}) + '\1', true},
      {"size 201", "SHABLON  " + Bytes({'0', 48 + 201, '1'}) + std::string(201, '\1'), true},
      {"sizes below 48", "SHABLON  " + Bytes({'0', 10, 20, 1, 1, 1}), true},
      {"empty file", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DefaultMessages()->Clear();
    WriteBytes(dir / "bad.fsh", c.bytes);
    auto s = MakeGrid({"##", "##"});
    s->FileName = (dir / "bad.fsh").string();
    EXPECT_FALSE(s->LoadFromFile());
    EXPECT_EQ(MessageTexts(), c.message ? std::vector<std::string>{"Неверный формат шаблона!"}
                                        : std::vector<std::string>{});
    EXPECT_EQ(Picture(*s), (std::vector<std::string>{"##", "##"}));
  }
  auto s = CreateShablon(2, 2, 0);
  s->FileName = (dir / "absent.fsh").string();
  EXPECT_FALSE(s->LoadFromFile());
}

TEST_F(ShablonFile, HeaderProbe) {
  TestFolder dir;
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    int kind, w, h;
  };
  const Case cases[] = {
      {"three bytes after the signature", "SHABLON  " + Bytes({'3', '4', '5'}), false, 0, 1, 1},
      {"four bytes", "SHABLON  " + Bytes({'3', '4', '5', 1}), true, 3, 4, 5},
      {"largest", "SHABLON  " + Bytes({48 + 18, 48 + 200, 48 + 200, 1}), true, 18, 200, 200},
      {"kind 19", "SHABLON  " + Bytes({48 + 19, '4', '5', 1}), false, 0, 1, 1},
      {"width 0", "SHABLON  " + Bytes({'0', '0', '5', 1}), false, 0, 1, 1},
      {"height 201", "SHABLON  " + Bytes({'0', '4', 48 + 201, 1}), false, 0, 1, 1},
      {"bytes below 48", "SHABLON  " + Bytes({'0', 10, 20, 1}), false, 0, 1, 1},
      {"one blank", "SHABLON 0451", false, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir / "p.fsh", c.bytes);
    int kind = -7, w = -7, h = -7;
    EXPECT_EQ(CheckShablonFile((dir / "p.fsh").string(), kind, w, h), c.ok);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
  int kind, w, h;
  EXPECT_FALSE(CheckShablonFile((dir / "none.fsh").string(), kind, w, h));
  EXPECT_TRUE(MessageTexts().empty());
}

TEST(ShablonName, FileNameWithoutFolderAndExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/u/templates/big.fsh", "big"},
      {"C:\\Cross\\Shablons\\small.fsh", "small"},
      {"plain", "plain"},
      {"two.dots.fsh", "two.dots"},
      {"", ""},
  };
  auto s = CreateShablon(1, 1, 0);
  for (const auto& [file, name] : cases) {
    s->FileName = file;
    EXPECT_EQ(GetShablonName(*s), name) << file;
  }
}

}  // namespace
