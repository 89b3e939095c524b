#include <gtest/gtest.h>

#include <cstdint>

#include "ShablonTestUtil.h"
#include "platform/RecordingCanvas.h"
#include "templates/GraphCollection.h"
#include "templates/Marks.h"

namespace {

using Lines = std::vector<std::string>;

// StretchDraw lines only, without the picture's own calls.
Lines Stretches(const RecordingCanvas& c) {
  Lines out;
  for (const std::string& l : c.Lines())
    if (l.rfind("StretchDraw(", 0) == 0) out.push_back(l.substr(0, l.find(')') + 1));
  return out;
}

class MarkPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    s_ = MakeGrid({"##", "##"});
    for (const char* n : {"STRELKA_V_1", "STRELKA_H_1", "STRELKA_V_65", "STRELKA_H_129", "TURN_1", "TURN_64"})
      ASSERT_TRUE(s_->StrelkaPictures->AddBlank(n, 1, 4, 4));
    s_->StrelkaOffsets[1] = {10, 0};
    s_->StrelkaOffsets[8] = {0, -20};
    s_->StrelkaOffsets[15] = {5, 5};
    s_->StrelkaOffsets[22] = {-50, 0};
  }
  std::unique_ptr<TShablon> s_;
};

TEST_F(MarkPictures, ArrowBytesPickPicturesAndOffsets) {
  struct Case {
    int byte;
    Lines draws;
  } cases[] = {
      {0x09, {"StretchDraw(210,100,310,200)", "StretchDraw(200,80,300,180)"}},  // V_1 at entry 1, H_1 at 8
      {0x41, {"StretchDraw(205,105,305,205)"}},                                  // V_65 at entry 15
      {0x88, {"StretchDraw(150,100,250,200)"}},                                  // H_129 at entry 22
      {0x02, {}},                                                                // no such picture
      {0x00, {}},
  };
  for (const Case& c : cases) {
    RecordingCanvas rc;
    s_->DrawStrelki(rc, 200, 100, c.byte);
    EXPECT_EQ(Stretches(rc), c.draws) << c.byte;
  }
  s_->Strelka.Show = 0;
  RecordingCanvas rc;
  s_->DrawStrelki(rc, 200, 100, 0x09);
  EXPECT_TRUE(rc.Lines().empty());
}

// Offsets come from arrow-set files: extreme values push the picture off the drawing, never overflow.
TEST_F(MarkPictures, ExtremeOffsetsSaturate) {
  s_->StrelkaOffsets[1] = {INT32_MAX, INT32_MIN};
  s_->Scale = 10;
  RecordingCanvas rc;
  s_->DrawStrelki(rc, 1000, 1000, 0x01);
  const Lines l = Stretches(rc);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0], "StretchDraw(1073741824,-1073741824,1073741824,-1073741824)");
}

TEST_F(MarkPictures, EditorPicturesShiftWithTheCell) {
  RecordingCanvas rc;
  DrawStrelkaPictures(rc, TRect{0, 0, 50, 50}, 0x09, *s_->StrelkaPictures, s_->StrelkaOffsets);
  EXPECT_EQ(Stretches(rc), (Lines{"StretchDraw(5,0,55,50)", "StretchDraw(0,-10,50,40)"}));
}

TEST_F(MarkPictures, TurnPictures) {
  RecordingCanvas rc;
  s_->DrawTurnMarks(rc, 0, 0, 0x41);
  EXPECT_EQ(Stretches(rc), (Lines{"StretchDraw(7,7,93,93)", "StretchDraw(7,7,93,93)"}));
  RecordingCanvas none;
  s_->DrawTurnMarks(none, 0, 0, 0);
  DrawTurnPictures(none, TRect{0, 0, 100, 100}, 0, *s_->StrelkaPictures);
  EXPECT_TRUE(none.Lines().empty());
  RecordingCanvas editor;
  DrawTurnPictures(editor, TRect{0, 0, 100, 100}, 0x01, *s_->StrelkaPictures);
  EXPECT_EQ(Stretches(editor), (Lines{"StretchDraw(5,5,95,95)"}));
}

TEST(VectorArrows, ShaftBarbsAndNotch) {
  auto s = MakeGrid({"##"});
  s->Strelka.Len1 = 40;
  s->Strelka.Len3 = 10;
  s->Strelka.Len4 = 7;
  s->Strelka.Angle = 30;
  s->Strelka.Color = ColorFromRgb(0, 128, 0);
  s->Strelka.Width = 3;
  s->Strelka.InsetOut = 0;
  RecordingCanvas rc;
  s->DrawVectorStrelki(rc, 0x01);
  EXPECT_EQ(rc.Lines(), (Lines{"Polyline[(50,0),(50,40),(45,31),(50,33),(55,31),(50,40)] pen=008000/3/Solid/Copy"}));
  // Horizontal code 3 (straight right) with the outgoing inset of half the pen width (7 div 2 = 3).
  s->Strelka.InsetOut = 1;
  RecordingCanvas h;
  s->DrawVectorStrelki(h, 3 << 3);
  EXPECT_EQ(h.Lines(), (Lines{"Polyline[(3,50),(43,50),(34,45),(36,50),(34,55),(43,50)] pen=008000/3/Solid/Copy"}));
  // A diagonal arrow (vertical code 2): a lead-in line, then the arrow down from its end.
  s->Strelka.Len2 = 20;
  RecordingCanvas d;
  s->DrawVectorStrelki(d, 0x02);
  ASSERT_EQ(d.Lines().size(), 3u);
  EXPECT_EQ(d.Lines()[0], "MoveTo(3,3)");
  EXPECT_EQ(d.Lines()[1], "LineTo(43,43) pen=008000/3/Solid/Copy");
  EXPECT_EQ(d.Lines()[2].rfind("Polyline[(43,43),(43,63),", 0), 0u) << d.Lines()[2];
}

TEST(ChainMarks, StepArrowsAndCrossings) {
  RecordingCanvas rc;
  DrawChainArrow(rc, TRect{0, 0, 100, 100}, 5);
  EXPECT_TRUE(rc.Lines().empty());
  DrawChainArrow(rc, TRect{0, 0, 100, 100}, 4);
  EXPECT_EQ(rc.Lines(), (Lines{"Polyline[(25,50),(75,50),(67,33),(75,50),(67,67)] pen=000080/5/Solid/Copy"}));
  RecordingCanvas x;
  DrawCrossChainMarks(x, TRect{0, 0, 100, 100}, 0x05);
  EXPECT_EQ(x.Lines(), (Lines{
                           "Polyline[(12,50),(88,50)] pen=FF00FF/5/Solid/Copy",
                           "Polyline[(72,34),(88,50),(72,66)] pen=FF00FF/5/Solid/Copy",
                           "Polyline[(12,50),(88,50)] pen=800080/5/Solid/Copy",
                           "Polyline[(28,34),(12,50),(28,66)] pen=800080/5/Solid/Copy",
                       }));
  RecordingCanvas turn;
  DrawCrossChainMarks(turn, TRect{0, 0, 100, 100}, 0xC0);  // from above, turning left: N, C, E
  EXPECT_EQ(turn.Lines(), (Lines{"Polyline[(50,12),(50,50),(88,50)] pen=800000/5/Solid/Copy",
                                 "Polyline[(72,34),(88,50),(72,66)] pen=800000/5/Solid/Copy"}));
}

}  // namespace
