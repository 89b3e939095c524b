#include "platform/Metafile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sstream>

#include "platform/Codepage.h"

namespace {

// A canvas that logs every drawing call with the state it draws with.
class LogCanvas : public Canvas {
 public:
  std::vector<std::string> log;

  void LineTo(int x, int y) override { Add("LineTo " + Xy(penPos) + "->" + Xy({x, y}), kPen); penPos = {x, y}; }
  void Polyline(const std::vector<TPoint>& p) override { Add("Polyline" + Pts(p), kPen); }
  void Polygon(const std::vector<TPoint>& p) override { Add("Polygon" + Pts(p), kPen | kBrush); }
  void PolyPolygon(const std::vector<TPoint>& p, const std::vector<int>& c) override {
    std::string s = "PolyPolygon";
    for (int n : c) s += ' ' + std::to_string(n);
    Add(s + Pts(p), kPen | kBrush);
  }
  void PolyBezier(const std::vector<TPoint>& p) override { Add("PolyBezier" + Pts(p), kPen); }
  void Rectangle(int l, int t, int r, int b) override { Add("Rectangle" + Nums({l, t, r, b}), kPen | kBrush); }
  void FillRect(const TRect& r) override { Add("FillRect" + Nums({r.left, r.top, r.right, r.bottom}), kBrush); }
  void RoundRect(int l, int t, int r, int b, int w, int h) override {
    Add("RoundRect" + Nums({l, t, r, b, w, h}), kPen | kBrush);
  }
  void Ellipse(int l, int t, int r, int b) override { Add("Ellipse" + Nums({l, t, r, b}), kPen | kBrush); }
  void Arc(int l, int t, int r, int b, int a, int c, int d, int e) override {
    Add("Arc" + Nums({l, t, r, b, a, c, d, e}), kPen);
  }
  void Pie(int l, int t, int r, int b, int a, int c, int d, int e) override {
    Add("Pie" + Nums({l, t, r, b, a, c, d, e}), kPen | kBrush);
  }
  void Chord(int l, int t, int r, int b, int a, int c, int d, int e) override {
    Add("Chord" + Nums({l, t, r, b, a, c, d, e}), kPen | kBrush);
  }
  void TextOut(int x, int y, const std::string& t) override { Add("TextOut " + Xy({x, y}) + " " + t, kFont); }
  void StretchDrawImage(const TRect& r, const QImage& img) override {
    std::ostringstream s;
    s << "Image" << Nums({r.left, r.top, r.right, r.bottom}) << " " << img.width() << "x" << img.height();
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) s << " " << std::hex << img.pixel(x, y) << std::dec;
    Add(s.str(), 0);
  }
  void SetClipRect(const TRect& r) override { log.push_back("Clip" + Nums({r.left, r.top, r.right, r.bottom})); }
  void ResetClip() override { log.push_back("ResetClip"); }
  int TextWidth(const std::string& t) override { return int(t.size()) * 7; }
  int TextHeight(const std::string&) override { return 13; }

