#pragma once
// A canvas that draws nothing and logs every call, with its arguments and the state the call uses, as one
// text line, for golden tests. Measuring goes through platform/Fonts.h (use FakeFontMetrics for exact
// figures) and is logged only when LogQueries(true).
//
// Line forms (colours as 6 hex digits of the TColor value, BBGGRR; text as UTF-8 in double quotes with
// \" \\ \r \n \t and \xNN escapes for other control bytes):
//   MoveTo(x,y)
//   LineTo(x,y) pen=PEN                        Polyline[(x,y),...] pen=PEN     PolyBezier[...] pen=PEN
//   Polygon[(x,y),...] pen=PEN brush=BRUSH     PolyPolygon{n,...}[(x,y),...] pen=PEN brush=BRUSH
//   Rectangle(l,t,r,b) pen=PEN brush=BRUSH     RoundRect(l,t,r,b,w,h) ...     Ellipse(l,t,r,b) ...
//   Arc(l,t,r,b,x3,y3,x4,y4) pen=PEN           Pie(...) / Chord(...) pen=PEN brush=BRUSH
//   FillRect(l,t,r,b) brush=BRUSH
//   TextOut(x,y,"text") font=FONT bk=MODE/COLOR align=N
//   StretchDrawImage(l,t,r,b) image=WxH
//   StretchDraw(l,t,r,b) picture=KIND WxH      (followed by the calls the picture makes)
//   SetClipRect(l,t,r,b)   ResetClip()
//   TextWidth("text")=n  TextHeight("text")=n  TextMetrics()=h/asc/desc/il   (only with LogQueries)
// where PEN = color/width/style/mode (e.g. 000000/1/Solid/Copy), "none" for a clear pen;
// BRUSH = color/style (e.g. FFFFFF/Solid), "none" for a clear brush; a hatched brush or a styled pen
// adds bk=MODE/COLOR; FONT = "name"/height/style bits/charset/color[/esc=N when rotated].
#include <string>
#include <vector>

#include "platform/Canvas.h"

class RecordingCanvas : public Canvas {
 public:
  RecordingCanvas() = default;

  const std::vector<std::string>& Lines() const { return lines_; }
  // All lines joined with '\n' (and a final '\n' when not empty).
  std::string Text() const;
  void Clear() { lines_.clear(); }
  void LogQueries(bool on) { logQueries_ = on; }

  void LineTo(int x, int y) override;
  void Polyline(const std::vector<TPoint>& pts) override;
  void Polygon(const std::vector<TPoint>& pts) override;
  void PolyPolygon(const std::vector<TPoint>& pts, const std::vector<int>& counts) override;
  void PolyBezier(const std::vector<TPoint>& pts) override;
  void Rectangle(int l, int t, int r, int b) override;
  void FillRect(const TRect& r) override;
  void RoundRect(int l, int t, int r, int b, int w, int h) override;
  void Ellipse(int l, int t, int r, int b) override;
  void Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) override;
  void Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4) override;
  void Chord(int l, int t, int r, int b, int x3, int y3, int x4, int y4) override;
  void TextOut(int x, int y, const std::string& text) override;
  void StretchDrawImage(const TRect& r, const QImage& img) override;
  void StretchDraw(const TRect& r, const TPicture& pic) override;
  void SetClipRect(const TRect& r) override;
  void ResetClip() override;
  bool GetClipRect(TRect& r) const override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;
  TTextMetrics TextMetrics() override;

  // The text forms used in the log, for tests that build expected lines.
  static std::string PenText(const TPen& p);
  static std::string BrushText(const TBrush& b);
  static std::string FontText(const TFont& f);
  static std::string Quote(const std::string& cp1251);

 protected:
  void DoMoveTo(int x, int y) override;

 private:
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  std::string PenPart() const;
  std::string PenBrushPart() const;

  std::vector<std::string> lines_;
  bool logQueries_ = false;
  bool hasClip_ = false;
  TRect clip_;
};
