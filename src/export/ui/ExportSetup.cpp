#include "export/ui/ExportSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "export/ExportNumbers.h"
#include "export/ui/ColorPanelClick.h"
#include "export/ui/ExportWidgets.h"
#include "export/ui/KletkaFormDialog.h"
#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "settings/GlobalOption.h"
#include "settings/Services.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "settings/ui/FileDialogs.h"
#include "settings/ui/FontCombos.h"
#include "templates/ShablonFactory.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}  // namespace

using namespace export_setup;

// ---- shared helpers ----

QLabel* export_setup::Panel(QWidget* parent, const char* name) {
  auto* p = new QLabel(parent);
  p->setObjectName(name);
  p->setFixedSize(48, 20);
  p->setAlignment(Qt::AlignCenter);
  p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  MakeColorPanelClickable(p);
  return p;
}

QLabel* export_setup::Heading(QWidget* parent, const char* text) {
  auto* head = new QLabel(U(text), parent);
  QFont bold = head->font();
  bold.setBold(true);
  head->setFont(bold);
  return head;
}

TFontControls export_setup::AddFontRows(QWidget* tab, QFormLayout* f, const std::string& prefix,
                                        const std::string& suffix, QComboBox*& name, QComboBox*& size, QCheckBox*& bold,
                                        QCheckBox*& italic, QLabel*& color) {
  auto n = [&](const char* what, const char* lead = "cb") { return lead + prefix + what + suffix; };
  name = NewFontNameCombo(tab, n("FontName").c_str());
  size = NewFontSizeCombo(tab, n("FontSize").c_str());
  bold = NamedBox(tab, "Полужирный", n("Bold").c_str());
  italic = NamedBox(tab, "Наклонный", n("Italic").c_str());
  color = Panel(tab, n("FontColor", "pn").c_str());
  f->addRow(U("Гарнитура"), name);
  f->addRow(U("Размер"), size);
  auto* styles = new QHBoxLayout();
  styles->addWidget(bold);
  styles->addWidget(italic);
  styles->addStretch(1);
  f->addRow(styles);
  f->addRow(U("Цвет шрифта:"), color);
  return {name, size, bold, italic, color};
}

void export_setup::AddOffsetRows(QWidget* tab, QFormLayout* f, const char* xName, const char* yName, TMmEdit*& x,
                                 TMmEdit*& y) {
  x = new TMmEdit(0, 100, tab);
  x->setObjectName(xName);
  y = new TMmEdit(0, 100, tab);
  y->setObjectName(yName);
  f->addRow(U("Смещение по Х, мм:"), x);
  f->addRow(U("Смещение по Y, мм:"), y);
}

void export_setup::AddAlignRows(QWidget* tab, QFormLayout* f, const char* xName, const char* yName, QComboBox*& x,
                                QComboBox*& y) {
  x = new QComboBox(tab);
  x->setObjectName(xName);
  x->addItems({U("слева"), U("справа"), U("по центру")});
  y = new QComboBox(tab);
  y->setObjectName(yName);
  y->addItems({U("сверху"), U("снизу"), U("по центру")});
  f->addRow(U("Выравн. по X"), x);
  f->addRow(U("Выравн. по Y"), y);
}

void TDigitControls::Set(const TDigitGraphics& d) const {
  visible->setChecked(!d.Hidden);
  font.Set(d.FontName, d.FontSize, d.Style, d.FontColor);
  dx->SetTenths(d.DX);
  dy->SetTenths(d.DY);
  alignX->setCurrentIndex(d.AlignX < 3 ? d.AlignX : 0);
  alignY->setCurrentIndex(d.AlignY < 3 ? d.AlignY : 0);
}

void TDigitControls::Get(TDigitGraphics& d) const {
  d.Hidden = !visible->isChecked();
  int size = d.FontSize;
  ReadFont(font, d.FontName, size, d.Style, d.FontColor);
  d.FontSize = static_cast<uint8_t>(size);
  d.DX = dx->Tenths();
  d.DY = dy->Tenths();
  d.AlignX = static_cast<uint8_t>(std::max(alignX->currentIndex(), 0));
  d.AlignY = static_cast<uint8_t>(std::max(alignY->currentIndex(), 0));
}

