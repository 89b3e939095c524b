// The file commands of the crossword work area without windows: attaching with the fill settings,
// refused files, the name a picture save leaves and the close question.
#include <gtest/gtest.h>

#include "common/TestKit.h"
#include "crossword_editor/CrosswordFileCommands.h"
#include "crosswords/CrosswordFile.h"
#include "platform/IniFile.h"
#include "settings/GlobalOption.h"
#include "settings/KindNames.h"

namespace {

class CrosswordFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadKindNames();
    DefaultMessages()->Clear();
    GlobalOption.IniFileName = dir.File("cross.ini");
  }
  void TearDown() override {
    GlobalOption.IniFileName.clear();
    DefaultMessages()->Clear();
  }
  TCrosswordFileHooks SaveAs(std::string name) {
    asked = 0;
    TCrosswordFileHooks h;
    h.AskSaveName = [this, name](std::string& file, bool) {
      ++asked;
      if (name.empty()) return false;
      file = name;
      return true;
    };
    return h;
  }
  TestFolder dir;
  int asked = 0;
};

TEST_F(CrosswordFiles, AttachingReadsTheFillSettings) {
  struct Case { const char* method; int expected; };
  const Case cases[] = {{"1", 0}, {"2", 1}, {"4", 3}, {"3", 2}, {"9", 2}};
  for (const Case& k : cases) {
    IniFile ini(GlobalOption.IniFileName);
    ini.WriteString("CROSSWORD_EDIT", "AUTOFILL_METHOD", k.method);
    ini.WriteInteger("CROSSWORD_EDIT", "AUTOFILL_TIMELIMIT", 7);
    ini.WriteInteger("CROSSWORD_EDIT", "AUTOFILL_REPEATCOUNT", 3);
    TCrosswordEditState s;
    std::unique_ptr<TCrossword> c;
    ASSERT_TRUE(CreateCrossword(0, false, c));
    AttachCrossword(s, std::move(c), ini);
    EXPECT_EQ(s.Crossword->FillMethod, k.expected) << k.method;
    EXPECT_EQ(s.Crossword->FillTimeLimit, 7);
    EXPECT_EQ(s.Crossword->FillRepeatCount, 3);
  }
  // Without LOAD_PARAMETERS the crossword keeps its own; a free-form one never counts.
  IniFile ini(GlobalOption.IniFileName);
  ini.WriteBool("CROSSWORD_EDIT", "LOAD_PARAMETERS", false);
  TCrosswordEditState s;
  s.Counting = true;
  std::unique_ptr<TCrossword> c;
  ASSERT_TRUE(CreateCrossword(0, false, c));
  c->FreeForm = true;
  AttachCrossword(s, std::move(c), ini);
  EXPECT_EQ(s.Crossword->FillMethod, 2);
  EXPECT_FALSE(s.Counting);
  AttachCrossword(s, nullptr, ini);
  EXPECT_EQ(s.Crossword, nullptr);
}

TEST(CrosswordFileNames, PictureCopyIsProposedBesideTheCrossword) {
  EXPECT_EQ(PictureCopyName("/a/b/x.crw"), "/a/b/x.crg");
  EXPECT_EQ(PictureCopyName("X.CRW"), "X.crg");
  EXPECT_EQ(PictureCopyName("x.crg"), "x.crg");
  EXPECT_EQ(PictureCopyName("crw"), "crw");
  EXPECT_EQ(PictureCopyName(""), "");
}

TEST_F(CrosswordFiles, FilesThatAreNotCrosswordsOrTemplatesOpenNothing) {
  TCrosswordWorkArea area;
  const std::string text = dir.Write("x.crw", "not a crossword");
  EXPECT_EQ(OpenCrosswordFile(area, text), -1);
  EXPECT_EQ(NewCrosswordFromTemplate(area, text, {}), -1);
  EXPECT_EQ(OpenCrosswordFile(area, dir.File("missing.crw")), -1);
  EXPECT_EQ(area.EditorCount(), 0);
  EXPECT_TRUE(area.RecentFiles.empty());
}

TEST_F(CrosswordFiles, PictureSaveLeavesTheNameAndCloseAsks) {
  TCrosswordWorkArea area;
  std::filesystem::copy_file(TV_TEST_DATA_DIR "/crossword/small.fsh", dir.File("small.fsh"));
  TCrosswordFileHooks none;
  none.AskDictionary = [](std::string&) { return false; };
  const int tag = NewCrosswordFromTemplate(area, dir.File("small.fsh"), none);
  ASSERT_GE(tag, 0);
  EXPECT_EQ(DefaultMessages()->Texts(), std::vector<std::string>{U("Кроссворд загружен без рабочего словаря!")});
  TCrosswordEditState& s = *area.Active();
  // Titled as a new crossword, not as the template it was made from.
  EXPECT_EQ(s.Caption, U("Новый кроссворд"));
  EXPECT_EQ(s.Crossword->Words.Count(), 4);
  // A first save with pictures: the copy is written, the crossword still has no file of its own.
  ASSERT_TRUE(SaveActiveCrossword(area, true, true, SaveAs(dir.File("a.crg"))));
  EXPECT_TRUE(std::filesystem::exists(dir.File("a.crg")));
  EXPECT_TRUE(s.Crossword->FileName.empty());
  EXPECT_FALSE(s.Modified);

  // The close question: Cancel keeps it, Yes with a cancelled name keeps it, No closes it; never
  // during a fill.
  s.Modified = true;
  area.AutoFillRunning = true;
  EXPECT_FALSE(CloseActiveCrossword(area, SaveAs("")));
  area.AutoFillRunning = false;
  DefaultMessages()->Clear();
  DefaultMessages()->Script(MsgAnswer::Cancel);
  EXPECT_FALSE(CloseActiveCrossword(area, SaveAs("")));
  DefaultMessages()->Script(MsgAnswer::Yes);
  EXPECT_FALSE(CloseActiveCrossword(area, SaveAs("")));
  EXPECT_EQ(asked, 1);
  DefaultMessages()->Script(MsgAnswer::Yes);
  EXPECT_TRUE(CloseActiveCrossword(area, SaveAs(dir.File("b.crw"))));
  EXPECT_TRUE(std::filesystem::exists(dir.File("b.crw")));
  EXPECT_EQ(DefaultMessages()->Log().size(), 3u);
  EXPECT_EQ(area.EditorCount(), 0);
  EXPECT_EQ(area.RecentFiles, (std::vector<std::string>{dir.File("b.crw"), dir.File("a.crg")}));
}

}  // namespace
