#include "export/ui/ExportSetup.h"

#include "export/ui/ExportWidgets.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "export/ExportNumbers.h"
#include "export/ui/ColorPanelClick.h"
#include "export/ui/KletkaFormDialog.h"
#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "settings/GlobalOption.h"
#include "settings/Services.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "templates/ShablonFactory.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

QLabel* Panel(QWidget* parent, const char* name) {
  auto* p = new QLabel(parent);
  p->setObjectName(name);
  p->setFixedSize(48, 20);
  p->setAlignment(Qt::AlignCenter);
  p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  MakeColorPanelClickable(p);
  return p;
}
}  // namespace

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
  setWindowTitle(U("Параметры экспорта"));
  auto* top = new QVBoxLayout(this);
  pcMain = new QTabWidget(this);
  pcMain->setObjectName("pcMain");
  top->addWidget(pcMain, 1);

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
    f->addRow(U("Размер ячейки, мм:"), edRAZ);
    f->addRow(U("Ширина обводки, мм:"), edPenWidth);
    f->addRow(U("Коэффициент масштабирования:"), spScale);
    g->addLayout(f, 0, 0, 1, 2);
    auto cells = [&](int col, const char* title, QLabel*& pen, QCheckBox*& fill, QLabel*& brush, const char* penName,
                     const char* fillName, const char* brushName) {
      auto* l = new QFormLayout();
      auto* head = new QLabel(U(title), tsShablonMain);
      QFont bold = head->font();
      bold.setBold(true);
      head->setFont(bold);
      l->addRow(head);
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
    btCharForm = new QPushButton(U("Форма клетки"), tsShablonMain);
    btCharForm->setObjectName("btCharForm");
    c1->addRow(btCharForm);
    cbVisible2 = NamedBox(tsShablonMain, "Выводить остальные ячейки", "cbVisible2");
    QFormLayout* c2 = cells(1, "Остальные ячейки", pnPenColor2, cbFill2, pnBrushColor2, "pnPenColor2", "cbFill2",
                            "pnBrushColor2");
    c2->insertRow(1, cbVisible2);
    cbShowOutSide = NamedBox(tsShablonMain, "Вывод \"крайних\" ячеек", "cbShowOutSide");
    c2->addRow(cbShowOutSide);
    btNotCharForm = new QPushButton(U("Форма клетки"), tsShablonMain);
    btNotCharForm->setObjectName("btNotCharForm");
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
    btBackGround = new QPushButton("...", tsShablonMain);
    btBackGround->setObjectName("btBackGround");
    btBackGround->setFixedWidth(32);
    bg->addWidget(lbBg);
    bg->addWidget(edBackGroundFileName, 1);
    bg->addWidget(btBackGround);
    g->addLayout(bg, 3, 0, 1, 2);
    g->setRowStretch(4, 1);
  }
  pcMain->addTab(tsShablonMain, U("Параметры шаблона"));

  tsShablonDigits = new QWidget(pcMain);
  tsShablonDigits->setObjectName("tsShablonDigits");
  {
    auto* f = new QFormLayout(tsShablonDigits);
    cbFontVisible = NamedBox(tsShablonDigits, "Выводить цифры шаблона", "cbFontVisible");
    f->addRow(cbFontVisible);
    cbFontName = new QComboBox(tsShablonDigits);
    cbFontName->setObjectName("cbFontName");
    cbFontName->addItems(QFontDatabase::families());
    cbFontName->setEditable(true);
    f->addRow(U("Гарнитура"), cbFontName);
    cbFontSize = new QComboBox(tsShablonDigits);
    cbFontSize->setObjectName("cbFontSize");
    cbFontSize->setEditable(true);
    cbFontSize->addItems({"6", "8", "10", "12", "14", "16", "18", "20", "22", "26", "30", "36"});
    f->addRow(U("Размер"), cbFontSize);
    cbBold = NamedBox(tsShablonDigits, "Полужирный", "cbBold");
    cbItalic = NamedBox(tsShablonDigits, "Наклонный", "cbItalic");
    f->addRow(cbBold);
    f->addRow(cbItalic);
    pnFontColor = Panel(tsShablonDigits, "pnFontColor");
    f->addRow(U("Цвет шрифта:"), pnFontColor);
    edFontPoX = new TMmEdit(0, 100, tsShablonDigits);
    edFontPoX->setObjectName("edFontPoX");
    edFontPoY = new TMmEdit(0, 100, tsShablonDigits);
    edFontPoY->setObjectName("edFontPoY");
    f->addRow(U("Смещение по Х, мм:"), edFontPoX);
    f->addRow(U("Смещение по Y, мм:"), edFontPoY);
    cbFontAlignX = new QComboBox(tsShablonDigits);
    cbFontAlignX->setObjectName("cbFontAlignX");
    cbFontAlignX->addItems({U("слева"), U("справа"), U("по центру")});
    cbFontAlignY = new QComboBox(tsShablonDigits);
    cbFontAlignY->setObjectName("cbFontAlignY");
    cbFontAlignY->addItems({U("сверху"), U("снизу"), U("по центру")});
    f->addRow(U("Выравн. по X"), cbFontAlignX);
    f->addRow(U("Выравн. по Y"), cbFontAlignY);
  }
  pcMain->addTab(tsShablonDigits, U("Цифры шаблона"));

  tsShablonStenki = new QWidget(pcMain);
  tsShablonStenki->setObjectName("tsShablonStenki");
  {
    auto* f = new QFormLayout(tsShablonStenki);
    pnStenkaColor = Panel(tsShablonStenki, "pnStenkaColor");
    edStenkaWidth = new TMmEdit(0, 0, tsShablonStenki, true);
    edStenkaWidth->setObjectName("edStenkaWidth");
    f->addRow(U("Цвет стенки:"), pnStenkaColor);
    f->addRow(U("Коэффициент ширины стенки"), edStenkaWidth);
  }
  pcMain->addTab(tsShablonStenki, U("Параметры стенок"));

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
  pcMain->addTab(tsWideAbris, U("Внешний контур"));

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
    btStrelkiFileName = NamedButton(tsShablonStrelka, "...", "btStrelkiFileName");
    btStrelkiFileName->setFixedWidth(32);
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
      const QString f = QFileDialog::getOpenFileName(this, U("Открытие стиля описания графики"),
                                                     FromCp1251(GlobalOption.StylesDir),
                                                     U("Специальные стили описания графики (*.wst);;Все файлы (*)"));
      if (!f.isEmpty()) edStrelkiFileName->setText(f);
    });
    limits();
  }
  pcMain->addTab(tsShablonStrelka, U("Параметры стрелок"));

  tsRTFParameters = new QWidget(pcMain);
  tsRTFParameters->setObjectName("tsRTFParameters");
  {
    auto* l = new QVBoxLayout(tsRTFParameters);
    for (int i = 0; i < 2; ++i) {
      auto* head = new QLabel(i == 0 ? U("Основной текст:") : U("Выделенный текст:"), tsRTFParameters);
      QFont bold = head->font();
      bold.setBold(true);
      head->setFont(bold);
      l->addWidget(head);
      auto* f = new QFormLayout();
      const QString n = QString::number(i + 1);
      cbRTFFontName[i] = new QComboBox(tsRTFParameters);
      cbRTFFontName[i]->setObjectName("cbRTFFontName" + n);
      cbRTFFontName[i]->setEditable(true);
      cbRTFFontName[i]->addItems(QFontDatabase::families());
      cbRTFFontSize[i] = new QComboBox(tsRTFParameters);
      cbRTFFontSize[i]->setObjectName("cbRTFFontSize" + n);
      cbRTFFontSize[i]->setEditable(true);
      cbRTFFontSize[i]->addItems({"6", "8", "10", "12", "14", "16", "18", "20", "22", "26", "30", "36"});
      cbRTFBold[i] = NamedBox(tsRTFParameters, "Полужирный", ("cbRTFBold" + n).toLatin1().constData());
      cbRTFItalic[i] = NamedBox(tsRTFParameters, "Наклонный", ("cbRTFItalic" + n).toLatin1().constData());
      pnRTFFontColor[i] = Panel(tsRTFParameters, ("pnRTFFontColor" + n).toLatin1().constData());
      f->addRow(U("Гарнитура"), cbRTFFontName[i]);
      f->addRow(U("Размер"), cbRTFFontSize[i]);
      f->addRow(cbRTFBold[i]);
      f->addRow(cbRTFItalic[i]);
      f->addRow(U("Цвет шрифта:"), pnRTFFontColor[i]);
      l->addLayout(f);
    }
    l->addStretch(1);
  }
  pcMain->addTab(tsRTFParameters, U("Кроссворд. RTF параметры."));

  const TDialogButtons b = AddDialogButtons(this, top, "Ok", "btOk");
  btOk = b.ok;
  btCancel = b.cancel;
  for (QCheckBox* c : {cbFill1, cbVisible2, cbFill2, cbFontVisible, cbShowWideAbris})
    connect(c, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  connect(btCharForm, &QPushButton::clicked, this, [this] { EditShape(charForm_, true); });
  connect(btNotCharForm, &QPushButton::clicked, this, [this] { EditShape(notCharForm_, false); });
  connect(btBackGround, &QPushButton::clicked, this, [this] {
    const QString f = QFileDialog::getOpenFileName(this, U("Выбор файла"), edBackGroundFileName->text(),
                                                   U("Графические файлы (*.wmf *.emf *.bmp *.jpg *.jpeg);;Все файлы (*)"));
    if (!f.isEmpty()) edBackGroundFileName->setText(f);
  });
  // Every field readable before its tab is loaded: the records' defaults.
  edRAZ->SetTenths(100);
  edPenWidth->SetTenths(7);
  SetDigits(DefaultDigits());
  SetStenki(TColorRec{}, 2.0f);
  SetWideAbris(DefaultWideAbris());
  SetStrelka(DefaultStrelka());
  ApplyConfiguredFormFont(this);
  UpdateEnabled();
  // Wide enough for every tab caption without scroll arrows.
  setMinimumWidth(std::max(540, pcMain->tabBar()->sizeHint().width() + 40));
}

