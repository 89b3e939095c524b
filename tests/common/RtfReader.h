#pragma once
// An independent reader of our RTF files: unrtf's HTML output with its numeric entities decoded, as
// UTF-8 text. Empty when unrtf is not installed (scripts/deps installs it).
#include <QString>
#include <cstdio>
#include <string>

inline std::string UnrtfText(const std::string& file) {
  FILE* p = popen(("unrtf --html --nopict '" + file + "' 2>/dev/null").c_str(), "r");
  if (!p) return {};
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  // Every letter comes as a numeric entity.
  const QString html = QString::fromUtf8(out.c_str());
  QString decoded;
  for (qsizetype k = 0; k < html.size(); ++k) {
    if (html[k] == '&' && k + 1 < html.size() && html[k + 1] == '#') {
      const qsizetype e = html.indexOf(';', k);
      if (e > k) {
        decoded += QChar(html.mid(k + 2, e - k - 2).toInt());
        k = e;
        continue;
      }
    }
    decoded += html[k];
  }
  return decoded.toStdString();
}
