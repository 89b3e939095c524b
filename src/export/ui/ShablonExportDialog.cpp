#include "export/ui/ShablonExportDialog.h"

#include "export/ui/ExportWidgets.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "export/ExportGraphic.h"
#include "export/ui/ExportFileDialogs.h"
#include "export/ui/ExportSetup.h"
#include "platform/Codepage.h"
#include "platform/Metafile.h"
#include "platform/QtCanvas.h"
#include "settings/Services.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "settings/ui/PaintBox.h"
#include "settings/ui/ScaledPreview.h"
#include "templates/CanvasPlayer.h"
#include "templates/Shablon.h"
#include "templates/ShablonFiles.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
TShablonSetupEditor& Editor() {
  static TShablonSetupEditor e;
  return e;
}
}  // namespace

void SetShablonSetupEditor(TShablonSetupEditor editor) { Editor() = std::move(editor); }
const TShablonSetupEditor& ShablonSetupEditor() {
  // Without a replacement the template style editor opens.
  static const TShablonSetupEditor kDefault = EditShablonStyle;
  return Editor() ? Editor() : kDefault;
}

// ---- export ----

TfmShablonExport::TfmShablonExport(QWidget* parent) : QDialog(parent) {
  setObjectName("fmShablonExport");
  setWindowTitle(U("Экспорт шаблона"));
  auto* top = new QHBoxLayout(this);
  preview = new TScaledPreview(this);
  preview->Build = [this](TMetafile& mf, int w, int h) {
    if (shablon_) MakeScaledMetafile(*shablon_, mf, w, h);
  };
  top->addWidget(preview, 1);
  auto* side = new QVBoxLayout();
  auto* verLabel = new QLabel(U("Версия Corel"), this);
  cbVersion = new QComboBox(this);
  cbVersion->setObjectName("cbVersion");
  cbVersion->addItems({"9", "10", "11", "12"});
  cbVersion->setCurrentIndex(2);
  verLabel->setBuddy(cbVersion);
  side->addWidget(verLabel);
  side->addWidget(cbVersion);
  btSave = NamedButton(this, "Э&кспорт", "btSave");
  btSave->setDefault(true);
  btSetup = NamedButton(this, "У&становки", "btSetup");
  btLoadStyle = NamedButton(this, "С&читать стиль", "btLoadStyle");
  btSaveStyle = NamedButton(this, "З&аписать стиль", "btSaveStyle");
  btCancel = NamedButton(this, "О&тмена", "btCancel");
  for (QPushButton* b : {btSave, btSetup, btLoadStyle, btSaveStyle}) side->addWidget(b);
  side->addStretch(1);
  side->addWidget(btCancel);
  top->addLayout(side);
  connect(btSave, &QPushButton::clicked, this, [this] { SaveClick(); });
  connect(btSetup, &QPushButton::clicked, this, [this] { SetupClick(); });
  connect(btLoadStyle, &QPushButton::clicked, this, [this] { LoadStyleClick(); });
  connect(btSaveStyle, &QPushButton::clicked, this, [this] { SaveStyleClick(); });
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  btSetup->setEnabled(static_cast<bool>(ShablonSetupEditor()));
  ApplyConfiguredFormFont(this);
  resize(560, 420);
}

void TfmShablonExport::SetShablon(TShablon* shablon) {
  shablon_ = shablon;
  preview->Rebuild();
}

void TfmShablonExport::SaveClick() {
  if (!shablon_) return;
  const TFileAnswer a = AskFileName(this, GraphicExportAsk(FromCp1251(GetShablonName(*shablon_))));
  if (a.name.isEmpty() || a.filterIndex < 1) return;
  ExportShablonGraphic(*shablon_, ToCp1251(a.name), cbVersion->currentIndex() + 9, a.filterIndex);
}

void TfmShablonExport::SetupClick() {
  if (!shablon_ || !ShablonSetupEditor()) return;
  if (ShablonSetupEditor()(this, *shablon_, true)) preview->Rebuild();
}

void TfmShablonExport::LoadStyleClick() {
  if (!shablon_) return;
  const TFileAnswer a = AskFileName(this, ExportStyleAsk(false));
  if (a.name.isEmpty()) return;
  shablon_->ReadStyle(ToCp1251(a.name));
  preview->Rebuild();
}