 private:
  enum { kPen = 1, kBrush = 2, kFont = 4 };
  static std::string Xy(TPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
  static std::string Nums(std::initializer_list<int> v) {
    std::string s;
    for (int x : v) s += ' ' + std::to_string(x);
    return s;
  }
  static std::string Pts(const std::vector<TPoint>& p) {
    std::string s;
    for (const TPoint& q : p) s += ' ' + Xy(q);
    return s;
  }
  void Add(const std::string& what, int need) {
    std::ostringstream s;
    s << what;
    if (need & kPen)
      s << " | pen " << std::hex << pen.color << std::dec << " w" << pen.width << " s" << int(pen.style) << " m"
        << int(pen.mode);
    // A clear brush has no colour to keep (files write it as the stock hollow brush).
    if ((need & kBrush) && brush.style == BrushStyle::Clear) s << " | brush none";
    else if (need & kBrush) s << " | brush " << std::hex << brush.color << std::dec << " s" << int(brush.style);
    if (need & kFont)
      s << " | font " << font.name << " h" << font.height << " st" << font.style << " c" << std::hex << font.color
        << std::dec << " esc" << font.escapement << " al" << textAlign << " bk" << int(bkMode) << " "
        << std::hex << bkColor << std::dec;
    log.push_back(s.str());
  }
};

std::vector<std::string> PlayLog(const TMetafile& mf) {
  LogCanvas c;
  mf.Play(c, 0, 0);
  return c.log;
}

QImage SmallImage() {
  QImage img(3, 2, QImage::Format_RGB32);
  img.setPixel(0, 0, qRgb(255, 0, 0));
  img.setPixel(1, 0, qRgb(0, 255, 0));
  img.setPixel(2, 0, qRgb(0, 0, 255));
  img.setPixel(0, 1, qRgb(10, 20, 30));
  img.setPixel(1, 1, qRgb(255, 255, 255));
  img.setPixel(2, 1, qRgb(0, 0, 0));
  return img;
}

// Every kind of call the canvas offers, with state changes between them.
void DrawSample(TMetafile& mf, bool withBezier = true) {
  mf.SetSize(400, 300);
  TMetafileCanvas c(mf);
  c.pen.color = clRed;
  c.pen.width = 3;
  c.brush.color = clYellow;
  c.Rectangle(10, 10, 110, 60);
  c.pen.style = PenStyle::Dash;
  c.pen.width = 1;
  c.brush.style = BrushStyle::Clear;
  c.Ellipse(120, 10, 200, 70);
  c.pen.style = PenStyle::Solid;
  c.brush.style = BrushStyle::Cross;
  c.brush.color = clBlue;
  c.RoundRect(210, 10, 300, 70, 20, 16);
  c.MoveTo(5, 100);
  c.LineTo(100, 120);
  c.LineTo(150, 90);
  c.Polyline({{10, 200}, {40, 180}, {70, 210}});
  c.brush.style = BrushStyle::Solid;
  c.Polygon({{100, 200}, {140, 170}, {180, 220}});
  c.PolyPolygon({{200, 200}, {260, 200}, {260, 260}, {210, 210}, {250, 210}, {250, 250}}, {3, 3});
  if (withBezier) c.PolyBezier({{300, 200}, {320, 150}, {350, 250}, {380, 200}});
  c.pen.mode = PenMode::Xor;
  c.Arc(10, 230, 60, 280, 60, 255, 10, 255);
  c.pen.mode = PenMode::Copy;
  c.Pie(70, 230, 120, 280, 120, 230, 70, 230);
  c.Chord(130, 230, 180, 280, 180, 280, 130, 230);
  c.brush.color = clGreen;
  c.FillRect({300, 80, 340, 120});
  c.font.name = "Times New Roman";
  c.font.height = -16;
  c.font.style = fsBold | fsItalic;
  c.font.color = clBlue;
  c.bkMode = BkMode::Transparent;
  c.TextOut(20, 140, Utf8ToCp1251("Ёлка и ёж №1"));
  c.textAlign = TA_CENTER | TA_BASELINE;
  c.font.escapement = 900;
  c.bkMode = BkMode::Opaque;
  c.bkColor = clSilver;
  c.TextOut(250, 150, "Abc");
  c.SetClipRect({0, 0, 200, 150});
  c.SetClipRect({10, 10, 150, 150});
  c.StretchDrawImage({350, 10, 380, 30}, SmallImage());
  c.ResetClip();
  c.pen.color = clGray;
  c.LineTo(399, 299);
}

}  // namespace

TEST(Metafile, RecordingKeepsOnlyStateChangesThatDrawingUses) {
  TMetafile mf(50, 50);
  {
    TMetafileCanvas c(mf);
    c.pen.color = clRed;
    c.pen.color = clBlue;  // never drawn with
    c.brush.color = clGreen;
    c.LineTo(10, 10);  // needs the pen only
    c.Rectangle(0, 0, 5, 5);
    c.Rectangle(1, 1, 6, 6);
  }
  std::vector<MetaOp> ops;
  for (const TMetaRecord& r : mf.Records()) ops.push_back(r.op);
  std::vector<MetaOp> want = {MetaOp::SetPen, MetaOp::SetBkMode, MetaOp::SetBkColor, MetaOp::LineTo,
                              MetaOp::SetBrush, MetaOp::Rectangle, MetaOp::Rectangle};
  EXPECT_EQ(ops, want);
  EXPECT_EQ(mf.Pens().at(0).color, clBlue);
  EXPECT_EQ(mf.Brushes().at(0).color, clGreen);
}

TEST(Metafile, OpeningACanvasStartsAFreshDrawingAndKeepsTheSize) {
  TMetafile mf(30, 20);
  { TMetafileCanvas c(mf); c.Rectangle(0, 0, 5, 5); }
  EXPECT_FALSE(mf.IsEmpty());
  { TMetafileCanvas c(mf); }
  EXPECT_TRUE(mf.IsEmpty());
  EXPECT_EQ(mf.Width(), 30);
  EXPECT_EQ(mf.Height(), 20);
}

