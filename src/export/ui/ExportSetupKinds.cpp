// The tabs of the export parameter editor that belong to template kinds: the Japanese picture puzzle,
// the honeycomb ring arrows, the circular grid and the key word; and the editor as the template export
// and print dialogs open it.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "export/ui/ExportSetup.h"
#include "export/ui/ExportWidgets.h"
#include "export/ui/ShablonSelectColor.h"
#include "platform/Codepage.h"
#include "settings/GlobalOption.h"
#include "settings/ui/ColorPanel.h"
#include "templates/CircleShablon.h"
#include "templates/HoneyShablon.h"
#include "templates/ShablonFactory.h"

using namespace export_setup;

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

QSpinBox* Spin(QWidget* parent, const char* name, int lo, int hi, int value) {
  auto* sp = new QSpinBox(parent);
  sp->setObjectName(name);
  sp->setRange(lo, hi);
  sp->setValue(value);
  sp->setMaximumWidth(80);
  return sp;
}

TMmEdit* Mm(QWidget* parent, const char* name, int lo, int hi, bool factor = false) {
  auto* e = new TMmEdit(lo, hi, parent, factor);
  e->setObjectName(name);
  return e;
}
}  // namespace

void TfmExportSetup::BuildKindTabs() {
  tsShablonJaponish1 = new QWidget(pcMain);
  tsShablonJaponish1->setObjectName("tsShablonJaponish1");
  {
    auto* f = new QFormLayout(tsShablonJaponish1);
    edJaponishRaz = Mm(tsShablonJaponish1, "edJaponishRaz", 40, 400);
    edJaponishPenWidth = Mm(tsShablonJaponish1, "edJaponishPenWidth", 0, 40);
    f->addRow(U("Размер ячейки, мм:"), edJaponishRaz);
    f->addRow(U("Ширина обводки, мм:"), edJaponishPenWidth);
    auto* bg = new QHBoxLayout();
    edJaponishBackGround = new QLineEdit(tsShablonJaponish1);
    edJaponishBackGround->setObjectName("edJaponishBackGround");
    btJaponishBackGround = FileButton(tsShablonJaponish1, "btJaponishBackGround");
    bg->addWidget(edJaponishBackGround, 1);
    bg->addWidget(btJaponishBackGround);
    f->addRow(U("Подложка"), bg);
    btJaponishSetColor = NamedButton(tsShablonJaponish1, "Основные цвета", "btJaponishSetColor");
    f->addRow(btJaponishSetColor);
    cbJaponishZadania = NamedBox(tsShablonJaponish1, "Вывод ячеек-заданий", "cbJaponishZadania");
    f->addRow(cbJaponishZadania);
    cbJaponishZadaniaPaint = NamedBox(tsShablonJaponish1, "Закраска невыводимых ячеек", "cbJaponishZadaniaPaint");
    f->addRow(cbJaponishZadaniaPaint);
    pnJaponishColor1 = Panel(tsShablonJaponish1, "pnJaponishColor1");
    pnJaponishPenColor1 = Panel(tsShablonJaponish1, "pnJaponishPenColor1");
    f->addRow(U("Цвет закраски:"), pnJaponishColor1);
    f->addRow(U("Цвет обводки:"), pnJaponishPenColor1);
    connect(btJaponishSetColor, &QPushButton::clicked, this, [this] { EditPalette(); });
    connect(btJaponishBackGround, &QPushButton::clicked, this, [this] {
      const QString f = PickFile(this, "Выбор подложки", FromCp1251(GlobalOption.ExeDir),
                                 "WMF (*.wmf *.emf);;BMP (*.bmp);;JPG (*.jpg *.jpeg);;Все файлы (*)");
      if (!f.isEmpty()) edJaponishBackGround->setText(f);
    });
  }

  tsShablonJaponish2 = new QWidget(pcMain);
  tsShablonJaponish2->setObjectName("tsShablonJaponish2");
  {
    auto* f = new QFormLayout(tsShablonJaponish2);
    cbJaponishShowInner = NamedBox(tsShablonJaponish2, "Вывод всех внутренних ячеек одним цветом", "cbJaponishShowInner");
    f->addRow(cbJaponishShowInner);
    pnJaponishColor2 = Panel(tsShablonJaponish2, "pnJaponishColor2");
    pnJaponishPenColor2 = Panel(tsShablonJaponish2, "pnJaponishPenColor2");
    f->addRow(U("Цвет закраски:"), pnJaponishColor2);
    f->addRow(U("Цвет обводки:"), pnJaponishPenColor2);
    cbJaponishPaintInner = NamedBox(tsShablonJaponish2, "Вывод ячеек фона", "cbJaponishPaintInner");
    f->addRow(cbJaponishPaintInner);
    cbJaponishSetka = NamedBox(tsShablonJaponish2, "Выводить сетку", "cbJaponishSetka");
    f->addRow(cbJaponishSetka);
    spJaponishStepSetka = Spin(tsShablonJaponish2, "spJaponishStepSetka", 2, 20, 5);
    f->addRow(U("Шаг сетки"), spJaponishStepSetka);
    pnJaponishSetkaPenColor = Panel(tsShablonJaponish2, "pnJaponishSetkaPenColor");
    f->addRow(U("Цвет сетки:"), pnJaponishSetkaPenColor);
    edJaponishSetkaWidth = Mm(tsShablonJaponish2, "edJaponishSetkaWidth", 0, 0, true);
    edJaponishSetkaWidth->SetFactor(2.0);
    f->addRow(U("Коэффициент ширины линий сетки"), edJaponishSetkaWidth);
  }
  for (QCheckBox* c : {cbJaponishZadania, cbJaponishZadaniaPaint, cbJaponishShowInner, cbJaponishSetka})
    connect(c, &QCheckBox::toggled, this, [this] { UpdateKindEnabled(); });

  tsHoney = new QWidget(pcMain);
  tsHoney->setObjectName("tsHoney");
  {
    QFormLayout* f = GroupTab(tsHoney, "Параметры сотовых кроссвордов");
    QWidget* box = tsHoney;
    cbHoneyShow = NamedBox(box, "Вывод стрелок", "cbHoneyShow");
    edHoneyWidth = Mm(box, "edHoneyWidth", 3, 80);
    pnHoneyColor = Panel(box, "pnHoneyColor");
    spHoneyLen = Spin(box, "spHoneyLen", 5, 70, 25);
    f->addRow(cbHoneyShow);
    f->addRow(U("Ширина, мм:"), edHoneyWidth);
    f->addRow(U("Цвет стрелки:"), pnHoneyColor);
    f->addRow(U("Длина, %:"), spHoneyLen);
    connect(cbHoneyShow, &QCheckBox::toggled, this, [this] { UpdateKindEnabled(); });
  }

  tsCircle = new QWidget(pcMain);
  tsCircle->setObjectName("tsCircle");
  {
    QFormLayout* f = GroupTab(tsCircle, "Параметры шаблона");
    QWidget* box = tsCircle;
    edBaseRadius = Mm(box, "edBaseRadius", 250, 5000);
    edBaseRadius->SetTenths(1500);
    spSpeedOfChangeRadius = Spin(box, "spSpeedOfChangeRadius", 0, 75, 10);
    f->addRow(U("Размер внешнего кольца, мм:"), edBaseRadius);
    f->addRow(U("Скорость изменения радиуса, %:"), spSpeedOfChangeRadius);
    lbCircleCrossword = Heading(tsCircle, "Параметры кроссворда:");
    cbAutoDecreaseChars = NamedBox(tsCircle, "Автоматическое уменьшение символов", "cbAutoDecreaseChars");
    auto* l = static_cast<QVBoxLayout*>(tsCircle->layout());
    l->insertWidget(1, lbCircleCrossword);
    l->insertWidget(2, cbAutoDecreaseChars);
    lbCircleCrossword->setVisible(false);
    cbAutoDecreaseChars->setVisible(false);
  }

  tsKeyWord = new QWidget(pcMain);
  tsKeyWord->setObjectName("tsKeyWord");
  {
    auto* g = new QGridLayout(tsKeyWord);
    auto* cells = new QFormLayout();
    cbKeyWordShow = NamedBox(tsKeyWord, "Выводить ключевые ячейки", "cbKeyWordShow");
    cbKeyWordFill = NamedBox(tsKeyWord, "Закраска ячейки", "cbKeyWordFill");
    pnKeyWordBrushColor = Panel(tsKeyWord, "pnKeyWordBrushColor");
    pnKeyWordpenColor = Panel(tsKeyWord, "pnKeyWordpenColor");
    btKeyWordForm = NamedButton(tsKeyWord, "Форма клетки", "btKeyWordForm");
    cells->addRow(cbKeyWordShow);
    cells->addRow(cbKeyWordFill);
    cells->addRow(U("Цвет закраски:"), pnKeyWordBrushColor);
    cells->addRow(U("Цвет обводки:"), pnKeyWordpenColor);
    cells->addRow(btKeyWordForm);
    spKeyWordBeginNumber = Spin(tsKeyWord, "spKeyWordBeginNumber", 1, 99, 1);
    cells->addRow(U("Начать нумерацию с "), spKeyWordBeginNumber);
    cbKeyWordShowTable = NamedBox(tsKeyWord, "Выводить заготовку-таблицу", "cbKeyWordShowTable");
    cells->addRow(cbKeyWordShowTable);
    g->addLayout(cells, 0, 0);
    auto* digits = new QFormLayout();
    cbKeyWordDigitShow = NamedBox(tsKeyWord, "Выводить цифры в ключевых ячейках", "cbKeyWordDigitShow");
    digits->addRow(cbKeyWordDigitShow);
    AddFontRows(tsKeyWord, digits, "KeyWord", "", cbKeyWordFontName, cbKeyWordFontSize, cbKeyWordBold,
                cbKeyWordItalic, pnKeyWordFontColor);
    AddOffsetRows(tsKeyWord, digits, "edKeyWordFX", "edKeyWordFY", edKeyWordFX, edKeyWordFY);
    AddAlignRows(tsKeyWord, digits, "cbKeyWordAlignX", "cbKeyWordAlignY", cbKeyWordAlignX, cbKeyWordAlignY);
    g->addLayout(digits, 0, 1);
    g->setRowStretch(1, 1);
    for (QCheckBox* c : {cbKeyWordShow, cbKeyWordFill, cbKeyWordDigitShow})
      connect(c, &QCheckBox::toggled, this, [this] { UpdateKindEnabled(); });
    connect(btKeyWordForm, &QPushButton::clicked, this, [this] { EditShape(keyWordForm_, 2); });
  }
  // Readable before a key-word tab is loaded.
  if (const std::unique_ptr<TShablon> t = CreateShablon(1, 1, 0)) SetKeyWord(*t);
}