void TfmShablonExport::SaveStyleClick() {
  if (!shablon_) return;
  const TFileAnswer a = AskFileName(this, ExportStyleAsk(true));
  if (a.name.isEmpty()) return;
  shablon_->WriteStyle(ToCp1251(a.name));
}

// ---- printing ----

TPrinterMetrics PrinterMetrics(QPrinter& printer) {
  TPrinterMetrics m;
  // A native printer without a queue has nothing to print on; PDF output always has a page.
  if (printer.outputFormat() == QPrinter::NativeFormat && !printer.isValid()) return m;
  const int dpi = printer.resolution();
  const QRect r = printer.pageLayout().paintRectPixels(dpi);
  m.dpiX = m.dpiY = dpi;
  m.resX = r.width();
  m.resY = r.height();
  return m;
}

TfmShablonPrint::TfmShablonPrint(QWidget* parent) : QDialog(parent) {
  setObjectName("fmShablonPrint");
  setWindowTitle(U("Печать шаблона"));
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout();
  top->addLayout(left, 1);
  auto* marginRow = new QHBoxLayout();
  auto* lbOtstup = new QLabel(U("Отступ от края листа, мм"), this);
  spOtstup = new QSpinBox(this);
  spOtstup->setObjectName("spOtstup");
  spOtstup->setRange(5, 50);
  spOtstup->setValue(20);
  lbOtstup->setBuddy(spOtstup);
  marginRow->addWidget(lbOtstup);
  marginRow->addWidget(spOtstup);
  left->addLayout(marginRow);
  auto radioGroup = [&](QGroupBox*& box, const char* caption, const char* name, QRadioButton*& a, const char* ta,
                        QRadioButton*& b, const char* tb) {
    box = new QGroupBox(U(caption), this);
    box->setObjectName(name);
    auto* l = new QVBoxLayout(box);
    a = new QRadioButton(U(ta), box);
    b = new QRadioButton(U(tb), box);
    a->setChecked(true);
    l->addWidget(a);
    l->addWidget(b);
    left->addWidget(box);
  };
  radioGroup(rgOrientation, "Ор&иентация", "rgOrientation", rbPortrait, "книжная", rbLandscape, "альбомная");
  radioGroup(rgScale, "Мас&штаб", "rgScale", rbScale1, "1х1", rbScaleFit, "во весь лист");
  auto* pos = new QGroupBox(U("П&оложение на странице"), this);
  auto* pf = new QFormLayout(pos);
  cbPoX = new QComboBox(pos);
  cbPoX->setObjectName("cbPoX");
  cbPoX->addItems({U("по центру страницы"), U("слева страницы")});
  cbPoX->setCurrentIndex(-1);
  cbPoY = new QComboBox(pos);
  cbPoY->setObjectName("cbPoY");
  cbPoY->addItems({U("по центру страницы"), U("по верху страницы")});
  cbPoY->setCurrentIndex(-1);
  pf->addRow(U("По Х"), cbPoX);
  pf->addRow(U("По Y"), cbPoY);
  left->addWidget(pos);
  left->addStretch(1);

  auto* right = new QVBoxLayout();
  top->addLayout(right);
  pbShow = new TPaintBox(this);
  pbShow->setObjectName("pbShow");
  pbShow->setToolTip(U("Зона предварительного просмотра"));
  pbShow->setFixedSize(185, 185);
  pbShow->OnPaint = [this](QPainter& p) { PaintPreview(p); };
  right->addWidget(pbShow);
  BtPrinterSetup = NamedButton(this, "Установки п&ринтера ", "BtPrinterSetup");
  btPrint = NamedButton(this, "Пе&чать", "btPrint");
  btPrint->setDefault(true);
  BtSetup = NamedButton(this, "У&становки графики", "BtSetup");
  btCancel = NamedButton(this, "О&тмена", "btCancel");
  for (QPushButton* b : {BtPrinterSetup, btPrint, BtSetup}) right->addWidget(b);
  right->addStretch(1);
  right->addWidget(btCancel);

  auto repaint = [this] { pbShow->update(); };
  connect(spOtstup, &QSpinBox::valueChanged, this, repaint);
  connect(rbScale1, &QRadioButton::toggled, this, repaint);
  connect(cbPoX, &QComboBox::currentIndexChanged, this, repaint);
  connect(cbPoY, &QComboBox::currentIndexChanged, this, repaint);
  connect(rbPortrait, &QRadioButton::clicked, this, [this] { OrientationClick(); });
  connect(rbLandscape, &QRadioButton::clicked, this, [this] { OrientationClick(); });
  connect(btPrint, &QPushButton::clicked, this, [this] { PrintClick(); });
  connect(BtPrinterSetup, &QPushButton::clicked, this, [this] { PrinterSetupClick(); });
  connect(BtSetup, &QPushButton::clicked, this, [this] { SetupClick(); });
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  BtSetup->setEnabled(static_cast<bool>(ShablonSetupEditor()));
  ShowOrientation();
  ApplyConfiguredFormFont(this);
}

