#include "platform/Fonts.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "platform/Codepage.h"
#include "platform/Numbers.h"

namespace {

struct Substitution {
  const char* from;
  const char* to;
};

constexpr Substitution kSubstitutions[] = {
    {"Arial", "Liberation Sans"},
    {"Arial Cyr", "Liberation Sans"},
    {"Arial CE", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times New Roman Cyr", "Liberation Serif"},
    {"Times New Roman CE", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier New Cyr", "Liberation Mono"},
    {"Courier New CE", "Liberation Mono"},
};

std::atomic<int> gFakeScopes{0};

bool EqualNoCase(std::string_view a, const char* b) {
  size_t n = std::char_traits<char>::length(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x < 128) x = static_cast<unsigned char>(std::tolower(x));
    if (y < 128) y = static_cast<unsigned char>(std::tolower(y));
    if (x != y) return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// Heights beyond any real font are held to a million pixels, so that no size arithmetic overflows.
int RequestedHeight(const TFont& f) { return f.height == 0 ? -11 : std::clamp(f.height, -1000000, 1000000); }

// One measured font: what Qt says for a family, em size and style.
struct Measured {
  QFont font;
  TTextMetrics tm;
  std::array<int, 256> adv{};  // filled at creation: a measured font never changes afterwards
};

using Key = std::tuple<std::string, int, unsigned>;

std::mutex gMutex;
std::map<Key, std::unique_ptr<Measured>>& Cache() {
  static std::map<Key, std::unique_ptr<Measured>> cache;
  return cache;
}
// Cell height of a family per em at a large size, for positive (cell) heights.
std::map<std::pair<std::string, unsigned>, double>& CellRatios() {
  static std::map<std::pair<std::string, unsigned>, double> ratios;
  return ratios;
}

QFont MakeFont(const std::string& family, int em, unsigned style) {
  QFont q(FromCp1251(family));
  q.setPixelSize(std::max(1, em));
  q.setBold((style & fsBold) != 0);
  q.setItalic((style & fsItalic) != 0);
  q.setUnderline((style & fsUnderline) != 0);
  q.setStrikeOut((style & fsStrikeOut) != 0);
  q.setKerning(false);
  return q;
}

// Locked by the caller.
int EmForLocked(const std::string& family, const TFont& f) {
  int h = RequestedHeight(f);
  if (h < 0) return std::max(1, -h);
  auto key = std::make_pair(family, f.style & (fsBold | fsItalic));
  auto it = CellRatios().find(key);
  if (it == CellRatios().end()) {
    QFontMetricsF m(MakeFont(family, 1000, f.style & (fsBold | fsItalic)));
    double r = (m.ascent() + m.descent()) / 1000.0;
    if (!(r > 0.1)) r = 1.0;
    it = CellRatios().emplace(key, r).first;
  }
  return std::max(1, RoundHalfEven(h / it->second));
}

struct FakeSizes {
  int em, cell;
};
FakeSizes FakeFor(const TFont& f) {
  int h = RequestedHeight(f);
  if (h < 0) {
    int em = std::max(1, -h);
    return {em, em + em / 5};
  }
  return {std::max(1, h - h / 6), h};
}

TTextMetrics FakeMetrics(const TFont& f) {
  FakeSizes s = FakeFor(f);
  TTextMetrics tm;
  tm.height = s.cell;
  tm.descent = s.cell / 5;
  tm.ascent = s.cell - tm.descent;
  tm.internalLeading = s.cell - s.em;
  tm.externalLeading = 0;
  tm.aveCharWidth = tm.maxCharWidth = (s.em + 1) / 2;
  return tm;
}

// Locked by the caller.
Measured& MeasuredLocked(const TFont& f) {
  std::string family = ResolveFontFamily(f.name);
  int em = EmForLocked(family, f);
  unsigned style = f.style & 15u;
  Key key{family, em, style};
  auto& cache = Cache();
  auto it = cache.find(key);
  if (it != cache.end()) return *it->second;
  auto m = std::make_unique<Measured>();
  m->font = MakeFont(family, em, style);
  QFontMetrics fm(m->font);
  m->tm.ascent = fm.ascent();
  m->tm.descent = fm.descent();
  m->tm.height = m->tm.ascent + m->tm.descent;
  m->tm.internalLeading = std::max(0, m->tm.height - em);
  m->tm.externalLeading = std::max(0, fm.leading());
  m->tm.aveCharWidth = fm.averageCharWidth();
  m->tm.maxCharWidth = fm.maxWidth();
  for (int b = 0; b < 256; ++b)
    m->adv[static_cast<size_t>(b)] = fm.horizontalAdvance(QChar(Cp1251ToUnicode(static_cast<unsigned char>(b))));
  return *cache.emplace(key, std::move(m)).first->second;
}

// Layout measures the same font over and over: remember the last one per thread. Entries of the
// cache are never dropped or changed, so the pointer stays valid without the lock.
const Measured& Lookup(const TFont& f) {
  struct Last {
    std::string name;
    int height = 0;
    unsigned style = 0;
    const Measured* m = nullptr;
  };
  thread_local Last last;
  unsigned style = f.style & 15u;
  if (last.m && last.height == f.height && last.style == style && last.name == f.name) return *last.m;
  std::lock_guard<std::mutex> lock(gMutex);
  const Measured& m = MeasuredLocked(f);
  last = Last{f.name, f.height, style, &m};
  return m;
}

}  // namespace

void InstallFontSubstitutions() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const auto& s : kSubstitutions) QFont::insertSubstitution(QString::fromLatin1(s.from), QString::fromLatin1(s.to));
  });
}

