#pragma once
// What the picture tests of the crossword kinds share: the drawing list as text lines, the drawing
// server and the script compared statement by statement, the EMF read back by emf2svg-conv, and the
// review pictures of every picture type and of the editor view under test-output/crosswords.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/TestKit.h"
#include "crosswords/Crossword.h"
#include "platform/Codepage.h"
#include "platform/Fonts.h"
#include "platform/Metafile.h"
#include "platform/QtCanvas.h"
#include "platform/RecordingCorelServer.h"
#include "settings/Services.h"
#include "templates/ComExport.h"
#include "templates/FastDraw.h"

namespace picture_kit {

using Lines = std::vector<std::string>;

// One line a command: "Text x1,y1 wxh NAME c=flag 'data'" (line breaks as "|"), "Polyline NAME w=width
// x,y x,y ...", "Block x1,y1 cxr", "Picture ...", "Styled ...", "Line ...", "Mark x,y"; with
// withTemplate the other kinds as "K<kind> x1,y1".
inline Lines Commands(const TComExport& list, bool withTemplate = false) {
  Lines out;
  for (int i = 0; i < list.Count(); ++i) {
    const int k = list.GetKind(i) & 0x7F;
    const std::string at = std::to_string(list.GetX1(i)) + "," + std::to_string(list.GetY1(i));
    const std::string size = std::to_string(list.GetX2(i)) + "x" + std::to_string(list.GetY2(i));
    std::string data = Cp1251ToUtf8(list.GetData(i));
    for (size_t p; (p = data.find("\r\n")) != std::string::npos;) data.replace(p, 2, "|");
    const std::string tail = " " + list.GetName(i) + " c=" + std::to_string(list.GetFlag(i)) + " '" + data + "'";
    switch (k) {
      case ceText: out.push_back("Text " + at + " " + size + tail); break;
      case ceStyledText: out.push_back("Styled " + at + " " + size + tail); break;
      case ceFormattedText: out.push_back("Formatted " + at + " " + size + tail); break;
      case cePicture: out.push_back("Picture " + at + " " + size + tail); break;
      case ceLine: out.push_back("Line " + at + " " + size + " " + list.GetName(i)); break;
      case ceCellBlock: out.push_back("Block " + at + " " + size); break;
      case ceWordEndMark: out.push_back("Mark " + at); break;
      case cePolyline: {
        std::string s = "Polyline " + list.GetName(i) + " w=" + std::to_string(list.GetX2(i));
        for (const TPoint& p : UnpackPoints(list.GetData(i))) s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        out.push_back(s);
        break;
      }
      default:
        if (withTemplate && k != ceProgressText) out.push_back("K" + std::to_string(k) + " " + at);
    }
  }
  return out;
}

// The picture of a type as command lines, measured with the fake metrics.
inline Lines Built(TCrossword& c, int type, bool withTemplate = false) {
  FakeFontMetrics fake;
  TComExport list;
  c.BuildPictureExport(list, type);
  return Commands(list, withTemplate);
}

// The lines that start with a prefix.
inline Lines Only(const Lines& lines, const std::string& prefix) {
  Lines out;
  for (const auto& l : lines)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

// The drawing server's log written as script statements.
inline Lines AsScript(const Lines& log) {
  Lines out;
  for (const auto& l : log) {
    const auto open = l.find('(');
    const std::string args = l.substr(open + 1, l.size() - open - 2);
    out.push_back("." + l.substr(0, open) + (args.empty() ? "" : " " + args));
  }
  return out;
}

// What only one side has: script arithmetic (sizes read back, fitting, identifiers in variables), the
// server's answers to size and identifier reads, and the fill the server applies to a new style text.
// Where the script names a variable only the statement's name is kept on both sides.
inline Lines Comparable(const Lines& lines, bool script) {
  Lines out;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string t = lines[i];
    if (t.empty() || t[0] != '.' || t.rfind(".GetObjectsCDRStaticID", 0) == 0 || t.rfind(".GetSize", 0) == 0 ||
        t.rfind(".SetSize", 0) == 0 || t.rfind(".SetPosition", 0) == 0)
      continue;
    if (!script && t == ".ApplyUniformFillColor" && i > 0 && lines[i - 1] == ".CreateArtisticText \"1\", 10000, 10000")
      continue;
    // The server's scratch rectangle of the clue colour stands apart from the others.
    if (t == ".CreateRectangle 20000, 20000, 10000, 10000") t = ".CreateRectangle 10000, 10000, 10000, 10000";
    const std::string breakSpelled = "\"+chr(13)+\"\"+chr(10)+\"";
    const std::string quoteSpelled = "\"+chr(34)+\"";
    if (script) {
      for (size_t at; (at = t.find(breakSpelled)) != std::string::npos;) t.replace(at, breakSpelled.size(), "\r\n");
      for (size_t at; (at = t.find(quoteSpelled)) != std::string::npos;) t.replace(at, quoteSpelled.size(), "\"");
    }
    out.push_back(t);
  }
  return out;
}

inline void ExpectTwins(const Lines& server, const Lines& script, int type) {
  ASSERT_EQ(server.size(), script.size()) << "type " << type;
  for (size_t i = 0; i < server.size(); ++i) {
    const bool variables = script[i].find('&') != std::string::npos;
    const std::string a = variables ? server[i].substr(0, server[i].find(' ')) : server[i];
    const std::string b = variables ? script[i].substr(0, script[i].find(' ')) : script[i];
    ASSERT_EQ(Cp1251ToUtf8(a), Cp1251ToUtf8(b)) << "type " << type << " statement " << i;
  }
}

// The picture of a type drawn through the server and written as a script from the same random seed:
// the same statements; no message; the script's statements for further checks.
inline Lines ExpectTwinsOfType(TCrossword& c, int type) {
  FakeFontMetrics fake;
  TakeMessages();  // what earlier tests left
  RecordingCorelServer s;
  SeedRandom(7);
  EXPECT_TRUE(c.ExportCorelDraw(s, type)) << type;
  Lines lines;
  SeedRandom(7);
  c.ExportCorelScript(lines, type);
  for (const auto& l : lines) EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos) << l;
  const Lines b = Comparable(lines, true);
  ExpectTwins(Comparable(AsScript(s.Log()), false), b, type);
  for (const auto& m : TakeMessages()) ADD_FAILURE() << Cp1251ToUtf8(m) << " type " << type;
  return b;
}

