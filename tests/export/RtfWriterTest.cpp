#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "common/TestKit.h"
#include "export/RtfWriter.h"

namespace {

TEST(RtfWriter, TablesRunsAndEscapes) {
  std::vector<TRtfRun> runs(2);
  runs[0].Text = U("1. Столица {Франции}\\\n");
  runs[0].FontName = "Times New Roman";
  runs[0].Size = 12;
  runs[0].Style = 1;
  runs[0].Color = ColorFromRgb(255, 0, 0);
  runs[1].Text = U("ПАРИЖ");
  runs[1].Style = 2;
  const std::string rtf = WriteRtf(runs, 204);
  EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1251", 0), 0u);
  EXPECT_NE(rtf.find("{\\f0\\fnil\\fcharset204 Times New Roman;}{\\f1\\fnil\\fcharset204 Arial;}"), std::string::npos);
  EXPECT_NE(rtf.find("\\red255\\green0\\blue0;\\red0\\green0\\blue0;"), std::string::npos);
  EXPECT_NE(rtf.find("{\\f0\\fs24\\cf1\\b "), std::string::npos);
  EXPECT_NE(rtf.find("\\{"), std::string::npos);
  EXPECT_NE(rtf.find("\\\\\\par"), std::string::npos);
  EXPECT_NE(rtf.find("\\'d1"), std::string::npos);  // "С"
  for (unsigned char c : rtf) EXPECT_LT(c, 0x80);

  // An independent reader gets the Russian text back.
  const QString unrtf = QStandardPaths::findExecutable("unrtf");
  if (unrtf.isEmpty()) GTEST_SKIP() << "unrtf is not installed";
  TestFolder dir;
  WriteBytes(dir.path() / "t.rtf", rtf);
  QProcess p;
  // Its HTML output names every Cyrillic letter by its code point.
  p.start(unrtf, {"--html", QString::fromStdString(dir.File("t.rtf"))});
  ASSERT_TRUE(p.waitForFinished(30000));
  QString text = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression entity("&#(\\d+);");
  for (auto m = entity.match(text); m.hasMatch(); m = entity.match(text))
    text.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toInt()));
  EXPECT_TRUE(text.contains(QString::fromUtf8("Столица {Франции}"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("ПАРИЖ"))) << text.toStdString();
}

}  // namespace
