#include "template_editor/ui/JaponishImport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "settings/Services.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/SpaceOpenDialog.h"
#include "template_editor/ShablonTools.h"
#include "templates/JaponishShablon.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

void DrawFitted(QPainter& p, const QRect& box, const QImage& img) {
  if (img.isNull()) return;
  const TPreviewPlace at = PlacePreview(img.width(), img.height(), box.width(), box.height());
  p.drawImage(QRect(box.left() + at.left, box.top() + at.top, at.width, at.height), img);
}
}  // namespace

TBitmapPreview::TBitmapPreview(QWidget* parent) : QWidget(parent) {
  setObjectName("PaintBox");
  setFixedSize(93, 93);
  setToolTip(U("Зона предварительного просмотра"));
}

void TBitmapPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Button));
  DrawFitted(p, rect(), Image);
}

TfmJaponishImport::TfmJaponishImport(QWidget* parent) : QDialog(parent) {
  setObjectName("fmJaponishImport");
  setWindowTitle(U("Параметры импорта"));
  auto* top = new QVBoxLayout(this);
  auto* head = new QHBoxLayout();
  auto* labels = new QVBoxLayout();
  auto* r1 = new QHBoxLayout();
  r1->addWidget(new QLabel(U("Имя файла: "), this));
  lbFileName = new QLabel(this);
  lbFileName->setObjectName("lbFileName");
  lbFileName->setMinimumWidth(200);
  lbFileName->setWordWrap(true);
  r1->addWidget(lbFileName, 1);
  auto* r2 = new QHBoxLayout();
  r2->addWidget(new QLabel(U("Размер:"), this));
  lbFileSize = new QLabel(this);
  lbFileSize->setObjectName("lbFileSize");
  r2->addWidget(lbFileSize, 1);
  labels->addLayout(r1);
  labels->addLayout(r2);
  labels->addStretch(1);
  head->addLayout(labels, 1);
  PaintBox = new TBitmapPreview(this);
  head->addWidget(PaintBox);
  top->addLayout(head);
  rgSize = new QGroupBox(U("Р&азмер японского кроссворда"), this);
  rgSize->setObjectName("rgSize");
  auto* rl = new QVBoxLayout(rgSize);
  sizeGroup_ = new QButtonGroup(this);
  const char* items[5] = {"(р&еальный размер)", "/3", "/9", "/27", "/81"};
  for (int i = 0; i < 5; ++i) {
    SizeItems[i] = new QRadioButton(U(items[i]), rgSize);
    SizeItems[i]->setObjectName(QString("rgSize%1").arg(i));
    sizeGroup_->addButton(SizeItems[i], i);
    rl->addWidget(SizeItems[i]);
  }
  SizeItems[0]->setChecked(true);
  top->addWidget(rgSize);
  cbTrueColor = new QCheckBox(U("Реальные цвета"), this);
  cbTrueColor->setObjectName("cbTrueColor");
  cbTrueColor->setToolTip(U("Точная передача цвета"));
  cbTrueColor->setChecked(true);
  cb256to16 = new QCheckBox(U("Преобразовать 256 в 2-х цветный:"), this);
  cb256to16->setObjectName("cb256to16");
  cb256to16->setChecked(true);
  cb256to16->setEnabled(false);
  top->addWidget(cbTrueColor);
  top->addWidget(cb256to16);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  btImport = new QPushButton(U("И&мпорт"), this);
  btImport->setObjectName("btImport");
  btImport->setDefault(true);
  btCancel = new QPushButton(U("О&тмена"), this);
  btCancel->setObjectName("btCancel");
  row->addWidget(btImport);
  row->addWidget(btCancel);
  top->addLayout(row);
  connect(btImport, &QPushButton::clicked, this, &QDialog::accept);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(sizeGroup_, &QButtonGroup::idClicked, this, [this] { ShowPreview(); });
  connect(cbTrueColor, &QCheckBox::clicked, this, [this] { ShowPreview(); });
  connect(cb256to16, &QCheckBox::clicked, this, [this] { ShowPreview(); });
  ApplyConfiguredFormFont(this);
  setFixedSize(sizeHint());
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

int TfmJaponishImport::SizeItem() const { return std::max(0, sizeGroup_->checkedId()); }

void TfmJaponishImport::LoadPicture(const std::string& path) {
  FileName = path;
  if (path.empty() || !FileExists(path)) {
    rgSize->setEnabled(false);
    btImport->setEnabled(false);
    Loaded = TBitmap();
    ShowPreview();
    return;
  }
  cb256to16->setEnabled(false);
  Loaded = TBitmap();
  if (!Loaded.LoadFromFile(ToFsPath(path))) {
    Loaded = TBitmap();
    btImport->setEnabled(false);
    rgSize->setEnabled(false);
    char buf[1024];
    std::snprintf(buf, sizeof buf, Utf8ToCp1251("Ошибка открытия файла %s").c_str(), path.c_str());
    ShowError(buf);
    ShowPreview();
    return;
  }
  cb256to16->setEnabled(Loaded.BitCount() == 8);
  lbFileName->setText(FromCp1251(path));
  lbFileSize->setText(U("Размер %1x%2").arg(Loaded.Width()).arg(Loaded.Height()));
  for (int k = 1; k <= 4; ++k) {
    SizeItems[k]->setText(QString::fromStdString(JaponishSizeItemText(Loaded.Width(), Loaded.Height(), k)));
    // A side of 0 is no picture: the item cannot be chosen.
    SizeItems[k]->setEnabled(JaponishSizeItemUsable(Loaded.Width(), Loaded.Height(), k));
  }
  ShowPreview();
}

void TfmJaponishImport::ShowPreview() {
  const bool convert = cb256to16->isEnabled() && cb256to16->isChecked();
  BuildJaponishPreview(Loaded, SizeItem(), cbTrueColor->isChecked(), convert, Preview, Colors);
  PaintBox->Image = Preview.IsEmpty() ? QImage() : Preview.ToImage();
  PaintBox->update();
}

TJaponishImport TfmJaponishImport::ImportRecord() const {
  TJaponishImport r;
  for (size_t i = 0; i < r.Colors.size() && i < Colors.size(); ++i) r.Colors[i] = Colors[i];
  r.Allow8Bit = cb256to16->isEnabled() && cb256to16->isChecked() ? 1 : 0;
  return r;
}

void PaintImportPreview(TSpaceOpenDialog& dlg, const std::string& file) {
  dlg.pbPaintBox->Clear();
  dlg.lbPictureLabel->setText(U("Не импортируемый файл"));
  if (file.empty() || !FileExists(file)) return;
  TBitmap b;
  if (!b.LoadFromFile(ToFsPath(file))) return;
  if (b.BitCount() != 1 && b.BitCount() != 4)
    dlg.lbPictureLabel->setText(U("Более 16 цветов! Импорт невозможен."));
  else
    dlg.lbPictureLabel->setText(U("Размер %1x%2").arg(b.Width()).arg(b.Height()));
  QImage& pic = dlg.pbPaintBox->Picture();
  QPainter p(&pic);
  DrawFitted(p, pic.rect(), b.ToImage());
  p.end();
  dlg.pbPaintBox->update();
}
