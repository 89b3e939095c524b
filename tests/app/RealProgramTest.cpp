// The real program on a virtual screen, driven by key presses and clicks.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <cstdlib>
#include <tuple>

#include "crosswords/Crossword.h"
#include "crosswords/CrosswordFile.h"
#include "crosswords/Opr.h"
#include "templates/ShablonFactory.h"
#include "dictionaries/WorkDictionary.h"
#include "templates/ShablonFiles.h"

namespace {

// Runs one script of the real program under a virtual screen; the script writes into scratch and
// leaves a screenshot at shot. A failing script fails the test with its output.
void RunUnderXvfb(const char* script, const QString& scratch, const QString& shot, const QStringList& more = {}) {
  QDir().mkpath(QDir::currentPath() + "/test-output/windows");
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start("xvfb-run", QStringList{"-a", "-s", "-screen 0 1280x1024x24", "bash", QString(TV_SOURCE_DIR "/tests/app/") + script,
                       TV_PROGRAM, scratch, TV_SOURCE_DIR "/data", shot} + QStringList(more));
  ASSERT_TRUE(p.waitForStarted()) << "xvfb-run is missing (scripts/deps installs it)";
  ASSERT_TRUE(p.waitForFinished(180000));
  const QString out = QString::fromLocal8Bit(p.readAll());
  ASSERT_EQ(p.exitCode(), 0) << out.toStdString();
}

TEST(RealProgram, NewClassicTemplateFromTheLauncherIsSavedAndReadsBack) {
  const QString build = QDir::currentPath();
  const QString scratch = build + "/test-output/app/program";
  const QString shot = build + "/test-output/windows/real-program-template.png";
  ASSERT_NO_FATAL_FAILURE(RunUnderXvfb("xvfb_new_template.sh", scratch, shot));

  const std::string file = (scratch + "/Template/made.fsh").toStdString();
  int kind = -1, w = 0, h = 0;
  ASSERT_TRUE(CheckShablonFile(file, kind, w, h));
  EXPECT_EQ(std::tuple(kind, w, h), std::tuple(0, 6, 4));
  auto t = CreateShablon(w, h, kind);
  t->FileName = file;
  ASSERT_TRUE(t->LoadFromFile());
  std::vector<std::pair<int, int>> letters;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (t->IsLetterCell(x, y)) letters.emplace_back(x, y);
  // Toggled (0, 0), (2, 0) and (5, 3); the zone of the first three cells pasted at (1, 2).
  EXPECT_EQ(letters, (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {1, 2}, {3, 2}, {5, 3}}));
  EXPECT_TRUE(QFile::exists(shot));
}

TEST(RealProgram, DictionaryIsCompiledOpenedAndSearchedFromTheDictionariesWindow) {
  const QString build = QDir::currentPath();
  const QString scratch = build + "/test-output/app/dictionaries";
  const QString shot = build + "/test-output/windows/real-program-dictionaries.png";
  const QString places = build + "/test-output/windows/real-program-window-places.png";
  ASSERT_NO_FATAL_FAILURE(RunUnderXvfb("xvfb_dictionaries.sh", scratch, shot, {places}));
  // Compiled under a name without a folder by a program started from the checkout: in the program's
  // own folder.
  TWorkDictionary d;
  d.FileName = (scratch + "/words.wdi").toStdString();
  ASSERT_TRUE(d.Load());
  EXPECT_EQ(d.WordCount(), 4);
  EXPECT_FALSE(QFile::exists(TV_SOURCE_DIR "/words.wdi"));
  EXPECT_TRUE(QFile::exists(places));
  // "кот / Зверь." and "сова / Птица" imported through the tools menu.
  QFile imported(scratch + "/imported.dic");
  ASSERT_TRUE(imported.open(QIODevice::ReadOnly));
  EXPECT_EQ(imported.readAll(), QByteArray("\xea\xee\xf2 / \xc7\xe2\xe5\xf0\xfc.\r\n"
                                           "\xf1\xee\xe2\xe0 / \xcf\xf2\xe8\xf6\xe0\r\n"));
  EXPECT_TRUE(QFile::exists(shot));
}

TEST(RealProgram, NewCrosswordIsFilledSavedAndReopenedFromTheRecentFiles) {
  const QString build = QDir::currentPath();
  const QString scratch = build + "/test-output/app/crossword";
  const QString fixture = build + "/test-output/app/crossword-fixture";
  const QString shot = build + "/test-output/windows/real-program-crossword.png";
  // The template and the work dictionary compiled from the small word list.
  QDir(fixture).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(fixture));
  ASSERT_TRUE(QFile::copy(TV_TEST_DATA_DIR "/crossword/small.fsh", fixture + "/small.fsh"));
  // A scanword of one word from the clue cell on its left: its definition gets a font.
  auto skan = CreateShablon(4, 1, 2);
  for (int x = 0; x < 4; ++x) skan->SetLetterCell(x, 0, x > 0);
  skan->Renumber();
  skan->SetStrelka(1, 0, 0x18);
  skan->FileName = (fixture + "/skan.fsh").toStdString();
  ASSERT_TRUE(skan->SaveToFile());
  TWorkDictionary d;
  d.FileName = (fixture + "/work.wdi").toStdString();
  ASSERT_TRUE(d.Compile({TV_TEST_DATA_DIR "/crossword/words.dic"}, DefaultFilterOption, DefaultDictionaryOption()));
  ASSERT_NO_FATAL_FAILURE(RunUnderXvfb("xvfb_crossword.sh", scratch, shot, {fixture}));

  const std::string file = (scratch + "/Crossword/made.crw").toStdString();
  int kind = -1, w = 0, h = 0;
  ASSERT_TRUE(ReadCrosswordHeader(file, kind, w, h));
  EXPECT_EQ(std::tuple(kind, w, h), std::tuple(0, 3, 3));
  std::unique_ptr<TCrossword> c;
  ASSERT_TRUE(CreateCrossword(kind, false, c));
  c->FileName = file;
  ASSERT_TRUE(c->Load(false, false));
  ASSERT_EQ(c->Words.Count(), 4);
  for (int i = 0; i < c->Words.Count(); ++i) EXPECT_TRUE(c->Words.HasWord(i)) << i;
  EXPECT_TRUE(QFile::exists(shot));

  // The scanword's definition, written again after the program read it: bold and CMYK magenta.
  const std::string skanFile = (scratch + "/Crossword/skan.crw").toStdString();
  ASSERT_TRUE(ReadCrosswordHeader(skanFile, kind, w, h));
  std::unique_ptr<TCrossword> sk;
  ASSERT_TRUE(CreateCrossword(kind, false, sk));
  sk->FileName = skanFile;
  ASSERT_TRUE(sk->Load(false, false));
  ASSERT_EQ(sk->Words.Count(), 1);
  TOprTags t;
  sk->FormatOprText(sk->Words.GetOpr(0), t);
  EXPECT_EQ(t.Text, "tick");
  EXPECT_EQ(t.Format.Color, (TColorRec{0x00FF0000, kColorModelCmyk}));
  EXPECT_EQ(t.Format.Style & 3, 1);
}

}  // namespace
