#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <unistd.h>

#include "platform/IniFile.h"
#include "settings/TextUtils.h"
#include "settings/KindNames.h"
#include "template_editor/ShablonNewLayout.h"
#include "template_editor/ShablonWorkArea.h"
#include "templates/ShablonFiles.h"
#include "templates/ShablonTestUtil.h"

namespace fs = std::filesystem;

namespace {

class WorkArea : public MessagesTest {
 protected:
  void SetUp() override {
    MessagesTest::SetUp();
    LoadKindNames();
    dir = fs::path(testing::TempDir()) / ("shablon_work_area_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    area.SettingsFile = (dir / "cross.ini").string();
  }
  void TearDown() override {
    fs::remove_all(dir);
    MessagesTest::TearDown();
  }
  std::string File(const std::string& name, const std::vector<std::string>& rows) {
    auto t = MakeGrid(rows);
    t->FileName = (dir / name).string();
    EXPECT_TRUE(t->SaveToFile());
    return t->FileName;
  }
  bool Enabled(int cmd) const { return ShablonCommandState(cmd, area.CommandContext(false)).enabled; }

  fs::path dir;
  TShablonWorkArea area;
};

TEST_F(WorkArea, ClosingTheSecondOfThreeKeepsTheTagsAndActivatesTheFirst) {
  const int a = area.NewTemplate(0, 5, 5, {}), b = area.NewTemplate(0, 5, 5, {}), c = area.NewTemplate(0, 5, 5, {});
  EXPECT_EQ(std::vector<int>({a, b, c}), std::vector<int>({0, 1, 2}));
  area.ActiveTag = b;
  area.Active()->Modified = false;
  EXPECT_TRUE(area.CloseActiveTemplate());
  EXPECT_EQ(area.ActiveTag, a);
  EXPECT_EQ(area.EditorByTag(b), nullptr);
  EXPECT_EQ(area.EditorByTag(c)->Tag, 2);
  EXPECT_EQ(area.NewTemplate(0, 5, 5, {}), 3);  // tags are never reused
  EXPECT_TRUE(DefaultMessages()->Texts().empty());
}

TEST_F(WorkArea, FiveWindowsDisableNewOpenAndRecentFiles) {
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(Enabled(cmNew));
    area.NewTemplate(0, 3, 3, {});
  }
  for (int cmd : {cmNew, cmOpen, cmLastOpen}) EXPECT_FALSE(Enabled(cmd));
  EXPECT_EQ(area.NewTemplate(0, 3, 3, {}), -1);
  area.Active()->Modified = false;
  area.CloseActiveTemplate();
  EXPECT_TRUE(Enabled(cmOpen));
}

TEST_F(WorkArea, RecentFilesKeepFiveNewestFirstAndRoundTrip) {
  std::vector<std::string> names;
  for (int i = 0; i < 6; ++i) {
    names.push_back(File('t' + std::to_string(i) + ".fsh", {"#."}));
    ASSERT_GE(area.OpenTemplateFile(names.back()), 0);
    if (area.EditorCount() == 5) area.RemoveEditor(area.ActiveTag);
  }
  ASSERT_EQ(area.RecentFiles.size(), 5u);
  EXPECT_EQ(area.RecentFiles.front(), names[5]);
  EXPECT_EQ(area.RecentFiles.back(), names[1]);
  area.OpenTemplateFile(names[3]);  // opening again moves it first, once
  EXPECT_EQ(area.RecentFiles.front(), names[3]);
  EXPECT_EQ(area.RecentFiles.size(), 5u);

  TShablonWorkArea other;
  other.ReadRecentFiles("a|b|");
  EXPECT_EQ(other.RecentFiles, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(FormatRecentFiles(other.RecentFiles), "a|b|");
}

TEST_F(WorkArea, ScaleStepsAndTheirBounds) {
  area.NewTemplate(0, 3, 3, {});
  TShablonEditState& e = *area.Active();
  std::vector<int> down;
  while (Enabled(cmScaleMinus)) {
    e.Scale -= 10;
    down.push_back(e.Scale);
  }
  EXPECT_EQ(down, (std::vector<int>{90, 80, 70, 60, 50, 40, 30, 20}));
  while (Enabled(cmScalePlus)) e.Scale += 10;
  EXPECT_EQ(e.Scale, 400);
  EXPECT_EQ(ClampScale(0), 20);
  EXPECT_EQ(ClampScale(1000), 400);
  EXPECT_EQ(ClampScale(150), 150);
}

TEST_F(WorkArea, CancelledSavesWriteNothing) {
  area.NewTemplate(0, 3, 3, {});
  int asked = 0;
  area.AskSaveFileName = [&](std::string&) { ++asked; return false; };
  EXPECT_FALSE(area.SaveActiveTemplate(false));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(area.Active()->Caption, "");
  EXPECT_TRUE(fs::is_empty(dir));

  // A named template: save-as cancelled leaves the file as it was.
  const std::string name = File("named.fsh", {"##"});
  area.OpenTemplateFile(name);
  area.Active()->Template->SetLetterCell(0, 0, false);
  const auto before = fs::file_size(name);
  EXPECT_FALSE(area.SaveActiveTemplate(true));
  int kind, w, h;
  ASSERT_TRUE(CheckShablonFile(name, kind, w, h));
  EXPECT_EQ(w, 2);
  EXPECT_EQ(fs::file_size(name), before);
  auto check = MakeGrid({".."});
  check->FileName = name;
  ASSERT_TRUE(check->LoadFromFile());
  EXPECT_EQ(Picture(*check)[0], "##");

  // Confirmed: written, not modified, the history empty.
  area.Active()->Otkat.Push(1, 0, 0, "x");
  area.AskSaveFileName = [&](std::string& n) { n = (dir / "saved.fsh").string(); return true; };
  EXPECT_TRUE(area.SaveActiveTemplate(true));
  EXPECT_FALSE(area.Active()->Modified);
  EXPECT_FALSE(area.Active()->Otkat.CanUndo());
  EXPECT_EQ(area.Active()->Caption, "saved.fsh");
  EXPECT_TRUE(fs::exists(dir / "saved.fsh"));
}

TEST_F(WorkArea, AnUnreadableTemplateStaysOpenWithoutItsName) {
  const std::string name = (dir / "bad.fsh").string();
  ASSERT_TRUE(WriteStringToFile(name, std::string("SHABLON  ") + "0" + char(48 + 3) + char(48 + 2) + "\1"));
  const int tag = area.OpenTemplateFile(name);
  ASSERT_GE(tag, 0);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Неверный формат шаблона!", "Ошибка чтения шаблона"}));
  TShablonEditState* e = area.EditorByTag(tag);
  EXPECT_EQ(e->Template->Width(), 3);
  EXPECT_TRUE(e->Template->FileName.empty());
  EXPECT_TRUE(e->Modified);
  // Saving now asks for a name instead of overwriting the file.
  bool asked = false;
  area.AskSaveFileName = [&](std::string&) { asked = true; return false; };
  EXPECT_FALSE(area.SaveActiveTemplate(false));
  EXPECT_TRUE(asked);
  EXPECT_EQ(fs::file_size(name), 13u);
}

TEST_F(WorkArea, CloseAsksOnceAndCancelKeepsTheWindow) {
  area.NewTemplate(0, 3, 3, {});
  DefaultMessages()->Script(MsgAnswer::Cancel);
  EXPECT_FALSE(area.CloseActiveTemplate());
  EXPECT_EQ(area.EditorCount(), 1);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Изменения в шаблоне  не сохранены!\r\nЗаписать изменения?"}));
  DefaultMessages()->Script(MsgAnswer::No);
  EXPECT_TRUE(area.CloseActiveTemplate());
  EXPECT_EQ(area.EditorCount(), 0);
  EXPECT_EQ(area.Active(), nullptr);
  EXPECT_FALSE(area.CloseActiveTemplate());  // no window: the command stops
}

TEST_F(WorkArea, EnablingFollowsTheState) {
  for (int cmd : {cmSave, cmCopy, cmPaste, cmOtkat, cmInfo, cmScalePlus}) EXPECT_FALSE(Enabled(cmd)) << cmd;
  area.NewTemplate(3, 3, 3, {});
  TShablonCommandContext c = area.CommandContext(true);
  EXPECT_TRUE(ShablonCommandState(cmPaste, c).enabled);
  EXPECT_FALSE(ShablonCommandState(cmCopy, c).enabled);
  c.zoneSelected = true;
  EXPECT_TRUE(ShablonCommandState(cmCopy, c).enabled);
  EXPECT_FALSE(ShablonCommandState(cmZalitZone, c).enabled);  // not for chainwords
  c.kind = 0;
  EXPECT_TRUE(ShablonCommandState(cmZalitZone, c).enabled);
  c.checking = true;
  EXPECT_TRUE(ShablonCommandState(cmCheckingRezim, c).checked);
}

TEST_F(WorkArea, DefaultStyleKeysAndPlacements) {
  EXPECT_STREQ(DefaultStyleKey(14), "SKANWORD");
  EXPECT_STREQ(DefaultStyleKey(10), "HONEY");
  EXPECT_STREQ(DefaultStyleKey(11), "");
  IniFile ini = IniFile::FromText("[SHABLON_MAIN]\r\nLEFT=5000\r\nTOP=-40\r\n[SHABLON_EDIT]\r\nWIDTH=0\r\nCENTER=1\r\n");
  TWindowPlacement p = ReadWindowPlacement(ini, "SHABLON_MAIN", 271, 80, 1024, 768, false);
  EXPECT_EQ(p.left, 1024 - 271);
  EXPECT_EQ(p.top, 0);
  TWindowPlacement d = ReadWindowPlacement(IniFile(), "SHABLON_MAIN", 271, 80, 1024, 768, false);
  EXPECT_EQ(d.left, 1024 - 271 - 50);
  EXPECT_EQ(d.top, 25);
  TWindowPlacement e = ReadWindowPlacement(ini, "SHABLON_EDIT", 600, 460, 1024, 768, true);
  EXPECT_TRUE(e.center);
  EXPECT_EQ(e.width, 100);
}

TEST_F(WorkArea, NewTemplateDialogLayoutsByKind) {
  const auto honey = HoneyWordLengthItems(10);
  std::vector<std::string> texts;
  for (const auto& s : honey) texts.push_back(Cp1251ToUtf8(s));
  EXPECT_EQ(texts, (std::vector<std::string>{"стандартная (8 букв)", "9 букв (1-я в \"клетке-матке\")",
                                              "9 букв (9-я в \"клетке-матке\")", "10 букв (первая и последняя)"}));
  TShablonNewLayout line = ShablonNewLayout(5);
  EXPECT_FALSE(line.verEnabled);
  EXPECT_EQ(line.verValue, 2);
  TShablonNewLayout circle = ShablonNewLayout(11);
  EXPECT_EQ(circle.page, ShablonNewPage::Circle);
  EXPECT_EQ(std::tuple(circle.horMin, circle.horValue, circle.verMax, circle.verValue), std::tuple(10, 30, 15, 7));
  TShablonNewLayout classic = ShablonNewLayout(0);
  EXPECT_EQ(Cp1251ToUtf8(classic.horLabel), "По &горизонтали:");
  EXPECT_EQ(std::tuple(classic.horMin, classic.horMax, classic.verEnabled), std::tuple(2, 200, true));
  EXPECT_EQ(ShablonNewLayout(16).page, ShablonNewPage::Knight);
}

TEST_F(WorkArea, NewTemplatesLoadTheDefaultStyleOfTheirKind) {
  {
    IniFile ini(area.SettingsFile);
    ini.WriteString("DEFAULT_STYLES", "CLASSIC", "absent.st2");
    ini.WriteString("DEFAULT_STYLES", "HONEY", "absent.st2");
    ASSERT_TRUE(ini.UpdateFile());
  }
  area.NewTemplate(11, 30, 7, {});  // circles have no default style
  EXPECT_TRUE(DefaultMessages()->Texts().empty());
  area.NewTemplate(0, 3, 3, {});
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Ошибка чтения файла стилей absent.st2"}));
}

TEST_F(WorkArea, InformationListsStatisticsAndFiles) {
  area.NewTemplate(0, 3, 1, {});
  area.Active()->Template->SetLetterCell(0, 0, true);
  auto lines = area.InfoLines();
  EXPECT_FALSE(lines.empty());
}

}  // namespace
