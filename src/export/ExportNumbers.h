#pragma once
// The arithmetic of the export and print dialogs: ink percentages, millimetre fields, page layout.
#include <optional>
#include <string>

// Ink percent (0..100) to a colour byte and back: pct x 255 / 100 and byte x 100 / 255, halves to
// even, on exact integers (a product with 2.55 in doubles lands below the half for 50 %).
int PercentToColorByte(int percent);
int ColorByteToPercent(int byte);

// A millimetre field: the text as a number (decimal point only); nullopt when it is no number.
// The stored value is tenths, rounded in single precision and clamped to [lo, hi].
std::optional<int> MmFieldTenths(const std::string& text, int lo, int hi);
// What the field shows after it is left: the clamped tenths with one decimal ("40.0"), or nullopt
// when the text is no number (the field then keeps its text and shows "Неверный формат числа!").
std::optional<std::string> MmFieldText(const std::string& text, int lo, int hi);
// A real factor field (wall width, grid width): one decimal, clamped to 1.1..4.0.
std::optional<std::string> FactorFieldText(const std::string& text);
std::optional<double> FactorFieldValue(const std::string& text);
// Tenths as the field shows them.
std::string TenthsText(int tenths);

// The printer as the layout sees it, read afresh before each use.
struct TPrinterMetrics {
  int dpiX = 0, dpiY = 0;  // pixels per inch
  int resX = 0, resY = 0;  // printable size in pixels
};

struct TPrintLayout {
  bool ok = false;  // false: no usable page (no printer, or an empty printable area)
  int marginX = 0, marginY = 0;
  int areaW = 0, areaH = 0;
  int targetW = 0, targetH = 0;  // the size the picture is scaled to
};

// marginMm: the page margin; fitToPage: "во весь лист"; drawW/drawH: the drawing's size in tenths of
// a millimetre. The page pixels of the printer.
TPrintLayout PrintPageLayout(const TPrinterMetrics& p, int marginMm, bool fitToPage, int drawW, int drawH);
// Where a picture of the given size lands on the page: centred in the area unless left (top) aligned.
void PrintPagePosition(const TPrintLayout& l, int pictureW, int pictureH, bool left, bool top, int& x, int& y);

// The preview of the page inside a box of boxW x boxH.
struct TPrintPreview {
  bool ok = false;  // false: draw no page content (only the frame, if any)
  int pageW = 0, pageH = 0, offX = 0, offY = 0;
  int marginX = 0, marginY = 0;
  int targetW = 0, targetH = 0;
};
TPrintPreview PrintPreviewLayout(const TPrinterMetrics& p, int boxW, int boxH, int marginMm, bool fitToPage, int drawW,
                                 int drawH);
void PrintPreviewPosition(const TPrintPreview& v, int pictureW, int pictureH, bool left, bool top, int& x, int& y);

// Arrow line lengths in percent: the second at most the first, the arrowhead at most min(20, second).
// Returns the upper limits of the second and third fields for the first and second values.
void ArrowLengthLimits(int len1, int len2, int& max2, int& max3);
