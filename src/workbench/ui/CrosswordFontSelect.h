#pragma once
// "Выбор шрифта": the font of one definition (name with the recently used fonts, size, colour, bold,
// italic).
#include <QDialog>
#include <string>
#include <vector>

#include "templates/ComExport.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

class TfmCrosswordFontSelect : public QDialog {
  Q_OBJECT
 public:
  explicit TfmCrosswordFontSelect(QWidget* parent = nullptr);

  // The current font, the recent names (at most 10, the tenth on top) and a separator line above
  // the screen's fonts; the current font is selected.
  void AddRecentFonts(const std::string& current, const std::vector<std::string>& recent);
  void SetFormat(const TFormatParameters& f);
  // The name stays as it was when nothing or the separator is selected; other style bits are kept.
  void GetFormat(TFormatParameters& f) const;

  QComboBox* cbFontName;
  QSpinBox* spFontSize;
  QLabel* pnFontColor;
  QCheckBox* cbBold;
  QCheckBox* cbItalic;
};
