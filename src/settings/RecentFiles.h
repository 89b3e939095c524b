#pragma once
// The recent-files list of a work area: newest first, no name twice (names compare without case),
// stored in LAST_OPEN_FILES as paths each followed by "|", oldest first.
#include <string>
#include <vector>

// LAST_OPEN_FILES: paths each followed by "|", oldest first.
std::string FormatRecentFiles(const std::vector<std::string>& newestFirst);

class TRecentFileList {
 public:
  static constexpr int kMaxRecent = 5;

  std::vector<std::string> RecentFiles;  // newest first

  // By value: the path may be an entry of the list itself.
  void AddRecentFile(std::string path);
  // Each piece of the setting in order, so that the last written comes first again.
  void ReadRecentFiles(const std::string& setting);
};
