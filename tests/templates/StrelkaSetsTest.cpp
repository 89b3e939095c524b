// Arrow sets: screen pictures from set files or built in, offsets, the arrow objects of both players.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ShablonTestUtil.h"
#include "platform/Canvas.h"
#include "platform/IniFile.h"
#include "platform/Metafile.h"
#include "platform/Paths.h"
#include "platform/Picture.h"
#include "platform/RecordingCorelServer.h"
#include "templates/CorelOutput.h"
#include "templates/GraphCollection.h"
#include "templates/SkanwordShablon.h"
#include "templates/StrelkaOutput.h"
#include "templates/StrelkaSets.h"

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

class StrelkaSetTest : public MessagesTest {
 protected:
  void SetUp() override {
    MessagesTest::SetUp();
    dir_ = fs::temp_directory_path() / ("tv_strelki_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    MessagesTest::TearDown();
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // A filled w x h rectangle without outline, as EMF or WMF.
  std::string WritePicture(const std::string& name, int w, int h, bool emf) const {
    TMetafile mf(w, h);
    {
      TMetafileCanvas c(mf);
      c.pen.style = PenStyle::Clear;
      c.brush.color = clRed;
      c.brush.style = BrushStyle::Solid;
      c.FillRect(TRect{0, 0, w, h});
    }
    const std::string p = Path(name);
    EXPECT_TRUE(emf ? mf.SaveToEmfFile(p) : mf.SaveToWmfFile(p));
    return p;
  }
  std::string WriteSet(const std::string& text) const {
    const std::string p = Path("set.ini");
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  fs::path dir_;
};

const TMetafile* PictureOf(const TShablon& s, const std::string& name) {
  const int i = s.StrelkaPictures->IndexOfName(name);
  return i >= 0 && s.StrelkaPictures->GetGraphic(i) ? s.StrelkaPictures->GetGraphic(i)->Metafile() : nullptr;
}

// The server's log as script statements, with the parts that differ by nature (sizes read back,
// identifiers kept in variables, positions computed by the script) reduced to the method.
Lines Normalised(const Lines& script) {
  Lines out;
  for (const std::string& l : script) {
    if (l.empty() || (l[0] != '.' && l.find("=.") == std::string::npos)) continue;  // script control lines
    const size_t eq = l.find("=.");
    std::string s = eq != std::string::npos ? l.substr(eq + 1) : l;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, "()") == 0) s.resize(s.size() - 2);
    if (s.find('&') != std::string::npos || s.rfind(".GetSize", 0) == 0 || s.rfind(".SetSize", 0) == 0 ||
        s.rfind(".SetPosition", 0) == 0 || s.rfind(".SelectObjectOfCDRStaticID", 0) == 0 ||
        s.rfind(".FileImport", 0) == 0) {  // the server logs names unescaped; the script's are checked apart
      const size_t sp = s.find_first_of(" (");
      s = s.substr(0, sp);
    }
    out.push_back(s);
  }
  return out;
}
Lines AsScript(const std::vector<std::string>& log) {
  Lines out;
  for (const auto& l : log) {
    const auto open = l.find('(');
    std::string args = l.substr(open + 1, l.size() - open - 2);
    out.push_back('.' + l.substr(0, open) + (args.empty() ? "" : ' ' + args));
  }
  return Normalised(out);
}

// The first place where two call sequences part, for a readable failure.
std::string FirstDifference(const Lines& a, const Lines& b) {
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string x = i < a.size() ? a[i] : "(end)", y = i < b.size() ? b[i] : "(end)";
    if (x != y) return std::to_string(i) + ": " + x + " | " + y;
  }
  return "";
}

}  // namespace

