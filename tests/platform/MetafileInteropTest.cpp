// Our EMF and WMF opened by LibreOffice and Inkscape, and LibreOffice's EMF and WMF opened by us: the
// pictures must agree with the other program's own rendering.
#include <QBuffer>
#include <QFile>
#include <QPainter>

#include "MetafileInterop.h"
#include "platform/Codepage.h"
#include "platform/Metafile.h"
#include "platform/QtCanvas.h"

namespace {

// Cyrillic text in the four fonts of the styles, dashed and wide pens, clear and hatched brushes,
// ellipses, arcs, a Bezier curve, a bitmap and a clip.
TMetafile Drawing(std::vector<QRect>& textBoxes) {
  TMetafile mf(640, 480);
  TMetafileCanvas c(mf);
  c.pen.width = 5;
  c.brush.style = BrushStyle::Clear;
  c.Rectangle(10, 10, 630, 470);

  c.pen = TPen{};
  c.pen.style = PenStyle::Dash;
  c.MoveTo(30, 40);
  c.LineTo(300, 40);
  c.pen.style = PenStyle::Dot;
  c.MoveTo(30, 50);
  c.LineTo(300, 50);
  c.pen = TPen{clBlue, 7, PenStyle::Solid, PenMode::Copy};
  c.MoveTo(30, 70);
  c.LineTo(300, 90);

  c.pen = TPen{};
  c.brush = TBrush{clGreen, BrushStyle::Cross};
  c.bkMode = BkMode::Transparent;
  c.Rectangle(320, 30, 460, 110);
  c.brush = TBrush{clYellow, BrushStyle::Solid};
  c.Ellipse(480, 30, 610, 110);
  c.brush.style = BrushStyle::Clear;
  c.pen.width = 3;
  c.Arc(30, 120, 150, 220, 150, 170, 30, 170);
  c.brush = TBrush{clRed, BrushStyle::Solid};
  c.pen.width = 1;
  c.Pie(170, 120, 270, 220, 270, 170, 220, 120);
  c.PolyBezier({{300, 210}, {340, 110}, {400, 260}, {450, 140}});

  QImage img(60, 40, QImage::Format_RGB32);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) img.setPixel(x, y, ((x / 10 + y / 10) % 2) ? qRgb(200, 0, 0) : qRgb(0, 90, 0));
  c.StretchDrawImage({480, 130, 600, 210}, img);

  // A filled rectangle without an outline, as the cell backgrounds are drawn.
  c.brush = TBrush{RGB(200, 0, 200), BrushStyle::Solid};
  c.FillRect({300, 400, 440, 450});

  c.SetClipRect({30, 400, 200, 450});
  c.brush = TBrush{RGB(0, 0, 128), BrushStyle::Solid};
  c.Ellipse(0, 380, 260, 470);
  c.ResetClip();

  const char* faces[] = {"Arial", "Arial Cyr", "Times New Roman", "Courier New"};
  const char* words[] = {"Кроссворд № 15", "Сканворд ЁЖИК", "Определение слова", "Ключевое: 1234"};
  c.bkMode = BkMode::Transparent;
  for (int i = 0; i < 4; ++i) {
    c.font.name = faces[i];
    c.font.height = 26;
    c.font.style = i == 1 ? fsBold : i == 2 ? fsItalic : 0;
    c.font.color = clBlack;
    const std::string text = Utf8ToCp1251(words[i]);
    const int x = 30 + (i % 2) * 300, y = 250 + (i / 2) * 60;
    c.TextOut(x, y, text);
    textBoxes.push_back(QRect(x, y, c.TextWidth(text), c.TextHeight(text)));
  }
  c.Close();
  return mf;
}

// The magenta of the filled rectangle, and the box it covers.
bool Magenta(QRgb c) { return qRed(c) > 150 && qBlue(c) > 150 && qGreen(c) < 80; }

QRect MagentaBox(const QImage& img) {
  QRect r;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (Magenta(img.pixel(x, y))) r |= QRect(x, y, 1, 1);
  return r;
}

// The filled rectangle shows in another program's rendering at its size (scaled by k) and filled.
void ExpectFilledRectangle(const QImage& ours, const QImage& theirs, double k, const std::string& who) {
  SCOPED_TRACE(who);
  const QRect o = MagentaBox(ours), t = MagentaBox(theirs);
  ASSERT_EQ(o, QRect(300, 400, 140, 50));
  ASSERT_FALSE(t.isNull()) << "no filled rectangle";
  EXPECT_NEAR(t.width(), o.width() * k, 3);
  EXPECT_NEAR(t.height(), o.height() * k, 3);
  long n = 0;
  for (int y = t.top(); y <= t.bottom(); ++y)
    for (int x = t.left(); x <= t.right(); ++x) n += Magenta(theirs.pixel(x, y));
  EXPECT_GE(n, long(0.9 * t.width() * t.height()));
}

