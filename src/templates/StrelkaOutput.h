#pragma once
// The arrow and turn objects of the scanword kinds are written once for two receivers: the drawing
// server's automation calls and the lines of a script. A sink takes each step in its receiver's form.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Automation.h"
#include "settings/Colors.h"

class TCorelSink {
 public:
  virtual ~TCorelSink() = default;
  // One plain call: the method through automation, ".Method a, b" in a script (strings quoted).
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

class TCdrSink : public TCorelSink {
 public:
  explicit TCdrSink(AutomationObject& obj) : obj_(obj) {}
  void Call(const std::string& method, const std::vector<OleVariant>& args) override;
  void StoreColor(const TColorRec& color, bool cmykAdaptation) override;
  void KeepId(const std::string& name, int32_t& slot) override;
  void Select(const std::string& name, int32_t slot) override;
  void ImportScaled(const std::string& file, int k) override;
  void ImportFitted(const std::string& file, int s) override;

 private:
  AutomationObject& obj_;
};

class TCscSink : public TCorelSink {
 public:
  explicit TCscSink(std::vector<std::string>& lines) : lines_(lines) {}
  void Call(const std::string& method, const std::vector<OleVariant>& args) override;
  void StoreColor(const TColorRec& color, bool cmykAdaptation) override;
  void KeepId(const std::string& name, int32_t& slot) override;
  void Select(const std::string& name, int32_t slot) override;
  void ImportScaled(const std::string& file, int k) override;
  void ImportFitted(const std::string& file, int s) override;

 private:
  std::vector<std::string>& lines_;
};
