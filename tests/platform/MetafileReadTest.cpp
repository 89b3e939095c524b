// Reading hand-made and malformed EMF and WMF files, and our output through independent readers.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <set>

#include "platform/Codepage.h"
#include "platform/Metafile.h"
#include "platform/QtCanvas.h"

namespace {

// Drawing calls of a played picture, as short strings.
class Calls : public Canvas {
 public:
  std::vector<std::string> log;
  void LineTo(int x, int y) override { Put("LineTo", {x, y}); penPos = {x, y}; }
  void Polyline(const std::vector<TPoint>& p) override { PutPts("Polyline", p); }
  void Polygon(const std::vector<TPoint>& p) override { PutPts("Polygon", p); }
  void PolyPolygon(const std::vector<TPoint>& p, const std::vector<int>&) override { PutPts("PolyPolygon", p); }
  void PolyBezier(const std::vector<TPoint>& p) override { PutPts("PolyBezier", p); }
  void Rectangle(int l, int t, int r, int b) override {
    Put("Rectangle", {l, t, r, b});
    log.back() += " pen " + std::to_string(pen.color) + " w" + std::to_string(pen.width);
  }
  void FillRect(const TRect& r) override { Put("FillRect", {r.left, r.top, r.right, r.bottom}); }
  void RoundRect(int l, int t, int r, int b, int, int) override { Put("RoundRect", {l, t, r, b}); }
  void Ellipse(int l, int t, int r, int b) override { Put("Ellipse", {l, t, r, b}); }
  void Arc(int l, int t, int r, int b, int, int, int, int) override { Put("Arc", {l, t, r, b}); }
  void Pie(int l, int t, int r, int b, int, int, int, int) override { Put("Pie", {l, t, r, b}); }
  void Chord(int l, int t, int r, int b, int, int, int, int) override { Put("Chord", {l, t, r, b}); }
  void TextOut(int x, int y, const std::string& t) override {
    Put("Text " + t, {x, y});
    log.back() += " esc" + std::to_string(font.escapement);
  }
  void StretchDrawImage(const TRect& r, const QImage& img) override {
    Put("Image", {r.left, r.top, r.right, r.bottom});
    for (int x = 0; x < img.width(); ++x) log.back() += ' ' + std::to_string(img.pixel(x, 0) & 0xFFFFFF);
  }
  void SetClipRect(const TRect&) override {}
  void ResetClip() override {}
  int TextWidth(const std::string& t) override { return int(t.size()); }
  int TextHeight(const std::string&) override { return 10; }

 private:
  void Put(const std::string& name, std::initializer_list<int> v) {
    std::string s = name;
    for (int x : v) s += ' ' + std::to_string(x);
    log.push_back(s);
  }
  void PutPts(const std::string& name, const std::vector<TPoint>& p) {
    std::string s = name;
    for (const TPoint& q : p) s += ' ' + std::to_string(q.x) + ',' + std::to_string(q.y);
    log.push_back(s);
  }
};

std::vector<std::string> Played(const TMetafile& mf) {
  Calls c;
  mf.Play(c, 0, 0);
  return c.log;
}

void Put32(std::string& s, uint32_t v) { for (int i = 0; i < 4; ++i) s.push_back(char(v >> (8 * i))); }
void Put16(std::string& s, uint32_t v) { s.push_back(char(v)); s.push_back(char(v >> 8)); }

// --- EMF: records of 32-bit fields; the header is 88 bytes, frame in 0.01 mm at 96 dpi.
std::string Emr(uint32_t type, std::initializer_list<uint32_t> fields, uint32_t sizeOverride = 0) {
  std::string s;
  Put32(s, type);
  Put32(s, sizeOverride ? sizeOverride : uint32_t(8 + 4 * fields.size()));
  for (uint32_t f : fields) Put32(s, f);
  return s;
}

std::string Emf(const std::vector<std::string>& records, int bytesAdjust = 0) {
  std::string h = Emr(1, {0, 0, 99, 99, 0, 0, 2646, 2646, 0x464D4520, 0x10000, 0, 0, 8, 0, 0, 0, 960, 960, 254, 254});
  std::string body;
  for (const auto& r : records) body += r;
  std::string eof = Emr(14, {0, 16, 20});
  std::string all = h + body + eof;
  uint32_t n = uint32_t(int(all.size()) + bytesAdjust);
  for (int i = 0; i < 4; ++i) all[48 + i] = char(n >> (8 * i));
  uint32_t count = uint32_t(records.size() + 2);
  for (int i = 0; i < 4; ++i) all[52 + i] = char(count >> (8 * i));
  return all;
}

// --- WMF: 16-bit fields.
std::string Meta(uint16_t fn, std::initializer_list<int> words) {
  std::string s;
  Put32(s, uint32_t(3 + words.size()));
  Put16(s, fn);
  for (int w : words) Put16(s, uint32_t(uint16_t(int16_t(w))));
  return s;
}

std::string Wmf(const std::vector<std::string>& records, bool placeable, int inch = 96, int bw = 100,
                int bh = 100, bool eof = true) {
  std::string s;
  if (placeable) {
    Put32(s, 0x9AC6CDD7u);
    Put16(s, 0);
    Put16(s, 0); Put16(s, 0); Put16(s, uint32_t(bw)); Put16(s, uint32_t(bh));
    Put16(s, uint32_t(inch));
    Put32(s, 0);
    Put16(s, 0);
  }
  Put16(s, 1); Put16(s, 9); Put16(s, 0x300); Put32(s, 0); Put16(s, 4); Put32(s, 0); Put16(s, 0);
  for (const auto& r : records) s += r;
  if (eof) s += Meta(0, {});
  return s;
}

const std::string kRect = Emr(43, {1, 2, 11, 12});
const std::string kMetaRect = Meta(0x041B, {12, 11, 2, 1});

struct ReadCase {
  const char* name;
  std::string bytes;
  bool ok;
  std::vector<std::string> drawn;  // prefixes of the played calls, in order
};

void Check(const ReadCase& k) {
  SCOPED_TRACE(k.name);
  TMetafile mf;
  ASSERT_EQ(mf.LoadFromBytes(k.bytes), k.ok);
  std::vector<std::string> got = Played(mf);
  ASSERT_EQ(got.size(), k.drawn.size()) << (got.empty() ? "" : got[0]);
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].substr(0, k.drawn[i].size()), k.drawn[i]);
}

}  // namespace

