#include "workbench/SpecialRTFList.h"

#include <algorithm>
#include <cstdio>

namespace {

int Clamp(int n) { return std::clamp(n, 0, TSpecialRTFList::kMaxStyles - 1); }

}  // namespace

// CR, LF and tab end a chunk as a blank does, so the two words around a line break are two runs.
bool TSpecialRTFList::IsBlank(unsigned char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

bool TSpecialRTFList::IsSeparator(unsigned char c) {
  static constexpr std::string_view kSet = " \".,!%^:;?&*()-+_=[]{}/<>";
  return IsBlank(c) || kSet.find(static_cast<char>(c)) != std::string_view::npos;
}

void TSpecialRTFList::SetStyle(int n, const TRTFFontParam& p) {
  styles_[Clamp(n)] = p;
  BuildHeader();
}

TRTFFontParam TSpecialRTFList::GetStyle(int n) const { return styles_[Clamp(n)]; }

void TSpecialRTFList::SetStyleCount(int n) {
  styleCount_ = std::clamp(n, 0, kMaxStyles);
  BuildHeader();
}

void TSpecialRTFList::BuildHeader() {
  std::string h = "{\\rtf1\\ansi{\\fonttbl";
  char buf[64];
  for (int i = 0; i < styleCount_; ++i) h += "{\\f" + std::to_string(i) + "\\fnil " + styles_[i].FontName + ";}";
  h += "}{\\colortbl";
  for (int i = 0; i < styleCount_; ++i) {
    const uint32_t c = static_cast<uint32_t>(styles_[i].Color);
    std::snprintf(buf, sizeof buf, "\\red%u\\green%u\\blue%u;", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    h += buf;
  }
  h += "}\\viewkind4\\pard";
  header_ = std::move(h);
}

size_t TSpecialRTFList::NextChunk(std::string_view text, size_t pos) {
  size_t i = pos;
  if (i < text.size() && !IsBlank(static_cast<unsigned char>(text[i])))
    while (i < text.size() && !IsBlank(static_cast<unsigned char>(text[i]))) ++i;
  while (i < text.size() && IsBlank(static_cast<unsigned char>(text[i]))) ++i;
  return i - pos;
}

void TSpecialRTFList::SplitPunctuation(std::string_view chunk, std::string_view& lead, std::string_view& core,
                                       std::string_view& trail) {
  size_t a = 0;
  while (a < chunk.size() && IsSeparator(static_cast<unsigned char>(chunk[a]))) ++a;
  size_t b = chunk.size();
  while (b > a && IsSeparator(static_cast<unsigned char>(chunk[b - 1]))) --b;
  lead = chunk.substr(0, a);
  core = chunk.substr(a, b - a);
  trail = chunk.substr(b);
}

int TSpecialRTFList::AddText(std::string_view text, int index) {
  index = std::clamp(index, 0, Count());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t len = NextChunk(text, pos);
    std::string_view lead, core, trail;
    SplitPunctuation(text.substr(pos, len), lead, core, trail);
    if (!lead.empty()) InsertRun(index++, false, lead, 0, false);
    if (!core.empty()) InsertRun(index++, true, core, 0, true);
    if (!trail.empty()) InsertRun(index++, false, trail, 0, false);
    pos += len;
  }
  return index;
}

void TSpecialRTFList::InsertRun(int index, bool needsCheck, std::string_view text, int style, bool isWord) {
  index = std::clamp(index, 0, Count());
  runs_.insert(runs_.begin() + index, Run{needsCheck, isWord, static_cast<uint8_t>(Clamp(style)), std::string(text)});
}

void TSpecialRTFList::SetRunStyle(int i, int style) { runs_[static_cast<size_t>(i)].style = static_cast<uint8_t>(Clamp(style)); }

std::string TSpecialRTFList::Text() const {
  std::string t;
  for (const Run& r : runs_) t += r.text;
  return t;
}

std::string TSpecialRTFList::StyleSwitch(int from, int to) const {
  if (from == to) return {};
  const TRTFFontParam& n = styles_[Clamp(to)];
  std::string s;
  if (from > styleCount_) {
    if (n.Style & 1) s += "\\b";
    if (n.Style & 2) s += "\\i";
    if (n.Style & 4) s += "\\ul";
  } else {
    const uint8_t p = styles_[Clamp(from)].Style;
    if (p != n.Style) {
      static const char* on[] = {"\\b", "\\i", "\\ul"};
      static const char* off[] = {"\\b0", "\\i0", "\\ul0"};
      for (int bit = 0; bit < 3; ++bit) {
        const bool had = p & (1 << bit), has = n.Style & (1 << bit);
        if (has && !had) s += on[bit];
        if (had && !has) s += off[bit];
      }
    }
  }
  s += "\\f" + std::to_string(to) + "\\fs" + std::to_string(2 * n.Size) + "\\cf" + std::to_string(to) + " ";
  return s;
}

std::string TSpecialRTFList::EscapeRTFText(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 2);
  for (unsigned char c : text) {
    if (c == 13) {
      out += "\\par ";
    } else if (c < 32) {
      // other control characters are not written
    } else if (c == ' ' || c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 128) {
      out += "\\'";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string TSpecialRTFList::GetRTF() const {
  std::string out = header_;
  int prev = kNoStyle;
  for (const Run& r : runs_) {
    out += StyleSwitch(prev, r.style);
    out += EscapeRTFText(r.text);
    prev = r.style;
  }
  out += "}";
  return out;
}
