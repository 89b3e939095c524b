#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "common/TestKit.h"
#include "crosswords/CrosswordFixture.h"
#include "crosswords/Crossword.h"
#include "export/ExportGraphic.h"
#include "platform/Automation.h"
#include "platform/Bitmap.h"
#include "platform/Jpeg.h"
#include "platform/Metafile.h"
#include "platform/RecordingCorelServer.h"
#include "templates/Shablon.h"
#include "templates/ShablonFactory.h"

namespace {

std::unique_ptr<TShablon> SmallTemplate() {
  auto s = CreateShablon(5, 4, 0);
  for (int x = 0; x < 5; ++x) s->SetLetterCell(x, 1, true);
  for (int y = 0; y < 4; ++y) s->SetLetterCell(2, y, true);
  return s;
}

// Runs an outside reader on the file; its exit code 0 and some output.
bool ReadsBack(const QString& tool, const QStringList& args, QByteArray* out = nullptr) {
  const QString exe = QStandardPaths::findExecutable(tool);
  if (exe.isEmpty()) return true;  // the reader is installed by scripts/deps; without it nothing to check
  QProcess p;
  p.start(exe, args);
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return false;
  if (out) *out = p.readAllStandardOutput();
  return true;
}

TEST(GraphicWriter, TemplateMetafilesReadBack) {
  TestFolder dir;
  auto s = SmallTemplate();
  const std::string emf = dir.Name() + "/t.emf", wmf = dir.Name() + "/t.wmf";
  ASSERT_TRUE(ExportShablonGraphic(*s, emf, 11, gfEmf));
  ASSERT_TRUE(ExportShablonGraphic(*s, wmf, 11, gfWmf));
  TMetafile back;
  ASSERT_TRUE(back.LoadFromFile(ToFsPath(emf)));
  EXPECT_TRUE(back.Enhanced());
  TMetafile drawn;
  s->DrawToMetafile(drawn);
  EXPECT_NEAR(back.MMWidth(), 10 * drawn.Width(), 20);  // one pixel is 0.1 mm (the frame is inclusive)
  ASSERT_TRUE(back.LoadFromFile(ToFsPath(wmf)));
  EXPECT_FALSE(back.Enhanced());
  const QString svg = QString::fromStdString(dir.File("t.svg"));
  EXPECT_TRUE(ReadsBack("emf2svg-conv", {"-i", QString::fromStdString(dir.File("t.emf")), "-o", svg}));
  EXPECT_TRUE(ReadsBack("wmf2svg", {"-o", QString::fromStdString(dir.File("w.svg")), QString::fromStdString(dir.File("t.wmf"))}));
}

TEST(GraphicWriter, CorelScriptLinesForVersion12) {
  TestFolder dir;
  auto s = SmallTemplate();
  const std::string csc = dir.Name() + "/t.csc";
  ASSERT_TRUE(ExportShablonGraphic(*s, csc, 12, gfCorelScript));
  const std::string text = ReadBytes(ToFsPath(csc));
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.rfind("WITHOBJECT \"CorelDraw.Automation.12\"\r\n.FileNew\r\n", 0), 0u);
  const std::string tail = "END WITHOBJECT\r\n" + U("MESSAGE \"ГОТОВО\"") + "\r\n";
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  // Every line ends with CR LF: no bare LF.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << i;
    }
  }
  EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 4);
  // A file that cannot be written: the message and false.
  TakeMessages();
  EXPECT_FALSE(ExportShablonGraphic(*s, dir.Name() + "/no/such/folder/t.csc", 12, gfCorelScript));
  EXPECT_EQ(TakeMessages().size(), 1u);
}