TEST(MetafileRead, HandMadeEmf) {
  const ReadCase cases[] = {
      {"plain", Emf({kRect}), true, {"Rectangle 1 2 11 12"}},
      {"unknown record skipped", Emf({Emr(9999, {1, 2, 3}), kRect}), true, {"Rectangle 1 2 11 12"}},
      {"comment skipped", Emf({Emr(70, {4, 0x12345678}), kRect}), true, {"Rectangle 1 2 11 12"}},
      {"polyline count past the record", Emf({Emr(4, {0, 0, 0, 0, 0x40000000, 1, 1}), kRect}), true,
       {"Rectangle"}},
      {"polypolygon counts above the points",
       Emf({Emr(8, {0, 0, 0, 0, 1, 2, 3, 0, 0, 5, 5}), kRect}), true, {"Rectangle"}},
      {"polypolygon count of polygons huge", Emf({Emr(8, {0, 0, 0, 0, 0xFFFFFFFF, 2, 3}), kRect}), true,
       {"Rectangle"}},
      {"text count past the record", Emf({Emr(84, {0, 0, 0, 0, 1, 0, 0, 5, 5, 1000, 76, 0, 0, 0, 0, 0, 0}),
                                          kRect}), true, {"Rectangle"}},
      {"text offset past the record", Emf({Emr(83, {0, 0, 0, 0, 1, 0, 0, 5, 5, 1, 0xFFFFFFF0, 0, 0, 0, 0, 0, 0}),
                                           kRect}), true, {"Rectangle"}},
      {"ansi text", Emf({Emr(83, {0, 0, 0, 0, 1, 0, 0, 5, 6, 2, 76, 0, 0, 0, 0, 0, 0, 0xC1C0})}), true,
       {"Text " + Utf8ToCp1251("АБ") + " 5 6"}},
      {"bitmap offsets past the record",
       Emf({Emr(81, {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 80, 40, 0xFFFF0000, 4, 0, 0x00CC0020, 5, 5}), kRect}), true,
       {"Rectangle"}},
      {"select of a handle out of range", Emf({Emr(37, {0x7FFFFFF}), Emr(40, {0xFFFFFFF}), kRect}), true,
       {"Rectangle 1 2 11 12 pen 0"}},
      {"restore without save", Emf({Emr(34, {uint32_t(-5)}), Emr(34, {7}), kRect}), true, {"Rectangle"}},
      {"world transform of NaNs ignored",
       Emf({Emr(35, {0x7FC00000, 0, 0, 0x7FC00000, 0, 0}), kRect}), true, {"Rectangle 1 2 11 12"}},
      {"text turned by the world transform",
       Emf({Emr(35, {0, 0xBF800000, 0x3F800000, 0, 0x42480000, 0x42480000}),  // 90 degrees, then (50, 50)
            Emr(83, {0, 0, 0, 0, 1, 0, 0, 10, 0, 1, 76, 0, 0, 0, 0, 0, 0, 0x41})}), true, {"Text A 50 40 esc900"}},
      {"pen selected", Emf({Emr(38, {1, 0, 3, 0, 0xFF}), Emr(37, {1}), kRect}), true,
       {"Rectangle 1 2 11 12 pen 255 w3"}},
      {"stock null pen", Emf({Emr(37, {0x80000008}), kRect}), true, {"Rectangle"}},
      {"anisotropic mapping flips y",
       Emf({Emr(17, {8}), Emr(9, {1000, 1000}), Emr(11, {100, uint32_t(-100)}), Emr(12, {0, 100}),
            Emr(43, {0, 0, 500, 500})}), true, {"Rectangle 0 50 50 100"}},
      {"filled path", Emf({Emr(59, {}), Emr(27, {0, 0}), Emr(54, {10, 0}), Emr(54, {10, 10}), Emr(61, {}),
                           Emr(60, {}), Emr(62, {0, 0, 0, 0})}), true, {"PolyPolygon 0,0 10,0 10,10"}},
      {"stroked path closes its figure", Emf({Emr(59, {}), Emr(27, {0, 0}), Emr(54, {10, 0}), Emr(54, {10, 10}),
                                              Emr(61, {}), Emr(60, {}), Emr(64, {0, 0, 0, 0})}), true,
       {"Polyline 0,0 10,0 10,10 0,0"}},
      {"path with a curve and a rectangle",
       Emf({Emr(59, {}), Emr(27, {0, 0}), Emr(88, {0, 0, 0, 0, 3, 0x00100000, 0x00100010, 0x00000010}),
            Emr(43, {20, 20, 30, 30}), Emr(60, {}), Emr(63, {0, 0, 0, 0})}), true,
       {"PolyPolygon 0,0 0,3 1,5 1,7 3,9 "}},
      {"path drawn by nothing leaves nothing", Emf({Emr(59, {}), Emr(43, {1, 2, 11, 12}), Emr(60, {})}), true, {}},
      {"record size of 4 GB", Emf({Emr(43, {1, 2, 3, 4}, 0xFFFFFFFF)}), false, {}},
      {"record size past the file", Emf({Emr(43, {1, 2, 3, 4}, 4000)}), false, {}},
      {"header claims more bytes than the file", Emf({kRect}, 100), false, {}},
  };
  for (const ReadCase& k : cases) Check(k);
}

