/*
 * Lets the user edit the font name, size, colour and bold/italic bits of one text format. The
 * widgets hold the state between SetFormat, which loads a format, and GetFormat, which writes back
 * into a record that the caller has already filled. AddRecentFonts puts extra names on top of the
 * font list and belongs before SetFormat, which then makes the final selection.
 */
#include "workbench/ui/CrosswordFontSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "export/ui/ColorPanelClick.h"
#include "platform/Codepage.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "workbench/DefinitionParameters.h"
#include "workbench/ui/ToolDialogParts.h"

TfmCrosswordFontSelect::TfmCrosswordFontSelect(QWidget* parent) : QDialog(parent) {
  setObjectName("fmCrosswordFontSelect");
  setWindowTitle(Utf("Выбор шрифта"));
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  top->addLayout(grid);
  cbFontName = MakeFontNameList(this, "cbFontName", false);
  auto* ln = new QLabel(Utf("Гарнитура:"), this);
  ln->setBuddy(cbFontName);
  grid->addWidget(ln, 0, 0);
  grid->addWidget(cbFontName, 0, 1, 1, 2);
  spFontSize = new QSpinBox(this);
  spFontSize->setObjectName("spFontSize");
  spFontSize->setRange(1, 200);
  spFontSize->setValue(10);
  auto* ls = new QLabel(Utf("Размер:"), this);
  ls->setBuddy(spFontSize);
  grid->addWidget(ls, 1, 0);
  grid->addWidget(spFontSize, 1, 1);
  pnFontColor = new QLabel(this);
  pnFontColor->setObjectName("pnFontColor");
  pnFontColor->setFrameShape(QFrame::Box);
  pnFontColor->setFixedSize(60, 22);
  pnFontColor->setAlignment(Qt::AlignCenter);
  MakeColorPanelClickable(pnFontColor);
  // Gives the panel a colour from the start, since GetFormat reads the colour back from the panel
  // even if SetFormat was not called.
  ShowColorOnPanel(TColorRec{}, pnFontColor);
  grid->addWidget(new QLabel(Utf("Цвет:"), this), 2, 0);
  grid->addWidget(pnFontColor, 2, 1);
  auto* styles = new QHBoxLayout;
  cbBold = new QCheckBox(Utf("Полужирный"), this);
  cbBold->setObjectName("cbBold");
  cbItalic = new QCheckBox(Utf("Наклонный"), this);
  cbItalic->setObjectName("cbItalic");
  styles->addWidget(cbBold);
  styles->addWidget(cbItalic);
  styles->addStretch(1);
  grid->addLayout(styles, 3, 0, 1, 3);
  grid->setColumnStretch(2, 1);
  AddDialogButtons(this, top, "Ok", "btOk", "Отмена", "btCancel");
  ApplyConfiguredFormFont(this);
}

void TfmCrosswordFontSelect::AddRecentFonts(const std::string& current, const std::vector<std::string>& recent) {
  const std::vector<std::string> items = RecentFontItems(current, recent);
  // Inserting at 0, 1, 2 and so on keeps the order of the items and pushes the names already in
  // the list below them.
  for (size_t i = 0; i < items.size(); ++i) cbFontName->insertItem(static_cast<int>(i), FromCp1251(items[i]));
  cbFontName->setCurrentIndex(0);
}

void TfmCrosswordFontSelect::SetFormat(const TFormatParameters& f) {
  spFontSize->setValue(f.Size);
  ShowColorOnPanel(f.Color, pnFontColor);
  cbBold->setChecked(f.Style & 1);
  cbItalic->setChecked(f.Style & 2);
  // The match ignores case and takes the first hit, so a name that is also among the recent ones
  // is selected there, at the top. An unknown name leaves the selection as it was.
  const int i = cbFontName->findText(FromCp1251(f.FontName), Qt::MatchFixedString);
  if (i >= 0) cbFontName->setCurrentIndex(i);
}

void TfmCrosswordFontSelect::GetFormat(TFormatParameters& f) const {
  const std::string name = ToCp1251(cbFontName->currentText());
  if (cbFontName->currentIndex() >= 0 && !name.empty() && name != FontSeparator()) f.FontName = name;
  f.Size = spFontSize->value();
  f.Color = ReadColorFromPanel(pnFontColor);
  // Only the two lowest bits are replaced. With Style 5 and just italic ticked, 5 & ~3 leaves 4,
  // and adding italic (2) gives 6.
  f.Style = static_cast<uint8_t>((f.Style & ~3) | FontStyleBits(cbBold->isChecked(), cbItalic->isChecked(), false));
}
