#include "platform/TempFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <system_error>
#include <vector>

TempFolder::TempFolder(const std::string& prefix) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  std::string pattern = (base / (prefix + "XXXXXX")).string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data())) path_ = buf.data();
  if (const char* old = std::getenv("TMPDIR")) {
    hadTmpDir_ = true;
    oldTmpDir_ = old;
  }
}

TempFolder::~TempFolder() {
  if (used_) {
    if (hadTmpDir_) ::setenv("TMPDIR", oldTmpDir_.c_str(), 1);
    else ::unsetenv("TMPDIR");
  }
  if (path_.empty()) return;
  std::error_code ec;
  // A test may have taken the write permission away; the folder goes all the same.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
  std::filesystem::remove_all(path_, ec);
}

void TempFolder::UseForProcess() const {
  if (path_.empty()) return;
  ::setenv("TMPDIR", path_.c_str(), 1);
  used_ = true;
}