TEST(MetafileRead, ImageBeyondTheBitmapPixelLimitIsSkipped) {
  // A 1-bit DIB of 20000 x 4000: 10 MB of bits that would become an image of 320 MB.
  const uint32_t w = 20000, h = 4000, stride = (w + 31) / 32 * 4;
  std::string rec = Emr(81, {0, 0, 10, 10, 0, 0, 0, 0, w, h, 80, 48, 128, stride * h, 0, 0x00CC0020, 10, 10});
  Put32(rec, 40);
  Put32(rec, w);
  Put32(rec, h);
  Put16(rec, 1);
  Put16(rec, 1);
  for (int i = 0; i < 6; ++i) Put32(rec, 0);
  Put32(rec, 0);
  Put32(rec, 0xFFFFFF);
  rec += std::string(stride * h, '\x55');
  uint32_t size = uint32_t(rec.size());
  for (int i = 0; i < 4; ++i) rec[4 + i] = char(size >> (8 * i));
  Check({"huge 1-bit image", Emf({rec, kRect}), true, {"Rectangle 1 2 11 12"}});
}

TEST(MetafileRead, FontsOfOneFileAreBounded) {
  // Every text record in a new size: each new font costs the font system real work to measure.
  std::vector<std::string> recs;
  const int n = 600;
  for (int i = 0; i < n; ++i) {
    recs.push_back(Emr(82, {1, uint32_t(-(10 + i)), 0, 0, 0, 400, 0, 0, 0x41, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            0, 0, 0, 0, 0, 0}));
    recs.push_back(Emr(37, {1}));
    recs.push_back(Emr(83, {0, 0, 0, 0, 1, 0, 0, 5, 6, 1, 76, 0, 0, 0, 0, 0, 0, 0x42}));
  }
  TMetafile mf;
  ASSERT_TRUE(mf.LoadFromBytes(Emf(recs)));
  std::set<int> heights;
  for (const TFont& f : mf.Fonts()) heights.insert(f.height);
  EXPECT_EQ(heights.size(), 256u);
  EXPECT_TRUE(heights.count(-10));
  EXPECT_TRUE(heights.count(-265));
  // Later sizes take the nearest size already used.
  ASSERT_FALSE(mf.Fonts().empty());
  EXPECT_EQ(mf.Fonts().back().height, -265);
  EXPECT_EQ(mf.Fonts().back().name, "A");
}

