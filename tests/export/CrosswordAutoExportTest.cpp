#include <gtest/gtest.h>

#include "crosswords/CrosswordFixture.h"
#include "export/CrosswordAutoExport.h"
#include "export/ExportGraphic.h"
#include "export/TextExportOptions.h"
#include "platform/Metafile.h"

namespace {

TEST(CrosswordBatchExport, FirstRowWritesTextAndPicture) {
  TestFolder dir;
  auto c = MakeClassic({"...", ".#.", "..."});
  c->FileName = dir.Name() + "/mar.crw";
  ASSERT_TRUE(c->Save(false));
  std::unique_ptr<TCrossword> settings;
  ASSERT_TRUE(CreateCrossword(0, false, settings));

  TCrosswordAutoExportSource source(*settings, DefaultTextExportOptions(), 0, 11, gfWmf);
  TAutoExportRun run;
  ASSERT_TRUE(run.AddFile(source, c->FileName));
  EXPECT_FALSE(run.AddFile(source, dir.Write("junk.crw", "not a crossword")));
  TAutoExportSettings s;
  s.Folder = dir.Name() + "/";
  s.TextExport = s.GraphExport = true;
  TakeMessages();
  EXPECT_TRUE(run.Run(source, s));
  EXPECT_EQ(run.Rows[0].Status, asDone) << run.Rows[0].Note;
  EXPECT_EQ(ReadBytes(dir.path() / "1.rtf").rfind("{\\rtf1", 0), 0u);
  TMetafile mf;
  EXPECT_TRUE(mf.LoadFromFile(dir.path() / "1.wmf"));
  // A file that no longer loads ends as an error.
  WriteBytes(dir.path() / "mar.crw", ReadBytes(dir.path() / "mar.crw").substr(0, 40));
  run.ClearStatus();
  run.Run(source, s);
  EXPECT_NE(run.Rows[0].Status, asDone);
}

}  // namespace
