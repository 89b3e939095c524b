#pragma once
// The font-name and font-size combos of the style dialogs: the screen's fonts, and the editable size
// list "6" .. "36" that stores the typed whole number.
#include <string>

class QComboBox;
class QWidget;

QComboBox* NewFontNameCombo(QWidget* parent, const char* name);
QComboBox* NewFontSizeCombo(QWidget* parent, const char* name);
// The typed size; `fallback` when the text is no whole number from 1 to 255.
int FontSizeOf(const QComboBox* combo, int fallback);