TEST_F(StrelkaSetTest, WithoutASetEveryPictureIsBuiltInAndOffsetsAreZero) {
  TSkanwordShablon s(3, 3);
  EXPECT_EQ(s.StrelkaPictures->Count(), 14);
  for (int k = 1; k <= 7; ++k)
    for (const char* p : {"STRELKA_V_", "STRELKA_H_"}) {
      const TMetafile* mf = PictureOf(s, p + std::to_string(k));
      ASSERT_NE(mf, nullptr) << p << k;
      EXPECT_EQ(mf->Width(), 100);
      EXPECT_FALSE(mf->IsEmpty());
    }
  for (int n = 1; n <= 28; ++n) EXPECT_EQ(s.StrelkaOffsets[static_cast<size_t>(n)].X, 0);
}

TEST_F(StrelkaSetTest, SavedSetCopiesTheEmbeddedPicture) {
  TSkanwordShablon s(3, 3);
  TMetafile own(100, 100);
  {
    TMetafileCanvas c(own);
    c.FillRect(TRect{10, 10, 20, 20});
  }
  TPicture pic;
  pic.SetMetafile(own);
  s.Pictures->AddGraphic("STRELKA_H_3", pic);
  TStrelkaGraphics g = s.Strelka;
  g.FileName = kSavedStrelkaSet;
  s.SetStrelkaGraphics(g);
  const int i = s.StrelkaPictures->IndexOfName("STRELKA_H_3");
  ASSERT_GE(i, 0);
  EXPECT_EQ(s.StrelkaPictures->GetGraphic(i)->Bytes(), pic.Bytes());
  // The others are built in.
  EXPECT_GT(PictureOf(s, "STRELKA_H_1")->RecordCount(), 0u);
  EXPECT_NE(s.StrelkaPictures->GetGraphic(s.StrelkaPictures->IndexOfName("STRELKA_H_1"))->Bytes(), pic.Bytes());
}

TEST_F(StrelkaSetTest, SetPicturesAreAlignedAtTheirOwnSizeFromEmfAndWmf) {
  for (bool emf : {true, false}) {
    const std::string right = WritePicture(emf ? "right.emf" : "right.wmf", 40, 20, emf);
    WritePicture("down.emf", 20, 30, true);
    std::ofstream(Path("bad.emf"), std::ios::binary) << "not a metafile at all";
    const std::string set = WriteSet("[STRELKI]\r\nRIGHT=" + right + "\r\nDOWN=" + Path("down.emf") +
                                     "\r\nUP_RIGHT=" + Path("bad.emf") + "\r\n[OFFSET_X]\r\nRIGHT=5\r\n"
                                     "[OFFSET_Y]\r\nRIGHT=-3\r\nCDR_RIGHT=9\r\n");
    TSkanwordShablon s(3, 3);
    s.PenWidth = 7;
    TStrelkaGraphics g = s.Strelka;
    g.FileName = set;
    g.InsetOut = 1;
    s.SetStrelkaGraphics(g);
    // RIGHT: left and middle, 7 / 2 rounding to the even 4.
    EXPECT_EQ(PictureOf(s, "STRELKA_H_3")->Bounds(), (TRect{4, 40, 44, 60})) << emf;
    // DOWN: centred, at the top inset.
    EXPECT_EQ(PictureOf(s, "STRELKA_V_1")->Bounds(), (TRect{40, 4, 60, 34}));
    // A malformed picture falls back to the built-in arrow.
    EXPECT_FALSE(PictureOf(s, "STRELKA_H_6")->IsEmpty());
    EXPECT_EQ(s.StrelkaOffsets[10].X, 5);
    EXPECT_EQ(s.StrelkaOffsets[10].Y, -3);
    EXPECT_EQ(s.CdrStrelkaOffsets[10].Y, 0);  // read only by the export
  }
}