std::string ResolveFontFamily(const std::string& name) {
  std::string_view n = Trimmed(name);
  for (const auto& s : kSubstitutions)
    if (EqualNoCase(n, s.from)) return s.to;
  if (n.empty()) return "Liberation Sans";
  return std::string(n);
}

bool FakeFontMetricsActive(const TFont& f) {
  return gFakeScopes.load() > 0 || EqualNoCase(Trimmed(f.name), kFakeFontName);
}

FakeFontMetrics::FakeFontMetrics() { ++gFakeScopes; }
FakeFontMetrics::~FakeFontMetrics() { --gFakeScopes; }

int FontEmHeight(const TFont& f) {
  if (FakeFontMetricsActive(f)) return FakeFor(f).em;
  std::lock_guard<std::mutex> lock(gMutex);
  return EmForLocked(ResolveFontFamily(f.name), f);
}

QFont ToQFont(const TFont& f) {
  InstallFontSubstitutions();
  QFont q = Lookup(f).font;
  if (FakeFontMetricsActive(f)) q.setPixelSize(FakeFor(f).em);
  return q;
}

TTextMetrics FontMetrics(const TFont& f) {
  if (FakeFontMetricsActive(f)) return FakeMetrics(f);
  InstallFontSubstitutions();
  return Lookup(f).tm;
}

int FontTextWidth(const TFont& f, std::string_view text) {
  if (text.empty()) return 0;
  // Long texts in large fonts (a metafile may hold both) saturate instead of overflowing.
  if (FakeFontMetricsActive(f))
    return static_cast<int>(std::min<int64_t>(static_cast<int64_t>(text.size()) * ((FakeFor(f).em + 1) / 2), INT_MAX));
  InstallFontSubstitutions();
  const Measured& m = Lookup(f);
  int64_t w = 0;
  for (char c : text) w += m.adv[static_cast<unsigned char>(c)];
  return static_cast<int>(std::min<int64_t>(w, INT_MAX));
}

int FontTextHeight(const TFont& f, std::string_view text) {
  (void)text;
  return FontMetrics(f).height;
}

int FontCharAdvance(const TFont& f, unsigned char ch) {
  if (FakeFontMetricsActive(f)) return (FakeFor(f).em + 1) / 2;
  InstallFontSubstitutions();
  return Lookup(f).adv[ch];
}
