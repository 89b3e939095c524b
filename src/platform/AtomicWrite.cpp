#include "platform/AtomicWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>

#include "platform/Paths.h"

namespace {

// "." + base + ".tmpXXXXXX" stays within the usual 255-byte limit of a file name.
constexpr size_t kTempBaseMax = 200;

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

mode_t CurrentUmask() {
  mode_t m = ::umask(022);
  ::umask(m);
  return m;
}

}  // namespace

bool AtomicWriteFile(const std::filesystem::path& targetIn, std::string_view bytes) {
  std::error_code ec;
  std::filesystem::path target = targetIn;
  if (target.empty()) return false;
  if (std::filesystem::is_symlink(target, ec)) {
    auto real = std::filesystem::weakly_canonical(target, ec);
    if (ec) return false;
    target = real;
  }
  if (std::filesystem::is_directory(target, ec)) return false;
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";

  mode_t mode = 0666 & ~CurrentUmask();
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) mode = st.st_mode & 07777;

  // The temporary name must fit the folder's name limit even when the target's name is near it.
  std::string base = target.filename().string();
  if (base.size() > kTempBaseMax) base.resize(kTempBaseMax);
  std::string tmpl = (dir / ("." + base + ".tmpXXXXXX")).string();
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(tmpl.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(tmpl.c_str());
    return false;
  }
  // Make the rename itself durable; a failure here no longer endangers the data.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool AtomicWriteNamedFile(std::string_view cp1251Name, std::string_view bytes) {
  if (cp1251Name.empty()) return false;
  return AtomicWriteFile(ToFsPath(cp1251Name), bytes);
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  bytes.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  char buf[1 << 16];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) bytes.append(buf, static_cast<size_t>(in.gcount()));
  if (!in.bad()) return true;
  bytes.clear();
  return false;
}