QImage Render(const TMetafile& mf, int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  QtCanvas c(&img);
  mf.Play(c, {0, 0, w, h});
  return img;
}

}  // namespace

TEST(MetafileInterop, OurEmfAndWmfOpenInLibreOfficeAndInkscapeAsWeDrawThem) {
  std::vector<QRect> boxes;
  const TMetafile mf = Drawing(boxes);
  const QImage ours = Render(mf, mf.Width(), mf.Height());
  const QString dir = interop::OutputDir("ours");
  ours.save(dir + "/drawing.ours.png");
  const QString emf = dir + "/drawing.emf", wmf = dir + "/drawing-wmf.wmf";
  ASSERT_TRUE(mf.SaveToEmfFile(emf.toStdString()));
  ASSERT_TRUE(mf.SaveToWmfFile(wmf.toStdString()));

  // Inkscape reads the text of WMF files as Latin-1 whatever their charset: Cyrillic comes out as
  // accented Latin letters (EMF text is Unicode and reads right).
  interop::Expect inkscapeWmf;
  inkscapeWmf.textShapes = false;
  interop::ExpectOpenAsWeDrawThem(ours, emf, wmf, boxes, inkscapeWmf);
  // LibreOffice centres the drawing on a page at its size, Inkscape renders it alone.
  for (const QString& png : {dir + "/libreoffice/drawing.png", dir + "/libreoffice/drawing-wmf.png",
                             dir + "/inkscape/drawing.png", dir + "/inkscape/drawing-wmf.png"})
    ExpectFilledRectangle(ours, QImage(png), 1.0, png.toStdString());

  // ImageMagick (libwmf) sizes a picture by its own scan of the drawing, so only places are compared:
  // the bitmap must stand below the yellow ellipse, left-aligned with it, as in ours.
  const QString im = dir + "/imagemagick.png";
  std::string log;
  ASSERT_TRUE(interop::Run("convert", {wmf, im}, log)) << log;
  {
    SCOPED_TRACE("ImageMagick");
    const QImage theirs(im);
    ASSERT_FALSE(theirs.isNull());
    auto box = [](const QImage& img, auto pred) {
      QRect r;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
          if (pred(img.pixel(x, y))) r |= QRect(x, y, 1, 1);
      return r;
    };
    auto yellow = [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 80; };
    auto checker = [](QRgb c) { return (qRed(c) > 150 && qGreen(c) < 60) || (qGreen(c) > 60 && qRed(c) < 40 && qBlue(c) < 40); };
    const QRect oe = box(ours, yellow), ob = box(ours, checker), te = box(theirs, yellow), tb = box(theirs, checker);
    ASSERT_FALSE(te.isNull() || tb.isNull());
    const double k = double(te.width()) / oe.width();
    EXPECT_NEAR(tb.left() - te.left(), (ob.left() - oe.left()) * k, 3);
    EXPECT_NEAR(tb.top() - te.bottom(), (ob.top() - oe.bottom()) * k, 3);
    EXPECT_NEAR(tb.width(), ob.width() * k, 3);
    ExpectFilledRectangle(ours, theirs, k, "ImageMagick");
  }
}

namespace {

// A drawing as LibreOffice users make them: Cyrillic text in two fonts, a circle, a dashed curve and a
// picture with transparent parts.
QString SvgSource() {
  // Red, green and transparent cells: LibreOffice writes such a picture as a mask and an image.
  QImage pic(8, 6, QImage::Format_ARGB32);
  const QRgb cells[] = {qRgb(220, 0, 0), qRgb(0, 120, 0), qRgba(0, 0, 0, 0)};
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) pic.setPixel(x, y, cells[(x + y) % 3]);
  pic = pic.scaled(160, 120);
  QByteArray png;
  {
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    pic.save(&buf, "PNG");
  }
  return QString(
             "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
             "width=\"400\" height=\"300\" viewBox=\"0 0 400 300\">\n"
             "<text x=\"30\" y=\"60\" font-family=\"Liberation Sans\" font-size=\"28\">Кроссворд</text>\n"
             "<text x=\"30\" y=\"110\" font-family=\"Liberation Serif\" font-size=\"24\" "
             "font-style=\"italic\">Сканворд ЁЖ</text>\n"
             "<circle cx=\"300\" cy=\"80\" r=\"40\" fill=\"#ffcc00\" stroke=\"#000080\" stroke-width=\"2\"/>\n"
             "<image x=\"200\" y=\"150\" width=\"160\" height=\"120\" xlink:href=\"data:image/png;base64,%1\"/>\n"
             "<path d=\"M30 250 C 80 150, 130 300, 180 200\" fill=\"none\" stroke=\"red\" stroke-width=\"4\" "
             "stroke-dasharray=\"12 6\"/>\n"
             "</svg>\n")
      .arg(QString::fromLatin1(png.toBase64()));
}

}  // namespace

