// Pictures of a crossword: gathering them into the template's collection, listing, and the picture
// section of crossword files.
#include <gtest/gtest.h>

#include "CrosswordFixture.h"
#include "crosswords/CrosswordKinds.h"
#include "platform/Picture.h"
#include "templates/GraphCollection.h"

namespace {

std::string MakePicture(const TestFolder& dir, const std::string& rel, PictureKind kind) {
  const std::filesystem::path p = dir.path() / rel;
  std::filesystem::create_directories(p.parent_path());
  EXPECT_TRUE(TPicture::Blank(kind, 20, 10).SaveToFile(p));
  return FromFsPath(p);
}

std::unique_ptr<TCrossword> Scanword() {
  auto c = MakeCrossword(2, {"#...", "#...", "#..."});
  EXPECT_GE(c->Words.Count(), 2);
  return c;
}

void Define(TCrossword& c, int i, const std::string& opr) {
  c.Words.SetOpr(i, opr);
  ASSERT_TRUE(c.Words.HasOpr(i));
}

TEST(CrosswordPictures, GatherNamesPictureDefinitions) {
  TestFolder dir;
  auto c = Scanword();
  const std::string cat1 = MakePicture(dir, "a/cat.jpg", PictureKind::Jpeg);
  const std::string cat2 = MakePicture(dir, "b/cat.bmp", PictureKind::Bitmap);
  const std::string xy = MakePicture(dir, "x.y.jpg", PictureKind::Jpeg);
  Define(*c, 0, "&I" + cat1);
  Define(*c, 1, "&I" + cat2);
  Define(*c, 2, "&CC001001&I" + xy);
  Define(*c, 3, "&I" + dir.File("missing.bmp"));
  c->Shablon->Pictures->AddBlank("stale", 1, 4, 4);
  c->OprText.EmptyOpr = false;
  c->GatherPictures();
  EXPECT_EQ(c->Words.GetOpr(0), "&Icat");
  EXPECT_EQ(c->Words.GetOpr(1), "&Icat_0");
  EXPECT_EQ(c->Words.GetOpr(2), "&CC001001&Ix");
  EXPECT_EQ(c->Words.GetOpr(3), "&I" + dir.File("missing.bmp"));
  const TGraphCollection& p = *c->Shablon->Pictures;
  EXPECT_GE(p.IndexOfName("cat"), 0);
  EXPECT_GE(p.IndexOfName("cat_0"), 0);
  EXPECT_GE(p.IndexOfName("x"), 0);
  EXPECT_LT(p.IndexOfName("stale"), 0);
  // the files it depends on: the embedded names and the missing file
  std::vector<std::string> files{"kept"};
  c->ListPictureFiles(files);
  EXPECT_EQ(files.front(), "kept");
  EXPECT_NE(std::find(files.begin(), files.end(), dir.File("missing.bmp")), files.end());
}

TEST(CrosswordPictures, CrgRoundTripKeepsEveryPicture) {
  TestFolder dir;
  auto c = Scanword();
  const std::string emf = MakePicture(dir, "m.emf", PictureKind::Metafile);
  const std::string bmp = MakePicture(dir, "b.bmp", PictureKind::Bitmap);
  const std::string jpg = MakePicture(dir, "j.jpg", PictureKind::Jpeg);
  const std::string bg = MakePicture(dir, "bg.bmp", PictureKind::Bitmap);
  Define(*c, 0, "&I" + emf);
  Define(*c, 1, "&I" + bmp);
  c->OprText.EmptyOpr = true;
  c->OprText.EmptyOprFileName = jpg;
  c->Shablon->Addishen.BackgroundPicture = bg;
  c->FileName = dir.File("s.crg");
  ASSERT_TRUE(c->Save(true));
  EXPECT_EQ(c->OprText.EmptyOprFileName, "pict");
  const std::string first = c->Shablon->Pictures->SaveToString();
  // a second save keeps the empty-clue pictures
  ASSERT_TRUE(c->Save(true));
  EXPECT_EQ(c->OprText.EmptyOprFileName, "pict");
  EXPECT_GE(c->Shablon->Pictures->IndexOfName("pict"), 0);
  EXPECT_GE(c->Shablon->Pictures->IndexOfName("STRELKA_H_1"), 0);

  auto d = Scanword();
  d->FileName = c->FileName;
  d->Shablon->Addishen.BackgroundPicture = "other.bmp";
  TakeMessages();
  ASSERT_TRUE(d->Load(false, true));
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(d->Shablon->Addishen.BackgroundPicture, "background");
  EXPECT_EQ(d->Shablon->Strelka.FileName, "saved");
  const TGraphCollection& p = *d->Shablon->Pictures;
  for (const char* name : {"m", "b", "pict", "background"}) {
    SCOPED_TRACE(name);
    const int i = p.IndexOfName(name), j = c->Shablon->Pictures->IndexOfName(name);
    ASSERT_GE(i, 0);
    ASSERT_GE(j, 0);
    EXPECT_TRUE(p.GetGraphic(i)->Bytes() == c->Shablon->Pictures->GetGraphic(j)->Bytes());
  }
  EXPECT_EQ(c->Shablon->Pictures->SaveToString().size(), first.size());
}

TEST(CrosswordPictures, MalformedSectionKeepsTheWords) {
  TestFolder dir;
  auto c = Scanword();
  const std::string bmp = MakePicture(dir, "b.bmp", PictureKind::Bitmap);
  AddWords(*c->Dictionary, {U("кот")});
  ASSERT_EQ(c->SetWord(0, U("кот"), false, false, false), kPlaceOk);
  Define(*c, 0, "&I" + bmp);
  c->FileName = dir.File("s.crg");
  ASSERT_TRUE(c->Save(true));
  std::string bytes = ReadBytes(c->FileName);
  // the last picture's stream: a byte of its length made too large
  const std::string section = c->Shablon->Pictures->SaveToString();
  const size_t at = bytes.find(section);
  ASSERT_NE(at, std::string::npos);
  const std::string item = c->Shablon->Pictures->Item(0);
  bytes[at + 4 + item.size() + 3] = '\x7F';
  WriteBytes(c->FileName, bytes);
  auto d = Scanword();
  d->FileName = c->FileName;
  TakeMessages();
  EXPECT_TRUE(d->Load(false, true));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Ошибка формата файла ") + c->FileName});
  EXPECT_EQ(d->Words.GetWord(0), U("кот"));
  EXPECT_EQ(d->Words.GetOpr(0), "&Ib");
}

TEST(CrosswordPictures, IncomingArrowsOfKind13AreListed) {
  auto c = MakeCrossword(13, {"#...", "#..."});
  std::vector<std::string> names;
  c->ListPictureNames(names);
  EXPECT_NE(std::find(names.begin(), names.end(), "STRELKA_H_1"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "STRELKA_V_7"), names.end());
  for (int k = 0; k < c->Shablon->StrelkaPictures->Count(); ++k)
    EXPECT_NE(std::find(names.begin(), names.end(), c->Shablon->StrelkaPictures->GetName(k)), names.end());
}

}  // namespace