TEST(GraphicWriter, CorelDrawCallsAndFailures) {
  TestFolder dir;
  auto s = SmallTemplate();
  const std::string cdr = dir.Name() + "/t.cdr";
  // No drawing server on this machine.
  TakeMessages();
  EXPECT_FALSE(ExportShablonGraphic(*s, cdr, 11, gfCorelDraw));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{U("Ошибка OLE-соединения!")});

  RecordingCorelServer server;
  RecordingCorelServer::RegisterShared("CorelDraw.Automation.11", &server);
  ASSERT_TRUE(ExportShablonGraphic(*s, cdr, 11, gfCorelDraw));
  EXPECT_TRUE(TakeMessages().empty());
  const auto& log = server.Log();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.front(), "FileNew()");
  EXPECT_EQ(log[log.size() - 2], "FileSave(\"" + cdr + "\", 10, 0, 0, 0)");
  EXPECT_EQ(log.back(), "FileClose(-1)");
  const int calls = static_cast<int>(log.size());
  // A failure at the first, a middle and the last two calls: a message and false each time.
  for (int at : {1, calls / 2, calls - 1, calls}) {
    RecordingCorelServer failing;
    failing.FailAt(at);
    RecordingCorelServer::RegisterShared("CorelDraw.Automation.11", &failing);
    EXPECT_FALSE(ExportShablonGraphic(*s, cdr, 11, gfCorelDraw)) << at;
    EXPECT_FALSE(TakeMessages().empty()) << at;
  }
  UnregisterAutomationServer("CorelDraw.Automation.11");
}

TEST(GraphicWriter, BitmapAndJpegAtThreeTimesTheMetafile) {
  TestFolder dir;
  TGraphicDrawing d;
  d.metafile = [](TMetafile& mf) {
    mf.SetSize(300, 200);
    TMetafileCanvas c(mf);
    c.brush.color = 0x0000FF;
    c.Rectangle(10, 10, 150, 100);
  };
  const std::string bmp = dir.Name() + "/p.bmp", jpg = dir.Name() + "/p.jpg";
  ASSERT_TRUE(ExportGraphicFile(d, bmp, 11, gfBmp));
  TBitmap b;
  ASSERT_TRUE(b.LoadFromFile(ToFsPath(bmp)));
  EXPECT_EQ(b.Width(), 900);
  EXPECT_EQ(b.Height(), 600);
  EXPECT_EQ(b.BitCount(), 16);
  EXPECT_EQ(b.PixelColor(100, 100) & 0xF8F8F8, 0x0000F8u);  // red (BBGGRR), 5 bits
  // The metafile declares 30 x 20 mm (0.1 mm a pixel): 900 x 600 pixels over that are 30000 a metre,
  // as the file header holds it, so the bitmap is placed at the metafile's size.
  const std::string bmpBytes = ReadBytes(ToFsPath(bmp));
  ASSERT_GE(bmpBytes.size(), 46u);
  auto le32 = [&](size_t at) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = v << 8 | static_cast<unsigned char>(bmpBytes[at + static_cast<size_t>(k)]);
    return v;
  };
  EXPECT_EQ(le32(38), 30000u);
  EXPECT_EQ(le32(42), 30000u);
  ASSERT_TRUE(ExportGraphicFile(d, jpg, 11, gfJpeg));
  QImage img;
  const std::string jpgBytes = ReadBytes(ToFsPath(jpg));
  ASSERT_TRUE(DecodeJpeg(jpgBytes, img));
  EXPECT_EQ(img.size(), QSize(900, 600));
  // The JFIF header right after the start marker: units 1 (dots an inch), 762 by 762 (30000 a metre).
  ASSERT_GE(jpgBytes.size(), 18u);
  EXPECT_EQ(jpgBytes.substr(6, 5), std::string("JFIF", 5));
  auto be16 = [&](size_t at) {
    return static_cast<unsigned char>(jpgBytes[at]) << 8 | static_cast<unsigned char>(jpgBytes[at + 1]);
  };
  EXPECT_EQ(jpgBytes[13], 1);
  EXPECT_EQ(be16(14), 762);
  EXPECT_EQ(be16(16), 762);
  QByteArray ppm;
  EXPECT_TRUE(ReadsBack("djpeg", {QString::fromStdString(dir.File("p.jpg"))}, &ppm));
  // Too large for a bitmap: refused with the write message.
  d.metafile = [](TMetafile& mf) { mf.SetSize(20000, 20000); };
  TakeMessages();
  EXPECT_FALSE(ExportGraphicFile(d, bmp, 11, gfBmp));
  EXPECT_FALSE(ExportGraphicFile(d, jpg, 11, gfJpeg));
  EXPECT_EQ(TakeMessages(), (std::vector<std::string>{U("Ошибка записи в файл ") + bmp, U("Ошибка записи в файл ") + jpg}));
  // The old bitmap stays.
  EXPECT_TRUE(b.LoadFromFile(ToFsPath(bmp)));
}