TEST(MetafileRead, DescriptionAfterAShortHeaderIsNotReadAsItsExtension) {
  // An 88-byte header followed by its description (12 UTF-16 characters) in the same record.
  std::string file = Emf({kRect});
  std::string desc;
  for (char c : std::string("Clip art ABC")) Put16(desc, uint32_t(c));
  file.insert(88, desc);
  auto patch = [&file](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) file[at + i] = char(v >> (8 * i)); };
  patch(4, 88 + 24);
  patch(48, uint32_t(file.size()));
  patch(60, 12);
  patch(64, 88);
  Check({"description at 88", file, true, {"Rectangle 1 2 11 12"}});
}

TEST(MetafileRead, EmfRecordOfSizeZeroOrOddDoesNotHang) {
  for (uint32_t size : {0u, 4u, 7u}) {
    std::string r;
    Put32(r, 43);
    Put32(r, size);
    r += std::string(16, '\0');
    TMetafile mf;
    EXPECT_FALSE(mf.LoadFromBytes(Emf({r}))) << size;
  }
  TMetafile mf;
  std::string tooShort = Emf({kRect}).substr(0, 60);
  EXPECT_FALSE(mf.LoadFromBytes(tooShort));
  EXPECT_FALSE(mf.LoadFromBytes(""));
  EXPECT_FALSE(mf.LoadFromBytes("not a metafile at all"));
}

TEST(MetafileRead, RefusedFileSaysWhichCheckRefusedIt) {
  std::string zeroSize;
  Put32(zeroSize, 43);
  Put32(zeroSize, 0);
  const struct {
    const char* name;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"no metafile", "not a metafile at all", "not an EMF or WMF file"},
      {"EMF cut before its signature", Emf({kRect}).substr(0, 40), "not an EMF or WMF file"},
      {"EMF header too short", Emf({kRect}).substr(0, 80), "EMF: header shorter than 88 bytes"},
      {"EMF declares more bytes", Emf({kRect}, 8), "EMF: file size 140 in the header, 132 bytes read"},
      {"EMF record of size 0", Emf({zeroSize + std::string(16, '\0')}), "EMF: record 43 at 88 has size 0"},
      {"WMF record of zero words", Wmf({std::string("\0\0\0\0\x1B\x04", 6)}, false),
       "WMF: record 1051 at 18 has 0 words"},
      {"WMF placeable header alone", std::string("\xD7\xCD\xC6\x9A", 4) + std::string(18, '\0'),
       "WMF: header shorter than 18 bytes"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    TMetafile mf;
    ASSERT_FALSE(mf.LoadFromBytes(k.bytes));
    EXPECT_EQ(mf.LoadError().substr(0, std::string(k.why).size()), k.why) << mf.LoadError();
  }
  TMetafile mf;
  EXPECT_FALSE(mf.LoadFromFile("/nonexistent/picture.emf"));
  EXPECT_EQ(mf.LoadError(), "cannot open the file");
  ASSERT_TRUE(mf.LoadFromBytes(Emf({kRect})));
  EXPECT_EQ(mf.LoadError(), "");
}