void TfmExportSetup::UpdateKindEnabled() {
  const bool tasks = cbJaponishZadania->isChecked();
  cbJaponishZadaniaPaint->setEnabled(tasks);
  const bool taskFill = tasks && cbJaponishZadaniaPaint->isChecked();
  pnJaponishColor1->setEnabled(taskFill);
  pnJaponishPenColor1->setEnabled(taskFill);
  const bool inner = cbJaponishShowInner->isChecked();
  for (QWidget* w : {(QWidget*)cbJaponishPaintInner, (QWidget*)pnJaponishColor2, (QWidget*)pnJaponishPenColor2})
    w->setEnabled(inner);
  const bool grid = cbJaponishSetka->isChecked();
  for (QWidget* w : {(QWidget*)spJaponishStepSetka, (QWidget*)pnJaponishSetkaPenColor, (QWidget*)edJaponishSetkaWidth})
    w->setEnabled(grid);

  for (QWidget* w : {(QWidget*)edHoneyWidth, (QWidget*)pnHoneyColor, (QWidget*)spHoneyLen})
    w->setEnabled(cbHoneyShow->isChecked());

  const bool key = cbKeyWordShow->isChecked();
  for (QWidget* w : {(QWidget*)cbKeyWordFill, (QWidget*)btKeyWordForm, (QWidget*)pnKeyWordpenColor,
                     (QWidget*)cbKeyWordDigitShow, (QWidget*)cbKeyWordShowTable, (QWidget*)spKeyWordBeginNumber})
    w->setEnabled(key);
  pnKeyWordBrushColor->setEnabled(key && cbKeyWordFill->isChecked());
  const bool digits = key && cbKeyWordDigitShow->isChecked();
  KeyWordDigits().font.SetEnabled(digits);
  for (QWidget* w : {(QWidget*)edKeyWordFX, (QWidget*)edKeyWordFY, (QWidget*)cbKeyWordAlignX, (QWidget*)cbKeyWordAlignY})
    w->setEnabled(digits);
}