void TFontControls::Set(const std::string& fontName, int fontSize, int style, const TColorRec& c) const {
  name->setCurrentText(FromCp1251(fontName));
  size->setCurrentText(QString::number(fontSize));
  bold->setChecked(style & 1);
  italic->setChecked(style & 2);
  ShowColorOnPanel(c, color);
}

void TFontControls::SetEnabled(bool on) const {
  for (QWidget* w : {(QWidget*)name, (QWidget*)size, (QWidget*)bold, (QWidget*)italic, (QWidget*)color})
    w->setEnabled(on);
}

void export_setup::ReadFont(const TFontControls& c, std::string& name, int& size, uint8_t& style, TColorRec& color) {
  name = ToCp1251(c.name->currentText());
  size = FontSizeOf(c.size, size);
  style = static_cast<uint8_t>((style & ~3) | (c.bold->isChecked() ? 1 : 0) | (c.italic->isChecked() ? 2 : 0));
  color = ReadColorFromPanel(c.color);
}

QPushButton* export_setup::FileButton(QWidget* parent, const char* name) {
  QPushButton* b = NamedButton(parent, "...", name);
  b->setFixedWidth(32);
  return b;
}

QFormLayout* export_setup::GroupTab(QWidget* tab, const char* title) {
  auto* l = new QVBoxLayout(tab);
  auto* box = new QGroupBox(U(title), tab);
  l->addWidget(box);
  l->addStretch(1);
  return new QFormLayout(box);
}

QString export_setup::PickFile(QWidget* parent, const char* title, const QString& folder, const char* filters) {
  TFileAsk a;
  a.title = U(title);
  a.filters = U(filters).split(";;", Qt::SkipEmptyParts);
  a.folder = folder;
  a.save = false;
  return AskFileName(parent, a).name;
}

// ---- millimetre field ----

TMmEdit::TMmEdit(int lo, int hi, QWidget* parent, bool factor) : QLineEdit(parent), lo_(lo), hi_(hi), factor_(factor) {
  setMaximumWidth(80);
  connect(this, &QLineEdit::editingFinished, this, [this] { Check(); });
}

void TMmEdit::SetTenths(int tenths) { setText(FromCp1251(TenthsText(tenths))); }
void TMmEdit::SetFactor(double v) { setText(QString::fromStdString(FloatToStrFixed(v, 1))); }

bool TMmEdit::Check() {
  const std::string t = ToCp1251(text());
  const auto shown = factor_ ? FactorFieldText(t) : MmFieldText(t, lo_, hi_);
  if (!shown) {
    ShowError(Utf8ToCp1251("Неверный формат числа!"));
    setFocus();
    return false;
  }
  setText(FromCp1251(*shown));
  return true;
}

int TMmEdit::Tenths() const { return MmFieldTenths(ToCp1251(text()), lo_, hi_).value_or(lo_); }
double TMmEdit::Factor() const { return FactorFieldValue(ToCp1251(text())).value_or(1.1); }

// ---- the editor ----

TfmExportSetup::TfmExportSetup(QWidget* parent) : QDialog(parent) {
  setObjectName("fmExportSetup");
  setWindowTitle(U("Установки экспорта"));
  auto* top = new QVBoxLayout(this);
  pcMain = new QTabWidget(this);
  pcMain->setObjectName("pcMain");
  pcMain->tabBar()->setElideMode(Qt::ElideNone);
  top->addWidget(pcMain, 1);
  BuildTemplateTabs();
  BuildCrosswordTabs();
  BuildKindTabs();
  // The tabs in the order of the style file; the form shows the first five.
  const std::pair<QWidget*, const char*> order[] = {
      {tsShablonMain, "Шаблон. Главная."},
      {tsShablonDigits, "Шаблон. Цифры."},
      {tsShablonStenki, "Шаблон. Стенки."},
      {tsWideAbris, "Внешний контур"},
      {tsShablonStrelka, "Шаблон. Стрелки."},
      {tsCrossword, "Кроссворд. Буквы."},
      {tsRTFParameters, "Кроссворд. RTF параметры."},
      {tsSkanwordOpr, "Сканворд. Определения."},
      {tsShablonJaponish1, "Японский. Главная."},
      {tsShablonJaponish2, "Японский. Внутренние ячейки."},
      {tsFillWord, "Филворд"},
      {tsHoney, "Сотовые"},
      {tsCircle, "Круговые"},
      {tsKeyWord, "Ключевое слово"},
      {tsSapper, "\"Сапер\""},
  };
  for (const auto& [tab, caption] : order) pcMain->addTab(tab, U(caption));
  for (int i = 5; i < pcMain->count(); ++i) pcMain->setTabVisible(i, false);

  const TDialogButtons b = AddDialogButtons(this, top, "Ok", "btOk");
  btOk = b.ok;
  btCancel = b.cancel;
  // Every field readable before its tab is loaded: the records' defaults.
  edRAZ->SetTenths(100);
  edPenWidth->SetTenths(7);
  SetDigits(DefaultDigits());
  SetStenki(TColorRec{}, 2.0f);
  SetWideAbris(DefaultWideAbris());
  SetStrelka(DefaultStrelka());
  ApplyConfiguredFormFont(this);
  UpdateEnabled();
  UpdateCrosswordEnabled();
  UpdateKindEnabled();
  setMinimumWidth(540);
}

