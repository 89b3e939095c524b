// What the GDI objects of a metafile hold: pens, brushes and fonts as the files write them, the stock
// objects, and the text metrics of the recording canvas.
#include <QGuiApplication>
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/EmfFormat.h"
#include "platform/Fonts.h"

// ---------------------------------------------------------------------------------------------------
// Text metrics

namespace {

// Measuring needs a font database; headless callers (file checks, fuzzing) get an estimate instead.
bool HaveFonts() { return QGuiApplication::instance() != nullptr; }
int Estimate(const TFont& f) {
  int64_t h = f.height == 0 ? 11 : std::abs(int64_t(f.height));
  return int(std::clamp<int64_t>(h, 1, 1000000));  // sums of advances stay far inside int
}

}  // namespace

int MetaTextWidth(const TFont& f, const std::string& text) {
  if (!HaveFonts())
    return int(std::min<int64_t>(int64_t(text.size()) * ((Estimate(f) + 1) / 2), INT_MAX));
  return FontTextWidth(f, text);
}

int MetaTextHeight(const TFont& f) {
  if (!HaveFonts()) return Estimate(f) + Estimate(f) / 5;
  return FontTextHeight(f, {});
}

TTextMetrics MetaTextMetrics(const TFont& f) {
  if (HaveFonts()) return FontMetrics(f);
  TTextMetrics m;
  int em = Estimate(f);
  m.height = em + em / 5;
  m.descent = m.height / 5;
  m.ascent = m.height - m.descent;
  m.internalLeading = m.height - em;
  m.aveCharWidth = m.maxCharWidth = (em + 1) / 2;
  return m;
}

std::vector<int> MetaCharAdvances(const TFont& f, const std::string& text) {
  std::vector<int> dx(text.size(), 0);
  bool fonts = HaveFonts();
  for (size_t i = 0; i < text.size(); ++i)
    dx[i] = fonts ? FontCharAdvance(f, static_cast<unsigned char>(text[i])) : (Estimate(f) + 1) / 2;
  return dx;
}

// ---------------------------------------------------------------------------------------------------
// GDI fields

int PenStyleToGdi(PenStyle s) {
  switch (s) {
    case PenStyle::Solid: return 0;
    case PenStyle::Dash: return 1;
    case PenStyle::Dot: return 2;
    case PenStyle::DashDot: return 3;
    case PenStyle::DashDotDot: return 4;
    case PenStyle::Clear: return 5;
    case PenStyle::InsideFrame: return 6;
  }
  return 0;
}

PenStyle PenStyleFromGdi(uint32_t s) {
  switch (s & 0xF) {
    case 1: return PenStyle::Dash;
    case 2: return PenStyle::Dot;
    case 3: return PenStyle::DashDot;
    case 4: return PenStyle::DashDotDot;
    case 5: return PenStyle::Clear;
    case 6: return PenStyle::InsideFrame;
    default: return PenStyle::Solid;
  }
}

int BrushHatchToGdi(BrushStyle s) {
  switch (s) {
    case BrushStyle::Horizontal: return 0;
    case BrushStyle::Vertical: return 1;
    case BrushStyle::FDiagonal: return 2;
    case BrushStyle::BDiagonal: return 3;
    case BrushStyle::Cross: return 4;
    case BrushStyle::DiagCross: return 5;
    default: return -1;
  }
}

TBrush BrushFromGdi(uint32_t style, uint32_t colorRef, uint32_t hatch) {
  TBrush b;
  b.color = ColorFromRef(colorRef);
  if (style == 1) {
    b.style = BrushStyle::Clear;
  } else if (style == 2) {
    static const BrushStyle kHatch[] = {BrushStyle::Horizontal, BrushStyle::Vertical, BrushStyle::FDiagonal,
                                        BrushStyle::BDiagonal, BrushStyle::Cross, BrushStyle::DiagCross};
    b.style = hatch < 6 ? kHatch[hatch] : BrushStyle::Solid;
  } else if (style != 0) {
    b.color = clGray;
  }
  return b;
}

TPen StockPen(uint32_t index, bool& ok) {
  ok = true;
  TPen p;
  p.width = 0;
  switch (index) {
    case 6: p.color = clWhite; break;
    case 7: case 19: p.color = clBlack; break;
    case 8: p.style = PenStyle::Clear; break;
    default: ok = false;
  }
  return p;
}

TBrush StockBrush(uint32_t index, bool& ok) {
  ok = true;
  TBrush b;
  switch (index) {
    case 0: b.color = clWhite; break;
    case 1: b.color = RGB(0xC0, 0xC0, 0xC0); break;
    case 2: b.color = RGB(0x80, 0x80, 0x80); break;
    case 3: b.color = RGB(0x40, 0x40, 0x40); break;
    case 4: case 18: b.color = clBlack; break;
    case 5: b.style = BrushStyle::Clear; break;
    default: ok = false;
  }
  return b;
}

uint32_t Rop2ToGdi(PenMode m) {
  switch (m) {
    case PenMode::Copy: return 13;
    case PenMode::Xor: return 7;
    case PenMode::Not: return 6;
    case PenMode::NotCopy: return 4;
    case PenMode::MaskPen: return 9;
    case PenMode::MergePen: return 15;
  }
  return 13;
}

PenMode Rop2FromGdi(uint32_t r) {
  switch (r) {
    case 7: return PenMode::Xor;
    case 6: return PenMode::Not;
    case 4: return PenMode::NotCopy;
    case 9: return PenMode::MaskPen;
    case 15: return PenMode::MergePen;
    default: return PenMode::Copy;
  }
}

std::vector<const TMetaRecord*> WriteOrder(const std::vector<TMetaRecord>& records) {
  auto isState = [](MetaOp op) {
    switch (op) {
      case MetaOp::SetPen: case MetaOp::SetBrush: case MetaOp::SetFont: case MetaOp::SetBkMode:
      case MetaOp::SetBkColor: case MetaOp::SetTextAlign: case MetaOp::SetPolyFillMode:
        return true;
      default:
        return false;
    }
  };
  std::vector<const TMetaRecord*> out;
  out.reserve(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].op != MetaOp::MoveTo) {
      out.push_back(&records[i]);
      continue;
    }
    size_t j = i + 1;
    while (j < records.size() && isState(records[j].op)) out.push_back(&records[j++]);
    out.push_back(&records[i]);
    i = j - 1;
  }
  return out;
}

std::string FaceForFile(const std::string& face) {
  constexpr std::string_view kCyr = " Cyr";
  if (face.size() > kCyr.size() && face.compare(face.size() - kCyr.size(), kCyr.size(), kCyr) == 0)
    return face.substr(0, face.size() - kCyr.size());
  return face;
}

int HeightForFile(const TFont& f) {
  if (f.height <= 0) return f.height;
  TTextMetrics m = MetaTextMetrics(f);
  int em = m.height - m.internalLeading;
  return -std::max(1, em > 0 ? em : f.height);
}

int CharsetForFile(int charset) {
  // ANSI and DEFAULT would make another reader decode our Windows-1251 bytes by its own code page.
  return (charset == 0 || charset == 1) ? 204 : charset;
}

TFont FontFromLogFont(int height, int escapement, int weight, bool italic, bool underline, bool strike,
                      int charset, const std::string& face) {
  TFont f;
  f.name = face.empty() ? std::string("Arial") : face;
  f.height = height;
  f.escapement = escapement;
  f.style = (weight >= 600 ? fsBold : 0) | (italic ? fsItalic : 0) | (underline ? fsUnderline : 0) |
            (strike ? fsStrikeOut : 0);
  f.charset = charset;
  return f;
}
