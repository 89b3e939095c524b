#include "templates/StrelkaOutput.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "platform/Numbers.h"
#include "templates/CorelOutput.h"

namespace {
std::string ScriptArg(const OleVariant& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return CscQuote(*s);
  return VariantToString(v);
}
}  // namespace

void TCdrSink::Call(const std::string& method, const std::vector<OleVariant>& args) {
  std::vector<OleVariant> a = args;
  obj_.Invoke(method, a);
}

void TCdrSink::StoreColor(const TColorRec& color, bool cmykAdaptation) { CdrStoreColor(obj_, color, cmykAdaptation); }

void TCdrSink::KeepId(const std::string& name, int32_t& slot) {
  (void)name;
  slot = VariantToInt(obj_.Call("GetObjectsCDRStaticID"));
}

void TCdrSink::Select(const std::string& name, int32_t slot) {
  (void)name;
  obj_.Call("SelectObjectOfCDRStaticID", slot);
}

void TCdrSink::ImportScaled(const std::string& file, int k) {
  obj_.Call("FileImport", file);
  std::vector<OleVariant> wh{0, 0};
  obj_.Invoke("GetSize", wh);
  const int64_t w = VariantToInt(wh[0]), h = VariantToInt(wh[1]);
  obj_.Call("SetSize", CorelSat(w * k / 254), CorelSat(h * k / 254));
}

void TCdrSink::ImportFitted(const std::string& file, int s) {
  obj_.Call("FileImport", file);
  std::vector<OleVariant> wh{0, 0};
  obj_.Invoke("GetSize", wh);
  const double w = VariantToInt(wh[0]), h = VariantToInt(wh[1]);
  if (s <= 0 || w <= 0 || h <= 0) return;
  const double q = std::max(w / s, h / s);
  obj_.Call("SetSize", CorelSat(RoundHalfEven(w / q)), CorelSat(RoundHalfEven(h / q)));
}

void TCscSink::Call(const std::string& method, const std::vector<OleVariant>& args) {
  std::string line = "." + method;
  for (size_t i = 0; i < args.size(); ++i) line += (i == 0 ? " " : ", ") + ScriptArg(args[i]);
  lines_.push_back(line);
}

void TCscSink::StoreColor(const TColorRec& color, bool cmykAdaptation) { CscStoreColor(lines_, color, cmykAdaptation); }

void TCscSink::KeepId(const std::string& name, int32_t& slot) {
  (void)slot;
  lines_.push_back(name + "&=.GetObjectsCDRStaticID()");
}

void TCscSink::Select(const std::string& name, int32_t slot) {
  (void)slot;
  lines_.push_back(".SelectObjectOfCDRStaticID " + name + "&");
}

void TCscSink::ImportScaled(const std::string& file, int k) {
  const std::string n = std::to_string(k);
  lines_.push_back(".FileImport " + CscQuote(file));
  lines_.push_back(".GetSize ix&, iy&");
  lines_.push_back(".SetSize (ix&*" + n + ")/254, (iy&*" + n + ")/254");
}

void TCscSink::ImportFitted(const std::string& file, int s) {
  lines_.push_back(".FileImport " + CscQuote(file));
  lines_.push_back(".GetSize hx&, hy&");
  if (s <= 0) return;
  const std::string n = std::to_string(s);
  // A picture without a size stays as it is: the script never divides by zero.
  lines_.insert(lines_.end(), {"IF hx&>0 AND hy&>0 THEN", "IF (hx&/" + n + ")>(hy&/" + n + ") THEN",
                               "Scale=hx&/" + n, "ELSE", "Scale=hy&/" + n, "ENDIF", "hx&=hx&/Scale",
                               "hy&=hy&/Scale", ".SetSize hx&, hy&", "ENDIF"});
}