TEST(Metafile, UnsizedPictureTakesTheExtentOfItsDrawing) {
  TMetafile mf;
  {
    TMetafileCanvas c(mf);
    c.pen.style = PenStyle::Clear;
    c.FillRect({0, 0, 40, 25});
  }
  EXPECT_EQ(mf.Width(), 40);
  EXPECT_EQ(mf.Height(), 25);
}

TEST(Metafile, PlayMapsCoordinatesPenAndFontAndRestoresTheTarget) {
  TMetafile mf(100, 50);
  {
    TMetafileCanvas c(mf);
    c.pen.width = 2;
    c.font.height = -10;
    c.Rectangle(10, 10, 20, 30);
    c.TextOut(50, 25, "x");
  }
  struct Case { TRect dest; std::string rect; std::string text; };
  const Case cases[] = {
      {{0, 0, 100, 50}, "Rectangle 10 10 20 30 | pen 0 w2", "TextOut 50,25 x | font Arial h-10"},
      {{100, 100, 300, 200}, "Rectangle 120 120 140 160 | pen 0 w4", "TextOut 200,150 x | font Arial h-20"},
      // A mirrored destination keeps rectangles in order.
      {{100, 0, 0, 50}, "Rectangle 80 10 90 30 | pen 0 w2", "TextOut 50,25 x | font Arial h-10"},
  };
  for (const Case& k : cases) {
    LogCanvas c;
    c.pen.color = clRed;
    c.font.height = 33;
    c.penPos = {7, 8};
    mf.Play(c, k.dest);
    ASSERT_EQ(c.log.size(), 2u);
    EXPECT_EQ(c.log[0].substr(0, k.rect.size()), k.rect);
    EXPECT_EQ(c.log[1].substr(0, k.text.size()), k.text);
    EXPECT_EQ(c.pen.color, clRed);
    EXPECT_EQ(c.font.height, 33);
    EXPECT_EQ(c.penPos, (TPoint{7, 8}));
  }
}

TEST(Metafile, PlayWithClipLimitsAndLiftsTheClipAfterwards) {
  TMetafile mf(10, 10);
  { TMetafileCanvas c(mf); c.Rectangle(0, 0, 10, 10); }
  LogCanvas c;
  mf.Play(c, {0, 0, 10, 10}, {2, 2, 5, 5});
  ASSERT_EQ(c.log.size(), 3u);
  EXPECT_EQ(c.log.front(), "Clip 2 2 5 5");
  EXPECT_EQ(c.log.back(), "ResetClip");
  LogCanvas u;
  mf.Play(u, 3, 4);
  ASSERT_EQ(u.log.size(), 1u);  // no clip of its own: the target's stays untouched
  EXPECT_EQ(u.log[0].substr(0, 22), "Rectangle 3 4 13 14 | ");
}

// Written and read back, a picture plays exactly as the recording did.
TEST(Metafile, EmfAndWmfRoundTripsPlayTheSameCalls) {
  struct Case { const char* name; bool emf; };
  for (Case k : {Case{"emf", true}, Case{"wmf", false}}) {
    SCOPED_TRACE(k.name);
    TMetafile mf;
    DrawSample(mf, k.emf);  // WMF has no curves: its Bézier is written as a polyline
    std::string bytes = k.emf ? mf.SaveToEmf() : mf.SaveToWmf();
    TMetafile back;
    ASSERT_TRUE(back.LoadFromBytes(bytes));
    EXPECT_EQ(back.Enhanced(), k.emf);
    EXPECT_EQ(back.Width(), 400);
    EXPECT_EQ(back.Height(), 300);
    std::vector<std::string> a = PlayLog(mf), b = PlayLog(back);
    // The reader restates the clip from scratch where the writer nested it; compare the drawing.
    auto drawing = [](std::vector<std::string> v) {
      std::erase_if(v, [](const std::string& s) { return s.rfind("Clip", 0) == 0 || s == "ResetClip"; });
      return v;
    };
    EXPECT_EQ(drawing(a), drawing(b));
    // The clip in force at the image is the intersection of the two.
    auto at = std::find_if(b.begin(), b.end(), [](const std::string& s) { return s.rfind("Image", 0) == 0; });
    ASSERT_NE(at, b.end());
    auto clip = std::find_if(std::make_reverse_iterator(at), b.rend(),
                             [](const std::string& s) { return s.rfind("Clip", 0) == 0; });
    ASSERT_NE(clip, b.rend());
    EXPECT_EQ(*clip, "Clip 10 10 150 150");
  }
}

