/*
 * Edits a TDetailedParameters record on three tabs: saving of new definitions, the text font, and
 * the spelling and tag fonts with their switches. SetParameters spreads a record over the widgets
 * and GetParameters collects it again, so the widgets are the only state. Each font goes through
 * the same helpers, which work on a TFontBoxes set of pointers. The save and load buttons pass the
 * current widget values to and from the ini file without closing the dialog, and UpdateEnabled
 * keeps the controls in step with the check boxes.
 */
#include "workbench/ui/CrosswordOprViewParameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "export/ui/ColorPanelClick.h"
#include "platform/Codepage.h"
#include "settings/GlobalOption.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "workbench/DefinitionParameters.h"
#include "workbench/ui/ToolDialogParts.h"

namespace {

constexpr const char* kSection = "DETAILEDVIEW";

// The view's fonts are screen colours: every click opens the plain colour dialog.
class RgbPanelClick : public QObject {
 public:
  using QObject::QObject;
  // Takes the left press away from the label by returning true; other events pass through. The
  // event is cast to a mouse event only after its type is known, and the object is cast to a
  // widget because ColorPanel installs the filter on labels only.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      EditPanelColor(static_cast<QWidget*>(o), false);
      return true;
    }
    return false;
  }
};

QLabel* ColorPanel(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setFrameShape(QFrame::Box);
  l->setFixedSize(60, 22);
  l->setAlignment(Qt::AlignCenter);
  l->setCursor(Qt::PointingHandCursor);
  // The label owns its filter, so both go together and nobody else has to delete it.
  l->installEventFilter(new RgbPanelClick(l));
  return l;
}

// Builds one set of font controls and returns pointers to them; the page owns the widgets. The
// prefix keeps object names apart between the tabs: "cbSpell" gives cbSpellFontName,
// cbSpellFontSize and so on.
TfmCrosswordViewParameters::TFontBoxes FontPage(QWidget* page, QVBoxLayout* into, const char* prefix, bool underline) {
  TfmCrosswordViewParameters::TFontBoxes b{};
  auto* grid = new QGridLayout;
  into->addLayout(grid);
  const std::string p = prefix;
  b.name = MakeFontNameList(page, (p + "FontName").c_str(), true);
  auto* ln = new QLabel(Utf("Гарнитура:"), page);
  ln->setBuddy(b.name);
  grid->addWidget(ln, 0, 0);
  grid->addWidget(b.name, 0, 1, 1, 2);
  b.size = new QSpinBox(page);
  b.size->setObjectName(QString::fromStdString(p + "FontSize"));
  b.size->setRange(1, 200);
  auto* ls = new QLabel(Utf("Размер:"), page);
  ls->setBuddy(b.size);
  grid->addWidget(ls, 1, 0);
  grid->addWidget(b.size, 1, 1);
  b.color = ColorPanel(page, (p + "FontColor").c_str());
  grid->addWidget(new QLabel(Utf("Цвет:"), page), 2, 0);
  grid->addWidget(b.color, 2, 1);
  auto* styles = new QHBoxLayout;
  b.bold = new QCheckBox(Utf("Полужирный"), page);
  b.bold->setObjectName(QString::fromStdString(p + "Bold"));
  b.italic = new QCheckBox(Utf("Наклонный"), page);
  b.italic->setObjectName(QString::fromStdString(p + "Italic"));
  styles->addWidget(b.bold);
  styles->addWidget(b.italic);
  // Null marks a font without an underline choice; PutFont, ReadFont and EnableFont test for it
  // before they touch the box.
  b.underline = nullptr;
  if (underline) {
    b.underline = new QCheckBox(Utf("Подчеркнутый"), page);
    b.underline->setObjectName(QString::fromStdString(p + "Underline"));
    styles->addWidget(b.underline);
  }
  styles->addStretch(1);
  grid->addLayout(styles, 3, 0, 1, 3);
  grid->setColumnStretch(2, 1);
  return b;
}

// Shows a font record in its controls. Style is a bit set with bold 1, italic 2 and underline 4,
// so 5 ticks bold and underline. The plain colour number is wrapped as an RGB record, which is the
// form the panel takes.
void PutFont(const TfmCrosswordViewParameters::TFontBoxes& b, const TRTFFontParam& f) {
  SetFontName(b.name, f.FontName);
  b.size->setValue(f.Size);
  ShowColorOnPanel(TColorRec{f.Color, kColorModelRgb}, b.color);
  b.bold->setChecked(f.Style & 1);
  b.italic->setChecked(f.Style & 2);
  if (b.underline) b.underline->setChecked(f.Style & 4);
}