TDigitControls TfmExportSetup::KeyWordDigits() const {
  return {cbKeyWordDigitShow, {cbKeyWordFontName, cbKeyWordFontSize, cbKeyWordBold, cbKeyWordItalic, pnKeyWordFontColor},
          edKeyWordFX, edKeyWordFY, cbKeyWordAlignX, cbKeyWordAlignY};
}

// ---- Japanese ----

void TfmExportSetup::SetJaponish(const TJaponishShablon& s) {
  edJaponishRaz->SetTenths(s.CellSize);
  edJaponishPenWidth->SetTenths(s.PenWidth);
  edJaponishBackGround->setText(FromCp1251(s.Addishen.BackgroundPicture));
  const TJaponishPalette& p = s.Palette;
  palette_ = p;
  secondColor_ = s.BackColorIndex;
  mainColor_ = s.MainColorIndex;
  cbJaponishZadania->setChecked(p.Zadania);
  cbJaponishZadaniaPaint->setChecked(p.ZadaniaPaint);
  ShowColorOnPanel(p.ZadaniaColor, pnJaponishColor1);
  ShowColorOnPanel(p.ZadaniaPenColor, pnJaponishPenColor1);
  cbJaponishShowInner->setChecked(p.QuestionsRezim);
  ShowColorOnPanel(p.QuestionsColor, pnJaponishColor2);
  ShowColorOnPanel(p.QuestionsPenColor, pnJaponishPenColor2);
  cbJaponishPaintInner->setChecked(p.PaintBackground);
  cbJaponishSetka->setChecked(p.ShowSetka);
  spJaponishStepSetka->setValue(p.SetkaStep);
  ShowColorOnPanel(p.SetkaColor, pnJaponishSetkaPenColor);
  edJaponishSetkaWidth->SetFactor(p.SetkaWidth);
  UpdateKindEnabled();
}

