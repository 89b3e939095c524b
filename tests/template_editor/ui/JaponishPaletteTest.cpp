// The Japanese template's palette dialog from a right click in its editing window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "ShablonWindowTest.h"
#include "common/WindowPicture.h"
#include "export/ui/ShablonSelectColor.h"
#include "template_editor/ui/ShablonEdit.h"
#include "template_editor/ui/ShablonMain.h"
#include "templates/JaponishShablon.h"

namespace {

class JaponishPalette : public ShablonWindowTest {
 protected:
  JaponishPalette() : ShablonWindowTest("japonish_palette") {}
};

TEST_F(JaponishPalette, RightClickEditsPaletteAndColourMarks) {
  TfmShablonMain m;
  m.show();
  TfmShablonEdit* e = m.EditorByTag(m.NewTemplate(TJaponishShablon::kKind, 6, 6, {}));
  ASSERT_NE(e, nullptr);
  auto& j = dynamic_cast<TJaponishShablon&>(*e->State().Template);
  j.Palette.ColorCount = 16;
  int shown = 0;
  m.ExecDialog = [&](QDialog& d) {
    auto& p = dynamic_cast<TfmShablonSelectColor&>(d);
    ++shown;
    p.show();
    EXPECT_FALSE(p.cbMonochrome->isChecked());
    QTest::mouseClick(p.pn[5], Qt::RightButton);
    QTest::mouseClick(p.pn[2], Qt::RightButton, Qt::ControlModifier);
    SaveWindowPicture(&p, "japonish-palette");
    return static_cast<int>(QDialog::Accepted);
  };
  QTest::mouseClick(e->pbShow, Qt::RightButton, {}, CellCentre(e, 1, 1));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(j.MainColorIndex, 5);
  EXPECT_EQ(j.BackColorIndex, 2);
  // Cancel changes nothing.
  m.ExecDialog = [&](QDialog& d) {
    QTest::mouseClick(dynamic_cast<TfmShablonSelectColor&>(d).pn[7], Qt::RightButton);
    return static_cast<int>(QDialog::Rejected);
  };
  QTest::mouseClick(e->pbShow, Qt::RightButton, {}, CellCentre(e, 1, 1));
  EXPECT_EQ(j.MainColorIndex, 5);
}

}  // namespace
