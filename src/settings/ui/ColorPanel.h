#pragma once
// Colour panels of the dialogs and the form-font override.
//
// A colour panel is a widget (usually a QLabel; a button works too) whose dynamic property "tag" holds
// the colour value and whose caption tells the model: "C" for CMYK, empty for RGB. The panel shows the
// screen colour as its background.
#include <string>

#include "settings/Colors.h"

class QWidget;

void ShowColorOnPanel(const TColorRec& rec, QWidget* panel);
TColorRec ReadColorFromPanel(const QWidget* panel);
// The caption and its colour as shown (for the panel's own painting and tests).
std::string PanelCaption(const QWidget* panel);

// The form's font takes the name (cp1251; size, style and colour stay), and so does every direct child
// that is a check box, combo box, line edit, group box, label, list, memo or radio button with a font of
// its own; children that take their parent's font follow it anyway. Qt text is Unicode, so the charset
// changes nothing that is drawn.
void ApplyFormFont(QWidget* form, const std::string& fontName, int charset);
// ApplyFormFont with the configured form font, when one is configured (windows call it when created).
void ApplyConfiguredFormFont(QWidget* form);