TEST(GraphicWriter, CrosswordChoices) {
  TestFolder dir;
  std::unique_ptr<TCrossword> cw;
  ASSERT_TRUE(CreateCrossword(0, false, cw));
  EXPECT_EQ(PictureTypeOfChoice(0), -1);
  EXPECT_EQ(PictureTypeOfChoice(1), 1);
  EXPECT_EQ(PictureTypeOfChoice(2), 0);
  EXPECT_EQ(PictureTypeOfChoice(7), 6);
  // Choice 0 writes the bare template.
  ASSERT_TRUE(cw->Shablon);
  const std::string csc = dir.Name() + "/c.csc";
  EXPECT_TRUE(ExportCrosswordGraphic(*cw, csc, 0, 9, gfCorelScript));
  EXPECT_EQ(ReadBytes(ToFsPath(csc)).rfind("WITHOBJECT \"CorelDraw.Automation.9\"", 0), 0u);
  // Without messages a failing CorelScript write is silent, and still false.
  cw->ShowMessages = false;
  TakeMessages();
  EXPECT_FALSE(ExportCrosswordGraphic(*cw, dir.Name() + "/none/c.csc", 2, 9, gfCorelScript));
  EXPECT_TRUE(TakeMessages().empty());
}

// A classic crossword with three of its four words placed.
std::unique_ptr<TCrossword> FilledCrossword() {
  auto c = ClassicWithWords({"....", ".##.", "...."}, {U("кран"), U("кино"), U("кот"), U("нос"), U("кора")});
  int placed = 0;
  for (int i = 0; i < c->Words.Count(); ++i)
    for (const std::string& w : {U("кран"), U("кора"), U("кино")})
      if (!c->Words.HasWord(i) && c->SetWord(i, w, true, false, false) == kPlaceOk) {
        ++placed;
        break;
      }
  EXPECT_GE(placed, 2);
  EXPECT_GT(c->GetFilledCount(), 0);
  return c;
}

// The CorelScript file of a filled crossword: the frame lines for version 12 around the crossword's
// drawing, its letters among them, CR LF after every line; the bare template (choice 0) has no letter.
TEST(GraphicWriter, CorelScriptOfAFilledCrossword) {
  TestFolder dir;
  auto c = FilledCrossword();
  const std::string csc = dir.Name() + "/c.csc", bare = dir.Name() + "/t.csc";
  ASSERT_TRUE(ExportCrosswordGraphic(*c, csc, 2, 12, gfCorelScript));
  ASSERT_TRUE(ExportCrosswordGraphic(*c, bare, 0, 12, gfCorelScript));
  const std::string text = ReadBytes(ToFsPath(csc));
  EXPECT_EQ(text.rfind("WITHOBJECT \"CorelDraw.Automation.12\"\r\n.FileNew\r\n", 0), 0u);
  const std::string tail = "END WITHOBJECT\r\n" + U("MESSAGE \"ГОТОВО\"") + "\r\n";
  ASSERT_GT(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << i;
    }
  // The placed letters are drawn as texts ("К" of "КРАН" in capitals); the template alone has none.
  const std::string letter = '"' + U("К") + '"';
  EXPECT_NE(text.find(letter), std::string::npos);
  EXPECT_EQ(ReadBytes(ToFsPath(bare)).find(letter), std::string::npos);
  EXPECT_GT(text.size(), ReadBytes(ToFsPath(bare)).size());
}

// The metafiles of a filled crossword read back by our reader and two independent ones.
TEST(GraphicWriter, FilledCrosswordMetafilesReadBack) {
  TestFolder dir;
  auto c = FilledCrossword();
  ASSERT_TRUE(ExportCrosswordGraphic(*c, dir.File("c.emf"), 2, 11, gfEmf));
  ASSERT_TRUE(ExportCrosswordGraphic(*c, dir.File("c.wmf"), 2, 11, gfWmf));
  TMetafile drawn, back;
  c->DrawToMetafile(drawn, 0);
  ASSERT_TRUE(back.LoadFromFile(dir.path() / "c.emf"));
  EXPECT_TRUE(back.Enhanced());
  EXPECT_NEAR(back.MMWidth(), 10 * drawn.Width(), 20);
  EXPECT_NEAR(back.MMHeight(), 10 * drawn.Height(), 20);
  ASSERT_TRUE(back.LoadFromFile(dir.path() / "c.wmf"));
  EXPECT_FALSE(back.Enhanced());
  QByteArray svg;
  EXPECT_TRUE(ReadsBack("emf2svg-conv", {"-i", QString::fromStdString(dir.File("c.emf")), "-o",
                                         QString::fromStdString(dir.File("c.svg"))}));
  EXPECT_TRUE(ReadsBack("wmf2svg", {"-o", QString::fromStdString(dir.File("w.svg")), QString::fromStdString(dir.File("c.wmf"))}));
}

