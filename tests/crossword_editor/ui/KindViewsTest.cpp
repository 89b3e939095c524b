// The editing window shows the letters of the line scanword and of the diagonal crossword where their
// cells are: the strip's two rows, the middle of each diamond.
#include <gtest/gtest.h>

#include <QTest>

#include "CrosswordWindowTest.h"
#include "common/WindowPicture.h"
#include "crosswords/Crossword.h"
#include "platform/Codepage.h"
#include "template_editor/ui/ShablonEdit.h"
#include "templates/DiagonalShablon.h"
#include "templates/LineShablon.h"

namespace {

class KindViews : public CrosswordWindowTest {
 protected:
  // A new crossword of the template saved under the name, its window.
  TfmCrosswordEdit* NewOf(TfmCrosswordMain& m, TShablon& t, const std::string& name) {
    t.FileName = dir.File(name);
    EXPECT_TRUE(t.SaveToFile());
    m.AskTemplateFile = [this, name](std::string& file) {
      file = dir.File(name);
      return true;
    };
    m.Run(ccNew);
    return m.ActiveEditor();
  }
  // The window redrawn and kept as a picture; its grid as an image.
  static QImage Shown(TfmCrosswordEdit* e, const std::string& picture) {
    e->RefreshView();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(e));
    SaveWindowPicture(e, picture);
    return e->pbShow->grab().toImage();
  }
  // Pixels of the grid picture in the box that are not near white (black letters, lime hand letters).
  static int Ink(const QImage& img, const QRect& box) {
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x)
        if (img.valid(x, y)) {
          const QRgb p = img.pixel(x, y);
          if (qRed(p) + qGreen(p) + qBlue(p) < 450) ++n;
        }
    return n;
  }
};

TEST_F(KindViews, DiagonalLettersInTheMiddleOfTheirDiamonds) {
  TfmCrosswordMain m;
  m.show();
  TDiagonalShablon t(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) t.SetLetterCell(x, y, (x + y) % 2 == 0);
  t.Renumber();
  TfmCrosswordEdit* e = NewOf(m, t, "diagonal.fsh");
  ASSERT_TRUE(e && e->Crossword());
  ASSERT_EQ(e->Crossword()->Kind(), 17);
  e->Crossword()->SetCellText(2, 0, Utf8ToCp1251("ж"));
  e->Crossword()->SetCellText(1, 1, Utf8ToCp1251("ш"));
  const QImage grid = Shown(e, "crossword-diagonal");
  // Diamond (x, y) spans two 48-pixel steps from (48x, 48y): its letter around (48x + 48, 48y + 48).
  EXPECT_GT(Ink(grid, QRect(48 * 2 + 36, 36, 24, 24)), 10);
  EXPECT_GT(Ink(grid, QRect(48 + 36, 48 + 36, 24, 24)), 10);
  // An empty diamond shows none.
  EXPECT_EQ(Ink(grid, QRect(48 * 4 + 40, 40, 16, 16)), 0);
  DefaultMessages()->Script(MsgAnswer::No);
  e->close();
}

TEST_F(KindViews, LineScanwordLettersInBothRows) {
  TfmCrosswordMain m;
  m.show();
  TLineShablon t(6, 2);
  for (int x = 0; x < 6; ++x) t.SetLetterCellSym(x, 0, true);
  TfmCrosswordEdit* e = NewOf(m, t, "line.fsh");
  ASSERT_TRUE(e && e->Crossword());
  ASSERT_EQ(e->Crossword()->Kind(), 4);
  // A letter typed into the line stands in both rows, in lime: set by hand.
  e->Crossword()->SetLetter(1, 0, Utf8ToCp1251("к"));
  const QImage grid = Shown(e, "crossword-line-scanword");
  EXPECT_GT(Ink(grid, QRect(48 + 12, 12, 24, 24)), 10);
  EXPECT_GT(Ink(grid, QRect(48 + 12, 48 + 12, 24, 24)), 10);
  EXPECT_EQ(Ink(grid, QRect(3 * 48 + 12, 12, 24, 24)), 0);
  DefaultMessages()->Script(MsgAnswer::No);
  e->close();
}

}  // namespace
