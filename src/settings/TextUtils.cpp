#include "settings/TextUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/AtomicWrite.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "settings/Services.h"

namespace {

constexpr size_t kBlock = 4096;

// Both tables keep the same letter order (Ч before Ц, Э last); only the pairing matters.
constexpr std::string_view kCapitalsUtf8 = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЧЦШЩЪЫЬЮЯЭ";
constexpr std::string_view kSmallUtf8 = "абвгдеёжзийклмнопрстуфхчцшщъыьюяэ";

struct CaseTables {
  std::array<unsigned char, 256> lower{};
  std::array<unsigned char, 256> upper{};
};

CaseTables MakeTables() {
  CaseTables t;
  const std::string caps = Utf8ToCp1251(kCapitalsUtf8);
  const std::string small = Utf8ToCp1251(kSmallUtf8);
  for (int c = 0; c < 256; ++c) {
    unsigned char lo = static_cast<unsigned char>(c);
    if (c >= 'A' && c <= 'Z') lo = static_cast<unsigned char>(c - 'A' + 'a');
    t.lower[c] = lo;
    t.upper[c] = static_cast<unsigned char>(c);
  }
  for (size_t i = 0; i < caps.size() && i < small.size(); ++i) {
    const auto cap = static_cast<unsigned char>(caps[i]);
    const auto sm = static_cast<unsigned char>(small[i]);
    t.lower[cap] = sm;
    t.upper[sm] = cap;
  }
  // The second upper-case table: Latin letters and the punctuation that shares their keys.
  for (int c = 'a'; c <= 'z'; ++c) t.upper[c] = static_cast<unsigned char>(c - 'a' + 'A');
  const std::pair<char, char> twins[] = {{'<', ','}, {'`', '~'}, {':', ';'}, {'{', '['},
                                         {'}', ']'}, {'>', '.'}, {'"', '\''}};
  for (auto [from, to] : twins) t.upper[static_cast<unsigned char>(from)] = static_cast<unsigned char>(to);
  return t;
}

const CaseTables& Tables() {
  static const CaseTables t = MakeTables();
  return t;
}

bool InSet(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

constexpr std::string_view kTrimSet = "!\"%()+,-./:;?";
constexpr std::string_view kWordDelimiters = " .,!\"%^:;?&*()-+_=[]{}/<>";

std::string Formatted(std::string_view utf8Prefix, const std::string& fileName) {
  return Utf8ToCp1251(utf8Prefix) + fileName;
}

void ReadError(const std::string& fileName) {
  ShowError(Formatted("Ошибка чтения файла ", fileName));
}

// Reads blocks until one comes back empty or `limit` (> 0) characters are held; every block goes to
// `sink`. 1 = done, 0 = missing file, -1 = input error.
template <typename Sink>
int ReadBlocks(const std::string& fileName, size_t limit, Sink&& sink) {
  const int fd = ::open(ToFsPath(fileName).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return (errno == ENOENT || errno == ENOTDIR) ? 0 : -1;
  std::array<char, kBlock> buf;
  size_t total = 0;
  int result = 1;
  for (;;) {
    if (limit > 0 && total >= limit) break;
    const ssize_t n = ::read(fd, buf.data(), buf.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      result = -1;
      break;
    }
    if (n == 0) break;
    sink(std::string_view(buf.data(), static_cast<size_t>(n)));
    total += static_cast<size_t>(n);
  }
  ::close(fd);
  return result;
}

}  // namespace

char RusLowerChar(char ch) { return static_cast<char>(Tables().lower[static_cast<unsigned char>(ch)]); }

char RusUpperChar(char ch) { return static_cast<char>(Tables().upper[static_cast<unsigned char>(ch)]); }

std::string RusLowerCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = RusLowerChar(c);
  return r;
}

std::string RusUpperCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = RusUpperChar(c);
  return r;
}

std::string PackInt32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  std::string r(4, '\0');
  for (int i = 0; i < 4; ++i) r[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
  return r;
}