// A WMF fill takes its own pen and mix mode: what is drawn after it, with the default pen, an XOR pen or
// after a clip, keeps the drawing's own, and the fills read back as fills.
TEST(Metafile, WmfFillsLeaveThePenAndItsModeToTheDrawing) {
  TMetafile mf(100, 100);
  {
    TMetafileCanvas c(mf);
    c.brush = TBrush{clRed, BrushStyle::Solid};
    c.FillRect({1, 2, 30, 40});
    c.LineTo(50, 50);
    c.pen = TPen{clBlue, 3, PenStyle::Solid, PenMode::Xor};
    c.FillRect({5, 5, 20, 20});
    c.FillRect({25, 5, 40, 20});
    c.LineTo(90, 10);
    c.SetClipRect({0, 0, 60, 60});
    c.FillRect({10, 10, 70, 70});
    c.ResetClip();
    c.Rectangle(60, 60, 90, 90);
  }
  TMetafile back;
  ASSERT_TRUE(back.LoadFromBytes(mf.SaveToWmf()));
  auto drawing = [](std::vector<std::string> v) {
    std::erase_if(v, [](const std::string& s) { return s.rfind("Clip", 0) == 0 || s == "ResetClip"; });
    return v;
  };
  const std::vector<std::string> want = drawing(PlayLog(mf));
  ASSERT_EQ(want.size(), 7u);
  EXPECT_EQ(drawing(PlayLog(back)), want);
}

TEST(Metafile, WmfBezierBecomesAPolylineThroughItsEnds) {
  TMetafile mf(100, 100);
  { TMetafileCanvas c(mf); c.PolyBezier({{0, 0}, {10, 50}, {90, 50}, {100, 0}}); }
  TMetafile back;
  ASSERT_TRUE(back.LoadFromBytes(mf.SaveToWmf()));
  std::vector<std::string> log = PlayLog(back);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("Polyline 0,0 ", 0), 0u);
  EXPECT_NE(log[0].find(" 50,38 "), std::string::npos);  // the curve's middle
  EXPECT_NE(log[0].find(" 100,0 |"), std::string::npos);
}

TEST(Metafile, CyrillicTextIsStoredInItsFileEncodings) {
  TMetafile mf(100, 30);
  const std::string text = Utf8ToCp1251("Щука");
  { TMetafileCanvas c(mf); c.TextOut(0, 0, text); }
  std::string emf = mf.SaveToEmf(), wmf = mf.SaveToWmf();
  // EMF: UTF-16; WMF: the Windows-1251 bytes, with a Cyrillic charset in the font.
  const char utf16[] = "\x29\x04\x43\x04\x3A\x04\x30\x04";
  EXPECT_NE(emf.find(std::string(utf16, 8)), std::string::npos);
  EXPECT_NE(wmf.find(text), std::string::npos);
  size_t face = wmf.find("Arial");
  ASSERT_NE(face, std::string::npos);
  EXPECT_EQ(uint8_t(wmf[face - 5]), 204);
}

TEST(Metafile, LargePictureFitsWmfCoordinates) {
  TMetafile mf(100000, 50000);
  { TMetafileCanvas c(mf); c.Rectangle(0, 0, 96000, 48000); }
  TMetafile back;
  ASSERT_TRUE(back.LoadFromBytes(mf.SaveToWmf()));
  EXPECT_EQ(back.Width(), 100000);
  EXPECT_EQ(back.Height(), 50000);
  std::vector<std::string> log = PlayLog(back);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("Rectangle 0 0 96000 48000 ", 0), 0u);
}

TEST(Metafile, ImagesKeepTheirPixelsAndTransparency) {
  QImage alpha(2, 1, QImage::Format_ARGB32);
  alpha.setPixel(0, 0, qRgba(255, 0, 0, 128));
  alpha.setPixel(1, 0, qRgba(0, 0, 255, 255));
  for (const QImage& img : {SmallImage(), alpha}) {
    TMetafile mf(10, 10);
    { TMetafileCanvas c(mf); c.StretchDrawImage({1, 2, 7, 8}, img); }
    for (bool emf : {true, false}) {
      TMetafile back;
      ASSERT_TRUE(back.LoadFromBytes(emf ? mf.SaveToEmf() : mf.SaveToWmf()));
      ASSERT_EQ(back.Images().size(), 1u);
      const QImage& got = back.Images()[0];
      ASSERT_EQ(got.size(), img.size());
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) EXPECT_EQ(got.pixel(x, y), img.pixel(x, y)) << emf << x << y;
    }
  }
}

