#include "export/ui/ColorPanelClick.h"

#include <QColorDialog>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

#include "export/ui/ExportCMYKParameters.h"
#include "settings/ui/ColorPanel.h"

namespace {

TColorChooser& Chooser() {
  static TColorChooser chooser;
  return chooser;
}

std::optional<TColorRec> RunDialogs(QWidget* parent, const TColorRec& current, bool cmyk) {
  if (cmyk) {
    TfmCMYKParameters dlg(parent);
    dlg.SetColor(current);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.GetColor();
  }
  const TColor c = ColorToTColor(current);
  QColor chosen = QColorDialog::getColor(QColor(GetRValue(c), GetGValue(c), GetBValue(c)), parent);
  if (!chosen.isValid()) return std::nullopt;
  return ColorFromRgb(chosen.red(), chosen.green(), chosen.blue());
}

class PanelClickFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress) {
      auto* me = static_cast<QMouseEvent*>(e);
      if (me->button() == Qt::LeftButton) {
        EditPanelColor(static_cast<QWidget*>(o), me->modifiers() & Qt::ControlModifier);
        return true;
      }
    }
    return false;
  }
};

}  // namespace

void SetColorChooser(TColorChooser chooser) { Chooser() = std::move(chooser); }

bool EditPanelColor(QWidget* panel, bool cmyk) {
  if (!panel) return false;
  const TColorRec current = ReadColorFromPanel(panel);
  std::optional<TColorRec> chosen;
  try {
    chosen = Chooser() ? Chooser()(current, cmyk) : RunDialogs(panel->window(), current, cmyk);
  } catch (...) {
    return false;
  }
  if (!chosen) return false;
  ShowColorOnPanel(*chosen, panel);
  return true;
}

void MakeColorPanelClickable(QWidget* panel) {
  if (!panel) return;
  panel->installEventFilter(new PanelClickFilter(panel));
  panel->setCursor(Qt::PointingHandCursor);
}
