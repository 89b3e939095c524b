#include "settings/WindowPlacement.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <tuple>

#include "platform/IniFile.h"

TWindowPlacement ReadWindowPlacement(const IniFile& ini, const char* section, int width, int height,
                                     int screenWidth, int screenHeight, bool readSize) {
  TWindowPlacement p;
  p.width = width;
  p.height = height;
  p.left = screenWidth - width - 50;
  p.top = 25;
  p.load = ini.ReadBool(section, "LOAD_PARAMETERS", true);
  if (!p.load) return p;
  if (readSize) {
    // A size that no screen could show is as good as none.
    p.width = std::clamp(ini.ReadInteger(section, "WIDTH", width), 100, std::max(100, screenWidth));
    p.height = std::clamp(ini.ReadInteger(section, "HEIGHT", height), 80, std::max(80, screenHeight));
  }
  p.center = ini.ReadBool(section, "CENTER", false);
  if (p.center) return p;
  p.stored = ini.ValueExists(section, "LEFT") || ini.ValueExists(section, "TOP");
  p.left = ini.ReadInteger(section, "LEFT", screenWidth - p.width - 50);
  if (p.left > screenWidth) p.left = screenWidth - p.width;
  p.top = ini.ReadInteger(section, "TOP", 25);
  if (p.top > screenHeight) p.top = screenHeight - p.height;
  p.left = std::max(p.left, 0);
  p.top = std::max(p.top, 0);
  return p;
}

namespace {

// The left (top) edge that keeps a side of `size` on the screen's span, or its start when too big.
int OntoScreen(int v, int size, int start, int span) { return std::max(start, std::min(v, start + span - size)); }

QRect Onto(QPoint p, QSize size, const QRect& screen) {
  return {OntoScreen(p.x(), size.width(), screen.left(), screen.width()),
          OntoScreen(p.y(), size.height(), screen.top(), screen.height()), size.width(), size.height()};
}

int64_t Covered(const QRect& r, const std::vector<QRect>& rects) {
  int64_t area = 0;
  for (const QRect& o : rects) {
    const QRect i = r.intersected(o);
    if (!i.isEmpty()) area += int64_t{i.width()} * i.height();
  }
  return area;
}

}  // namespace

QRect PlaceWindow(QPoint wanted, QSize size, const QRect& screen, const std::vector<QRect>& keepClear,
                  const std::vector<QRect>& others, bool chosen) {
  const QRect start = Onto(wanted, size, screen);
  if (chosen) return start;
  std::vector<QRect> all = keepClear;
  all.insert(all.end(), others.begin(), others.end());
  if (Covered(start, all) == 0) return start;
  // The places worth trying: the wanted one, the screen's edges, and flush beside each open window.
  std::vector<int> xs{start.left(), screen.left(), screen.right() + 1 - size.width()};
  std::vector<int> ys{start.top(), screen.top(), screen.bottom() + 1 - size.height()};
  for (const QRect& r : all) {
    xs.insert(xs.end(), {r.left() - size.width(), r.right() + 1, r.left()});
    ys.insert(ys.end(), {r.top() - size.height(), r.bottom() + 1, r.top()});
  }
  // What must stay uncovered counts first, then the other windows; among equals the nearest wins.
  struct Best {
    QRect r;
    int64_t cover[2];
    int64_t distance;
  };
  Best best{start, {Covered(start, keepClear), Covered(start, all)}, 0};
  auto rank = [](const Best& b) { return std::tuple(b.cover[0], b.cover[1], b.distance); };
  for (int x : xs)
    for (int y : ys) {
      const QRect r = Onto({x, y}, size, screen);
      const Best b{r, {Covered(r, keepClear), Covered(r, all)},
                   std::abs(int64_t{r.left()} - start.left()) + std::abs(int64_t{r.top()} - start.top())};
      if (rank(b) < rank(best)) best = b;
    }
  return best.r;
}

QRect PlaceOver(QSize size, const QRect& owner, const QRect& screen) {
  return Onto({owner.left() + (owner.width() - size.width()) / 2, owner.top() + (owner.height() - size.height()) / 2},
              size, screen);
}
