#pragma once
// A canvas that draws nothing: for measuring playback alone and for replaying untrusted pictures.
#include "platform/Canvas.h"

class NullCanvas : public Canvas {
 public:
  void LineTo(int x, int y) override { penPos = {x, y}; }
  void Polyline(const std::vector<TPoint>&) override {}
  void Polygon(const std::vector<TPoint>&) override {}
  void PolyPolygon(const std::vector<TPoint>&, const std::vector<int>&) override {}
  void PolyBezier(const std::vector<TPoint>&) override {}
  void Rectangle(int, int, int, int) override {}
  void FillRect(const TRect&) override {}
  void RoundRect(int, int, int, int, int, int) override {}
  void Ellipse(int, int, int, int) override {}
  void Arc(int, int, int, int, int, int, int, int) override {}
  void Pie(int, int, int, int, int, int, int, int) override {}
  void Chord(int, int, int, int, int, int, int, int) override {}
  void TextOut(int, int, const std::string&) override {}
  void StretchDrawImage(const TRect&, const QImage&) override {}
  void SetClipRect(const TRect&) override {}
  void ResetClip() override {}
  int TextWidth(const std::string& t) override { return static_cast<int>(t.size()); }
  int TextHeight(const std::string&) override { return 10; }
};
