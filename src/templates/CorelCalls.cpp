#include "templates/CorelCalls.h"

#include <cmath>
#include <type_traits>

#include "platform/Geometry.h"
#include "platform/Numbers.h"
#include "templates/CorelOutput.h"

void PlayCorelCalls(AutomationObject& obj, const TCorelCalls& calls) {
  for (const TCorelCall& c : calls) {
    std::vector<OleVariant> args = c.args;
    obj.Invoke(c.method, args);
  }
}

void WriteCorelCalls(std::vector<std::string>& lines, const TCorelCalls& calls) {
  for (const TCorelCall& c : calls) {
    std::string s = "." + c.method;
    for (size_t i = 0; i < c.args.size(); ++i) {
      s += i == 0 ? " " : ", ";
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) s += CscQuote(v);
            else if constexpr (std::is_same_v<T, double>) s += std::to_string(RoundHalfEven(v));
            else if constexpr (std::is_same_v<T, bool>) s += v ? "-1" : "0";
            else if constexpr (std::is_same_v<T, int32_t>) s += std::to_string(v);
          },
          c.args[i]);
    }
    lines.push_back(s);
  }
}

void AddStoreColor(TCorelCalls& calls, const TColorRec& color, bool cmykAdaptation) {
  if (cmykAdaptation || color.Model == kColorModelCmyk) {
    const TCmyk k = ColorToCmyk(color);
    AddCorelCall(calls, "StoreColor", 3, k.c, k.m, k.y, k.k);
  } else {
    const TRgb r = ColorToRgb(color);
    AddCorelCall(calls, "StoreColor", 5, r.r, r.g, r.b);
  }
}

void AddCurve(TCorelCalls& calls, const std::vector<TPoint>& points, bool closePath, const std::string& style) {
  if (points.empty()) return;
  AddCorelCall(calls, "BeginDrawCurve", points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) AddCorelCall(calls, "DrawCurveLineTo", points[i].x, points[i].y);
  if (closePath) AddCorelCall(calls, "DrawCurveClosePath");
  AddCorelCall(calls, "EndDrawCurve");
  AddCorelCall(calls, "ApplyStyle", style);
}
