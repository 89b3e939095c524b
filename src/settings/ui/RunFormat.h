#pragma once
// The look of one text run in the rich-text views, from the font fields the model keeps.
#include <QTextCharFormat>
#include <string>

#include "platform/Geometry.h"

// fontName in Windows-1251; style bits: 1 bold, 2 italic, 4 underline; color a screen colour (0x00BBGGRR).
QTextCharFormat RunCharFormat(const std::string& fontName, int points, int style, TColor color);