void TfmExportSetup::GetJaponish(TJaponishShablon& s) const {
  // Written after the main tab: these three fields are the Japanese tab's.
  s.CellSize = edJaponishRaz->Tenths();
  s.PenWidth = edJaponishPenWidth->Tenths();
  s.Addishen.BackgroundPicture = ToCp1251(edJaponishBackGround->text());
  TJaponishPalette& p = s.Palette;
  p.Colors = palette_.Colors;
  p.ColorCount = palette_.ColorCount;
  p.ShowBackColor = palette_.ShowBackColor;
  s.BackColorIndex = static_cast<uint8_t>(secondColor_);
  p.Zadania = cbJaponishZadania->isChecked();
  p.ZadaniaPaint = cbJaponishZadaniaPaint->isChecked();
  p.ZadaniaColor = ReadColorFromPanel(pnJaponishColor1);
  p.ZadaniaPenColor = ReadColorFromPanel(pnJaponishPenColor1);
  p.QuestionsRezim = cbJaponishShowInner->isChecked();
  p.QuestionsColor = ReadColorFromPanel(pnJaponishColor2);
  p.QuestionsPenColor = ReadColorFromPanel(pnJaponishPenColor2);
  p.PaintBackground = cbJaponishPaintInner->isChecked();
  p.ShowSetka = cbJaponishSetka->isChecked();
  p.SetkaStep = spJaponishStepSetka->value();
  p.SetkaColor = ReadColorFromPanel(pnJaponishSetkaPenColor);
  p.SetkaWidth = static_cast<float>(edJaponishSetkaWidth->Factor());
}