void TfmExportSetup::ShowTab(QWidget* tab, bool on) { pcMain->setTabVisible(pcMain->indexOf(tab), on); }

void TfmExportSetup::ShowOnly(QWidget* tab) {
  for (int i = 0; i < pcMain->count(); ++i) pcMain->setTabVisible(i, pcMain->widget(i) == tab);
  pcMain->setCurrentWidget(tab);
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

void TfmExportSetup::SetRTFParameters(const TRTFParameters& main, const TRTFParameters& marked) {
  const TRTFParameters* p[2] = {&main, &marked};
  for (int i = 0; i < 2; ++i) {
    cbRTFFontName[i]->setCurrentText(FromCp1251(p[i]->FontName));
    cbRTFFontSize[i]->setCurrentText(QString::number(p[i]->Size));
    cbRTFBold[i]->setChecked(p[i]->Style & 1);
    cbRTFItalic[i]->setChecked(p[i]->Style & 2);
    ShowColorOnPanel(p[i]->Color, pnRTFFontColor[i]);
  }
}

void TfmExportSetup::GetRTFParameters(TRTFParameters& main, TRTFParameters& marked) const {
  TRTFParameters* p[2] = {&main, &marked};
  for (int i = 0; i < 2; ++i) {
    p[i]->FontName = ToCp1251(cbRTFFontName[i]->currentText());
    bool ok = false;
    const int size = cbRTFFontSize[i]->currentText().toInt(&ok);
    if (ok && size > 0) p[i]->Size = size;
    p[i]->Style = static_cast<uint8_t>((cbRTFBold[i]->isChecked() ? 1 : 0) | (cbRTFItalic[i]->isChecked() ? 2 : 0));
    p[i]->Color = ReadColorFromPanel(pnRTFFontColor[i]);
  }
}

void TfmExportSetup::UpdateEnabled() {
  pnBrushColor1->setEnabled(cbFill1->isChecked());
  const bool other = cbVisible2->isChecked();
  for (QWidget* w : {(QWidget*)pnPenColor2, (QWidget*)cbFill2, (QWidget*)cbShowOutSide, (QWidget*)btNotCharForm})
    w->setEnabled(other);
  pnBrushColor2->setEnabled(other && cbFill2->isChecked());
  cbUnite->setEnabled(kind_ == 2 || kind_ == 13);
  const bool digits = cbFontVisible->isChecked();
  for (QWidget* w : {(QWidget*)cbFontName, (QWidget*)cbFontSize, (QWidget*)cbBold, (QWidget*)cbItalic,
                     (QWidget*)pnFontColor, (QWidget*)edFontPoX, (QWidget*)edFontPoY})
    w->setEnabled(digits);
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
  cbFontVisible->setChecked(!d.Hidden);
  cbFontName->setCurrentText(FromCp1251(d.FontName));
  cbFontSize->setCurrentText(QString::number(d.FontSize));
  cbBold->setChecked(d.Style & 1);
  cbItalic->setChecked(d.Style & 2);
  ShowColorOnPanel(d.FontColor, pnFontColor);
  edFontPoX->SetTenths(d.DX);
  edFontPoY->SetTenths(d.DY);
  cbFontAlignX->setCurrentIndex(d.AlignX < 3 ? d.AlignX : 0);
  cbFontAlignY->setCurrentIndex(d.AlignY < 3 ? d.AlignY : 0);
  UpdateEnabled();
}

TDigitGraphics TfmExportSetup::GetDigits() const {
  TDigitGraphics d;
  d.Hidden = !cbFontVisible->isChecked();
  d.FontName = ToCp1251(cbFontName->currentText());
  bool ok = false;
  const int size = cbFontSize->currentText().toInt(&ok);
  d.FontSize = static_cast<uint8_t>(ok ? std::clamp(size, 1, 255) : 10);
  d.Style = static_cast<uint8_t>((cbBold->isChecked() ? 1 : 0) | (cbItalic->isChecked() ? 2 : 0));
  d.FontColor = ReadColorFromPanel(pnFontColor);
  d.DX = edFontPoX->Tenths();
  d.DY = edFontPoY->Tenths();
  d.AlignX = static_cast<uint8_t>(std::max(cbFontAlignX->currentIndex(), 0));
  d.AlignY = static_cast<uint8_t>(std::max(cbFontAlignY->currentIndex(), 0));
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

void TfmExportSetup::EditShape(TKletkaForm& shape, bool letters) {
  // The preview uses a 1 x 1 template with the values of the main tab.
  std::unique_ptr<TShablon> t = CreateShablon(1, 1, 0);
  if (!t) return;
  GetShablonMain(*t);
  TfmKletkaForm dlg(this);
  dlg.SetPreview(t->CellSize, t->PenWidth, t->Scale, letters ? t->CharKletka : t->NotCharKletka);
  dlg.SetShape(shape);
  if (dlg.exec() == QDialog::Accepted) shape = dlg.GetShape();
}

void TfmExportSetup::accept() {
  // Enter on OK leaves no field: every number is read again so that only readable values are stored.
  for (TMmEdit* e : {edRAZ, edPenWidth, edFontPoX, edFontPoY, edStenkaWidth, edWideAbrisWidth, edStrelkaWidth}) {
    const int tab = pcMain->indexOf(e->parentWidget());
    if (tab >= 0 && !pcMain->isTabVisible(tab)) continue;
    if (!e->Check()) {
      pcMain->setCurrentIndex(tab);
      e->setFocus();
      return;
    }
  }
  QDialog::accept();
}

bool EditShablonStyle(QWidget* parent, TShablon& s, bool /*withKeyWord*/) {
  TfmExportSetup dlg(parent);
  dlg.SetShablonMain(s);
  dlg.SetWideAbris(s.WideAbris);
  dlg.SetDigits(s.Digits);
  dlg.SetStenki(s.StenkaColor, s.StenkaScale);
  dlg.ShowTab(dlg.tsShablonDigits, s.ShowsNumbers);
  dlg.ShowTab(dlg.tsShablonStenki, s.HasWallStyle);
  dlg.ShowTab(dlg.tsRTFParameters, false);
  dlg.SetStrelka(s.Strelka);
  dlg.ShowTab(dlg.tsShablonStrelka, s.HasArrowStyle);
  if (dlg.exec() != QDialog::Accepted) return false;
  dlg.GetShablonMain(s);
  s.WideAbris = dlg.GetWideAbris();
  if (s.ShowsNumbers) s.Digits = dlg.GetDigits();
  if (s.HasWallStyle) dlg.GetStenki(s.StenkaColor, s.StenkaScale);
  if (s.HasArrowStyle) s.SetStrelkaGraphics(dlg.GetStrelka());
  return true;
}
