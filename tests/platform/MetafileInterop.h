#pragma once
// Helpers for the tests that open our metafiles in other programs (LibreOffice, Inkscape) and theirs in
// ours: running the converters over several files at once, and comparing two renderings of a picture
// by where their ink lies. Pictures are kept under test-output/metafiles/ in the build folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Metafile.h"
#include "platform/NullCanvas.h"

namespace interop {

inline QString OutputDir(const QString& sub) {
  QString d = QDir::current().absoluteFilePath("test-output/metafiles/" + sub);
  QDir(d).removeRecursively();
  QDir().mkpath(d);
  return d;
}

// Runs a converter; false (with what it printed) when it is missing, fails or takes over two minutes.
inline bool Run(const QString& program, const QStringList& args, std::string& log) {
  QString exe = QStandardPaths::findExecutable(program);
  if (exe.isEmpty()) {
    log = program.toStdString() + " is not installed (scripts/deps installs it)";
    return false;
  }
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(exe, args);
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
    log = program.toStdString() + " did not finish";
    return false;
  }
  log = p.readAll().toStdString();
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// LibreOffice: every file converted to the format in one start, into outDir, with a profile of its own
// (a second LibreOffice running elsewhere does not take the call over).
inline bool Soffice(const QStringList& files, const QString& format, const QString& outDir, std::string& log) {
  QStringList args = {"-env:UserInstallation=file://" + QDir(outDir).absoluteFilePath("lo-profile"),
                      "--headless", "--norestore", "--convert-to", format, "--outdir", outDir};
  args += files;
  return Run("soffice", args, log);
}

// Inkscape: every file exported to PNG beside itself, on white.
inline bool Inkscape(const QStringList& files, std::string& log) {
  QStringList args = {"--export-type=png", "--export-background=white", "--export-background-opacity=1"};
  args += files;
  return Run("inkscape", args, log);
}

inline QString WithSuffix(const QString& file, const QString& suffix) {
  QFileInfo fi(file);
  return fi.dir().absoluteFilePath(fi.completeBaseName() + "." + suffix);
}

// Ink: a pixel visibly away from white.
inline bool Ink(QRgb c) { return qRed(c) + qGreen(c) + qBlue(c) < 3 * 255 - 90; }

// Share of the ink of `a` that has ink of `b` within `radius` pixels, inside `area` (all when empty).
inline double Covered(const QImage& a, const QImage& b, int radius, QRect area = {}) {
  if (area.isNull()) area = a.rect();
  area = area.intersected(a.rect());
  long ink = 0, hit = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!Ink(a.pixel(x, y))) continue;
      ++ink;
      bool found = false;
      for (int dy = -radius; dy <= radius && !found; ++dy)
        for (int dx = -radius; dx <= radius && !found; ++dx) {
          int u = x + dx, v = y + dy;
          if (u >= 0 && v >= 0 && u < b.width() && v < b.height() && Ink(b.pixel(u, v))) found = true;
        }
      hit += found;
    }
  return ink ? double(hit) / double(ink) : 1.0;
}

inline long InkCount(const QImage& img, QRect area) {
  area = area.intersected(img.rect());
  long n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += Ink(img.pixel(x, y));
  return n;
}

// Red where only `ours` has ink, blue where only `theirs` has, grey where both do.
inline QImage Difference(const QImage& ours, const QImage& theirs) {
  QImage d(ours.size(), QImage::Format_RGB32);
  d.fill(Qt::white);
  for (int y = 0; y < d.height(); ++y)
    for (int x = 0; x < d.width(); ++x) {
      bool a = Ink(ours.pixel(x, y)), b = x < theirs.width() && y < theirs.height() && Ink(theirs.pixel(x, y));
      if (a && b) d.setPixel(x, y, qRgb(150, 150, 150));
      else if (a) d.setPixel(x, y, qRgb(255, 0, 0));
      else if (b) d.setPixel(x, y, qRgb(0, 0, 255));
    }
  return d;
}