void TfmExportSetup::EditPalette() {
  TJaponishPalette p = palette_;
  int second = secondColor_;
  bool ok = false;
  if (PaletteExec) {
    ok = PaletteExec(p, second);
  } else {
    TfmShablonSelectColor d(this);
    d.SetPalette(palette_);
    d.SetMainColorIndex(mainColor_);  // shown only: the template editor owns the main colour
    d.SetSecondColorIndex(secondColor_);
    ok = d.exec() == QDialog::Accepted;
    if (ok) {
      p = d.GetPalette();
      second = d.SecondColorIndex();
    }
  }
  if (!ok) return;
  palette_.Colors = p.Colors;
  palette_.ColorCount = p.ColorCount;
  palette_.ShowBackColor = p.ShowBackColor;
  secondColor_ = second;
}

// ---- honeycomb, circle ----

void TfmExportSetup::SetHoney(const THoneyStrelkaGraphics& g) {
  cbHoneyShow->setChecked(g.Show);
  edHoneyWidth->SetTenths(g.Width);
  ShowColorOnPanel(g.Color, pnHoneyColor);
  spHoneyLen->setValue(g.Len);
  UpdateKindEnabled();
}

THoneyStrelkaGraphics TfmExportSetup::GetHoney() const {
  THoneyStrelkaGraphics g;
  g.Show = cbHoneyShow->isChecked();
  g.Width = edHoneyWidth->Tenths();
  g.Color = ReadColorFromPanel(pnHoneyColor);
  g.Len = static_cast<uint8_t>(spHoneyLen->value());
  return g;
}

void TfmExportSetup::SetCircle(const TCircleShablon& s) {
  edBaseRadius->SetTenths(s.BaseRadius);
  spSpeedOfChangeRadius->setValue(s.SpeedOfChangeRadius);
  cbAutoDecreaseChars->setChecked(s.AutoDecreaseChars);
}

void TfmExportSetup::GetCircle(TCircleShablon& s) const {
  s.BaseRadius = edBaseRadius->Tenths();
  s.SpeedOfChangeRadius = static_cast<uint8_t>(spSpeedOfChangeRadius->value());
  if (cbAutoDecreaseChars->isVisibleTo(tsCircle)) s.AutoDecreaseChars = cbAutoDecreaseChars->isChecked();
}

void TfmExportSetup::ShowCircleCrosswordOptions() {
  lbCircleCrossword->setVisible(true);
  cbAutoDecreaseChars->setVisible(true);
}

// ---- key word ----

void TfmExportSetup::SetKeyWord(const TShablon& s) {
  const TKletkaGraphics& k = s.KeyWordKletka;
  cbKeyWordShow->setChecked(!k.NoPaint);
  cbKeyWordFill->setChecked(!k.NoFill);
  ShowColorOnPanel(k.BrushColor, pnKeyWordBrushColor);
  ShowColorOnPanel(k.PenColor, pnKeyWordpenColor);
  keyWordForm_ = k.Form;
  KeyWordDigits().Set(s.KeyWordDigits);
  spKeyWordBeginNumber->setValue(std::clamp<int>(s.BeginNumber, 1, 99));
  cbKeyWordShowTable->setChecked(s.ShowKeyWordTable);
  UpdateKindEnabled();
}

