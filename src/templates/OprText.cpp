#include "templates/OprText.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "settings/Colors.h"
#include "settings/TextUtils.h"
#include "templates/ComExport.h"
#include "templates/Syllables.h"

namespace {

std::string Trim(const std::string& s) { return TrimBlanks(s); }

unsigned FontStyle(uint8_t style) { return ((style & 1) ? fsBold : 0u) | ((style & 2) ? fsItalic : 0u); }

void SetFormatFont(Canvas& c, const TFormatParameters& f, int height) {
  c.font.name = f.FontName;
  c.font.charset = LetterTypeCharset(f.LetterType);
  c.font.style = FontStyle(f.Style);
  c.font.height = height;
  c.font.escapement = 0;
}

std::vector<std::string> SplitLines(const std::string& t) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t at = t.find("\r\n", start);
    if (at == std::string::npos) {
      lines.push_back(t.substr(start));
      break;
    }
    lines.push_back(t.substr(start, at - start));
    start = at + 2;
  }
  return lines;
}

// The words of the text: cut at each blank, empty pieces dropped; a run of blanks leaves all but one at
// the head of the next word.
std::vector<std::string> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  const std::string s = text + " ";
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != ' ') continue;
    if (i > start) {
      words.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

// Fills lines at the canvas's current font; false when the words do not fit the area.
bool FillLines(Canvas& c, const std::vector<std::string>& words, const TFormatParameters& f, int wr, int hr,
               std::string& result) {
  result.clear();
  const int mHeight = c.TextHeight("M");
  const int step = RoundHalfEven(mHeight * f.Interline / 100.0);
  int used = mHeight;
  if (hr < used) return false;
  std::string line, w;
  bool haveWord = false;
  size_t next = 0;
  for (;;) {
    if (!haveWord) {
      if (next == words.size()) {
        result += line;
        return true;
      }
      w = words[next++];
      if (f.Hyphenation) w = HyphenateText(w);
      haveWord = true;
    }
    const std::string sep = line.empty() ? "" : " ";
    std::string part;
    int breakAt = 1;  // no usable break point
    size_t resume = 0;
    bool whole = true;
    const std::string head = line + sep;
    for (size_t k = 0; k < w.size(); ++k) {
      const char ch = w[k];
      const bool accepted = f.MaxSymbols >= static_cast<int>(head.size() + part.size()) + 1 &&
                            RoundHalfEven(c.TextWidth(head + part + ch) * f.SymbolWidth / 100.0) <= wr;
      if (!accepted) {
        whole = false;
        break;
      }
      if (ch == '~' || ch == '-') {
        breakAt = static_cast<int>(part.size());
        resume = k + 1;
        if (ch == '-') part += ch;
      } else {
        part += ch;
      }
    }
    if (whole) {
      line = head + part;
      haveWord = false;
      continue;
    }
    // A break that leaves one character (or none) on the line is not used.
    if (breakAt <= 1) {
      if (line.empty()) return false;
      result += line + "\r\n";
    } else {
      result += head + part.substr(0, static_cast<size_t>(breakAt)) + "-\r\n";
      w.erase(0, resume);
    }
    line.clear();
    used += step;
    if (hr < used) return false;
  }
}

}  // namespace

