#pragma once
// Helpers for the drawing tests of the honeycomb, Japanese, circular and diagonal kinds: the two
// drawing-server players compared, an EMF read back by an outside reader, review pictures of the view.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Fonts.h"
#include "platform/Metafile.h"
#include "platform/QtCanvas.h"
#include "platform/RecordingCanvas.h"
#include "platform/RecordingCorelServer.h"
#include "templates/ComExport.h"
#include "templates/FastDraw.h"
#include "templates/Shablon.h"

namespace kind_test {

using Lines = std::vector<std::string>;

// The server's log as script statements, sizes read back left out (the script names variables there).
inline Lines ServerAsScript(const std::vector<std::string>& log) {
  Lines out;
  for (const auto& l : log) {
    const auto open = l.find('(');
    std::string args = l.substr(open + 1, l.size() - open - 2);
    std::string s = '.' + l.substr(0, open) + (args.empty() ? "" : ' ' + args);
    out.push_back(s.rfind(".GetSize", 0) == 0 ? ".GetSize" : s);
  }
  return out;
}

inline Lines ScriptWithoutSizeReads(Lines lines) {
  for (auto& l : lines)
    if (l.rfind(".GetSize", 0) == 0) l = ".GetSize";
  return lines;
}

// Exports the template through both players; expects the same statements and gives the script. Where
// the script computes with variables (sizes read back, the fitting of a picture) only the statement
// names are compared, and the script's own arithmetic lines are left out.
inline Lines ExpectTwinsAgree(TShablon& s, RecordingCorelServer& server) {
  EXPECT_TRUE(s.ExportToCorel(server));
  Lines script;
  s.ExportToCorelScript(script);
  const Lines a = ServerAsScript(server.Log());
  Lines b;
  for (const std::string& l : script)
    if (!l.empty() && l[0] == '.') b.push_back(l);
  EXPECT_EQ(a.size(), b.size());
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    const bool variables = b[i].find('&') != std::string::npos;
    const std::string want = variables ? b[i].substr(0, b[i].find(' ')) : b[i];
    const std::string got = variables ? a[i].substr(0, a[i].find(' ')) : a[i];
    EXPECT_EQ(got, want) << "statement " << i;
    if (got != want) break;
  }
  return script;
}

// The recording-canvas log of the template's whole drawing list.
inline Lines PlayedLines(TShablon& s) {
  FakeFontMetrics fake;
  TComExport list;
  s.MakeExportList(list);
  RecordingCanvas c;
  s.PlayExportList(c, list);
  return c.Lines();
}

inline std::filesystem::path ReviewFolder() {
  const std::filesystem::path dir = std::filesystem::path("test-output") / "templates";
  std::filesystem::create_directories(dir);
  return dir;
}

// The template drawn into a metafile, saved as EMF beside a PNG of it and converted to SVG by
// emf2svg-conv; the SVG text (empty with a failure when the reader refuses the file).
inline QByteArray DrawnEmfAsSvg(TShablon& s, const std::string& name) {
  TMetafile mf;
  s.DrawToMetafile(mf);
  EXPECT_FALSE(mf.IsEmpty());
  const std::filesystem::path dir = ReviewFolder();
  const std::string emf = (dir / (name + ".emf")).string();
  EXPECT_TRUE(mf.SaveToEmfFile(emf));
  QImage img(std::max(1, mf.Width()), std::max(1, mf.Height()), QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QtCanvas c(&img);
    mf.Play(c, 0, 0);
  }
  img.save(QString::fromStdString((dir / (name + ".png")).string()));
  const QString tool = QStandardPaths::findExecutable("emf2svg-conv");
  if (tool.isEmpty()) return "skipped: emf2svg-conv is not installed";
  const QString svg = QString::fromStdString((dir / (name + ".svg")).string());
  QProcess p;
  p.start(tool, {"-i", QString::fromStdString(emf), "-o", svg});
  const bool ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  EXPECT_TRUE(ok) << p.readAllStandardError().toStdString();
  QFile f(svg);
  if (!ok || !f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// The editor view drawn into a bitmap and saved for review.
inline QImage SavedFastView(TShablon& s, const TFastDrawParameters& p, int w, int h, const std::string& name) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::black);
  s.FastDraw(p, img);
  img.save(QString::fromStdString((ReviewFolder() / (name + ".png")).string()));
  return img;
}

}  // namespace kind_test