int32_t UnpackInt32(std::string_view s) {
  // The last four bytes (fewer: the high ones), least significant first.
  const size_t n = std::min<size_t>(s.size(), 4);
  const size_t from = s.size() - n;
  uint32_t u = 0;
  for (size_t i = 0; i < n; ++i) u |= static_cast<uint32_t>(static_cast<unsigned char>(s[from + i])) << (8 * (4 - n + i));
  return static_cast<int32_t>(u);
}

std::string IntToZeroStr(uint8_t n, int count) {
  const std::string full = "000" + std::to_string(n);
  if (count <= 0) return {};
  const size_t c = static_cast<size_t>(count);
  return c >= full.size() ? full : full.substr(full.size() - c);
}

void TrimRightChars(std::string& s) {
  size_t n = s.size();
  while (n > 0 && InSet(s[n - 1], kTrimSet)) --n;
  s.resize(n);
}

void CollapseSpaces(std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s)
    if (c != ' ' || r.empty() || r.back() != ' ') r += c;
  s = std::move(r);
}

void DeleteHyphenMarks(std::string& s) { std::erase(s, '~'); }

int CountChar(std::string_view s, char ch) { return static_cast<int>(std::count(s.begin(), s.end(), ch)); }

void ReplaceChar(std::string& s, char from, char to) { std::replace(s.begin(), s.end(), from, to); }

void RemoveChars(std::string& s, std::string_view set) {
  std::erase_if(s, [set](char c) { return set.find(c) != std::string_view::npos; });
}

std::string ShuffleString(std::string_view s) {
  std::string rest(s), out;
  out.reserve(rest.size());
  while (!rest.empty()) {
    const size_t k = static_cast<size_t>(RandomInt(static_cast<int>(rest.size())));
    out += rest[k];
    rest.erase(k, 1);
  }
  return out;
}

void NextWord(std::string_view s, int start, int& wordStart, std::string& word, int& wordLength) {
  word.clear();
  wordLength = 0;
  wordStart = start < 1 ? 1 : start;
  const int len = static_cast<int>(s.size());
  // A one-character word that ends the text is a word too, so the search runs up to the last position.
  while (wordStart <= len) {
    const std::string_view rest = s.substr(static_cast<size_t>(wordStart - 1));
    size_t p = 0;
    while (p < rest.size() && !InSet(rest[p], kWordDelimiters)) ++p;
    if (p == 0) {
      ++wordStart;
      continue;
    }
    wordLength = static_cast<int>(p);
    word.assign(rest.substr(0, p));
    return;
  }
}

bool ReadFileToString(const std::string& fileName, std::string& text, int limit) {
  text.clear();
  const int r = ReadBlocks(fileName, limit > 0 ? static_cast<size_t>(limit) : 0,
                           [&](std::string_view block) { text.append(block); });
  if (r == 1) return true;
  text.clear();
  if (r < 0) ReadError(fileName);
  return false;
}

bool ReadFileToStrings(const std::string& fileName, std::vector<std::string>& list) {
  list.clear();
  const int r = ReadBlocks(fileName, 0, [&](std::string_view block) { list.emplace_back(block); });
  if (r == 1) return true;
  list.clear();
  if (r < 0) ReadError(fileName);
  return false;
}

bool WriteStringToFile(const std::string& fileName, std::string_view text) {
  if (AtomicWriteNamedFile(fileName, text)) return true;
  ShowError(Formatted("Ошибка записи в файл ", fileName));
  return false;
}

bool WriteStringsToFile(const std::string& fileName, const std::vector<std::string>& list,
                        bool addLineEnds, bool showMessage) {
  std::string all;
  size_t size = 0;
  for (const auto& item : list) size += item.size() + (addLineEnds ? 2 : 0);
  all.reserve(size);
  for (const auto& item : list) {
    all += item;
    if (addLineEnds) all += "\r\n";
  }
  if (AtomicWriteNamedFile(fileName, all)) return true;
  if (showMessage) ShowError(Formatted("Ошибка записи в файл ", fileName));
  return false;
}

std::string TrimBlanks(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}
