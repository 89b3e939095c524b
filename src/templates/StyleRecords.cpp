#include "templates/StyleRecords.h"

#include "platform/Geometry.h"

TKletkaGraphics DefaultCharKletka() {
  TKletkaGraphics k;
  k.BrushColor = ColorFromTColor(clWhite);
  k.PenColor = ColorFromTColor(clBlack);
  return k;
}

TKletkaGraphics DefaultNotCharKletka() {
  TKletkaGraphics k = DefaultCharKletka();
  k.NoPaint = true;
  k.BrushColor = ColorFromTColor(clBlack);
  return k;
}

TKletkaGraphics DefaultKeyWordKletka() {
  TKletkaGraphics k = DefaultCharKletka();
  k.NoPaint = true;
  k.PenColor = ColorFromTColor(clRed);
  return k;
}

TDigitGraphics DefaultDigits() {
  TDigitGraphics d;
  d.FontColor = ColorFromTColor(clRed);
  d.FontName = "Arial Cyr";
  return d;
}

TDigitGraphics DefaultKeyWordDigits() {
  TDigitGraphics d = DefaultDigits();
  d.FontSize = 10;
  d.AlignX = 1;
  d.AlignY = 1;
  return d;
}

TStrelkaGraphics DefaultStrelka() {
  TStrelkaGraphics s;
  s.Color = ColorFromTColor(clBlue);
  return s;
}

TWideAbris DefaultWideAbris() {
  TWideAbris w;
  w.Color = ColorFromTColor(clSilver);
  return w;
}

TAddishenGraphics DefaultAddishen() { return TAddishenGraphics{}; }
