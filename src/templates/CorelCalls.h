#pragma once
// A drawing-server call sequence built once and given to both players: the automation player calls
// it, the script player writes it as statements. Keeps the two twins from drifting apart.
#include <string>
#include <vector>

#include "platform/Automation.h"
#include "settings/Colors.h"

struct TCorelCall {
  std::string method;
  std::vector<OleVariant> args;
};
using TCorelCalls = std::vector<TCorelCall>;

void PlayCorelCalls(AutomationObject& obj, const TCorelCalls& calls);
// ".Method a, b": strings quoted for the script, numbers with a fraction rounded.
void WriteCorelCalls(std::vector<std::string>& lines, const TCorelCalls& calls);

inline OleVariant CorelArg(int v) { return static_cast<int32_t>(v); }
inline OleVariant CorelArg(double v) { return v; }
inline OleVariant CorelArg(const char* v) { return std::string(v); }
inline OleVariant CorelArg(const std::string& v) { return v; }

template <class... A>
void AddCorelCall(TCorelCalls& calls, std::string method, const A&... args) {
  calls.push_back(TCorelCall{std::move(method), {CorelArg(args)...}});
}

// StoreColor 3, C, M, Y, K for CMYK colours or under CMYK adaptation, else StoreColor 5, R, G, B.
void AddStoreColor(TCorelCalls& calls, const TColorRec& color, bool cmykAdaptation);
// A closed (or open) curve through the points, then the style.
void AddCurve(TCorelCalls& calls, const std::vector<struct TPoint>& points, bool closePath, const std::string& style);