namespace {

// Our playing of another program's EMF or WMF against that program's rendering of the source.
void ExpectPlaysLikeSource(const QString& file, const QImage& source, int width, int height, interop::Expect e) {
  SCOPED_TRACE(file.toStdString());
  TMetafile mf;
  ASSERT_TRUE(mf.LoadFromFile(file.toStdString())) << mf.LoadError();
  EXPECT_NEAR(mf.Width(), width, 4);
  EXPECT_NEAR(mf.Height(), height, 4);
  const int w = mf.Width(), h = mf.Height();
  const QImage ours = Render(mf, w, h);
  ours.save(interop::WithSuffix(file, QFileInfo(file).suffix() + ".ours.png"));
  // The two lines of text stand in the upper left.
  const std::vector<QRect> boxes = {QRect(0, 0, w * 45 / 100, h * 22 / 100),
                                    QRect(0, h * 22 / 100, w * 45 / 100, h * 20 / 100)};
  // The picture shows: red and green where it stands (its lower right), not a white box.
  long red = 0, green = 0;
  for (int y = h / 2; y < h; ++y)
    for (int x = w / 2; x < w; ++x) {
      QRgb c = ours.pixel(x, y);
      red += qRed(c) > 180 && qGreen(c) < 60;
      green += qGreen(c) > 90 && qRed(c) < 60;
    }
  EXPECT_GT(red, 3000);
  EXPECT_GT(green, 3000);
  interop::ExpectSamePicture(ours, source, interop::WithSuffix(file, QFileInfo(file).suffix() + ".png"), boxes, e);
}

QString WriteSource(const QString& dir) {
  const QString svg = dir + "/drawing.svg";
  QFile f(svg);
  if (f.open(QIODevice::WriteOnly)) f.write(SvgSource().toUtf8());
  return svg;
}

}  // namespace

TEST(MetafileInterop, LibreOfficeEmfAndWmfPlayLikeTheirSource) {
  const QString dir = interop::OutputDir("libreoffice");
  const QString svg = WriteSource(dir);
  std::string log;
  ASSERT_TRUE(interop::Soffice({svg}, "emf", dir, log)) << log;
  ASSERT_TRUE(interop::Soffice({svg}, "wmf", dir, log)) << log;
  // Apart by name, so that their renderings do not overwrite each other.
  const QString emf = dir + "/drawing-emf.emf", wmf = dir + "/drawing-wmf.wmf";
  ASSERT_TRUE(QFile::rename(dir + "/drawing.emf", emf));
  ASSERT_TRUE(QFile::rename(dir + "/drawing.wmf", wmf));
  // LibreOffice's renderings of the source and of its files, in one start. Ours is compared with the
  // source's: LibreOffice draws the transparent parts of the picture in its own EMF and WMF black.
  const QString lo = dir + "/libreoffice";
  ASSERT_TRUE(interop::Soffice({svg, emf, wmf}, "png", lo, log)) << log;
  const QImage source(lo + "/drawing.png");
  // LibreOffice writes the extent of the drawing (the source's 400 x 300 less the margins). The WMF's
  // box is 372.5 x 272.5 pixels (at 2540 units an inch): a pixel more than the source's.
  for (const QString& f : {emf, wmf}) ExpectPlaysLikeSource(f, source, 372, 272, {});
}

TEST(MetafileInterop, InkscapeEmfAndWmfPlayLikeTheirSource) {
  const QString dir = interop::OutputDir("inkscape");
  const QString svg = WriteSource(dir);
  std::string log;
  ASSERT_TRUE(interop::Run("inkscape", {"--export-type=emf,wmf,png", "--export-background=white",
                                        "--export-background-opacity=1", svg}, log)) << log;
  const QImage source(dir + "/drawing.png");
  // Inkscape writes the whole page; its pens are geometric, the dashed curve with its own dash lengths.
  // The WMF has no geometric pens: its wide dashed pen draws solid, as GDI draws it.
  for (const char* f : {"/drawing.emf", "/drawing.wmf"}) ExpectPlaysLikeSource(dir + f, source, 400, 300, {});
}
