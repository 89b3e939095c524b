#pragma once
// The one click rule of every colour panel of the export dialogs: a left click opens the colour dialog
// and shows the choice as an RGB record; with Ctrl held it opens the CMYK dialog and shows a CMYK record.
#include <functional>
#include <optional>

#include "settings/Colors.h"

class QWidget;

// Opens the dialog for the panel's colour; true when the panel took a new colour.
bool EditPanelColor(QWidget* panel, bool cmyk);
// The panel reacts to left clicks from now on.
void MakeColorPanelClickable(QWidget* panel);

// Tests replace the two modal dialogs: (current colour, cmyk) -> the chosen record, nullopt for Cancel.
using TColorChooser = std::function<std::optional<TColorRec>(const TColorRec&, bool cmyk)>;
void SetColorChooser(TColorChooser chooser);