TEST(MetafileRead, HandMadeWmf) {
  // An 8-bit DIB of 2 x 1 pixels with a two-colour table: indices 1, 0.
  std::vector<int> dib = {40, 0, 2, 0, 1, 0, 1, 8, 0, 0, 4, 0, 0, 0, 0, 0, 2, 0, 0, 0,
                          0x0000, 0x00FF /*blue 0 green 0, red 255*/, 0x00FF, 0x0000 /*blue 255*/, 0x0001, 0};
  std::vector<int> stretch = {0x0020, 0x00CC, 0, 1, 2, 0, 0, 10, 20, 3, 4};
  stretch.insert(stretch.end(), dib.begin(), dib.end());
  std::string stretchRec;
  Put32(stretchRec, uint32_t(3 + stretch.size()));
  Put16(stretchRec, 0x0F43);
  for (int w : stretch) Put16(stretchRec, uint32_t(uint16_t(w)));

  // The same picture run-length coded: a run of two index-1 pixels, end of bitmap.
  std::vector<int> rle = {0x0020, 0x00CC, 0, 1, 2, 0, 0, 10, 20, 3, 4, 40, 0, 2, 0, 1, 0, 1, 8, 1, 0, 4, 0,
                          0, 0, 0, 0, 2, 0, 0, 0, 0x0000, 0x00FF, 0x00FF, 0x0000, 0x0102, 0x0100};
  std::string rleRec;
  Put32(rleRec, uint32_t(3 + rle.size()));
  Put16(rleRec, 0x0F43);
  for (int w : rle) Put16(rleRec, uint32_t(uint16_t(w)));

  const ReadCase cases[] = {
      {"run-length bitmap", Wmf({rleRec}, false), true, {"Image 4 3 24 13 255 255"}},
      {"placeable at 1440 units an inch", Wmf({Meta(0x041B, {720, 720, 0, 0})}, true, 1440, 1440, 720), true,
       {"Rectangle 0 0 48 48"}},
      {"placeable window maps onto the frame",
       Wmf({Meta(0x020B, {100, 100}), Meta(0x020C, {200, 200}), Meta(0x041B, {300, 300, 100, 100})}, true, 96, 100,
           100), true, {"Rectangle 0 0 100 100"}},
      {"plain file", Wmf({kMetaRect}, false), true, {"Rectangle 1 2 11 12"}},
      {"unknown record skipped", Wmf({Meta(0x0999, {1, 2, 3}), kMetaRect}, false), true, {"Rectangle 1 2 11 12"}},
      {"polygon count past the record", Wmf({Meta(0x0324, {30000, 1, 1}), kMetaRect}, false), true,
       {"Rectangle"}},
      {"polypolygon counts past the record", Wmf({Meta(0x0538, {2, 3, 30000, 0, 0}), kMetaRect}, false), true,
       {"Rectangle"}},
      {"text length past the record", Wmf({Meta(0x0521, {500, 0x4141, 0, 0}), kMetaRect}, false), true,
       {"Rectangle"}},
      {"text", Wmf({Meta(0x0521, {3, 0xC1C0, 0x00C2, 7, 5})}, false), true,
       {"Text " + Utf8ToCp1251("АБВ") + " 5 7"}},
      {"objects take the lowest free slot",
       Wmf({Meta(0x02FA, {0, 1, 0, 0x00FF, 0}), Meta(0x02FC, {0, 0, 0, 0}), Meta(0x01F0, {0}),
            Meta(0x02FA, {0, 2, 0, 0xFF00, 0}), Meta(0x012D, {0}), kMetaRect}, false), true,
       {"Rectangle 1 2 11 12 pen 65280 w2"}},
      {"select of a free slot ignored", Wmf({Meta(0x012D, {77}), kMetaRect}, false), true, {"Rectangle 1 2 11 12 pen 0"}},
      {"8-bit bitmap", Wmf({stretchRec}, false), true, {"Image 4 3 24 13 255 16711680"}},
      // rop PATCOPY, source 99 x 98 at (97, 96), reserved 77, destination 20 x 10 at (4, 3).
      {"stretch blit without a bitmap fills the destination",
       Wmf({Meta(0x0B41, {0x0021, 0x00F0, 99, 98, 96, 97, 77, 10, 20, 3, 4})}, false), true, {"FillRect 4 3 24 13"}},
      {"bit blit without a bitmap fills the destination",
       Wmf({Meta(0x0940, {0x0042, 0x0000, 96, 97, 77, 10, 20, 3, 4})}, false), true, {"FillRect 4 3 24 13"}},
      {"bitmap shorter than its bits", Wmf({stretchRec.substr(0, stretchRec.size() - 4)}, false), false, {}},
      {"no end record", Wmf({kMetaRect}, false, 96, 100, 100, false), true, {"Rectangle"}},
      {"record of zero words", Wmf({std::string("\0\0\0\0\x1B\x04", 6)}, false), false, {}},
      {"record past the file", Wmf({std::string("\xFF\0\0\0\x1B\x04", 6)}, false), false, {}},
      {"placeable header alone", std::string("\xD7\xCD\xC6\x9A", 4) + std::string(18, '\0'), false, {}},
  };
  for (const ReadCase& k : cases) Check(k);
}