void TfmShablonPrint::SetShablon(TShablon* shablon) {
  shablon_ = shablon;
  pbShow->update();
}

void TfmShablonPrint::ShowOrientation() {
  const bool landscape = ProgramPrinter().pageLayout().orientation() == QPageLayout::Landscape;
  (landscape ? rbLandscape : rbPortrait)->setChecked(true);
  pbShow->update();
}

void TfmShablonPrint::OrientationClick() {
  ProgramPrinter().setPageOrientation(rbLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
  pbShow->update();
}

void TfmShablonPrint::PrinterSetupClick() {
  QPrintDialog dlg(&ProgramPrinter(), this);
  if (dlg.exec() == QDialog::Accepted) ShowOrientation();
}

void TfmShablonPrint::SetupClick() {
  if (!shablon_ || !ShablonSetupEditor()) return;
  if (ShablonSetupEditor()(this, *shablon_, false)) pbShow->update();
}

void TfmShablonPrint::PaintPreview(QPainter& p) {
  p.fillRect(pbShow->rect(), palette().color(QPalette::Button));
  if (!shablon_) return;
  const TPrinterMetrics m = PrinterMetrics(ProgramPrinter());
  const int bw = pbShow->width(), bh = pbShow->height();
  const TPrintPreview v = PrintPreviewLayout(m, bw, bh, spOtstup->value(), rbScaleFit->isChecked(),
                                             shablon_->GetDrawWidth(), shablon_->GetDrawHeight());
  QtCanvas c(p);
  c.pen = TPen{};
  c.pen.color = 0xFF0000;  // blue (BBGGRR)
  c.brush.color = 0xFFFFFF;
  c.Rectangle(v.offX, v.offY, bw - v.offX, bh - v.offY);
  if (!v.ok) return;  // no printer or no printable area: the page frame only
  TMetafile mf;
  MakeScaledMetafile(*shablon_, mf, v.targetW, v.targetH);
  int x = 0, y = 0;
  PrintPreviewPosition(v, mf.Width(), mf.Height(), cbPoX->currentIndex() == 1, cbPoY->currentIndex() == 1, x, y);
  mf.Play(c, x, y);
  c.pen.color = 0x0000FF;
  c.pen.style = PenStyle::Dot;
  c.brush.style = BrushStyle::Clear;
  c.Rectangle(v.offX + v.marginX, v.offY + v.marginY, bw - v.offX - v.marginX, bh - v.offY - v.marginY);
}

bool TfmShablonPrint::PrintClick() {
  if (!shablon_) return false;
  QPrinter& printer = ProgramPrinter();
  const TPrinterMetrics m = PrinterMetrics(printer);
  const TPrintLayout l =
      PrintPageLayout(m, spOtstup->value(), rbScaleFit->isChecked(), shablon_->GetDrawWidth(), shablon_->GetDrawHeight());
  if (!l.ok) {
    ShowError(Utf8ToCp1251("Ошибка печати: нет принтера или печатная область пуста!"));
    return false;
  }
  TMetafile mf;
  MakeScaledMetafile(*shablon_, mf, l.targetW, l.targetH);
  int x = 0, y = 0;
  PrintPagePosition(l, mf.Width(), mf.Height(), cbPoX->currentIndex() == 1, cbPoY->currentIndex() == 1, x, y);
  QPainter painter;
  if (!painter.begin(&printer)) {
    ShowError(Utf8ToCp1251("Ошибка печати!"));
    return false;
  }
  {
    QtCanvas c(painter);
    mf.Play(c, x, y);
  }
  if (!painter.end()) {
    ShowError(Utf8ToCp1251("Ошибка печати!"));
    return false;
  }
  ShowInfo(Utf8ToCp1251("Печать закончена!"));
  btCancel->setFocus();
  return true;
}
