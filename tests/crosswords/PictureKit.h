#pragma once
// What the tests of the kinds' pictures share: drawing lists as lines, the twin comparison of the
// drawing server's calls with the script, the EMF read back by emf2svg-conv and the review pictures
// under <build>/test-output/crosswords.
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "CrosswordFixture.h"
#include "platform/Fonts.h"
#include "platform/Metafile.h"
#include "platform/RecordingCanvas.h"
#include "platform/RecordingCorelServer.h"
#include "platform/QtCanvas.h"
#include "templates/ComExport.h"
#include "templates/FastDraw.h"

using Lines = std::vector<std::string>;

// One line a command: "Kn x1,y1 x2xy2", and for texts, pictures and lines also the name, the flag and
// the data (line breaks as "|"). Template commands (cells, numbers, arrows) only when asked.
inline Lines CommandLines(const TComExport& list, bool withTemplate = false) {
  Lines out;
  for (int i = 0; i < list.Count(); ++i) {
    const int k = list.GetKind(i) & 0x7F;
    std::string s;
    switch (k) {
      case ceText: s = "Text"; break;
      case ceFormattedText: s = "Formatted"; break;
      case cePicture: s = "Picture"; break;
      case ceStyledText: s = "Styled"; break;
      case ceLine: s = "Line"; break;
      case ceWordEndMark: s = "Mark"; break;
      case ceClipText: s = "ClipText"; break;
      case ceClipPicture: s = "ClipPicture"; break;
      case ceCell: s = "Cell"; break;
      case ceCellBlock: s = "Block"; break;
      case cePolyline: {
        // The points in list units: "Polyline NAME w=width x,y x,y ...".
        s = "Polyline " + list.GetName(i) + " w=" + std::to_string(list.GetX2(i));
        for (const TPoint& p : UnpackPoints(list.GetData(i))) s += ' ' + std::to_string(p.x) + ',' + std::to_string(p.y);
        out.push_back(s);
        continue;
      }
      default:
        if (!withTemplate || k == ceProgressText) continue;
        s = "K" + std::to_string(k);
    }
    if (k == ceCell && !withTemplate) continue;
    s += ' ' + std::to_string(list.GetX1(i)) + "," + std::to_string(list.GetY1(i)) + " " +
         std::to_string(list.GetX2(i)) + "x" + std::to_string(list.GetY2(i));
    if (k == ceText || k == ceFormattedText || k == ceStyledText || k == cePicture || k == ceLine) {
      std::string d = Cp1251ToUtf8(list.GetData(i));
      for (size_t at; (at = d.find("\r\n")) != std::string::npos;) d.replace(at, 2, 1, '|');
      s += ' ' + list.GetName(i) + " c=" + std::to_string(list.GetFlag(i)) + " '" + d + "'";
    }
    out.push_back(s);
  }
  return out;
}

// The recording server's calls written as script statements.
inline Lines AsScript(const Lines& log) {
  Lines out;
  for (const auto& l : log) {
    const auto open = l.find('(');
    const std::string args = l.substr(open + 1, l.size() - open - 2);
    out.push_back('.' + l.substr(0, open) + (args.empty() ? "" : ' ' + args));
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
      for (size_t at; (at = t.find(quoteSpelled)) != std::string::npos;) t.replace(at, quoteSpelled.size(), 1, '"');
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

// For every picture type, the drawing server's calls and the script's statements draw the same;
// `serverOnly` takes out what the kind's server draws beyond its script.
inline Lines ExpectTwinsOfType(TCrossword& c, int type, const std::function<Lines(const Lines&)>& serverOnly = {}) {
  FakeFontMetrics fake;
  TakeMessages();  // what earlier tests left
  RecordingCorelServer s;
  SeedRandom(7);
  EXPECT_TRUE(c.ExportCorelDraw(s, type)) << type;
  Lines lines;
  SeedRandom(7);
  c.ExportCorelScript(lines, type);
  // No text can break a statement of the script.
  for (const auto& l : lines) EXPECT_EQ(l.find_first_of("\r\n"), std::string::npos) << l;
  Lines a = Comparable(AsScript(s.Log()), false);
  if (serverOnly) a = serverOnly(a);
  const Lines b = Comparable(lines, true);
  ExpectTwins(a, b, type);
  for (const auto& m : TakeMessages()) ADD_FAILURE() << Cp1251ToUtf8(m) << " type " << type;
  return b;
}

inline void ExpectTwinsForEveryType(TCrossword& c, const std::function<Lines(const Lines&)>& serverOnly = {}) {
  for (int type = 0; type <= 6; ++type) ExpectTwinsOfType(c, type, serverOnly);
}

// The metafile of a picture type played on a recording canvas: its size, every call, the texts drawn.
struct TPlayedPicture {
  int width = 0, height = 0;
  Lines calls, texts;
};

inline TPlayedPicture PlayPicture(TCrossword& c, int type) {
  FakeFontMetrics fake;
  SeedRandom(5);
  TMetafile mf;
  c.DrawToMetafile(mf, type);
  RecordingCanvas rc;
  mf.Play(rc, 0, 0);
  TPlayedPicture p{mf.Width(), mf.Height(), rc.Lines(), {}};
  for (const auto& l : rc.Lines())
    if (l.rfind("TextOut", 0) == 0) p.texts.push_back(l.substr(0, l.find(" font=")));
  return p;
}

// A kind whose fragments builder empties the list: nothing but the styles in the server and the script.
inline void ExpectEmptyFragments(TCrossword& c) {
  FakeFontMetrics fake;
  TComExport list;
  c.BuildPictureExport(list, 5);
  EXPECT_EQ(list.Count(), 0);
  Lines styles, fragments;
  c.WriteCorelScriptStyles(styles);
  c.ExportCorelScript(fragments, 5);
  EXPECT_EQ(fragments, styles);
  RecordingCorelServer defined, drawn;
  c.DefineCorelStyles(defined);
  EXPECT_TRUE(c.ExportCorelDraw(drawn, 5));
  EXPECT_EQ(drawn.Log(), defined.Log());
}

inline std::filesystem::path ReviewFolder() {
  const auto dir = std::filesystem::path("test-output") / "crosswords";
  std::filesystem::create_directories(dir);
  return dir;
}

// The metafile played on white, saved as <name>.png for review.
inline QImage SaveReview(const TMetafile& mf, const std::string& name) {
  QImage img(std::max(1, mf.Width()), std::max(1, mf.Height()), QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QtCanvas qc(&img);
    mf.Play(qc, 0, 0);
  }
  EXPECT_TRUE(img.save(QString::fromStdString((ReviewFolder() / (name + ".png")).string())));
  return img;
}

// The metafile written as EMF and read back by emf2svg-conv (UTF-8 text in the SVG); empty when the
// reader is not installed.
inline std::string EmfReadBack(const TMetafile& mf, const std::string& name) {
  const std::string file = (ReviewFolder() / (name + ".emf")).string();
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

// The editor view of a crossword saved as <name>.png for review.
inline QImage SaveEditorView(TCrossword& c, const TFastDrawParameters& view, int width, int height,
                             const std::string& name) {
  QImage img(width, height, QImage::Format_RGB32);
  img.fill(Qt::white);
  c.DrawToBitmap(view, img);
  EXPECT_TRUE(img.save(QString::fromStdString((ReviewFolder() / (name + ".png")).string())));
  return img;
}