TEST(MetafileRead, EveryTruncationAndByteDamageIsReadOrRefusedSafely) {
  TMetafile mf(120, 80);
  {
    TMetafileCanvas c(mf);
    c.pen.width = 2;
    c.Rectangle(1, 1, 50, 40);
    c.Polygon({{0, 0}, {10, 30}, {40, 5}});
    c.PolyPolygon({{0, 0}, {5, 5}, {0, 5}, {9, 9}, {7, 9}, {9, 7}}, {3, 3});
    c.TextOut(5, 5, Utf8ToCp1251("Ж"));
    c.SetClipRect({0, 0, 60, 60});
    QImage img(3, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    c.StretchDrawImage({60, 10, 90, 40}, img);
    c.ResetClip();
  }
  for (const std::string& file : {mf.SaveToEmf(), mf.SaveToWmf()}) {
    for (size_t n = 0; n < file.size(); ++n) {
      TMetafile t;
      t.LoadFromBytes(std::string_view(file).substr(0, n));
      Played(t);
    }
    for (size_t i = 0; i < file.size(); ++i) {
      for (char v : {'\xFF', '\x7F', '\0'}) {
        std::string bad = file;
        bad[i] = v;
        TMetafile t;
        t.LoadFromBytes(bad);
        Played(t);
      }
    }
  }
}

// --- Independent readers of our output.

namespace {

QByteArray Convert(const QString& program, const QStringList& args, const QString& out, QString& error) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    error = QString::fromLocal8Bit(p.readAllStandardError());
    return {};
  }
  QFile f(out);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void DrawForReaders(TMetafile& mf) {
  mf.SetSize(300, 200);
  TMetafileCanvas c(mf);
  c.pen.color = clRed;
  c.brush.color = clYellow;
  c.Rectangle(10, 10, 100, 60);
  c.Ellipse(120, 10, 200, 80);
  c.Polygon({{10, 100}, {50, 150}, {90, 100}});
  c.MoveTo(100, 100);
  c.LineTo(180, 150);
  c.font.name = "Arial";
  c.font.height = -20;
  c.TextOut(20, 160, Utf8ToCp1251("Привет, мир"));
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(qRgb(0, 128, 255));
  c.StretchDrawImage({260, 10, 290, 40}, img);
}

}  // namespace

TEST(MetafileRead, EmfPassesEmf2svg) {
  QString tool = QStandardPaths::findExecutable("emf2svg-conv");
  if (tool.isEmpty()) GTEST_SKIP() << "emf2svg-conv is not installed";
  QTemporaryDir dir;
  TMetafile mf;
  DrawForReaders(mf);
  ASSERT_TRUE(mf.SaveToEmfFile(dir.filePath("a.emf").toStdString()));
  QString error;
  QByteArray svg = Convert(tool, {"-i", dir.filePath("a.emf"), "-o", dir.filePath("a.svg")}, dir.filePath("a.svg"),
                           error);
  ASSERT_FALSE(svg.isEmpty()) << error.toStdString();
  for (const char* want : {"<rect x=\"10.0000\" y=\"10.0000\" width=\"90.0000\" height=\"50.0000\"",
                           "<ellipse cx=\"160.0000\" cy=\"45.0000\"", "fill=\"#FFFF00\" stroke=\"#FF0000\"",
                           "M 10.0000,100.0000 L 50.0000,150.0000 L 90.0000,100.0000", "<image", "Привет, мир"})
    EXPECT_TRUE(svg.contains(want)) << want << "\n" << svg.toStdString();
}

TEST(MetafileRead, WmfPassesWmf2svg) {
  QString tool = QStandardPaths::findExecutable("wmf2svg");
  if (tool.isEmpty()) GTEST_SKIP() << "wmf2svg is not installed";
  QTemporaryDir dir;
  TMetafile mf;
  DrawForReaders(mf);
  ASSERT_TRUE(mf.SaveToWmfFile(dir.filePath("a.wmf").toStdString()));
  QString error;
  QByteArray svg = Convert(tool, {"-o", dir.filePath("a.svg"), dir.filePath("a.wmf")}, dir.filePath("a.svg"), error);
  ASSERT_FALSE(svg.isEmpty()) << error.toStdString();
  // wmf2svg passes the text's bytes through as they are in the file: Windows-1251.
  for (const std::string& want : {std::string("<rect"), std::string("<ellipse"), std::string("<polygon"),
                                  std::string("fill:yellow"), std::string("stroke:red"), std::string("<image"),
                                  Utf8ToCp1251("Привет, мир")})
    EXPECT_TRUE(svg.contains(QByteArray::fromStdString(want))) << want << "\n" << svg.toStdString();
  EXPECT_EQ(svg.count("<line"), 1);
}

