#pragma once
// What the definition text parameter dialogs decide, without a window: the recent-font list, the
// style bits of the font boxes, the scanword size and indent fields, and the font gauge of the
// scanword editor.
#include <string>
#include <vector>

// The current font, the first 10 recent names in reverse order, then a line of 25 "-".
std::vector<std::string> RecentFontItems(const std::string& current, const std::vector<std::string>& recent);
const std::string& FontSeparator();
// Bold 1, italic 2, underline 4.
int FontStyleBits(bool bold, bool italic, bool underline);

// The clue font size of the size list's text: 7 when it is no number, at least 1.
int ScanFontSizeOfText(const std::string& text);
// The indent in tenths of a millimetre of the field's text (0..40 mm): 10 when it is no number.
int ScanIndentOfText(const std::string& text);
// The field after leaving it: the value in 0.0..40.0 with one decimal; false when it is no number.
bool FormatIndentText(const std::string& text, std::string& shown);
std::string IndentText(int tenths);
// Cell union is a choice only for the scanword kinds (2, 13 and 16).
bool CanUniteCells(int crosswordKind);

// The gauge of the scanword editor: 0 within 0.2 points of the clue size (or with no size on
// either side), else the difference in per cent of the clue size.
int FontGaugePercent(double drawnSize, double clueSize);
