#include "platform/Paths.h"

#include <system_error>
#include <vector>

#include "platform/Codepage.h"

namespace {

unsigned char FoldByte(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDF) return static_cast<unsigned char>(c + 32);
  if (c == 0xA8) return 0xB8;  // Ё
  return c;
}

bool IsSep(char c) { return c == '/' || c == '\\'; }

bool HasDrive(std::string_view s) {
  return s.size() >= 2 && s[1] == ':' &&
         ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

std::filesystem::path Utf8Path(const std::string& cp1251) {
  std::string u = Cp1251ToUtf8(cp1251);
  return std::filesystem::path(std::u8string(u.begin(), u.end()));
}

// The entry of dir whose name equals part case-insensitively (the exact spelling first).
std::optional<std::filesystem::path> MatchEntry(const std::filesystem::path& dir, const std::string& part) {
  std::error_code ec;
  std::filesystem::path exact = dir / Utf8Path(part);
  if (std::filesystem::exists(std::filesystem::symlink_status(exact, ec))) return exact;
  std::filesystem::directory_iterator it(dir.empty() ? std::filesystem::path(".") : dir, ec), end;
  if (ec) return std::nullopt;
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    std::string name = FromFsPath(it->path().filename());
    if (EqualNamesCi(name, part)) return dir / it->path().filename();
  }
  return std::nullopt;
}

}  // namespace

bool EqualNamesCi(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldByte(static_cast<unsigned char>(a[i])) != FoldByte(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string WindowsToLinuxName(std::string_view name) {
  if (HasDrive(name)) name.remove_prefix(2);
  std::string s(name);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

std::filesystem::path ToFsPath(std::string_view name) {
  std::string s = WindowsToLinuxName(name);
  if (s.empty()) return {};
  std::vector<std::string> parts;
  size_t i = 0;
  bool absolute = s[0] == '/';
  while (i < s.size()) {
    size_t j = s.find('/', i);
    if (j == std::string::npos) j = s.size();
    if (j > i) parts.emplace_back(s.substr(i, j - i));
    i = j + 1;
  }
  std::filesystem::path p = absolute ? std::filesystem::path("/") : std::filesystem::path();
  bool matching = true;
  for (const auto& part : parts) {
    if (matching && part != "." && part != "..") {
      if (auto m = MatchEntry(p, part)) {
        p = *m;
        continue;
      }
      matching = false;
    }
    p /= Utf8Path(part);
  }
  if (!s.empty() && s.back() == '/' && !parts.empty()) p /= "";
  return p;
}

std::string FromFsPath(const std::filesystem::path& p) {
  std::u8string u = p.u8string();
  return Utf8ToCp1251(std::string_view(reinterpret_cast<const char*>(u.data()), u.size()));
}

std::optional<std::filesystem::path> FindExistingFile(std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::filesystem::path p = ToFsPath(name);
  std::error_code ec;
  if (std::filesystem::is_regular_file(p, ec)) return p;
  return std::nullopt;
}

bool FileExists(std::string_view name) { return FindExistingFile(name).has_value(); }

bool DirectoryExists(std::string_view name) {
  if (name.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_directory(ToFsPath(name), ec);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  if (name.empty()) return std::string(folder);
  while (!folder.empty() && IsSep(folder.back()) && folder.size() > 1) folder.remove_suffix(1);
  while (!name.empty() && IsSep(name.front())) name.remove_prefix(1);
  std::string r(folder);
  if (!IsSep(r.back())) r += '/';
  r += name;
  return r;
}

std::string FileNameOnly(std::string_view name) {
  if (HasDrive(name)) name.remove_prefix(2);
  size_t p = name.find_last_of("/\\");
  return std::string(p == std::string_view::npos ? name : name.substr(p + 1));
}

std::string ExtractFilePath(std::string_view name) {
  size_t p = name.find_last_of("/\\");
  if (p == std::string_view::npos) return HasDrive(name) ? std::string(name.substr(0, 2)) : std::string();
  return std::string(name.substr(0, p + 1));
}

std::string ExtractFileExt(std::string_view name) {
  size_t p = name.find_last_of("./\\:");
  if (p == std::string_view::npos || name[p] != '.') return {};
  return std::string(name.substr(p));
}

std::string ChangeFileExt(std::string_view name, std::string_view ext) {
  size_t p = name.find_last_of("./\\:");
  std::string base(p != std::string_view::npos && name[p] == '.' ? name.substr(0, p) : name);
  return base + std::string(ext);
}

std::string IncludeTrailingSlash(std::string_view folder) {
  if (folder.empty()) return {};
  std::string r(folder);
  if (r.back() == '\\') r.back() = '/';
  else if (r.back() != '/') r += '/';
  return r;
}

bool IsAbsoluteName(std::string_view name) {
  return (!name.empty() && IsSep(name[0])) || HasDrive(name);
}

bool SameFileName(std::string_view a, std::string_view b) {
  if (a == b) return true;
  if (a.empty() || b.empty()) return false;
  const std::filesystem::path pa = ToFsPath(a), pb = ToFsPath(b);
  std::error_code ec;
  if (std::filesystem::exists(pa, ec) && std::filesystem::exists(pb, ec)) {
    const bool same = std::filesystem::equivalent(pa, pb, ec);
    if (!ec) return same;
  }
  const std::filesystem::path ca = std::filesystem::weakly_canonical(std::filesystem::absolute(pa, ec), ec);
  if (ec) return false;
  const std::filesystem::path cb = std::filesystem::weakly_canonical(std::filesystem::absolute(pb, ec), ec);
  if (ec) return false;
  return ca == cb;
}
