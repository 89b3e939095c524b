#include "settings/ui/WindowPlaces.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/IniFile.h"
#include "settings/GlobalOption.h"
#include "settings/WindowPlacement.h"
#include "settings/ui/DialogHelpers.h"

namespace {

constexpr const char* kKeepClear = "tvKeepClear";

bool IsPlaced(const QWidget* w) {
  const Qt::WindowType t = w->windowType();
  return w->isVisible() && !w->isMinimized() && (t == Qt::Window || t == Qt::Dialog || t == Qt::Tool);
}

// Top-level windows most recently activated first; a window that hides (a progress window, a
// dialog) leaves the one before it on top.
std::vector<QPointer<QWidget>>& History() {
  static std::vector<QPointer<QWidget>> history;
  static const bool connected = [] {
    // Windows take the focus without a focus widget of their own: follow the windows, not the widgets.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* now) {
      QWidget* w = nullptr;
      for (QWidget* t : QApplication::topLevelWidgets())
        if (now && t->windowHandle() == now) w = t;
      if (!w) return;
      auto& h = History();
      h.erase(std::remove_if(h.begin(), h.end(), [w](const QPointer<QWidget>& p) { return !p || p == w; }), h.end());
      h.insert(h.begin(), w);
      if (h.size() > 16) h.resize(16);
    });
    return true;
  }();
  (void)connected;
  return history;
}

}  // namespace

void MarkKeepClear(QWidget* window) {
  window->setProperty(kKeepClear, true);
  TrackActiveWindows();
}

void TrackActiveWindows() { History(); }

void PlaceAmongOpenWindows(QWidget* window, QPoint wanted, bool chosen) {
  std::vector<QRect> keepClear, others;
  QSize frame(0, 0);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == window || !IsPlaced(w)) continue;
    (w->property(kKeepClear).toBool() ? keepClear : others).push_back(w->frameGeometry());
    frame = frame.expandedTo(w->frameGeometry().size() - w->geometry().size());
  }
  // A window not shown yet has no frame: it will get the one the others have.
  QSize size = window->frameGeometry().size();
  if (!window->isVisible()) size += frame;
  QRect screen = AvailableScreenRect();
  if (QScreen* s = QGuiApplication::screenAt(wanted)) screen = s->availableGeometry();
  window->move(PlaceWindow(wanted, size, screen, keepClear, others, chosen).topLeft());
}

void PlaceFromSettings(QWidget* window, const char* section) {
  const QRect screen = AvailableScreenRect();
  const QSize size = window->frameGeometry().size();
  const TWindowPlacement p = ReadWindowPlacement(IniFile(GlobalOption.IniFileName), section, size.width(),
                                                 size.height(), screen.width(), screen.height(), false);
  if (p.center) {
    PlaceAmongOpenWindows(window, screen.center() - QPoint(size.width() / 2, size.height() / 2), true);
    return;
  }
  PlaceAmongOpenWindows(window, screen.topLeft() + QPoint(p.left, p.top), p.load && p.stored);
}

QWidget* LastActiveWindow() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  if (QWidget* w = QApplication::activeWindow()) return w;
  for (const QPointer<QWidget>& w : History())
    if (w && w->isVisible()) return w;
  return nullptr;
}