void TfmExportSetup::BuildTemplateTabs() {
  tsShablonMain = new QWidget(pcMain);
  tsShablonMain->setObjectName("tsShablonMain");
  {
    auto* g = new QGridLayout(tsShablonMain);
    auto* f = new QFormLayout();
    edRAZ = new TMmEdit(40, 400, tsShablonMain);
    edRAZ->setObjectName("edRAZ");
    edPenWidth = new TMmEdit(0, 40, tsShablonMain);
    edPenWidth->setObjectName("edPenWidth");
    spScale = new QSpinBox(tsShablonMain);
    spScale->setObjectName("spScale");
    spScale->setRange(1, 10);
    spScale->setMaximumWidth(80);
    f->addRow(U("Размер ячейки, мм:"), edRAZ);
    f->addRow(U("Ширина обводки, мм:"), edPenWidth);
    f->addRow(U("Коэффициент масштабирования:"), spScale);
    g->addLayout(f, 0, 0, 1, 2);
    auto cells = [&](int col, const char* title, QLabel*& pen, QCheckBox*& fill, QLabel*& brush, const char* penName,
                     const char* fillName, const char* brushName) {
      auto* l = new QFormLayout();
      l->addRow(Heading(tsShablonMain, title));
      pen = Panel(tsShablonMain, penName);
      l->addRow(U("Цвет обводки:"), pen);
      fill = NamedBox(tsShablonMain, "Закраска ячейки", fillName);
      l->addRow(fill);
      brush = Panel(tsShablonMain, brushName);
      l->addRow(U("Цвет закраски:"), brush);
      g->addLayout(l, 1, col);
      return l;
    };
    QFormLayout* c1 = cells(0, "Буквенные ячейки", pnPenColor1, cbFill1, pnBrushColor1, "pnPenColor1", "cbFill1",
                            "pnBrushColor1");
    btCharForm = NamedButton(tsShablonMain, "Форма клетки", "btCharForm");
    c1->addRow(btCharForm);
    cbVisible2 = NamedBox(tsShablonMain, "Выводить остальные ячейки", "cbVisible2");
    QFormLayout* c2 = cells(1, "Остальные ячейки", pnPenColor2, cbFill2, pnBrushColor2, "pnPenColor2", "cbFill2",
                            "pnBrushColor2");
    c2->insertRow(1, cbVisible2);
    cbShowOutSide = NamedBox(tsShablonMain, "Вывод \"крайних\" ячеек", "cbShowOutSide");
    c2->addRow(cbShowOutSide);
    btNotCharForm = NamedButton(tsShablonMain, "Форма клетки", "btNotCharForm");
    c2->addRow(btNotCharForm);
    cbCMYKAdaptation = NamedBox(tsShablonMain, "CMYK адаптация", "cbCMYKAdaptation");
    cbUnite = NamedBox(tsShablonMain, "Объединение ячеек", "cbUnite");
    g->addWidget(cbCMYKAdaptation, 2, 0);
    g->addWidget(cbUnite, 2, 1);
    auto* bg = new QHBoxLayout();
    auto* lbBg = new QLabel(U("Подложка"), tsShablonMain);
    edBackGroundFileName = new QLineEdit(tsShablonMain);
    edBackGroundFileName->setObjectName("edBackGroundFileName");
    lbBg->setBuddy(edBackGroundFileName);
    btBackGround = FileButton(tsShablonMain, "btBackGround");
    bg->addWidget(lbBg);
    bg->addWidget(edBackGroundFileName, 1);
    bg->addWidget(btBackGround);
    g->addLayout(bg, 3, 0, 1, 2);
    g->setRowStretch(4, 1);
  }

  tsShablonDigits = new QWidget(pcMain);
  tsShablonDigits->setObjectName("tsShablonDigits");
  {
    auto* f = new QFormLayout(tsShablonDigits);
    cbFontVisible = NamedBox(tsShablonDigits, "Выводить цифры шаблона", "cbFontVisible");
    f->addRow(cbFontVisible);
    AddFontRows(tsShablonDigits, f, "", "", cbFontName, cbFontSize, cbBold, cbItalic, pnFontColor);
    AddOffsetRows(tsShablonDigits, f, "edFontPoX", "edFontPoY", edFontPoX, edFontPoY);
    AddAlignRows(tsShablonDigits, f, "cbFontAlignX", "cbFontAlignY", cbFontAlignX, cbFontAlignY);
  }

  tsShablonStenki = new QWidget(pcMain);
  tsShablonStenki->setObjectName("tsShablonStenki");
  {
    QFormLayout* f = GroupTab(tsShablonStenki, "Параметры стенок");
    pnStenkaColor = Panel(tsShablonStenki, "pnStenkaColor");
    edStenkaWidth = new TMmEdit(0, 0, tsShablonStenki, true);
    edStenkaWidth->setObjectName("edStenkaWidth");
    f->addRow(U("Цвет стенки:"), pnStenkaColor);
    f->addRow(U("Коэффициент ширины стенки"), edStenkaWidth);
  }

  tsWideAbris = new QWidget(pcMain);
  tsWideAbris->setObjectName("tsWideAbris");
  {
    auto* f = new QFormLayout(tsWideAbris);
    cbShowWideAbris = NamedBox(tsWideAbris, "Вывод контура", "cbShowWideAbris");
    edWideAbrisWidth = new TMmEdit(3, 80, tsWideAbris);
    edWideAbrisWidth->setObjectName("edWideAbrisWidth");
    pnWideAbrisColor = Panel(tsWideAbris, "pnWideAbrisColor");
    cbOutLineAbrisOnly = NamedBox(tsWideAbris, "Не включать внутренние зоны", "cbOutLineAbrisOnly");
    f->addRow(cbShowWideAbris);
    f->addRow(U("Ширина, мм:"), edWideAbrisWidth);
    f->addRow(U("Цвет контура:"), pnWideAbrisColor);
    f->addRow(cbOutLineAbrisOnly);
  }

  tsShablonStrelka = new QWidget(pcMain);
  tsShablonStrelka->setObjectName("tsShablonStrelka");
  {
    auto* f = new QFormLayout(tsShablonStrelka);
    cbShowStrelks = NamedBox(tsShablonStrelka, "Выводить стрелки", "cbShowStrelks");
    f->addRow(cbShowStrelks);
    pnStrelkaColor = Panel(tsShablonStrelka, "pnStrelkaColor");
    f->addRow(U("Цвет стрелки:"), pnStrelkaColor);
    edStrelkaWidth = new TMmEdit(1, 20, tsShablonStrelka);
    edStrelkaWidth->setObjectName("edStrelkaWidth");
    edStrelkaWidth->setMaxLength(3);
    f->addRow(U("Толщина стрелки:"), edStrelkaWidth);
    auto spin = [&](const char* name, const char* caption, int lo, int hi, int def) {
      auto* sp = new QSpinBox(tsShablonStrelka);
      sp->setObjectName(name);
      sp->setRange(lo, hi);
      sp->setValue(def);
      sp->setMaximumWidth(80);
      f->addRow(U(caption), sp);
      return sp;
    };
    spStrelkaLen1 = spin("spStrelkaLen1", "Длина 1-й линии, %:", 20, 48, 40);
    spStrelkaLen2 = spin("spStrelkaLen2", "Длина 2-й линии, %:", 10, 40, 20);
    spStrelkaLen3 = spin("spStrelkaLen3", "Длина размаха стрелки %:", 10, 20, 15);
    spStrelkaLen4 = spin("spStrelkaLen4", "Обратный отход стрелки, %:", 0, 10, 5);
    spAngle = spin("spAngle", "Угол размаха стрелки, град", 10, 45, 30);
    cbStrelkiFileName = NamedBox(tsShablonStrelka, "З&агрузить стрелки из файла", "cbStrelkiFileName");
    f->addRow(cbStrelkiFileName);
    auto* row = new QHBoxLayout();
    edStrelkiFileName = new QLineEdit(tsShablonStrelka);
    edStrelkiFileName->setObjectName("edStrelkiFileName");
    btStrelkiFileName = FileButton(tsShablonStrelka, "btStrelkiFileName");
    row->addWidget(edStrelkiFileName, 1);
    row->addWidget(btStrelkiFileName);
    f->addRow(row);
    auto limits = [this] {
      int m2 = 0, m3 = 0;
      ArrowLengthLimits(spStrelkaLen1->value(), spStrelkaLen2->value(), m2, m3);
      spStrelkaLen2->setMaximum(m2);  // lowers a larger value to the limit
      ArrowLengthLimits(spStrelkaLen1->value(), spStrelkaLen2->value(), m2, m3);
      spStrelkaLen3->setMaximum(m3);
    };
    connect(spStrelkaLen1, &QSpinBox::valueChanged, this, limits);
    connect(spStrelkaLen2, &QSpinBox::valueChanged, this, limits);
    connect(cbStrelkiFileName, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    connect(btStrelkiFileName, &QPushButton::clicked, this, [this] {
      const QString f = PickFile(this, "Открытие стиля описания графики", FromCp1251(GlobalOption.StylesDir),
                                 "Специальные стили описания графики (*.wst);;Все файлы (*)");
      if (!f.isEmpty()) edStrelkiFileName->setText(f);
    });
    limits();
  }

  for (QCheckBox* c : {cbFill1, cbVisible2, cbFill2, cbFontVisible, cbShowWideAbris})
    connect(c, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  connect(btCharForm, &QPushButton::clicked, this, [this] { EditShape(charForm_, 0); });
  connect(btNotCharForm, &QPushButton::clicked, this, [this] { EditShape(notCharForm_, 1); });
  connect(btBackGround, &QPushButton::clicked, this, [this] {
    const QString f = PickFile(this, "Выбор подложки", FromCp1251(GlobalOption.ExeDir),
                               "WMF (*.wmf *.emf);;BMP (*.bmp);;JPG (*.jpg *.jpeg);;Все файлы (*)");
    if (!f.isEmpty()) edBackGroundFileName->setText(f);
  });
}

void TfmExportSetup::ShowTab(QWidget* tab, bool on) { pcMain->setTabVisible(pcMain->indexOf(tab), on); }
bool TfmExportSetup::TabShown(QWidget* tab) const { return pcMain->isTabVisible(pcMain->indexOf(tab)); }

void TfmExportSetup::ShowOnly(QWidget* tab) {
  HideAll();
  ShowTab(tab, true);
  pcMain->setCurrentWidget(tab);
}

void TfmExportSetup::HideAll() {
  for (int i = 0; i < pcMain->count(); ++i) pcMain->setTabVisible(i, false);
}

void TfmExportSetup::showEvent(QShowEvent* e) {
  // Wide enough for the captions of the tabs shown as far as the screen allows (beyond it the tab bar
  // scrolls).
  const int want = pcMain->tabBar()->sizeHint().width() + 40;
  const int screen = AvailableScreenRect().width();
  const int w = std::min(std::max(540, want), screen > 0 ? screen - 20 : want);
  setMinimumWidth(w);
  if (width() < w) resize(w, height());
  QDialog::showEvent(e);
}

void TfmExportSetup::SetStrelka(const TStrelkaGraphics& g) {
  cbShowStrelks->setChecked(g.Show);
  ShowColorOnPanel(g.Color, pnStrelkaColor);
  edStrelkaWidth->SetTenths(g.Width);
  spStrelkaLen1->setValue(g.Len1);
  spStrelkaLen2->setMaximum(40);
  spStrelkaLen2->setValue(g.Len2);
  spStrelkaLen3->setMaximum(20);
  spStrelkaLen3->setValue(g.Len3);
  emit spStrelkaLen2->valueChanged(spStrelkaLen2->value());  // the limits of the stored values
  spStrelkaLen4->setValue(g.Len4);
  spAngle->setValue(g.Angle);
  cbStrelkiFileName->setChecked(!g.FileName.empty());
  edStrelkiFileName->setText(FromCp1251(g.FileName));
  UpdateEnabled();
}

TStrelkaGraphics TfmExportSetup::GetStrelka() const {
  TStrelkaGraphics g = DefaultStrelka();
  g.Show = cbShowStrelks->isChecked();
  g.Color = ReadColorFromPanel(pnStrelkaColor);
  g.Width = edStrelkaWidth->Tenths();
  g.Len1 = static_cast<uint8_t>(spStrelkaLen1->value());
  g.Len2 = static_cast<uint8_t>(spStrelkaLen2->value());
  g.Len3 = static_cast<uint8_t>(spStrelkaLen3->value());
  g.Len4 = static_cast<uint8_t>(spStrelkaLen4->value());
  g.Angle = static_cast<uint8_t>(spAngle->value());
  g.FileName = cbStrelkiFileName->isChecked() ? ToCp1251(edStrelkiFileName->text()) : std::string();
  return g;
}

void TfmExportSetup::UpdateEnabled() {
  pnBrushColor1->setEnabled(cbFill1->isChecked());
  const bool other = cbVisible2->isChecked();
  for (QWidget* w : {(QWidget*)pnPenColor2, (QWidget*)cbFill2, (QWidget*)cbShowOutSide, (QWidget*)btNotCharForm})
    w->setEnabled(other);
  pnBrushColor2->setEnabled(other && cbFill2->isChecked());
  cbUnite->setEnabled(other && (kind_ == 2 || kind_ == 13));
  const bool digits = cbFontVisible->isChecked();
  Digits().font.SetEnabled(digits);
  edFontPoX->setEnabled(digits);
  edFontPoY->setEnabled(digits);
  for (QWidget* w : {(QWidget*)edWideAbrisWidth, (QWidget*)pnWideAbrisColor, (QWidget*)cbOutLineAbrisOnly})
    w->setEnabled(cbShowWideAbris->isChecked());
  if (cbStrelkiFileName) {
    const bool file = cbStrelkiFileName->isChecked();
    for (QWidget* w : {(QWidget*)pnStrelkaColor, (QWidget*)edStrelkaWidth, (QWidget*)spStrelkaLen1,
                       (QWidget*)spStrelkaLen2, (QWidget*)spStrelkaLen3, (QWidget*)spStrelkaLen4, (QWidget*)spAngle})
      w->setEnabled(!file);
    edStrelkiFileName->setEnabled(file);
    btStrelkiFileName->setEnabled(file);
  }
}

TDigitControls TfmExportSetup::Digits() const {
  return {cbFontVisible, {cbFontName, cbFontSize, cbBold, cbItalic, pnFontColor}, edFontPoX, edFontPoY, cbFontAlignX,
          cbFontAlignY};
}

void TfmExportSetup::SetShablonMain(const TShablon& s) {
  kind_ = s.Kind();
  edRAZ->SetTenths(s.CellSize);
  edPenWidth->SetTenths(s.PenWidth);
  spScale->setValue(s.Scale);
  ShowColorOnPanel(s.CharKletka.PenColor, pnPenColor1);
  cbFill1->setChecked(!s.CharKletka.NoFill);
  ShowColorOnPanel(s.CharKletka.BrushColor, pnBrushColor1);
  cbVisible2->setChecked(!s.NotCharKletka.NoPaint);
  ShowColorOnPanel(s.NotCharKletka.PenColor, pnPenColor2);
  cbFill2->setChecked(!s.NotCharKletka.NoFill);
  ShowColorOnPanel(s.NotCharKletka.BrushColor, pnBrushColor2);
  cbShowOutSide->setChecked(s.NotCharKletka.ShowOutside);
  charForm_ = s.CharKletka.Form;
  notCharForm_ = s.NotCharKletka.Form;
  cbCMYKAdaptation->setChecked(s.Addishen.CmykAdaptation);
  cbUnite->setChecked(s.Addishen.CanUnite);
  edBackGroundFileName->setText(FromCp1251(s.Addishen.BackgroundPicture));
  UpdateEnabled();
}

void TfmExportSetup::GetShablonMain(TShablon& s) const {
  s.CellSize = edRAZ->Tenths();
  s.PenWidth = edPenWidth->Tenths();
  s.Scale = static_cast<uint8_t>(spScale->value());
  s.CharKletka.PenColor = ReadColorFromPanel(pnPenColor1);
  s.CharKletka.NoFill = !cbFill1->isChecked();
  s.CharKletka.BrushColor = ReadColorFromPanel(pnBrushColor1);
  s.CharKletka.Form = charForm_;
  s.NotCharKletka.NoPaint = !cbVisible2->isChecked();
  s.NotCharKletka.PenColor = ReadColorFromPanel(pnPenColor2);
  s.NotCharKletka.NoFill = !cbFill2->isChecked();
  s.NotCharKletka.BrushColor = ReadColorFromPanel(pnBrushColor2);
  s.NotCharKletka.ShowOutside = cbShowOutSide->isChecked();
  s.NotCharKletka.Form = notCharForm_;
  s.Addishen.CmykAdaptation = cbCMYKAdaptation->isChecked();
  s.Addishen.CanUnite = cbUnite->isChecked();
  s.Addishen.BackgroundPicture = ToCp1251(edBackGroundFileName->text());
}

void TfmExportSetup::SetDigits(const TDigitGraphics& d) {
  Digits().Set(d);
  UpdateEnabled();
}

TDigitGraphics TfmExportSetup::GetDigits() const {
  TDigitGraphics d;
  d.FontSize = 10;
  Digits().Get(d);
  return d;
}

void TfmExportSetup::SetStenki(const TColorRec& color, float scale) {
  ShowColorOnPanel(color, pnStenkaColor);
  edStenkaWidth->SetFactor(scale);
}
void TfmExportSetup::GetStenki(TColorRec& color, float& scale) const {
  color = ReadColorFromPanel(pnStenkaColor);
  scale = static_cast<float>(edStenkaWidth->Factor());
}

void TfmExportSetup::SetWideAbris(const TWideAbris& a) {
  cbShowWideAbris->setChecked(a.Show);
  edWideAbrisWidth->SetTenths(a.Width);
  ShowColorOnPanel(a.Color, pnWideAbrisColor);
  cbOutLineAbrisOnly->setChecked(a.OutlineOnly);
  UpdateEnabled();
}
TWideAbris TfmExportSetup::GetWideAbris() const {
  TWideAbris a;
  a.Show = cbShowWideAbris->isChecked();
  a.Width = edWideAbrisWidth->Tenths();
  a.Color = ReadColorFromPanel(pnWideAbrisColor);
  a.OutlineOnly = cbOutLineAbrisOnly->isChecked();
  return a;
}

void TfmExportSetup::EditShape(TKletkaForm& shape, int cellClass) {
  // The preview uses a 1 x 1 template with the values of the main tab (and the key-word tab).
  std::unique_ptr<TShablon> t = CreateShablon(1, 1, 0);
  if (!t) return;
  GetShablonMain(*t);
  if (cellClass == 2) GetKeyWord(*t);
  const TKletkaGraphics& style = cellClass == 0 ? t->CharKletka : cellClass == 1 ? t->NotCharKletka : t->KeyWordKletka;
  TfmKletkaForm dlg(this);
  dlg.SetPreview(t->CellSize, t->PenWidth, t->Scale, style);
  dlg.SetShape(shape);
  if (dlg.exec() == QDialog::Accepted) shape = dlg.GetShape();
}

void TfmExportSetup::accept() {
  // Enter on OK leaves no field: every number of a shown tab is read again, so that only readable
  // values are stored.
  for (TMmEdit* e : findChildren<TMmEdit*>()) {
    QWidget* tab = e;
    while (tab && pcMain->indexOf(tab) < 0) tab = tab->parentWidget();
    if (!tab || !TabShown(tab) || !e->isVisibleTo(tab)) continue;
    if (!e->Check()) {
      pcMain->setCurrentWidget(tab);
      e->setFocus();
      return;
    }
  }
  for (QComboBox* c : findChildren<QComboBox*>()) {
    if (!c->objectName().contains("FontSize")) continue;
    QWidget* tab = c;
    while (tab && pcMain->indexOf(tab) < 0) tab = tab->parentWidget();
    if (!tab || !TabShown(tab) || !c->isEnabled()) continue;
    if (FontSizeOf(c, 0) == 0) {
      ShowError(Utf8ToCp1251("Неверный формат числа!"));
      pcMain->setCurrentWidget(tab);
      c->setFocus();
      return;
    }
  }
  QDialog::accept();
}
