#include "export/KletkaShapes.h"

#include <cstdlib>

#include "platform/Codepage.h"

namespace {
struct ShapeRow {
  const char* name;
  const char* params[4];
};
const char* const kCorners[4] = {"Скругление (левый верх)", "Скругление (правый верх)", "Скругление (левый низ)",
                                 "Скругление (правый низ)"};
const ShapeRow kShapes[kKletkaShapeCount] = {
    {"Квадрат", {kCorners[0], kCorners[1], kCorners[2], kCorners[3]}},
    {"Круг", {"*", "*", "*", "*"}},
    {"Треугольник", {"*", "*", "*", "*"}},
    {"Шестиугольник", {"*", "*", "*", "*"}},
    {"Восьмиугольник", {"*", "*", "*", "*"}},
    {"Квадрат с вогнутыми углами", {kCorners[0], kCorners[1], kCorners[2], kCorners[3]}},
    {"Срезанные углы", {"Левый верх", "Правый верх", "Левый низ", "Правый низ"}},
    {"Простая звезда", {"Паз сверху", "Паз снизу", "Паз слева", "Паз справа"}},
    {"Многофункциональный квадрат", {"Левый верх", "Правый верх", "Левый низ", "Правый низ"}},
    {"Откусанное яблоко", {"Угол", "Радиус откусанного куска", "*", "*"}},
    {"Подушка", {"Радиус закругления", "*", "*", "*"}},
};
}  // namespace

std::string KletkaShapeName(int shape) {
  if (shape < 0 || shape >= kKletkaShapeCount) return {};
  return Utf8ToCp1251(kShapes[shape].name);
}

std::pair<std::string, bool> KletkaParamLabel(int shape, int param) {
  if (shape >= 0 && shape < kKletkaShapeCount && param >= 1 && param <= 4) {
    const std::string label = kShapes[shape].params[param - 1];
    if (!label.empty() && label[0] != '*') return {Utf8ToCp1251(label), true};
  }
  return {Utf8ToCp1251("Параметр ") + std::to_string(param), false};
}

void PreviewProportion(const std::string& text, int& columns, int& rows) {
  columns = rows = 1;
  // cp1251 "х" is 0xF5; a Latin x works as well.
  size_t at = text.find('\xF5');
  if (at == std::string::npos) at = text.find('x');
  if (at == std::string::npos) return;
  const int c = std::atoi(text.substr(0, at).c_str());
  const int r = std::atoi(text.substr(at + 1).c_str());
  if (c > 0 && c <= 10) columns = c;
  if (r > 0 && r <= 10) rows = r;
}