TEST_F(StrelkaSetTest, OffsetReadersFillAllTwentyEightEntries) {
  const std::string set = WriteSet("[OFFSET_X]\r\nDOWN=1\r\nINRIGHT_DOWNLEFT=28\r\nCDR_DOWN=11\r\n"
                                   "[OFFSET_Y]\r\nINDOWN_DOWN=15\r\nCDR_INRIGHT_DOWNLEFT=-28\r\n");
  TSkanwordShablon s(2, 2);
  s.ReadStrelkaOffsets(set);
  s.ReadCdrStrelkaOffsets(set);
  EXPECT_EQ(s.StrelkaOffsets[1].X, 1);
  EXPECT_EQ(s.StrelkaOffsets[28].X, 28);
  EXPECT_EQ(s.StrelkaOffsets[15].Y, 15);
  EXPECT_EQ(s.CdrStrelkaOffsets[1].X, 11);
  EXPECT_EQ(s.CdrStrelkaOffsets[28].Y, -28);
  // A folder of that name is no set.
  fs::create_directories(Path("folder.ini"));
  s.ReadStrelkaOffsets(Path("folder.ini"));
  EXPECT_EQ(s.StrelkaOffsets[1].X, 0);
}

TEST_F(StrelkaSetTest, VectorShapeOffsetsAndTheScriptOfCodeTwentyFour) {
  TSkanwordShablon s(2, 2);
  s.Strelka.Width = 5;
  s.CellSize = 100;
  Lines lines;
  s.CscDrawSkanStrelki(lines, 3);
  EXPECT_EQ(s.CdrStrelkaOffsets[3].X, 2);  // 5 x 50 / 100 = 2.5 rounds to the even 2
  EXPECT_EQ(s.CdrStrelkaOffsets[3].Y, 17);
  s.CscDrawSkanStrelki(lines, 8);
  EXPECT_EQ(s.CdrStrelkaOffsets[8].X, 17);

  lines.clear();
  s.CscPrepareStrelki(lines);
  const Lines code24 = {".BeginDrawCurve 0, -50000",
                        ".DrawCurveLineTo 40000, -50000",
                        ".DrawCurveLineTo 27010, -57500",
                        ".DrawCurveLineTo 33000, -50000",
                        ".DrawCurveLineTo 27010, -42500",
                        ".DrawCurveLineTo 40000, -50000",
                        ".EndDrawCurve",
                        ".ApplyStyle \"STRELKA_NORMAL\"",
                        "STRELKA10&=.GetObjectsCDRStaticID()"};
  auto at = std::search(lines.begin(), lines.end(), code24.begin(), code24.end());
  EXPECT_NE(at, lines.end());
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("=.GetObjectsCDRStaticID()") != std::string::npos; }),
            14);
  lines.clear();
  s.CscFinishStrelki(lines);
  EXPECT_EQ(lines.front(), ".UnSelectAll");
  EXPECT_EQ(lines[1], ".SelectObjectOfCDRStaticID STRELKA1&");
  EXPECT_EQ(lines.size(), 29u);
  // Arrows hidden: no objects at all.
  s.Strelka.Show = 0;
  lines.clear();
  s.CscPrepareStrelki(lines);
  s.CscFinishStrelki(lines);
  EXPECT_TRUE(lines.empty());
}

TEST_F(StrelkaSetTest, StylesOfTheArrows) {
  TSkanwordShablon s(2, 2);
  s.Strelka.Width = 5;
  s.Strelka.Color = ColorFromTColor(0);
  Lines lines;
  s.CscDefineStyles(lines);
  const Lines tail = {".CreateRectangle 10000, 10000, 20000, 20000",
                      ".SetOutlineWidth 5000",
                      ".StoreColor 3, 0, 0, 0, 255",
                      ".SetOutlineColor",
                      ".ApplyNoFill",
                      ".SaveStyleProp \"STRELKA_NORMAL\", -1, -1",
                      ".StoreColor 3, 0, 0, 0, 255",
                      ".SaveStyleProp \"STRELKA_USER\", 0, 0",
                      ".DeleteObject"};
  ASSERT_GE(lines.size(), tail.size());
  EXPECT_EQ(Lines(lines.end() - static_cast<long>(tail.size()), lines.end()), tail);
  RecordingCorelServer server;
  s.CdrDefineStyles(server);
  EXPECT_TRUE(server.HasStyle("STRELKA_NORMAL"));
  EXPECT_TRUE(server.HasStyle("STRELKA_USER"));
}

