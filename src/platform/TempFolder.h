#pragma once
// A folder of its own under the system temporary folder, removed with everything in it at the end.
// Its name is fresh each time (mkdtemp), so two runs or two clones at once never share one.
#include <filesystem>
#include <string>

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "tv_");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Empty when the folder could not be made.
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // Makes this the process's temporary folder (TMPDIR): whatever the process puts into the system
  // temporary folder lands here and goes with it.
  void UseForProcess() const;

 private:
  std::filesystem::path path_;
  std::string oldTmpDir_;
  bool hadTmpDir_ = false;
  mutable bool used_ = false;
};