// The reverse of PutFont: builds a fresh record from the controls alone. Where there is no
// underline box the underline bit comes out clear, whatever the record shown before had.
TRTFFontParam ReadFont(const TfmCrosswordViewParameters::TFontBoxes& b) {
  TRTFFontParam f;
  f.FontName = ToCp1251(b.name->currentText());
  f.Size = b.size->value();
  f.Color = ColorToTColor(ReadColorFromPanel(b.color));
  f.Style = static_cast<uint8_t>(
      FontStyleBits(b.bold->isChecked(), b.italic->isChecked(), b.underline && b.underline->isChecked()));
  return f;
}

void EnableFont(const TfmCrosswordViewParameters::TFontBoxes& b, bool on) {
  for (QWidget* w : {static_cast<QWidget*>(b.name), static_cast<QWidget*>(b.size), static_cast<QWidget*>(b.color),
                     static_cast<QWidget*>(b.bold), static_cast<QWidget*>(b.italic)})
    w->setEnabled(on);
  if (b.underline) b.underline->setEnabled(on);
}

}  // namespace

TfmCrosswordViewParameters::TfmCrosswordViewParameters(QWidget* parent) : QDialog(parent) {
  setObjectName("fmCrosswordViewParameters");
  setWindowTitle(Utf("Параметры"));
  auto* top = new QVBoxLayout(this);
  cbBlockShow = new QCheckBox(Utf("Отключить все выделения"), this);
  cbBlockShow->setObjectName("cbBlockShow");
  top->addWidget(cbBlockShow);
  pcMain = new QTabWidget(this);
  pcMain->setObjectName("pcMain");
  top->addWidget(pcMain, 1);

  auto* misc = new QWidget(pcMain);
  misc->setObjectName("tsMisc");
  auto* ml = new QVBoxLayout(misc);
  cbSaveNewOpr = new QCheckBox(Utf("Сохранять новые определения в файле"), misc);
  cbSaveNewOpr->setObjectName("cbSaveNewOpr");
  ml->addWidget(cbSaveNewOpr);
  auto* fileRow = new QHBoxLayout;
  edFileName = new QLineEdit(misc);
  edFileName->setObjectName("edFileName");
  btFileName = MakeButton(misc, "...", "btFileName");
  btFileName->setFixedWidth(30);
  fileRow->addWidget(edFileName, 1);
  fileRow->addWidget(btFileName);
  ml->addLayout(fileRow);
  cbTagsIgnore = new QCheckBox(Utf("Удалять теги"), misc);
  cbTagsIgnore->setObjectName("cbTagsIgnore");
  cbTagsIgnore->setChecked(true);
  ml->addWidget(cbTagsIgnore);
  ml->addStretch(1);
  pcMain->addTab(misc, Utf("Разное"));

  // A font page: its switch (none for the text font) above the font's controls.
  auto page = [this](const char* name, const char* caption, const char* switchCaption, const char* switchName,
                     const char* prefix, bool underline, QCheckBox** toggle) {
    auto* w = new QWidget(pcMain);
    w->setObjectName(name);
    auto* l = new QVBoxLayout(w);
    // The text font passes a null toggle, so its empty switch caption and name are never used.
    if (toggle) {
      *toggle = new QCheckBox(Utf(switchCaption), w);
      (*toggle)->setObjectName(switchName);
      l->addWidget(*toggle);
    }
    TFontBoxes boxes = FontPage(w, l, prefix, underline);
    l->addStretch(1);
    pcMain->addTab(w, Utf(caption));
    return boxes;
  };
  fbDefault = page("tsDefault", "Основной текст", "", "", "cbDef", false, nullptr);
  fbSpell = page("tsSpell", "Орфография", "Проверка орфографии", "cbSpellCheck", "cbSpell", true, &cbSpellCheck);
  fbSpell.underline->setChecked(true);
  fbTags = page("tsTags", "Теги", "Выделение тегов", "cbTags", "cbTags", true, &cbTags);
  cbTags->setChecked(true);

  TDialogButtons b = AddDialogButtons(this, top, "Ok", "btOk");
  btOk = b.ok;
  btSave = MakeButton(this, "Сохранить", "btSave");
  btSave->setToolTip(Utf("Сохранить настройки по умолчанию"));
  btLoad = MakeButton(this, "Считать", "btLoad");
  btLoad->setToolTip(Utf("Считать настройки"));
  // Both buttons go in at position 0, so the one inserted last comes first: save, load, then what
  // the row already held.
  b.row->insertWidget(0, btLoad);
  b.row->insertWidget(0, btSave);

  connect(btFileName, &QPushButton::clicked, this, [this] {
    const QStringList f = AskToolFiles(
        this, TToolFileAsk{Utf("Выбор файла"), Utf("Текстовые файлы (*.txt);;Все файлы (*)"), GlobalOption.DictionaryDir,
                           true});
    // An empty list means that no file was chosen, and the typed name stays.
    if (!f.isEmpty()) edFileName->setText(f.front());
  });
  for (QCheckBox* c : {cbBlockShow, cbSaveNewOpr, cbSpellCheck, cbTags})
    connect(c, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  connect(btSave, &QPushButton::clicked, this, [this] { SaveDefaults(); });
  connect(btLoad, &QPushButton::clicked, this, [this] { ReadDefaults(); });
  // Has to follow the creation of all the controls: setting the check boxes fires UpdateEnabled,
  // which reaches into every tab.
  SetParameters(DefaultDetailedParameters);
  ApplyConfiguredFormFont(this);
}

// Derives the enabled state from the check boxes alone, so it can be called at any time and in any
// order. Disabling the tab widget greys out everything on it, while Qt remembers the state set on
// each child, which shows again once the tabs are enabled.
void TfmCrosswordViewParameters::UpdateEnabled() {
  pcMain->setEnabled(!cbBlockShow->isChecked());
  const bool save = cbSaveNewOpr->isChecked();
  edFileName->setEnabled(save);
  btFileName->setEnabled(save);
  cbTagsIgnore->setEnabled(save);
  EnableFont(fbSpell, cbSpellCheck->isChecked());
  EnableFont(fbTags, cbTags->isChecked());
}

// Changing a check box runs UpdateEnabled while the record is still half shown; this does no harm,
// since that method only reads check boxes and sets enabled states.
void TfmCrosswordViewParameters::SetParameters(const TDetailedParameters& p) {
  cbBlockShow->setChecked(p.BlockDetailedShow);
  cbSaveNewOpr->setChecked(p.NewOprSave);
  edFileName->setText(FromCp1251(p.NewOprFileName));
  cbTagsIgnore->setChecked(p.NewOprTagsIgnore);
  PutFont(fbDefault, p.DefaultFont);
  cbSpellCheck->setChecked(p.SpellCheck);
  PutFont(fbSpell, p.SpellFont);
  cbTags->setChecked(p.ShowTags);
  PutFont(fbTags, p.TagFont);
  // A box that already had the right value sends no toggled signal, so the states are brought up
  // to date here in any case.
  UpdateEnabled();
}

// Disabled controls are read as well, so the fonts and the file name survive when their switch is
// off.
void TfmCrosswordViewParameters::GetParameters(TDetailedParameters& p) const {
  p.BlockDetailedShow = cbBlockShow->isChecked();
  p.NewOprSave = cbSaveNewOpr->isChecked();
  p.NewOprFileName = ToCp1251(edFileName->text());
  p.NewOprTagsIgnore = cbTagsIgnore->isChecked();
  p.DefaultFont = ReadFont(fbDefault);
  p.SpellCheck = cbSpellCheck->isChecked();
  p.SpellFont = ReadFont(fbSpell);
  p.ShowTags = cbTags->isChecked();
  p.TagFont = ReadFont(fbTags);
}

// Stores what the controls show now, whether or not the dialog is later confirmed.
void TfmCrosswordViewParameters::SaveDefaults() { SaveDetailedParameters(Parameters(), GlobalOption.IniFileName, kSection); }

void TfmCrosswordViewParameters::ReadDefaults() {
  // The loader gets a record already filled from the controls, not an empty one, and the result is
  // then shown as a whole.
  TDetailedParameters p = Parameters();
  LoadDetailedParameters(p, GlobalOption.IniFileName, kSection);
  SetParameters(p);
}