inline std::filesystem::path ReviewDir() {
  const auto dir = std::filesystem::path("test-output") / "crosswords";
  std::filesystem::create_directories(dir);
  return dir;
}

inline QImage Played(const TMetafile& mf) {
  QImage img(std::max(1, mf.Width()), std::max(1, mf.Height()), QImage::Format_RGB32);
  img.fill(Qt::white);
  QtCanvas qc(&img);
  mf.Play(qc, 0, 0);
  return img;
}

// Every picture type saved as <name>-type<N>.png, and the editor view as <name>-editor.png.
inline void SaveReviewPictures(TCrossword& c, const std::string& name, int viewWidth = 480, int viewHeight = 320) {
  for (int type = 0; type <= 6; ++type) {
    TMetafile mf;
    c.DrawToMetafile(mf, type);
    EXPECT_TRUE(Played(mf).save(QString::fromStdString((ReviewDir() / (name + "-type" + std::to_string(type) + ".png")).string())));
  }
  TFastDrawParameters view;
  QImage img(viewWidth, viewHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  c.DrawToBitmap(view, img);
  EXPECT_TRUE(img.save(QString::fromStdString((ReviewDir() / (name + "-editor.png")).string())));
}

// The solution written as EMF and read back by an independent reader; its SVG text (empty when the
// reader is not installed).
inline std::string EmfReadBack(TCrossword& c, const std::string& name, int type = 0) {
  TMetafile mf;
  c.DrawToMetafile(mf, type);
  const std::string file = (ReviewDir() / (name + ".emf")).string();
  EXPECT_TRUE(mf.SaveToEmfFile(file));
  const QString exe = QStandardPaths::findExecutable("emf2svg-conv");
  if (exe.isEmpty()) return {};
  QProcess p;
  p.start(exe, {"-i", QString::fromStdString(file), "-o", QString::fromStdString(file + ".svg")});
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0);
  std::ifstream f(file + ".svg");
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

}  // namespace picture_kit
