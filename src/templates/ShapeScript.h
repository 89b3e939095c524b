#pragma once
// Shape scripts: a small text language describing the closed outline of a cell (or of a block of cells)
// in thousandths, and the scripts of the built-in shapes.
//
// Statements, one a line: REM, BEGIN x, y, LINE x, y, ARC x, y, cx, cy, dir, steps, SCALE on,
// TOPLEFT, TOPRIGHT, BOTTOMLEFT, BOTTOMRIGHT, END.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TKletkaForm;

constexpr int MaxShapePoints = 1000;

struct TShapePoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const TShapePoint&, const TShapePoint&) = default;
};

// Runs the script for a box of width x height output units; `unit` is the output length of 1000 script
// units in unit mode (the cell width). The offsets are added to every point. `points` receives at most
// MaxShapePoints points (x right, y down); `errors` the error lines joined by CR LF, or empty.
// Script errors never stop the drawing: the points read so far are returned.
void ParseShapeScript(const std::vector<std::string>& lines, int unit, int offsetX, int offsetY,
                      int width, int height, std::vector<TShapePoint>& points, std::string& errors);

// The script of built-in shape form.Shape (whatever form.ImportType says); `lines` is replaced.
void MakeShapeScript(const TKletkaForm& form, std::vector<std::string>& lines);

// Splits a script file's text into lines (CR LF, LF or CR).
std::vector<std::string> SplitScriptLines(const std::string& text);
// The lines of a shape-script file, read without any message (an unreadable script draws nothing and
// reports nothing; one message a cell would flood a large drawing); nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadShapeScriptFile(const std::string& name);