std::string LayoutOprText(Canvas& c, const std::string& text, const TRect& r, const TFormatParameters& f) {
  const std::string t = Trim(text);
  if (t.size() <= 3) return t;
  SetFormatFont(c, f, c.font.height);
  const int wr = (r.right - r.left) * 4, hr = (r.bottom - r.top) * 4;
  if (f.FixedBreaks) {
    std::string out;
    for (char ch : t) {
      if (ch == '~')
        out += "\r\n";
      else
        out += ch;
    }
    return out;
  }
  const std::vector<std::string> words = SplitWords(t);
  // Heights from 3 up to four times the size; the bound only keeps a corrupt size from asking for an
  // absurd font (a 255-point text at scale 10 is about 36500 units at four times the size).
  int hi = static_cast<int>(std::clamp<int64_t>(4 * static_cast<int64_t>(f.Size), 3, 40000)), lo = 3, state = 1;
  std::string result;
  for (;;) {
    const int h = state == 1 ? hi : state == 2 ? lo : (hi + lo) / 2;
    c.font.height = -h;
    const bool fits = FillLines(c, words, f, wr, hr, result);
    if (state == 1) {
      if (fits) break;
      state = 2;
    } else if (state == 2) {
      if (!fits) return {};
      state = 3;
    } else {
      if (std::abs(hi - lo) < 2) {
        if (fits) break;
        // The bound below always fits: lay the text out there.
        c.font.height = -lo;
        FillLines(c, words, f, wr, hr, result);
        break;
      }
      if (fits)
        lo = h;
      else
        hi = h;
    }
  }
  return result;
}

void DrawOprText(Canvas& c, const std::string& text, const TRect& r, float& effective, bool layout, bool centred,
                 const TFormatParameters& f) {
  effective = 0;
  const std::string t = layout ? LayoutOprText(c, text, r, f) : text;
  const int w0 = r.right - r.left + 1, h0 = r.bottom - r.top + 1;
  if (t.empty() || w0 <= 0 || h0 <= 0) return;
  TMetafile mf;
  int mw = 0, th = 0;
  {
    TMetafileCanvas mc(mf);
    SetFormatFont(mc, f, -f.Size);
    mc.font.color = ColorToTColor(f.Color);
    const std::vector<std::string> lines = SplitLines(t);
    std::vector<int> widths;
    for (const std::string& line : lines) {
      widths.push_back(mc.TextWidth(line));
      mw = std::max(mw, widths.back());
    }
    const TTextMetrics tm = mc.TextMetrics();
    const int n = static_cast<int>(lines.size());
    th = RoundHalfEven((n - 1) * tm.height * f.Interline / 100.0) + tm.height - tm.internalLeading;
    const int step = RoundHalfEven(f.Interline * tm.height / 100.0);
    mf.SetSize(mw, th);
    mc.brush.style = BrushStyle::Clear;
    mc.bkMode = BkMode::Transparent;
    mc.textAlign = TA_LEFT | TA_TOP;
    for (int i = 0; i < n; ++i) mc.TextOut(centred ? (mw - widths[i]) / 2 : 0, i * step, lines[i]);
  }
  mw = static_cast<int>(static_cast<int64_t>(f.SymbolWidth) * mw / 100);
  if (mw <= 0 || th <= 0) return;
  const double q = (mw > w0 || th > h0) ? std::max(static_cast<double>(mw) / w0, static_cast<double>(th) / h0) : 1.0;
  effective = static_cast<float>(f.Size / (q * 3.58));
  const int dw = RoundHalfEven(mw / q), dh = RoundHalfEven(th / q);
  int x = r.left, y = r.top;
  if (centred) {
    x += (r.Width() - dw) / 2;
    y += (r.Height() - dh) / 2;
  }
  mf.Play(c, TRect{x, y, x + dw, y + dh});
}

void DrawFittedText(Canvas& c, const std::string& text, const TRect& r, bool centred, int height) {
  c.font.height = -height;
  const int rw = r.Width(), rh = r.Height();
  if (rw <= 0 || rh <= 0 || text.empty()) return;
  int tw = c.TextWidth(text), th = c.TextHeight(text);
  const double q = std::max(static_cast<double>(tw) / rw, static_cast<double>(th) / rh);
  if (q > 1) {
    c.font.height = static_cast<int>(c.font.height / q);
    tw = c.TextWidth(text);
    th = c.TextHeight(text);
  }
  int x = r.left, y = r.top;
  if (centred) {
    x += (rw - tw) / 2;
    y += (rh - th) / 2;
  }
  c.textAlign = TA_LEFT | TA_TOP;
  c.TextOut(x, y, text);
}