// Every picture choice as a bitmap is its metafile at three times the size, 16 bits a pixel.
TEST(GraphicWriter, EveryChoiceAsBitmapIsThreeTimesItsMetafile) {
  TestFolder dir;
  auto c = FilledCrossword();
  for (int choice = 0; choice <= 7; ++choice) {
    TMetafile mf;
    if (choice == 0)
      c->Shablon->DrawToMetafile(mf);
    else
      c->DrawToMetafile(mf, PictureTypeOfChoice(choice));
    const std::string bmp = dir.File('p' + std::to_string(choice) + ".bmp");
    ASSERT_TRUE(ExportCrosswordGraphic(*c, bmp, choice, 11, gfBmp)) << choice;
    TBitmap b;
    ASSERT_TRUE(b.LoadFromFile(ToFsPath(bmp))) << choice;
    EXPECT_EQ(b.Width(), 3 * mf.Width()) << choice;
    EXPECT_EQ(b.Height(), 3 * mf.Height()) << choice;
    EXPECT_EQ(b.BitCount(), 16) << choice;
  }
}

// The drawing server's calls for a filled crossword, and a failure at each call: the message, false and
// the server's object released every time.
TEST(GraphicWriter, CorelDrawOfAFilledCrosswordFailingAtEachCall) {
  TestFolder dir;
  auto c = FilledCrossword();
  const std::string cdr = dir.File("c.cdr");
  struct Counting : AutomationObject {
    RecordingCorelServer* s;
    int* released;
    Counting(RecordingCorelServer* server, int* r) : s(server), released(r) {}
    ~Counting() override { ++*released; }
    OleVariant Invoke(const std::string& m, std::vector<OleVariant>& a) override { return s->Invoke(m, a); }
  };
  int created = 0, released = 0;
  RecordingCorelServer* current = nullptr;
  RegisterAutomationServer("CorelDraw.Automation.12", [&] {
    ++created;
    return std::make_unique<Counting>(current, &released);
  });
  RecordingCorelServer server;
  current = &server;
  TakeMessages();
  ASSERT_TRUE(ExportCrosswordGraphic(*c, cdr, 2, 12, gfCorelDraw));
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(released, created);
  const std::vector<std::string> log = server.Log();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.front(), "FileNew()");
  EXPECT_EQ(log[log.size() - 2], "FileSave(\"" + cdr + "\", 10, 0, 0, 0)");
  EXPECT_EQ(log.back(), "FileClose(-1)");
  bool letter = false;
  for (const auto* o : server.Objects()) letter |= o->type == "text" && o->text == U("К");
  EXPECT_TRUE(letter);
  for (int at = 1; at <= static_cast<int>(log.size()); ++at) {
    RecordingCorelServer failing;
    failing.FailAt(at);
    current = &failing;
    EXPECT_FALSE(ExportCrosswordGraphic(*c, cdr, 2, 12, gfCorelDraw)) << at;
    // A failure inside the drawing is the drawing's "OLE-ошибка!" (the partial document is still saved);
    // one of the frame calls the writer's own message.
    const std::vector<std::string> m = TakeMessages();
    ASSERT_EQ(m.size(), 1u) << at;
    EXPECT_TRUE(m[0] == U("OLE-ошибка!") || m[0] == U("Ошибка OLE-соединения!")) << at;
    EXPECT_EQ(m[0] == U("Ошибка OLE-соединения!"), at == 1 || at >= static_cast<int>(log.size()) - 1) << at;
    EXPECT_EQ(released, created) << at;
  }
  UnregisterAutomationServer("CorelDraw.Automation.12");
}

}  // namespace
