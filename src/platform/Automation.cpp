#include "platform/Automation.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::map<std::string, AutomationFactory>& Registry() {
  static std::map<std::string, AutomationFactory> r;
  return r;
}

}  // namespace

std::string VariantToString(const OleVariant& v) {
  struct V {
    std::string operator()(std::monostate) const { return "(empty)"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int32_t i) const { return std::to_string(i); }
    std::string operator()(double d) const {
      std::ostringstream o;
      o.imbue(std::locale::classic());
      o << d;
      return o.str();
    }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
  };
  return std::visit(V{}, v);
}

int32_t VariantToInt(const OleVariant& v) {
  if (auto i = std::get_if<int32_t>(&v)) return *i;
  // As automation converts: to the nearest integer, halves to even; a value beyond 32 bits (or not a
  // number) is an overflow, never a wrapped number.
  auto fits = [](double r) { return r >= -2147483648.0 && r <= 2147483647.0; };
  if (auto d = std::get_if<double>(&v)) {
    const double r = std::nearbyint(*d);
    if (!fits(r)) throw TvException("Overflow");
    return static_cast<int32_t>(r);
  }
  if (auto b = std::get_if<bool>(&v)) return *b ? -1 : 0;
  if (auto s = std::get_if<std::string>(&v)) {
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(s->c_str(), &end, 10);
    if (!s->empty() && end && *end == 0) {
      if (errno == ERANGE || !fits(static_cast<double>(n))) throw TvException("Overflow");
      return static_cast<int32_t>(n);
    }
  }
  throw TvException("Type mismatch");
}

double VariantToFloat(const OleVariant& v) {
  if (auto d = std::get_if<double>(&v)) return *d;
  return VariantToInt(v);
}

void RegisterAutomationServer(const std::string& progId, AutomationFactory factory) {
  Registry()[Lower(progId)] = std::move(factory);
}

void UnregisterAutomationServer(const std::string& progId) { Registry().erase(Lower(progId)); }

bool AutomationServerRegistered(const std::string& progId) { return Registry().count(Lower(progId)) > 0; }

std::unique_ptr<AutomationObject> CreateOleObject(const std::string& progId) {
  auto it = Registry().find(Lower(progId));
  if (it == Registry().end() || !it->second) throw TvException("Invalid class string");
  auto obj = it->second();
  if (!obj) throw TvException("Invalid class string");
  return obj;
}

std::string CorelProgId(int version) {
  if (version < 9 || version > 12) version = 11;
  return "CorelDraw.Automation." + std::to_string(version);
}
