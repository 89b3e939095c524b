#pragma once
// Late-bound automation: calls by method name with variant arguments, the way a COM automation server
// is driven. Servers are found by their programmatic name in a registry; none is registered in the
// program on Linux, so creating one fails as on a machine without the server installed.
//
// Every failure (no server, unknown method, a refused call) raises TvException.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/Exception.h"

// Strings are cp1251 bytes, as the model holds them.
using OleVariant = std::variant<std::monostate, bool, int32_t, double, std::string>;

std::string VariantToString(const OleVariant& v);  // for logs: 12, 1.5, "text", true, (empty)
int32_t VariantToInt(const OleVariant& v);          // numbers and numeric strings; raises otherwise
double VariantToFloat(const OleVariant& v);

class AutomationObject {
 public:
  virtual ~AutomationObject() = default;
  // Invokes a method. Arguments passed by reference: a method with var parameters writes them back
  // into `args` (GetSize writes the width into args[0] and the height into args[1]).
  virtual OleVariant Invoke(const std::string& method, std::vector<OleVariant>& args) = 0;

  template <class... A>
  OleVariant Call(const std::string& method, A&&... a) {
    std::vector<OleVariant> args{ToVariant(std::forward<A>(a))...};
    return Invoke(method, args);
  }

 private:
  static OleVariant ToVariant(const char* s) { return std::string(s); }
  static OleVariant ToVariant(const std::string& s) { return s; }
  static OleVariant ToVariant(bool b) { return b; }
  static OleVariant ToVariant(int v) { return static_cast<int32_t>(v); }
  static OleVariant ToVariant(long v) { return static_cast<int32_t>(v); }
  static OleVariant ToVariant(long long v) { return static_cast<int32_t>(v); }
  static OleVariant ToVariant(float v) { return static_cast<double>(v); }
  static OleVariant ToVariant(double v) { return v; }
  static OleVariant ToVariant(const OleVariant& v) { return v; }
};

using AutomationFactory = std::function<std::unique_ptr<AutomationObject>()>;

// The registry of servers by programmatic name (case-insensitive).
void RegisterAutomationServer(const std::string& progId, AutomationFactory factory);
void UnregisterAutomationServer(const std::string& progId);
bool AutomationServerRegistered(const std::string& progId);

// Creates the server's object; raises TvException ("Invalid class string") when none is registered.
std::unique_ptr<AutomationObject> CreateOleObject(const std::string& progId);

// "CorelDraw.Automation.%d" for the versions 9 to 12 (others give the default, 11).
std::string CorelProgId(int version);