TEST(Metafile, FilesSaveLoadAndMissingFilesFail) {
  QTemporaryDir dir;
  TMetafile mf;
  DrawSample(mf);
  std::filesystem::path emf = dir.filePath("a.emf").toStdString(), wmf = dir.filePath("a.wmf").toStdString();
  ASSERT_TRUE(mf.SaveToEmfFile(emf));
  ASSERT_TRUE(mf.SaveToWmfFile(wmf));
  TMetafile a, b;
  EXPECT_TRUE(a.LoadFromFile(emf));
  EXPECT_TRUE(b.LoadFromFile(wmf));
  EXPECT_FALSE(a.IsEmpty());
  EXPECT_FALSE(b.IsEmpty());
  EXPECT_FALSE(a.LoadFromFile(dir.filePath("none.emf").toStdString()));
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_FALSE(mf.SaveToEmfFile(dir.filePath("no/such/dir/x.emf").toStdString()));
}

TEST(Metafile, PlayingAPictureIntoItsOwnCanvasPlaysWhatItHeldThen) {
  TMetafile mf(20, 20);
  { TMetafileCanvas c(mf); c.Rectangle(0, 0, 5, 5); }
  TMetafile copy = mf;
  TMetafileCanvas c(mf);  // starts afresh
  copy.Play(c, 0, 0);
  mf.Play(c, 10, 10);     // its one rectangle, once, though playing it adds to it
  c.Close();
  std::vector<std::string> log = PlayLog(mf);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].rfind("Rectangle 0 0 5 5 ", 0), 0u);
  EXPECT_EQ(log[1].rfind("Rectangle 10 10 15 15 ", 0), 0u);
}

// Inside a clip the writers save the context; objects changed meanwhile must not pile up, and the pen in
// use after the clip is lifted must be the latest one.
TEST(Metafile, ObjectsChangedInsideAClipStayFewAndCorrect) {
  TMetafile mf(300, 300);
  {
    TMetafileCanvas c(mf);
    c.pen.color = clBlack;
    c.LineTo(1, 1);
    c.SetClipRect({0, 0, 200, 200});
    for (int i = 0; i < 100; ++i) {
      c.pen.color = RGB(i, 0, 0);
      c.LineTo(i + 2, i + 2);
    }
    c.ResetClip();
    c.LineTo(250, 10);
  }
  auto drawing = [](std::vector<std::string> v) {
    std::erase_if(v, [](const std::string& s) { return s.rfind("Clip", 0) == 0 || s == "ResetClip"; });
    return v;
  };
  std::string emf = mf.SaveToEmf(), wmf = mf.SaveToWmf();
  EXPECT_LE(uint8_t(emf[56]) | (uint8_t(emf[57]) << 8), 8);
  EXPECT_LE(uint8_t(wmf[32]) | (uint8_t(wmf[33]) << 8), 8);
  for (const std::string& bytes : {emf, wmf}) {
    TMetafile back;
    ASSERT_TRUE(back.LoadFromBytes(bytes));
    std::vector<std::string> got = drawing(PlayLog(back));
    EXPECT_EQ(got, drawing(PlayLog(mf)));
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().rfind("LineTo 101,101->250,10 | pen 63 ", 0), 0u) << got.back();
  }
}

TEST(Metafile, PhysicalSizeIsWhatTheFilesDeclare) {
  TMetafile mf(300, 200);
  { TMetafileCanvas c(mf); c.Rectangle(0, 0, 300, 200); }
  EXPECT_EQ(mf.MMWidth(), 7938);  // 96 pixels an inch
  mf.SetMMWidth(3000);            // one pixel is 0.1 mm
  mf.SetMMHeight(2000);
  EXPECT_EQ(mf.Width(), 300);
  for (bool emf : {true, false}) {
    TMetafile back;
    ASSERT_TRUE(back.LoadFromBytes(emf ? mf.SaveToEmf() : mf.SaveToWmf()));
    // 30 x 20 mm at 96 pixels an inch, the drawing scaled with it.
    EXPECT_EQ(back.Width(), 113) << emf;
    EXPECT_EQ(back.Height(), 76) << emf;
    EXPECT_NEAR(back.MMWidth(), 3000, 15) << emf;
    std::vector<std::string> log = PlayLog(back);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("Rectangle 0 0 113 76 ", 0), 0u) << log[0];
  }
}