// The box around all ink.
inline QRect InkBox(const QImage& img) {
  int l = img.width(), t = img.height(), r = -1, b = -1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (Ink(img.pixel(x, y))) {
        l = std::min(l, x); r = std::max(r, x);
        t = std::min(t, y); b = std::max(b, y);
      }
  return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

struct Expect {
  int sizeSlack = 2;      // pixels the picture's size may differ by
  double share = 0.9;     // of the ink that must lie within 3 pixels of the other's
  double textShare = 0.75;
  bool textShapes = true; // false: only that some text stands in each box (a reader that garbles it)
};

// The two renderings agree: the same size, ink of each near ink of the other, and in every text box
// of ours text in theirs too. A rendering on a larger page (LibreOffice centres a picture on A4) is
// cut out where its drawing lies, and the drawing must then have our drawing's size. The cut and a
// difference picture are saved beside the file.
inline void ExpectSamePicture(const QImage& ours, QImage theirs, const QString& file,
                              const std::vector<QRect>& textBoxes, Expect e = {}) {
  ASSERT_FALSE(theirs.isNull()) << file.toStdString();
  if (std::abs(theirs.width() - ours.width()) > e.sizeSlack || std::abs(theirs.height() - ours.height()) > e.sizeSlack) {
    const QRect a = InkBox(ours), b = InkBox(theirs);
    EXPECT_NEAR(b.width(), a.width(), e.sizeSlack) << "drawing width";
    EXPECT_NEAR(b.height(), a.height(), e.sizeSlack) << "drawing height";
    theirs = theirs.copy(QRect(b.topLeft() - a.topLeft(), ours.size()));
    theirs.save(WithSuffix(file, "cut.png"));
  }
  Difference(ours, theirs).save(WithSuffix(file, "diff.png"));
  EXPECT_GE(Covered(ours, theirs, 3), e.share) << "ink of ours missing in theirs";
  EXPECT_GE(Covered(theirs, ours, 3), e.share) << "ink of theirs missing in ours";
  for (const QRect& box : textBoxes) {
    long a = InkCount(ours, box), b = InkCount(theirs, box.adjusted(-3, -3, 3, 3));
    EXPECT_GT(a, 0) << "no text of ours at " << box.x() << "," << box.y();
    EXPECT_GE(b, a / 3) << "text missing at " << box.x() << "," << box.y();
    if (e.textShapes) {
      EXPECT_GE(Covered(ours, theirs, 3, box), e.textShare) << "text differs at " << box.x() << "," << box.y();
    }
  }
}


// Our EMF and WMF (files in one folder) opened by LibreOffice and by Inkscape, one start each for both
// files, compared with our rendering; inkscapeWmf says what to expect of Inkscape's reading of the WMF.
inline void ExpectOpenAsWeDrawThem(const QImage& ours, const QString& emf, const QString& wmf,
                                   const std::vector<QRect>& textBoxes, const Expect& inkscapeWmf = {}) {
  std::string log;
  const QString dir = QFileInfo(emf).absolutePath();
  const QString lo = dir + "/libreoffice";
  ASSERT_TRUE(Soffice({emf, wmf}, "png", lo, log)) << log;
  for (const QString& f : {emf, wmf}) {
    SCOPED_TRACE("LibreOffice " + f.toStdString());
    const QString png = lo + "/" + QFileInfo(f).completeBaseName() + ".png";
    ExpectSamePicture(ours, QImage(png), png, textBoxes);
  }
  const QString ink = dir + "/inkscape";
  QDir().mkpath(ink);
  QStringList copies;
  for (const QString& f : {emf, wmf}) {
    copies << ink + "/" + QFileInfo(f).fileName();
    QFile::remove(copies.back());
    QFile::copy(f, copies.back());
  }
  ASSERT_TRUE(Inkscape(copies, log)) << log;
  for (const QString& f : copies) {
    SCOPED_TRACE("Inkscape " + f.toStdString());
    const QString png = WithSuffix(f, "png");
    ExpectSamePicture(ours, QImage(png), png, textBoxes, f.endsWith(".wmf") ? inkscapeWmf : Expect{});
  }
}

// Where a picture's texts stand when played into dest (by the screen font's metrics).
inline std::vector<QRect> TextBoxes(const TMetafile& mf, const TRect& dest) {
  class Finder : public NullCanvas {
   public:
    std::vector<QRect> boxes;
    void TextOut(int x, int y, const std::string& text) override {
      const int w = Canvas::TextWidth(text);
      const TTextMetrics m = Canvas::TextMetrics();
      int l = x, t = y;
      if ((textAlign & TA_CENTER) == TA_CENTER) l -= w / 2;
      else if (textAlign & TA_RIGHT) l -= w;
      if ((textAlign & TA_BASELINE) == TA_BASELINE) t -= m.ascent;
      else if (textAlign & TA_BOTTOM) t -= m.height;
      boxes.push_back(QRect(l, t, w, m.height));
    }
  } finder;
  mf.Play(finder, dest);
  return finder.boxes;
}

}  // namespace interop
