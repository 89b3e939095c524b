#pragma once
// The two outputs of the drawing-server players (automation calls, script lines) and the small pieces
// the players of templates and crosswords share.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Automation.h"
#include "platform/Geometry.h"
#include "platform/Numbers.h"
#include "settings/Colors.h"

// List-unit arithmetic on sizes and offsets that style and arrow-set files supply: computed in 64 bits
// and saturated to the 32-bit numbers the server takes, so no file value can overflow a coordinate.
inline int32_t CorelSat(int64_t v) { return SaturateInt32(v); }

// A coordinate measured from the size w of the selected object (x from its width, y from its
// height): base, base - w, base + w, base + (span - w) / 2 or base - (span - w) / 2.
struct TCorelCoord {
  enum Form { kFixed, kMinusSize, kPlusSize, kPlusHalfRest, kMinusHalfRest };
  Form form = kFixed;
  int64_t base = 0;
  int64_t span = 0;
};

// Where one drawing goes: the drawing server's automation object, or script statements one a line.
// The players decode their command lists once and call these; what only the server knows (the size
// of an object, its identifier) is read back through automation and left to script variables.
//
// TCorelSink holds the steps the kinds' own arrow and turn objects take; TCorelOutput adds those of
// the template and crossword players.
class TCorelSink {
 public:
  virtual ~TCorelSink() = default;
  // One plain call: the method through automation, ".Method a, b" in a script (texts quoted,
  // fractions rounded).
  virtual void Call(const std::string& method, const std::vector<OleVariant>& args = {}) = 0;
  virtual void StoreColor(const TColorRec& color, bool cmykAdaptation) = 0;
  // The selection's static identifier: into `slot` through automation, into variable `name` in a script.
  virtual void KeepId(const std::string& name, int32_t& slot) = 0;
  // Selects the object kept under `name` / `slot`.
  virtual void Select(const std::string& name, int32_t slot) = 0;
  // Imports a picture file and sizes it to its size x k / 254.
  virtual void ImportScaled(const std::string& file, int k) = 0;
  // Imports a picture file whose larger side becomes s; unscaled when s <= 0 or the picture has no size.
  virtual void ImportFitted(const std::string& file, int s) = 0;
};

class TCorelOutput : public TCorelSink {
 public:
  // The script variables a measured size is kept in: text and arrows ix&/iy&, pictures hx&/hy&.
  enum SizeNames { kTextSize, kPictureSize };

  using TCorelSink::Call;
  // A call with its arguments as they stand: numbers, texts, fractions.
  template <class... A>
    requires(sizeof...(A) > 0 && (!std::is_same_v<A, std::vector<OleVariant>> && ...))
  void Call(const char* method, const A&... a) {
    Call(std::string(method), std::vector<OleVariant>{Arg(a)...});
  }
  void StoreColor(const TColorRec& color, bool cmykAdaptation) override;
  virtual bool IsScript() const = 0;

  // Reads the size of the selected object for the placements that follow.
  virtual void MeasureSelected(SizeNames names) = 0;
  virtual void SetPosition(const TCorelCoord& x, const TCorelCoord& y) = 0;
  // Places a copied arrow object of the measured size in the cell of side s at (X, Y) by its modes
  // (horizontal 0 left, 1 centred, 2 right; vertical 1 centred, 3 top, 4 bottom), e being the inset,
  // then moves it by the offsets.
  virtual void SetStrelkaPosition(int horizontalMode, int verticalMode, int64_t s, int64_t e, int64_t X,
                                  int64_t Y, int64_t offsetX, int64_t offsetY) = 0;
  // Imports a picture file and fits it into width x height; the fitted size counts as measured.
  // False (nothing more to place) when the server reports no size to fit.
  virtual bool ImportIntoBox(const std::string& file, int width, int height) = 0;
  // Places the selection inside the object kept under `name` / `slot`, moved by (dx, dy).
  virtual void PlaceInside(const std::string& name, int32_t slot, int dx, int dy) = 0;

 private:
  template <class T>
  static OleVariant Arg(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return v;
    else if constexpr (std::is_integral_v<T>) return static_cast<int32_t>(v);
    else if constexpr (std::is_floating_point_v<T>) return static_cast<double>(v);
    else return std::string(v);
  }
};

// Statements as automation calls.
class TCdrOutput : public TCorelOutput {
 public:
  explicit TCdrOutput(AutomationObject& obj) : obj_(obj) {}
  AutomationObject& Object() { return obj_; }
  using TCorelOutput::Call;
  void Call(const std::string& method, const std::vector<OleVariant>& args) override;
  void KeepId(const std::string& name, int32_t& slot) override;
  void Select(const std::string& name, int32_t slot) override;
  void ImportScaled(const std::string& file, int k) override;
  void ImportFitted(const std::string& file, int s) override;
  bool IsScript() const override { return false; }
  void MeasureSelected(SizeNames names) override;
  void SetPosition(const TCorelCoord& x, const TCorelCoord& y) override;
  void SetStrelkaPosition(int horizontalMode, int verticalMode, int64_t s, int64_t e, int64_t X, int64_t Y,
                          int64_t offsetX, int64_t offsetY) override;
  bool ImportIntoBox(const std::string& file, int width, int height) override;
  void PlaceInside(const std::string& name, int32_t slot, int dx, int dy) override;

