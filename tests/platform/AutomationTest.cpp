#include "platform/Automation.h"
#include "platform/Codepage.h"
#include "platform/RecordingCorelServer.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <filesystem>

TEST(Automation, CreatingAnUnregisteredServerFails) {
  EXPECT_EQ(CorelProgId(9), "CorelDraw.Automation.9");
  EXPECT_EQ(CorelProgId(12), "CorelDraw.Automation.12");
  EXPECT_EQ(CorelProgId(3), "CorelDraw.Automation.11");
  EXPECT_THROW(CreateOleObject(CorelProgId(11)), TvException);
}

TEST(Automation, RegisteredServerIsFoundCaseInsensitively) {
  RecordingCorelServer server;
  RecordingCorelServer::RegisterShared("CorelDraw.Automation.10", &server);
  auto obj = CreateOleObject("coreldraw.automation.10");
  obj->Call("CreateRectangle", 0, 0, -100, 100);
  UnregisterAutomationServer("CorelDraw.Automation.10");
  EXPECT_THROW(CreateOleObject("CorelDraw.Automation.10"), TvException);
  ASSERT_EQ(server.Log().size(), 1u);
  EXPECT_EQ(server.Log()[0], "CreateRectangle(0, 0, -100, 100)");
}

TEST(RecordingCorelServer, SelectionFollowsCreateAndDuplicate) {
  RecordingCorelServer s;
  s.Call("CreateRectangle", 1000, 0, 0, 2000);
  int first = VariantToInt(s.Call("GetObjectsCDRStaticID"));
  s.Call("DuplicateObject", 0, 0);
  int second = VariantToInt(s.Call("GetObjectsCDRStaticID"));
  EXPECT_NE(first, second);
  s.Call("SetPosition", 500, 700);
  EXPECT_EQ(s.Find(first)->left, 0);
  EXPECT_EQ(s.Find(second)->left, 500);
  EXPECT_EQ(s.Find(second)->right, 2500);
  s.Call("SelectObjectOfCDRStaticID", first);
  EXPECT_EQ(s.Selection()->id, first);
  EXPECT_THROW(s.Call("SelectObjectOfCDRStaticID", 99), TvException);
  s.Call("UnSelectAll");
  EXPECT_THROW(s.Call("SetSize", 1, 1), TvException);
  EXPECT_THROW(s.Call("NoSuchMethod"), TvException);
}

TEST(RecordingCorelServer, GetSizeAnswersFromTextMetricsAndAfterSetSize) {
  RecordingCorelServer s;
  s.Call("CreateArtisticText", "1", 0, 0);
  s.Call("SetCharacterAttributes", 0, 0, "Arial", 7, 120, 0, 0, 0, 0, 0, 1000, 1000, 1);
  std::vector<OleVariant> wh{0, 0};
  s.Invoke("GetSize", wh);
  int w1 = VariantToInt(wh[0]), h1 = VariantToInt(wh[1]);
  EXPECT_GT(w1, 0);
  EXPECT_GT(h1, w1);  // one digit is taller than wide
  s.Call("CreateArtisticText", "1", 0, 0);
  s.Call("SetCharacterAttributes", 0, 0, "Arial", 7, 240, 0, 0, 0, 0, 0, 1000, 1000, 1);
  s.Invoke("GetSize", wh);
  EXPECT_NEAR(VariantToInt(wh[0]), 2 * w1, 2);  // the same text at twice the size
  s.Call("SetSize", 3000, 2000);
  s.Invoke("GetSize", wh);
  EXPECT_EQ(VariantToInt(wh[0]), 3000);
  EXPECT_EQ(VariantToInt(wh[1]), 2000);
}

TEST(RecordingCorelServer, ImportedPictureHasItsFileSize) {
  auto file = std::filesystem::temp_directory_path() / "tv_import_96.png";
  QImage img(96, 48, QImage::Format_RGB32);
  img.fill(Qt::white);
  ASSERT_TRUE(img.save(QString::fromStdString(file.string())));
  RecordingCorelServer s;
  s.Call("FileImport", file.string());
  std::vector<OleVariant> wh{0, 0};
  s.Invoke("GetSize", wh);
  EXPECT_EQ(VariantToInt(wh[0]), 254000);  // one inch at 96 dpi
  EXPECT_EQ(VariantToInt(wh[1]), 127000);
  EXPECT_THROW(s.Call("FileImport", "/nonexistent/x.png"), TvException);

  // A Cyrillic name arrives in cp1251, the way the program holds it.
  const auto dir = std::filesystem::temp_directory_path() / "tv_import_cyr";
  std::filesystem::create_directories(dir);
  const std::string utf8 = (dir / "Рисунок.png").string();
  ASSERT_TRUE(img.save(QString::fromStdString(utf8)));
  s.Call("FileImport", Utf8ToCp1251((dir / "рисунок.png").string()));  // found whatever its case
  s.Invoke("GetSize", wh);
  EXPECT_EQ(VariantToInt(wh[0]), 254000);
  std::filesystem::remove_all(dir);
}

TEST(RecordingCorelServer, StylesAndInjectedFailure) {
  RecordingCorelServer s;
  s.Call("CreateRectangle", 10000, 10000, 20000, 20000);
  s.Call("StoreColor", 3, 0, 0, 0, 255);
  s.Call("SetOutlineColor");
  s.Call("SetOutlineWidth", 7000);
  s.Call("SaveStyleProp", "CHAR_POLE", -1, -1);
  s.Call("CreateEllipse", 0, 0, -10, 10, 0, 0, 0);
  s.Call("ApplyStyle", "CHAR_POLE");
  EXPECT_EQ(s.Selection()->look.outlineWidth, 7000);
  EXPECT_EQ(s.Selection()->look.outlineColor[0], 3);
  EXPECT_EQ(s.Selection()->look.outlineColor[4], 255);
  EXPECT_THROW(s.Call("ApplyStyle", "MISSING"), TvException);

  RecordingCorelServer f;
  f.FailAt(2);
  f.Call("CreateRectangle", 0, 0, -1, 1);
  EXPECT_THROW(f.Call("ApplyNoFill"), TvException);
  EXPECT_EQ(f.Log().size(), 2u);
}

TEST(Automation, VariantsConvertToIntegersAsAutomationDoes) {
  struct Case {
    OleVariant v;
    int32_t want;
  } cases[] = {
      {int32_t{-7}, -7},          {2.5, 2},   {3.5, 4},        {-2.5, -2},      {2.4999, 2},
      {2147483647.0, 2147483647}, {true, -1}, {false, 0},      {std::string("-12"), -12},
  };
  for (const auto& c : cases) EXPECT_EQ(VariantToInt(c.v), c.want) << VariantToString(c.v);
  // Beyond 32 bits, not a number, or not a number at all: an error, never a wrapped value.
  for (const OleVariant& bad : {OleVariant{2147483648.0}, OleVariant{-3e10}, OleVariant{std::nan("")},
                                OleVariant{std::string("99999999999")}, OleVariant{std::string("12a")},
                                OleVariant{std::string()}, OleVariant{}})
    EXPECT_THROW(VariantToInt(bad), TvException) << VariantToString(bad);
}
