#pragma once
// The names of the eleven built-in cell shapes and their parameter labels; "*" marks a parameter the
// shape does not have. Texts are cp1251.
#include <string>
#include <utility>

constexpr int kKletkaShapeCount = 11;

std::string KletkaShapeName(int shape);
// The label of parameter 1..4 of the shape as the dialog shows it, and whether the shape has it: the
// shape's own label, or "Параметр n" when it has none.
std::pair<std::string, bool> KletkaParamLabel(int shape, int param);

// The proportion of a preview block: "2х1" -> 2 columns, 1 row (Cyrillic or Latin x); 1 x 1 otherwise.
void PreviewProportion(const std::string& text, int& columns, int& rows);