 private:
  AutomationObject& obj_;
  int32_t w_ = 0, h_ = 0;  // the measured size
};

// Statements as script lines, ".Name a, b, c".
class TCscOutput : public TCorelOutput {
 public:
  explicit TCscOutput(std::vector<std::string>& lines) : lines_(lines) {}
  std::vector<std::string>& ScriptLines() { return lines_; }
  using TCorelOutput::Call;
  void Call(const std::string& method, const std::vector<OleVariant>& args) override;
  void KeepId(const std::string& name, int32_t& slot) override;
  void Select(const std::string& name, int32_t slot) override;
  void ImportScaled(const std::string& file, int k) override;
  void ImportFitted(const std::string& file, int s) override;
  bool IsScript() const override { return true; }
  void MeasureSelected(SizeNames names) override;
  void SetPosition(const TCorelCoord& x, const TCorelCoord& y) override;
  void SetStrelkaPosition(int horizontalMode, int verticalMode, int64_t s, int64_t e, int64_t X, int64_t Y,
                          int64_t offsetX, int64_t offsetY) override;
  bool ImportIntoBox(const std::string& file, int width, int height) override;
  void PlaceInside(const std::string& name, int32_t slot, int dx, int dy) override;

 private:
  std::string Coord(const TCorelCoord& c, const char* size) const;
  std::vector<std::string>& lines_;
  SizeNames names_ = kTextSize;
};

// The script lines that scale an imported picture (hx&, hy& its size) to fit width x height, the
// larger ratio as Scale; `alsoThen` runs after the new size is set. A picture that reports no size
// keeps its size (and skips `alsoThen`): the script never divides by zero.
void AppendCscFit(std::vector<std::string>& lines, int width, int height,
                  std::initializer_list<std::string> alsoThen = {});

// A point list as one curve, closed or open.
void CorelCurve(TCorelOutput& out, const std::vector<TPoint>& points, bool closed);

// A text as a quoted script string. A double quote becomes "+chr(34)+" and a line break
// "+chr(13)+" / "+chr(10)+", so a hostile name can neither close the string nor end the statement.
std::string CscQuote(std::string_view text);

// The colour statement: StoreColor(3, C, M, Y, K) for CMYK colours or when CMYK adaptation is on, else
// StoreColor(5, R, G, B); in a script ".StoreColor 3, c, m, y, k" or ".StoreColor 5, r, g, b".
void CorelStoreColor(TCorelOutput& out, const TColorRec& color, bool cmykAdaptation);
void CdrStoreColor(AutomationObject& obj, const TColorRec& color, bool cmykAdaptation);
void CscStoreColor(std::vector<std::string>& lines, const TColorRec& color, bool cmykAdaptation);

// The font style code of the character attributes: 7 regular, 8 italic, 13 bold, 14 bold italic.
int CdrFontStyleCode(bool bold, bool italic);

// How a clue arrow object is placed in its cell, by arrow code (kind 1-7, or kind + 14 when incoming):
// horizontal mode (0 left, 1 centred, 2 right), vertical mode (1 centred, 3 top, 4 bottom) and whether
// the In inset applies, for the vertical and the horizontal part. Unknown codes give modes -1.
struct TCorelStrelkaPlace {
  int vh, vv;
  bool vin;
  int hh, hv;
  bool hin;
};
TCorelStrelkaPlace CorelStrelkaPlace(int code);

// The figure of a cell variant inside the cell's inscribed diamond (top-left corner X, Y, y up) as a
// closed curve; shape 1 is an ellipse instead (ellipse set, box = top, left, bottom, right); other
// shapes give nothing.
std::vector<TPoint> CorelVariantFigure(int shape, int X, int Y, int w, int h, bool& ellipse, int box[4]);

// The cell corners a contour text visits where its direction changes, from the start corner to the
// end corner. The first character is the start side, a raw code 1/2/4/8 or its digit.
std::vector<std::pair<int, int>> CorelContourCorners(int startColumn, int startRow, const std::string& text);

// The lines of a cell's shape-script file, read without any message: a missing or unreadable file
// gives no lines (the cell then draws no curve; one message a cell would flood a large export).
std::vector<std::string> CorelScriptFileLines(const std::string& fileName);

// The wall rectangles (top, left, bottom, right) of a cell, in the order left, right, top, bottom.
std::vector<std::array<int, 4>> CorelWallRects(int X, int Y, int cellSize, int halfWidth, int wallBits);