TEST(MetafileRead, EmfBlitsWithTransparencyKeepIt) {
  // 2 x 1 pixels, 24-bit: red, white. TRANSPARENTBLT keys out white; ALPHABLEND keeps the pixels.
  auto blit = [](uint32_t type, uint32_t field) {
    return Emr(type, {0, 0, 0, 0, 5, 6, 20, 10, field, 0, 0, 0x3F800000, 0, 0, 0x3F800000, 0, 0, 0, 0, 108, 40,
                      148, 8, 2, 1, 40, 2, 1, 1 | (24u << 16), 0, 8, 0, 0, 0, 0, 0xFFFF0000, 0x0000FFFF});
  };
  TMetafile t;
  ASSERT_TRUE(t.LoadFromBytes(Emf({blit(116, 0xFFFFFF)})));
  ASSERT_EQ(t.Images().size(), 1u);
  EXPECT_EQ(t.Images()[0].pixel(0, 0), qRgba(255, 0, 0, 255));
  EXPECT_EQ(qAlpha(t.Images()[0].pixel(1, 0)), 0);
  EXPECT_EQ(Played(t), std::vector<std::string>{"Image 5 6 25 16 16711680 0"});
  TMetafile a;
  ASSERT_TRUE(a.LoadFromBytes(Emf({blit(114, 0x00FF0000)})));
  ASSERT_EQ(a.Images().size(), 1u);
  EXPECT_EQ(a.Images()[0].pixel(1, 0), qRgb(255, 255, 255));
}

namespace {

// The pixels of row y between x0 and x1 as '#' (dark) and '.' (light), from a picture played at 1:1.
std::string PlayedRow(const TMetafile& mf, int y, int x0, int x1) {
  QImage img(mf.Width(), mf.Height(), QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QtCanvas c(&img);
    mf.Play(c, 0, 0);
  }
  std::string row;
  for (int x = x0; x < x1; ++x) row += qGray(img.pixel(x, y)) < 128 ? '#' : '.';
  return row;
}

}  // namespace

