#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/TestKit.h"
#include "platform/Jpeg.h"
#include "platform/Metafile.h"
#include "platform/Paths.h"
#include "templates/GraphCollection.h"

namespace {

std::string Le32(int32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

std::string Bmp(int w, int h) {
  TBitmap b(w, h, 8, {clRed, clGreen});
  b.SetPixelIndex(0, 0, 1);
  return b.SaveToBytes();
}

std::string Jpeg(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::blue);
  return EncodeJpeg(img, 50);
}

std::string Emf() {
  TMetafile mf(20, 10);
  {
    TMetafileCanvas c(mf);
    c.Ellipse(0, 0, 20, 10);
  }
  return mf.SaveToEmf();
}

std::string Record(int kind, int32_t number, const std::string& name, const std::string& data) {
  std::string item = std::string(1, static_cast<char>(kind)) + Le32(number) + name;
  return Le32(static_cast<int32_t>(item.size())) + item + Le32(static_cast<int32_t>(data.size())) + data;
}

TEST(GraphCollection, ItemAndRecordBytesAreExact) {
  TGraphCollection g;
  std::string bmp = Bmp(3, 2);
  ASSERT_TRUE(g.AddFromStream(1, "logo", bmp));
  g.SetNumber(0, 0x01020304);
  EXPECT_EQ(g.Item(0), std::string("\x01\x04\x03\x02\x01logo", 9));
  EXPECT_EQ(g.SaveToString(), Record(1, 0x01020304, "logo", bmp));
  ASSERT_EQ(g.SaveToItems().size(), 1u);
  EXPECT_EQ(g.GetDataSize(0), static_cast<int>(bmp.size()));

  int i = g.NewItem();
  EXPECT_EQ(g.Item(i), std::string(5, '\0'));
  EXPECT_EQ(g.GetName(i), "");
  EXPECT_EQ(g.GetGraphic(i), nullptr);
  EXPECT_EQ(g.SaveToItems()[1], Le32(5) + std::string(5, '\0') + Le32(0));
  g.SetKind(i, 2);
  g.SetName(i, "x");
  g.SetName(i, "yz");
  EXPECT_EQ(g.Item(i), std::string("\x02\0\0\0\0yz", 7));
}

TEST(GraphCollection, RoundTripRestoresNamesKindsNumbersAndPictures) {
  TGraphCollection g;
  ASSERT_TRUE(g.AddFromStream(2, "photo", Jpeg(8, 6)));
  ASSERT_TRUE(g.AddFromStream(0, "clip", Emf()));
  ASSERT_TRUE(g.AddFromStream(1, kBackgroundPictureName, Bmp(5, 4)));
  g.SetNumber(0, -7);
  g.SetNumber(2, 123456);
  std::string s = g.SaveToString();

  TGraphCollection h;
  ASSERT_TRUE(h.LoadFromString(s));
  ASSERT_EQ(h.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(h.Item(i), g.Item(i)) << i;
    ASSERT_NE(h.GetGraphic(i), nullptr);
    EXPECT_EQ(h.GetGraphic(i)->Bytes(), g.GetGraphic(i)->Bytes()) << i;
    EXPECT_EQ(h.GetGraphic(i)->Width(), g.GetGraphic(i)->Width()) << i;
  }
  EXPECT_EQ(h.GetNumber(0), -7);
  EXPECT_EQ(h.GetKind(1), 0);
  EXPECT_EQ(h.SaveToString(), s);

  TGraphCollection empty;
  EXPECT_EQ(empty.SaveToString(), "");
  EXPECT_TRUE(empty.LoadFromString(""));
  EXPECT_EQ(empty.Count(), 0);
}

TEST(GraphCollection, LoadingAnExistingNameOnlyTakesTheNumber) {
  TGraphCollection g;
  std::string first = Bmp(2, 2);
  ASSERT_TRUE(g.AddFromStream(1, "a", first));
  ASSERT_TRUE(g.LoadFromString(Record(2, 99, "a", Jpeg(4, 4))));
  ASSERT_EQ(g.Count(), 1);
  EXPECT_EQ(g.GetKind(0), 1);
  EXPECT_EQ(g.GetNumber(0), 99);
  EXPECT_EQ(g.GetGraphic(0)->Bytes(), first);
}

TEST(GraphCollection, MalformedRecordsAreRefusedSafely) {
  std::string good = Record(1, 5, "ok", Bmp(2, 2));
  std::string good2 = Record(1, 6, "ok2", Bmp(3, 3));
  struct Case {
    const char* what;
    std::string text;
    int loaded;  // records read before the refusal
  } cases[] = {
      {"negative item length", good + Le32(-1) + "xxxx", 1},
      {"item past the end", good + Le32(1000) + "abc", 1},
      {"data size past the end", good + Le32(6) + std::string("\x01\0\0\0\0n", 6) + Le32(50) + "short", 1},
      {"negative data size", Le32(5) + std::string(5, '\x01') + Le32(-4) + good, 0},
      {"three stray bytes", good + "abc", 1},
      {"kind above 2 is skipped", Record(3, 0, "k", Bmp(2, 2)) + good, 1},
      {"item shorter than its header", Le32(2) + "ab" + Le32(0) + good, 1},
      {"undecodable picture is skipped", Record(2, 0, "bad", "not a jpeg") + good2, 1},
      {"huge item length", Le32(0x7FFFFFFF) + good, 0},
  };
  for (const auto& c : cases) {
    TGraphCollection g;
    EXPECT_FALSE(g.LoadFromString(c.text)) << c.what;
    EXPECT_EQ(g.Count(), c.loaded) << c.what;
  }
}

TEST(GraphCollection, AddingNeedsAFreeNameAndAKnownKind) {
  TestFolder dir;
  std::string bmpFile = dir.Write("a.BMP", Bmp(4, 4));
  std::string jpegFile = dir.Write("b.Jpeg", Jpeg(4, 4));
  std::string gifFile = dir.Write("c.gif", "GIF89a");
  std::string emfFile = dir.Write("d.emf", Emf());
  TGraphCollection g;
  EXPECT_TRUE(g.AddFromFile("one", bmpFile));
  EXPECT_FALSE(g.AddFromFile("one", jpegFile));  // name taken: nothing changes
  EXPECT_EQ(g.GetKind(0), 1);
  EXPECT_TRUE(g.AddFromFile("two", jpegFile));
  EXPECT_EQ(g.GetKind(1), 2);
  EXPECT_FALSE(g.AddFromFile("three", gifFile));
  EXPECT_FALSE(g.AddFromFile("three", FromFsPath(std::filesystem::temp_directory_path()) + "/none.bmp"));
  EXPECT_TRUE(g.AddFromFile("three", emfFile));
  EXPECT_EQ(g.GetKind(2), 0);
  EXPECT_EQ(g.Count(), 3);
  EXPECT_EQ(g.GetNumber(0), 0);

  EXPECT_TRUE(g.AddBlank("blank", 1, 30, 20));
  EXPECT_EQ(g.GetGraphic(3)->Width(), 30);
  EXPECT_FALSE(g.AddBlank("blank", 2, 30, 20));
  EXPECT_FALSE(g.AddBlank("odd", 3, 30, 20));

  TGraphCollection h;
  g.SetNumber(1, 42);
  h.AddAll(g);
  ASSERT_EQ(h.Count(), 4);
  EXPECT_EQ(h.GetName(1), "two");
  EXPECT_EQ(h.GetNumber(1), 0);  // numbers are not copied
  EXPECT_EQ(h.GetGraphic(1)->Bytes(), g.GetGraphic(1)->Bytes());
  EXPECT_FALSE(h.AddGraphic("two", *g.GetGraphic(0)));
  EXPECT_TRUE(h.AddGraphic("copy", *g.GetGraphic(0)));
  EXPECT_EQ(h.GetKind(4), 1);
}

TEST(GraphCollection, ReplaceFromFile) {
  TestFolder dir;
  std::string bmpFile = dir.Write("new.bmp", Bmp(7, 7));
  std::string badFile = dir.Write("broken.bmp", "BM not really");
  std::string old = Bmp(2, 2);
  auto fresh = [&] {
    auto g = std::make_unique<TGraphCollection>();
    g->AddFromStream(1, "pic", old);
    g->AddFromStream(2, "other", Jpeg(2, 2));
    return g;
  };
  {  // the same name as file name: unchanged
    auto g = fresh();
    g->ReplaceFromFile("pic", "pic");
    EXPECT_EQ(g->Count(), 2);
    EXPECT_EQ(g->GetGraphic(0)->Bytes(), old);
  }
  {  // empty file name: only deletes
    auto g = fresh();
    EXPECT_TRUE(g->ReplaceFromFile("pic", ""));
    EXPECT_EQ(g->Count(), 1);
    EXPECT_EQ(g->IndexOfName("pic"), -1);
  }
  {  // a readable file replaces the picture (at the end of the list)
    auto g = fresh();
    EXPECT_TRUE(g->ReplaceFromFile("pic", bmpFile));
    ASSERT_EQ(g->IndexOfName("pic"), 1);
    EXPECT_EQ(g->GetGraphic(1)->Width(), 7);
  }
  for (const std::string& bad : {badFile, dir.Write("x.gif", "GIF"), std::string("/no/such.bmp")}) {
    auto g = fresh();
    EXPECT_FALSE(g->ReplaceFromFile("pic", bad)) << bad;
    ASSERT_EQ(g->IndexOfName("pic"), 0) << bad;
    EXPECT_EQ(g->GetGraphic(0)->Bytes(), old) << bad;
  }
}

TEST(GraphCollection, FileNamesAndUniqueNames) {
  TGraphCollection g;
  struct Case {
    int kind;
    const char* name;
    const char* file;
  } cases[] = {
      {1, "logo", "logo.bmp"}, {1, "logo.png", "logo.png"}, {0, "arrow", "arrow.wmf"},
      {2, "photo", "photo.jpg"}, {2, "a.b.c", "a.b.c"},      {0, "", ".wmf"},
  };
  for (const auto& c : cases) {
    int i = g.NewItem();
    g.SetKind(i, c.kind);
    g.SetName(i, c.name);
    EXPECT_EQ(g.GetFileName(i), c.file) << c.name;
  }

  TGraphCollection u;
  const char* expected[] = {"pict", "pict_0", "pict_1", "pict_2"};
  for (const char* e : expected) {
    std::string name = u.UniqueName("pict");
    EXPECT_EQ(name, e);
    u.SetName(u.NewItem(), name);
  }
  u.Delete(u.IndexOfName("pict_0"));
  EXPECT_EQ(u.UniqueName("pict"), "pict_0");
  EXPECT_EQ(u.UniqueName("free"), "free");
  u.SetName(u.NewItem(), "100%s");
  EXPECT_EQ(u.UniqueName("100%s"), "100%s_0");
  // Names compare exactly.
  EXPECT_EQ(u.IndexOfName("PICT"), -1);
}

}  // namespace
