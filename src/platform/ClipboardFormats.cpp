#include "platform/ClipboardFormats.h"

#include <vector>

#include "platform/Paths.h"

namespace {

std::vector<std::string>& Names() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

uint16_t RegisterClipboardFormat(std::string_view name) {
  if (name.empty()) return 0;
  auto& names = Names();
  for (size_t i = 0; i < names.size(); ++i)
    if (EqualNamesCi(names[i], name)) return static_cast<uint16_t>(i + 1);
  if (names.size() >= 0xFFFF) return 0;
  names.emplace_back(name);
  return static_cast<uint16_t>(names.size());
}

std::string ClipboardFormatName(uint16_t id) {
  const auto& names = Names();
  if (id == 0 || id > names.size()) return {};
  return names[id - 1];
}

std::string ClipboardMimeType(uint16_t id) {
  std::string name = ClipboardFormatName(id);
  if (name.empty()) return {};
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return "application/x-" + name;
}
