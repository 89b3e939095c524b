#include "settings/ui/ColorPanel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

#include "platform/Codepage.h"
#include "platform/Fonts.h"
#include "settings/GlobalOption.h"

namespace {

constexpr const char* kTag = "tag";
constexpr const char* kCaption = "caption";

void SetCaption(QWidget* w, const QString& text) {
  if (auto* l = qobject_cast<QLabel*>(w))
    l->setText(text);
  else if (auto* b = qobject_cast<QAbstractButton*>(w))
    b->setText(text);
  else
    w->setProperty(kCaption, text);
}

QString Caption(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  return w->property(kCaption).toString();
}

QColor ToQColor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

void ShowColorOnPanel(const TColorRec& rec, QWidget* panel) {
  if (!panel) return;
  panel->setProperty(kTag, static_cast<qint64>(rec.Color));
  QPalette pal = panel->palette();
  QColor text = pal.color(QPalette::WindowText);
  if (rec.Model == kColorModelCmyk) {
    SetCaption(panel, "C");
    TRgb rgb = ColorToRgb(rec);
    text = rgb.r > 9 || rgb.g > 9 || rgb.b > 9 ? QColor(Qt::black) : QColor(Qt::white);
  } else {
    SetCaption(panel, QString());
  }
  QColor back = ToQColor(ColorToTColor(rec));
  for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base}) pal.setColor(role, back);
  for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) pal.setColor(role, text);
  panel->setPalette(pal);
  panel->setAutoFillBackground(true);
  panel->update();
}

TColorRec ReadColorFromPanel(const QWidget* panel) {
  TColorRec rec;
  if (!panel) return rec;
  rec.Color = static_cast<int32_t>(panel->property(kTag).toLongLong());
  rec.Model = Caption(panel) == "C" ? kColorModelCmyk : kColorModelRgb;
  return rec;
}

std::string PanelCaption(const QWidget* panel) { return panel ? ToCp1251(Caption(panel)) : std::string(); }

void ApplyFormFont(QWidget* form, const std::string& fontName, int charset) {
  (void)charset;
  if (!form) return;
  InstallFontSubstitutions();
  const QString family = FromCp1251(fontName);
  auto apply = [&family](QWidget* w) {
    QFont f = w->font();
    f.setFamily(family);
    w->setFont(f);
  };
  apply(form);
  for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    bool listed = qobject_cast<QCheckBox*>(child) || qobject_cast<QComboBox*>(child) ||
                  qobject_cast<QLineEdit*>(child) || qobject_cast<QGroupBox*>(child) || qobject_cast<QLabel*>(child) ||
                  qobject_cast<QAbstractItemView*>(child) || qobject_cast<QPlainTextEdit*>(child) ||
                  qobject_cast<QTextEdit*>(child) || qobject_cast<QRadioButton*>(child);
    if (listed && child->testAttribute(Qt::WA_SetFont)) apply(child);
  }
}

void ApplyConfiguredFormFont(QWidget* form) {
  if (!GlobalOption.FormFontName.empty()) ApplyFormFont(form, GlobalOption.FormFontName, GlobalOption.FormFontCharset);
}