TEST_F(StrelkaSetTest, UsedFilesNameTheSetPicturesOrTheirDefaults) {
  const std::string right = WritePicture("right.emf", 40, 20, true);
  const std::string set = WriteSet("[STRELKI]\r\nRIGHT=" + right + "\r\nDOWN=missing.emf\r\n");
  TSkanwordShablon s(2, 2);
  s.Strelka.FileName = set;
  std::vector<std::string> files;
  s.GetUsedFiles(files);
  EXPECT_NE(std::find(files.begin(), files.end(), right), files.end());
  EXPECT_NE(std::find(files.begin(), files.end(), "missing.emf"), files.end());
  EXPECT_NE(std::find(files.begin(), files.end(), "STRELKA_H_6"), files.end());
  EXPECT_EQ(files.size(), 14u);
  s.Strelka.FileName.clear();
  s.GetUsedFiles(files);
  EXPECT_TRUE(files.empty());
}

TEST_F(StrelkaSetTest, TwinPlayersAgreeForEveryCodeAsShapeAndAsFile) {
  // Kind 2 and 14 from vector shapes, then from imported files beside the set (one with a hostile name).
  const std::string hostile = "q\"x;z.emf";
  WritePicture(hostile, 30, 30, true);
  WritePicture("plain.emf", 50, 40, true);
  std::string setText = "[STRELKI]\r\n";
  // Every arrow code from a file beside the set, one of them under a hostile name.
  for (int n = 1; n <= 28; ++n)
    setText += std::string("CDR_") + StrelkaKey(n) + "=" + (n == 14 ? hostile : std::string("plain.emf")) + "\r\n";
  setText += "[TURN]\r\nCDR_DOWNRIGHT=plain.emf\r\n";
  const std::string set = WriteSet(setText);
  for (int kind : {2, 14, 17})
    for (bool files : {false, true}) {
      SCOPED_TRACE(std::to_string(kind) + (files ? " files" : " shapes"));
      auto s = MakeGrid({".###.", "#####", "##.##", "#####"}, kind);
      auto* k = static_cast<TSkanwordShablon*>(s.get());
      k->SetStrelka(1, 0, 0x1B);
      k->SetStrelka(0, 1, 0x09);
      if (kind == 14) k->SetStrelka(3, 0, 0x80 | 0x08);
      if (kind == 17) k->SetTurnFlags(1, 3, 16);
      if (files) k->Strelka.FileName = set;
      RecordingCorelServer server;
      ASSERT_TRUE(s->ExportToCorel(server));
      Lines script;
      s->ExportToCorelScript(script);
      EXPECT_EQ(FirstDifference(AsScript(server.Log()), Normalised(script)), "");
      EXPECT_TRUE(MessageTexts().empty());
      if (files) {
        const std::string quoted = ".FileImport " + CscQuote(Path(hostile));
        EXPECT_NE(std::find(script.begin(), script.end(), quoted), script.end()) << quoted;
        EXPECT_NE(quoted.find("\"+chr(34)+\""), std::string::npos);
      }
      // Every code's object is imported from its file or drawn as its shape.
      const auto imports = std::count_if(script.begin(), script.end(),
                                         [](const std::string& l) { return l.rfind(".FileImport", 0) == 0; });
      const int codes = kind == 14 ? 28 : 14;
      EXPECT_EQ(imports, files ? codes + (kind == 17 ? 1 : 0) : 0);
    }
}

TEST_F(StrelkaSetTest, ScriptNamesCannotEndTheirLine) {
  Lines lines;
  TCscSink sink(lines);
  sink.ImportScaled("a\"b\r\nc.emf", 100);
  sink.ImportFitted("d\ne.emf", 0);
  sink.Call("ApplyStyle", {std::string("x\"\r\n")});
  for (const std::string& l : lines) EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos) << l;
  EXPECT_EQ(lines[0], ".FileImport \"a\"+chr(34)+\"b\"+chr(13)+\"\"+chr(10)+\"c.emf\"");
  // Without a size to fit into, the picture is imported as it is.
  EXPECT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4], ".GetSize hx&, hy&");
}
