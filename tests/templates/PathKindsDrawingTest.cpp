// The chain, line, proverb-line, plain-grid and knight kinds through the three players.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShablonTestUtil.h"
#include "platform/Fonts.h"
#include "platform/Metafile.h"
#include "platform/RecordingCanvas.h"
#include "platform/RecordingCorelServer.h"
#include "templates/ChainwordShablon.h"
#include "templates/KinderShablon.h"
#include "templates/KnightShablon.h"

namespace {

int CountStarting(const std::vector<std::string>& lines, const std::string& prefix) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

TEST(PathKindsDrawing, EveryKindDrawsThroughTheThreePlayers) {
  struct Case {
    int kind;
    int w, h;
    int cells;  // cell shapes drawn
    int texts;  // numbers and key-word numbers
  } cases[] = {
      {3, 3, 2, 6, 1},   // a snake: its start is numbered
      {15, 3, 3, 8, 1},  // a ring: the start numbered
      {5, 4, 2, 3, 0},   // only row 0, a column off
      {6, 3, 2, 5, 0},
      {7, 3, 2, 5, 0},
      {8, 5, 3, 14, 0},  // a 5 x 3 pitch: the goals fill the side columns, the centre blocked
      {13, 3, 2, 5, 2},  // a proverb cell with its key-word number, a numbered cell
      {16, 3, 2, 5, 0},  // the classic look; without a tour the marked cell has no number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto s = CreateShablon(c.w, c.h, c.kind);
    switch (c.kind) {
      case 3: static_cast<TChainwordShablon&>(*s).AutoLayout(0, 0, 0); break;
      case 15: {
        auto& x = static_cast<TCrossChainwordShablon&>(*s);
        const int codes[3][3] = {{0x21, 16, 8}, {1, 0, 4}, {2, 64, 128}};
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j) x.SetChainStep(i, j, codes[i][j]);
        break;
      }
      case 13: {
        auto& k = static_cast<TKinderShablon&>(*s);
        k.SetLetterCellSym(0, 1, false);
        k.SetLineMark(1, 1, true);
        k.SetNumbered(2, 0, true);
        break;
      }
      case 16:
      case 6:
      case 7:
      case 5: s->SetLetterCellSym(1, 1, false); break;
      default: break;
    }
    if (c.kind == 16) {
      auto& k = static_cast<TKnightShablon&>(*s);
      k.SetMarkedCell(0, 0, true);
    }
    s->Renumber();  // the size of the drawing is taken before the list renumbers
    // The canvas: a metafile of the drawing size.
    FakeFontMetrics fake;
    TMetafile mf;
    s->DrawToMetafile(mf);
    EXPECT_EQ(mf.Width(), s->GetDrawWidth());
    EXPECT_EQ(mf.Height(), s->GetDrawHeight());
    RecordingCanvas canvas;
    mf.Play(canvas, 0, 0);
    int outlined = 0;
    for (const std::string& l : canvas.Lines()) outlined += l.rfind("RoundRect(", 0) == 0 && l.find("pen=none") == std::string::npos;  // walls have no pen
    EXPECT_EQ(outlined, c.cells);
    // The drawing server and the script twin draw the same objects.
    RecordingCorelServer server;
    ASSERT_TRUE(s->ExportToCorel(server));
    std::vector<std::string> script;
    s->ExportToCorelScript(script);
    int shapes = 0, texts = 0;
    for (const auto* o : server.Objects()) {
      shapes += o->type == "rectangle" && o->right - o->left == 100000 && o->top - o->bottom == 100000;
      texts += o->type == "text";
    }
    EXPECT_EQ(shapes, c.cells);
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(CountStarting(server.Log(), "CreateRectangle"), CountStarting(script, ".CreateRectangle"));
    EXPECT_EQ(CountStarting(server.Log(), "CreateArtisticText"), CountStarting(script, ".CreateArtisticText"));
  }
}

}  // namespace
