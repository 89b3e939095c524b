#include "settings/Language.h"

#include <filesystem>
#include <map>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "settings/ConstRus.h"

namespace {

std::string& ProgramFileSlot() {
  static std::string name = [] {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("talvorine") : FromFsPath(p);
  }();
  return name;
}

std::unique_ptr<IniFile>& ModuleSlot() {
  static std::unique_ptr<IniFile> module;
  return module;
}

struct Listeners {
  int next = 1;
  std::map<int, std::function<void()>> byId;
};
Listeners& AllListeners() {
  static Listeners l;
  return l;
}

void NotifyListeners() {
  // A listener may create or destroy windows: walk a snapshot of the ids and skip the gone ones.
  std::vector<int> ids;
  for (const auto& [id, f] : AllListeners().byId) ids.push_back(id);
  for (int id : ids) {
    auto it = AllListeners().byId.find(id);
    if (it == AllListeners().byId.end()) continue;
    auto f = it->second;
    if (f) f();
  }
}

// Windows gives "ENU" as the abbreviated language name of locale 1033.
std::string LocaleAbbreviation(int locale) { return locale == 1033 ? "ENU" : std::string(); }

}  // namespace

std::string ProgramFileName() { return ProgramFileSlot(); }
void SetProgramFileName(std::string name) { ProgramFileSlot() = std::move(name); }

std::string ExeDir() {
  std::string dir = ExtractFilePath(ProgramFileSlot());
  return dir.empty() ? std::string("./") : IncludeTrailingSlash(dir);
}

void SetExeDir(std::string_view dir) { SetProgramFileName(JoinPath(dir, "talvorine")); }

std::string ResStr(int id) {
  if (const auto& m = ModuleSlot()) {
    std::string key = std::to_string(id);
    if (m->ValueExists("STRINGS", key)) return m->ReadString("STRINGS", key, "");
  }
  return RusResStr(id);
}

std::string FormText(std::string_view form, std::string_view control, std::string_view russian) {
  if (const auto& m = ModuleSlot())
    if (m->ValueExists(form, control)) return m->ReadString(form, control, russian);
  return std::string(russian);
}

void SetLanguage(int language) {
  if (language != 1) {
    bool wasEnglish = ModuleSlot() != nullptr;
    ModuleSlot().reset();
    if (wasEnglish) NotifyListeners();
    return;
  }
  std::string abbrev = LocaleAbbreviation(1033);
  std::optional<std::filesystem::path> found;
  for (const std::string& ext : {abbrev, abbrev.substr(0, 2)}) {
    found = FindExistingFile(ChangeFileExt(ProgramFileSlot(), "." + ext));
    if (found) break;
  }
  if (!found) return;
  auto module = std::make_unique<IniFile>(FromFsPath(*found));
  ModuleSlot() = std::move(module);
  NotifyListeners();
}

bool EnglishModuleLoaded() { return ModuleSlot() != nullptr; }

LanguageListener::LanguageListener(std::function<void()> reread) : id_(AllListeners().next++) {
  AllListeners().byId.emplace(id_, std::move(reread));
}

LanguageListener::~LanguageListener() { AllListeners().byId.erase(id_); }
