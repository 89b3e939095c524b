#pragma once
// Fonts with GDI semantics on top of QFont/QFontMetrics.
//
// - Heights: a negative TFont::height is the character height (em, in pixels), a positive one the cell
//   height (ascent + descent); 0 is the default height (-11).
// - Names: the fonts the styles name map to metric-compatible installed fonts ("Arial Cyr" and "Arial" to
//   Liberation Sans, "Times New Roman" to Liberation Serif, "Courier New" to Liberation Mono, with their
//   "Cyr" and "CE" variants). InstallFontSubstitutions() registers them with Qt once at start (the
//   application and the test mains call it; the measuring functions call it on first use as well).
// - Text is cp1251 bytes, decoded from cp1251 whatever charset the font names.
// - Widths are sums of per-character advances (GDI's text extent; no kerning), kept in a cache per font
//   and height. Measuring needs a QGuiApplication; the functions may be called from any thread.
// - Fake metrics, for exact layout tests: a font named kFakeFontName, or every font while a
//   FakeFontMetrics scope is alive, measures by these rules (em = character height, c = cell height):
//     height -h: em = h, c = h + h / 5;   height c > 0: em = c - c / 6;
//     descent = c / 5, ascent = c - descent, internal leading = c - em, external leading 0;
//     every character (any byte) advances (em + 1) / 2.
//   So height -10 gives em 10, cell 12, ascent 10, descent 2, leading 2, advance 5.
#include <QFont>
#include <string>
#include <string_view>

#include "platform/Canvas.h"

inline constexpr const char* kFakeFontName = "TV Fake Metrics";

// Registers the name substitutions with Qt (idempotent).
void InstallFontSubstitutions();
// The installed family a font name resolves to ("Arial Cyr" -> "Liberation Sans"); other names as given.
std::string ResolveFontFamily(const std::string& name);

// The character height (em, pixels) GDI would select for the font's height.
int FontEmHeight(const TFont& f);
// A QFont for drawing: resolved family, pixel size = em height, style bits, no kerning.
QFont ToQFont(const TFont& f);

TTextMetrics FontMetrics(const TFont& f);
int FontTextWidth(const TFont& f, std::string_view cp1251);
// GDI's text extent height: tmHeight, whatever the text.
int FontTextHeight(const TFont& f, std::string_view cp1251);
// Advance of one cp1251 character.
int FontCharAdvance(const TFont& f, unsigned char ch);

// While alive, every font measures with the fake metrics above. Scopes nest.
class FakeFontMetrics {
 public:
  FakeFontMetrics();
  ~FakeFontMetrics();
  FakeFontMetrics(const FakeFontMetrics&) = delete;
  FakeFontMetrics& operator=(const FakeFontMetrics&) = delete;
};
bool FakeFontMetricsActive(const TFont& f);
