// A classic 15 x 15 template with numbers and key-word cells, drawn into EMF and WMF, opened in
// LibreOffice and Inkscape: the pictures must agree with ours.
#include <QFile>

#include "../platform/MetafileInterop.h"
#include "ShablonTestUtil.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/QtCanvas.h"

TEST(TemplateMetafileInterop, ClassicTemplateOpensInLibreOfficeAndInkscapeAsWeDrawIt) {
  auto s = MakeGrid({"###.#####.#####", "#.#.#.#.#.#.#.#", "#######.#######", "#.#.#.#.#.#.#.#",
                     "#####.#####.###", "#.#.#.#.#.#.#.#", "###.#######.###", "#.#.#.#.#.#.#.#",
                     "###.#######.###", "#.#.#.#.#.#.#.#", "###.#####.#####", "#.#.#.#.#.#.#.#",
                     "#######.#######", "#.#.#.#.#.#.#.#", "#####.#####.###"});
  s->Renumber();
  s->KeyWord = Bytes({0, 0, 4, 2, 8, 4, 12, 6, 14, 14});
  s->KeyWordKletka.NoPaint = false;
  s->KeyWordKletka.BrushColor = ColorFromRgb(255, 255, 0);
  s->NotCharKletka.NoPaint = false;
  TMetafile mf;
  s->DrawToMetafile(mf);
  ASSERT_FALSE(mf.IsEmpty());
  // A tenth of a millimetre a pixel, so that the picture fits on the page LibreOffice puts it on; the
  // other programs draw it at that physical size, 96 pixels an inch, and so do we.
  mf.SetMMWidth(mf.Width() * 10);
  mf.SetMMHeight(mf.Height() * 10);
  const TRect dest{0, 0, RoundHalfEven(mf.MMWidth() * 96 / 2540.0), RoundHalfEven(mf.MMHeight() * 96 / 2540.0)};
  QImage ours(dest.right, dest.bottom, QImage::Format_RGB32);
  ours.fill(Qt::white);
  {
    QtCanvas c(&ours);
    mf.Play(c, dest);
  }
  const std::vector<QRect> numbers = interop::TextBoxes(mf, dest);
  ASSERT_GE(numbers.size(), 20u);  // the numbers of the words, and the key word's digits

  const QString dir = interop::OutputDir("classic15");
  ours.save(dir + "/classic15.ours.png");
  const QString emf = dir + "/classic15.emf", wmf = dir + "/classic15-wmf.wmf";
  ASSERT_TRUE(mf.SaveToEmfFile(emf.toStdString()));
  ASSERT_TRUE(mf.SaveToWmfFile(wmf.toStdString()));

  interop::ExpectOpenAsWeDrawThem(ours, emf, wmf, numbers);
}
