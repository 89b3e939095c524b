#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "settings/ui/ColorPanel.h"

namespace {

QColor Background(const QWidget& w) { return w.palette().color(QPalette::Window); }
QColor CaptionColor(const QWidget& w) { return w.palette().color(QPalette::WindowText); }

TEST(ColorPanel, ShowsAndReadsBothModels) {
  struct Case {
    TColorRec rec;
    const char* caption;
    QColor back;
    QColor text;  // invalid: not checked
  } cases[] = {
      {ColorFromRgb(10, 20, 30), "", QColor(10, 20, 30), QColor()},
      {ColorFromCmyk(200, 0, 0, 100), "C", QColor(0, 155, 155), QColor(Qt::black)},
      {ColorFromCmyk(255, 250, 246, 0), "C", QColor(0, 5, 9), QColor(Qt::white)},  // converts to (0, 5, 9)
      {ColorFromCmyk(255, 250, 245, 0), "C", QColor(0, 5, 10), QColor(Qt::black)},  // (0, 5, 10)
      {ColorFromCmyk(0, 0, 0, 255), "C", QColor(0, 0, 0), QColor(Qt::white)},
  };
  for (const auto& c : cases) {
    for (bool button : {false, true}) {
      QLabel label;
      QPushButton push;
      QWidget& panel = button ? static_cast<QWidget&>(push) : label;
      ShowColorOnPanel(c.rec, &panel);
      EXPECT_EQ(PanelCaption(&panel), c.caption);
      EXPECT_EQ(Background(panel), c.back) << c.rec.Color;
      if (c.text.isValid()) {
        EXPECT_EQ(CaptionColor(panel), c.text) << c.rec.Color;
      }
      EXPECT_EQ(ReadColorFromPanel(&panel), c.rec);
    }
  }
}

TEST(ColorPanel, ReadUsesTagAndExactCaption) {
  QLabel panel;
  panel.setProperty("tag", 0x112233);
  panel.setText("c");
  EXPECT_EQ(ReadColorFromPanel(&panel), (TColorRec{0x112233, 0}));
  panel.setText("C");
  EXPECT_EQ(ReadColorFromPanel(&panel), (TColorRec{0x112233, 1}));
  // A CMYK value with C in the high byte survives the tag.
  ShowColorOnPanel(ColorFromCmyk(255, 1, 2, 3), &panel);
  EXPECT_EQ(ReadColorFromPanel(&panel), ColorFromCmyk(255, 1, 2, 3));
}

TEST(FormFont, NameGoesToTheFormAndItsOwnFontedDirectChildren) {
  QWidget form;
  QFont base = form.font();
  base.setPointSize(13);
  base.setBold(true);
  form.setFont(base);
  auto* inherits = new QLabel("a", &form);
  auto* own = new QCheckBox("b", &form);
  QFont ownFont = own->font();
  ownFont.setFamily("Liberation Serif");
  ownFont.setItalic(true);
  own->setFont(ownFont);
  auto* button = new QPushButton("c", &form);  // not a listed class
  button->setFont(ownFont);
  auto* holder = new QWidget(&form);
  auto* nested = new QListWidget(holder);  // not a direct child
  nested->setFont(ownFont);

  ApplyFormFont(&form, "Courier New", 204);
  EXPECT_EQ(form.font().family(), "Courier New");
  EXPECT_EQ(form.font().pointSize(), 13);
  EXPECT_TRUE(form.font().bold());
  EXPECT_EQ(inherits->font().family(), "Courier New");
  EXPECT_EQ(own->font().family(), "Courier New");
  EXPECT_TRUE(own->font().italic());
  EXPECT_EQ(button->font().family(), "Liberation Serif");
  EXPECT_EQ(nested->font().family(), "Liberation Serif");
}

}  // namespace