void TfmExportSetup::GetKeyWord(TShablon& s) const {
  TKletkaGraphics& k = s.KeyWordKletka;
  k.NoPaint = !cbKeyWordShow->isChecked();
  k.NoFill = !cbKeyWordFill->isChecked();
  k.BrushColor = ReadColorFromPanel(pnKeyWordBrushColor);
  k.PenColor = ReadColorFromPanel(pnKeyWordpenColor);
  k.Form = keyWordForm_;
  KeyWordDigits().Get(s.KeyWordDigits);
  s.BeginNumber = static_cast<uint16_t>(spKeyWordBeginNumber->value());
  s.ShowKeyWordTable = cbKeyWordShowTable->isChecked();
}

// ---- the template callers ----

void export_setup::LoadShablonTabs(TfmExportSetup& d, const TShablon& s, bool digits) {
  d.HideAll();
  d.SetShablonMain(s);
  d.SetWideAbris(s.WideAbris);
  d.ShowTab(d.tsShablonMain, true);
  d.ShowTab(d.tsWideAbris, true);
  if (digits) {
    d.SetDigits(s.Digits);
    d.ShowTab(d.tsShablonDigits, true);
  }
  if (s.HasWallStyle) {
    d.SetStenki(s.StenkaColor, s.StenkaScale);
    d.ShowTab(d.tsShablonStenki, true);
  }
  if (s.HasArrowStyle) {
    d.SetStrelka(s.Strelka);
    d.ShowTab(d.tsShablonStrelka, true);
  }
}

void export_setup::StoreShablonTabs(const TfmExportSetup& d, TShablon& s, bool digits) {
  d.GetShablonMain(s);
  s.WideAbris = d.GetWideAbris();
  if (digits) s.Digits = d.GetDigits();
  if (s.HasWallStyle) d.GetStenki(s.StenkaColor, s.StenkaScale);
  if (s.HasArrowStyle) s.SetStrelkaGraphics(d.GetStrelka());
}

bool EditShablonStyle(QWidget* parent, TShablon& s, bool withKeyWord) {
  const int kind = s.Kind();
  auto* japanese = kind == 4 ? dynamic_cast<TJaponishShablon*>(&s) : nullptr;
  auto* honey = kind == 9 || kind == 10 ? dynamic_cast<TBaseHoneyShablon*>(&s) : nullptr;
  auto* circle = kind == 11 ? dynamic_cast<TCircleShablon*>(&s) : nullptr;
  const bool keyWord = withKeyWord && kind == 13;

  TfmExportSetup dlg(parent);
  LoadShablonTabs(dlg, s, s.ShowsNumbers || japanese);
  dlg.ShowTab(dlg.tsShablonMain, !japanese);
  dlg.ShowTab(dlg.tsWideAbris, !japanese);
  if (japanese) {
    dlg.SetJaponish(*japanese);
    dlg.ShowTab(dlg.tsShablonJaponish1, true);
    dlg.ShowTab(dlg.tsShablonJaponish2, true);
    dlg.pcMain->setCurrentWidget(dlg.tsShablonJaponish1);
  }
  if (honey) {
    dlg.SetHoney(honey->HoneyStrelka);
    dlg.ShowTab(dlg.tsHoney, true);
  }
  if (circle) {
    dlg.SetCircle(*circle);
    dlg.ShowTab(dlg.tsCircle, true);
  }
  if (keyWord) {
    dlg.SetKeyWord(s);
    dlg.ShowTab(dlg.tsKeyWord, true);
  }
  if (!japanese) dlg.pcMain->setCurrentWidget(dlg.tsShablonMain);
  if (dlg.exec() != QDialog::Accepted) return false;
  StoreShablonTabs(dlg, s, s.ShowsNumbers || japanese);
  if (japanese) dlg.GetJaponish(*japanese);
  if (honey) honey->HoneyStrelka = dlg.GetHoney();
  if (circle) dlg.GetCircle(*circle);
  if (keyWord) dlg.GetKeyWord(s);
  return true;
}