TEST(MetafileRead, GeometricAndUserStyledPensKeepTheirDashesAtAnyWidth) {
  // A 4-unit pen from (0, 10) to (100, 10) on a 100 x 20 picture (the header maps one unit to a pixel).
  auto extPen = [](uint32_t style, std::initializer_list<uint32_t> dashes) {
    std::vector<uint32_t> f = {1, 0, 0, 0, 0, style, 4, 0, 0x000000, 0, uint32_t(dashes.size())};
    f.insert(f.end(), dashes.begin(), dashes.end());
    std::string r;
    Put32(r, 95);
    Put32(r, uint32_t(8 + 4 * f.size()));
    for (uint32_t v : f) Put32(r, v);
    return r;
  };
  const std::string line = Emr(27, {0, 10}) + Emr(54, {100, 10});
  const struct {
    const char* name;
    std::string pen;
    bool dashed;
  } cases[] = {
      {"Inkscape's geometric user style", extPen(0x12207, {12, 6}), true},
      {"geometric dash", extPen(0x10001, {}), true},
      {"geometric solid", extPen(0x10000, {}), false},
      {"cosmetic dash wider than a pixel", Emr(38, {1, 1, 4, 0, 0x000000}), false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    std::string h = Emf({k.pen, Emr(37, {1}), line});
    for (int i = 0; i < 4; ++i) h[20 + i] = char(i == 0 ? 19 : 0);  // bounds: 100 x 20
    TMetafile mf;
    ASSERT_TRUE(mf.LoadFromBytes(h)) << mf.LoadError();
    std::string row = PlayedRow(mf, 10, 4, 90);
    EXPECT_EQ(row.find('.') != std::string::npos, k.dashed) << row;
    EXPECT_NE(row.find('#'), std::string::npos) << row;
  }
  // Inkscape's pens end flat and join mitred; the ends of a wide line show it.
  for (uint32_t style : {0x12200u, 0x10000u}) {
    SCOPED_TRACE(style);
    std::string h = Emf({extPen(style, {}), Emr(37, {1}), Emr(27, {20, 10}), Emr(54, {80, 10})});
    TMetafile mf;
    ASSERT_TRUE(mf.LoadFromBytes(h));
    ASSERT_FALSE(mf.Pens().empty());
    EXPECT_EQ(mf.Pens().back().cap, style == 0x12200u ? TPen::CapFlat : TPen::CapRound);
    EXPECT_EQ(mf.Pens().back().join, style == 0x12200u ? TPen::JoinMiter : TPen::JoinRound);
    EXPECT_EQ(PlayedRow(mf, 10, 78, 84), style == 0x12200u ? "###..." : "####..");
  }
  // Our own files keep such pens.
  TMetafile mf(100, 20);
  {
    TMetafileCanvas c(mf);
    c.pen.width = 3;
    c.pen.cap = TPen::CapFlat;
    c.pen.join = TPen::JoinBevel;
    c.pen.geometric = true;
    c.pen.style = PenStyle::Dash;
    c.pen.dashes = {9, 3, 2, 3};
    c.MoveTo(0, 10);
    c.LineTo(100, 10);
  }
  TMetafile back;
  ASSERT_TRUE(back.LoadFromBytes(mf.SaveToEmf()));
  ASSERT_FALSE(back.Pens().empty());
  const TPen& p = back.Pens().back();
  EXPECT_TRUE(p.geometric);
  EXPECT_EQ(p.width, 3);
  EXPECT_EQ(p.dashes, (std::vector<int>{9, 3, 2, 3}));
  EXPECT_EQ(p.cap, TPen::CapFlat);
  EXPECT_EQ(p.join, TPen::JoinBevel);
  EXPECT_EQ(PlayedRow(back, 10, 0, 34), PlayedRow(mf, 10, 0, 34));
}

TEST(MetafileRead, WindingFillModeFillsNestedFiguresOfOneDirection) {
  // Two squares drawn the same way round: the inner one is a hole only by the alternate rule.
  const std::vector<TPoint> pts = {{2, 2}, {38, 2}, {38, 38}, {2, 38}, {12, 12}, {28, 12}, {28, 28}, {12, 28}};
  for (bool winding : {false, true}) {
    SCOPED_TRACE(winding ? "winding" : "alternate");
    TMetafile mf(40, 40);
    {
      TMetafileCanvas c(mf);
      c.pen.style = PenStyle::Clear;
      c.brush.color = clBlack;
      c.polyFillMode = winding ? PolyFillMode::Winding : PolyFillMode::Alternate;
      c.PolyPolygon(pts, {4, 4});
    }
    for (bool emf : {true, false}) {
      TMetafile back;
      ASSERT_TRUE(back.LoadFromBytes(emf ? mf.SaveToEmf() : mf.SaveToWmf()));
      EXPECT_EQ(PlayedRow(back, 20, 5, 35), winding ? std::string(30, '#') : "#######" + std::string(16, '.') + "#######")
          << (emf ? "EMF" : "WMF");
    }
  }
  // Changed inside a clip, the mode outlasts the clip's end (the restore of the state saved with it).
  TMetafile clipped(40, 40);
  {
    TMetafileCanvas c(clipped);
    c.pen.style = PenStyle::Clear;
    c.brush.color = clBlack;
    c.polyFillMode = PolyFillMode::Winding;
    c.Polygon({{0, 0}, {3, 0}, {3, 3}});
    c.SetClipRect({0, 0, 40, 10});
    c.polyFillMode = PolyFillMode::Alternate;
    c.PolyPolygon(pts, {4, 4});
    c.ResetClip();
    c.PolyPolygon(pts, {4, 4});
  }
  for (bool emf : {true, false}) {
    TMetafile back;
    ASSERT_TRUE(back.LoadFromBytes(emf ? clipped.SaveToEmf() : clipped.SaveToWmf()));
    EXPECT_EQ(PlayedRow(back, 20, 5, 35), "#######" + std::string(16, '.') + "#######") << (emf ? "EMF" : "WMF");
  }
  // A hand-made EMF with SETPOLYFILLMODE(WINDING) before the polygons.
  std::string poly;
  Put32(poly, 8);
  Put32(poly, 32 + 8 + 8 * 8);
  for (uint32_t v : {0u, 0u, 40u, 40u, 2u, 8u, 4u, 4u}) Put32(poly, v);
  for (const TPoint& q : pts) { Put32(poly, uint32_t(q.x)); Put32(poly, uint32_t(q.y)); }
  std::string file = Emf({Emr(19, {2}), Emr(37, {0x80000008}), Emr(37, {0x80000004}), poly});
  for (int i = 0; i < 4; ++i) { file[16 + i] = char(i == 0 ? 39 : 0); file[20 + i] = char(i == 0 ? 39 : 0); }
  TMetafile mf;
  ASSERT_TRUE(mf.LoadFromBytes(file));
  EXPECT_EQ(PlayedRow(mf, 20, 5, 35).find('.'), std::string::npos);
}
