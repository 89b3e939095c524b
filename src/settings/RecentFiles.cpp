#include "settings/RecentFiles.h"

#include <algorithm>

#include "platform/Paths.h"

std::string FormatRecentFiles(const std::vector<std::string>& newestFirst) {
  std::string s;
  for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) s += *it + "|";
  return s;
}

void TRecentFileList::AddRecentFile(std::string path) {
  RecentFiles.erase(std::remove_if(RecentFiles.begin(), RecentFiles.end(),
                                   [&](const std::string& p) { return EqualNamesCi(p, path); }),
                    RecentFiles.end());
  RecentFiles.insert(RecentFiles.begin(), std::move(path));
  if (RecentFiles.size() > kMaxRecent) RecentFiles.resize(kMaxRecent);
}

void TRecentFileList::ReadRecentFiles(const std::string& setting) {
  size_t start = 0;
  for (size_t bar; (bar = setting.find('|', start)) != std::string::npos; start = bar + 1)
    if (bar > start) AddRecentFile(setting.substr(start, bar - start));
}
