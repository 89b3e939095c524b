#include "export/ui/KletkaFormDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QVBoxLayout>
#include <algorithm>

#include "export/KletkaShapes.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/Metafile.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/QtCanvas.h"
#include "settings/DrawHelpers.h"
#include "settings/GlobalOption.h"
#include "settings/Services.h"
#include "settings/TextUtils.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "settings/ui/FileDialogs.h"
#include "settings/ui/PaintBox.h"
#include "templates/KletkaForm.h"
#include "templates/Shablon.h"
#include "templates/ShablonFactory.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
const char* kStyleFilter = "Стили формы клеток (*.stv)|*.stv|Все файлы|*.*";
const char* kScriptFilter = "Текстовые файлы|*.txt|Все файлы|*.*";
const char* kGraphFilter = "Графические файлы|*.wmf; *.emf; *.bmp; *.jpg; *.jpeg|Файлы CorelDraw|*.cdr|Все файлы|*.*";

// The rows of the shape list: the name 30 pixels from the left, centred, in silver when the list is
// disabled, yellow on the highlight when selected, black otherwise.
void DrawShapeRow(QPainter& p, const QRect& r, const QPalette& pal, const QString& name, bool enabled, bool selected) {
  p.fillRect(r, selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
  p.setPen(!enabled ? QColor(192, 192, 192) : selected ? QColor(255, 255, 0) : QColor(0, 0, 0));
  p.drawText(r.adjusted(30, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
}

class ShapeRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    DrawShapeRow(*p, o.rect, o.palette, i.data().toString(), o.state & QStyle::State_Enabled,
                 o.state & QStyle::State_Selected);
  }
  QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    return {QStyledItemDelegate::sizeHint(o, i).width() + 30, 24};
  }
};

// The closed list shows its shape as a row, selected while it has the focus.
class ShapeCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionComboBox o;
    initStyleOption(&o);
    o.currentText.clear();
    o.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, o);
    const QRect r = style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, this);
    DrawShapeRow(p, r, o.palette, currentText(), isEnabled(), hasFocus());
  }
};
constexpr int kPreviewSize = 150;
}  // namespace

TfmKletkaForm::TfmKletkaForm(QWidget* parent) : QDialog(parent) {
  setObjectName("fmKletkaForm");
  setWindowTitle(U("Форма клетки"));
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout();
  top->addLayout(left, 1);

  auto* baseBox = new QGroupBox(this);
  auto* bl = new QGridLayout(baseBox);
  cbBaseForm = new QCheckBox(U("Базовая форма клетки"), baseBox);
  cbBaseForm->setObjectName("cbBaseForm");
  bl->addWidget(cbBaseForm, 0, 0, 1, 2);
  cbForm = new ShapeCombo(baseBox);
  cbForm->setObjectName("cbForm");
  cbForm->setItemDelegate(new ShapeRowDelegate(cbForm));
  cbForm->setMinimumHeight(24);
  for (int i = 0; i < kKletkaShapeCount; ++i) cbForm->addItem(FromCp1251(KletkaShapeName(i)));
  bl->addWidget(cbForm, 1, 0, 1, 2);
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(QString(U("Параметр %1 ")).arg(i + 1), baseBox);
    l->setObjectName(QString("lbParam%1").arg(i + 1));
    auto* s = new QSpinBox(baseBox);
    s->setObjectName(QString("spParam%1").arg(i + 1));
    s->setRange(0, 100);
    l->setBuddy(s);
    bl->addWidget(l, 2 + i, 0);
    bl->addWidget(s, 2 + i, 1);
    lbParam.push_back(l);
    spParam.push_back(s);
    connect(s, &QSpinBox::valueChanged, this, [this] { pbShow->update(); });
  }
  bl->setColumnStretch(0, 1);
  left->addWidget(baseBox);

  auto fileRow = [&](QGridLayout* g, int row, const char* caption, const char* ln, const char* en, const char* bn,
                     QLabel*& l, QLineEdit*& e, QPushButton*& b, QWidget* parentBox) {
    l = new QLabel(U(caption), parentBox);
    l->setObjectName(ln);
    e = new QLineEdit(parentBox);
    e->setObjectName(en);
    b = new QPushButton("...", parentBox);
    b->setObjectName(bn);
    b->setFixedWidth(32);
    l->setBuddy(e);
    g->addWidget(l, row, 0);
    g->addWidget(e, row, 1);
    g->addWidget(b, row, 2);
    connect(e, &QLineEdit::textChanged, this, [this] { ScriptChange(); });
  };
  auto* fileBox = new QGroupBox(this);
  auto* fl = new QGridLayout(fileBox);
  cbFileForm = new QCheckBox(U("Загрузить файл"), fileBox);
  cbFileForm->setObjectName("cbFileForm");
  fl->addWidget(cbFileForm, 0, 0, 1, 3);
  fileRow(fl, 1, "Стандартный", "lbFile1", "edFile1", "btFile1", lbFile1, edFile1, btFile1, fileBox);
  fileRow(fl, 2, "CDR-файл", "lbFile2", "edFile2", "btFile2", lbFile2, edFile2, btFile2, fileBox);
  left->addWidget(fileBox);

  auto* scriptBox = new QGroupBox(this);
  auto* sl = new QGridLayout(scriptBox);
  cbScriptForm = new QCheckBox(U("Загрузить скрипт"), scriptBox);
  cbScriptForm->setObjectName("cbScriptForm");
  sl->addWidget(cbScriptForm, 0, 0, 1, 3);
  fileRow(sl, 1, "Скрипт", "lbScript", "edScript", "btScript", lbScript, edScript, btScript, scriptBox);
  lbScriptError = new QLabel(U("Ошибки"), scriptBox);
  lbScriptError->setObjectName("lbScriptError");
  sl->addWidget(lbScriptError, 2, 0, 1, 3);
  mmScriptError = new QPlainTextEdit(scriptBox);
  mmScriptError->setObjectName("mmScriptError");
  mmScriptError->setReadOnly(true);
  mmScriptError->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmScriptError->setFixedHeight(60);
  sl->addWidget(mmScriptError, 3, 0, 1, 3);
  left->addWidget(scriptBox);

  auto* right = new QVBoxLayout();
  top->addLayout(right);
  auto* propRow = new QHBoxLayout();
  lbPreview = new QLabel(U("Пропорция клеток"), this);
  lbPreview->setObjectName("lbPreview");
  cbPreview = new QComboBox(this);
  cbPreview->setObjectName("cbPreview");
  for (const char* s : {"1х1", "2х1", "1х2", "2х2", "3х1", "1х3", "3х3"}) cbPreview->addItem(U(s));
  lbPreview->setBuddy(cbPreview);
  propRow->addWidget(lbPreview);
  propRow->addWidget(cbPreview, 1);
  right->addLayout(propRow);
  auto* pn1 = new QFrame(this);
  pn1->setObjectName("pn1");
  pn1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* pl = new QVBoxLayout(pn1);
  pl->setContentsMargins(2, 2, 2, 2);
  pbShow = new TPaintBox(pn1);
  pbShow->setObjectName("pbShow");
  pbShow->setToolTip(U("Зона предварительного просмотра"));
  pbShow->setFixedSize(kPreviewSize, kPreviewSize);
  pbShow->OnPaint = [this](QPainter& p) { PaintPreview(p); };
  pl->addWidget(pbShow);
  right->addWidget(pn1, 0, Qt::AlignHCenter);
  btMakeScript = new QPushButton(U("Сделать скрипт"), this);
  btMakeScript->setObjectName("btMakeScript");
  btSave = new QPushButton(U("Сохранить стиль"), this);
  btSave->setObjectName("btSave");
  btLoad = new QPushButton(U("Загрузить стиль"), this);
  btLoad->setObjectName("btLoad");
  right->addWidget(btMakeScript);
  right->addWidget(btSave);
  right->addWidget(btLoad);
  right->addStretch(1);
  const TDialogButtons b = AddDialogButtons(this, right, "Ok", "btOk", "Отмена", "btCancel");
  btOk = b.ok;
  btCancel = b.cancel;

  for (QCheckBox* box : {cbBaseForm, cbFileForm, cbScriptForm})
    connect(box, &QCheckBox::clicked, this, [this, box] { ModeClick(box); });
  connect(cbForm, &QComboBox::currentIndexChanged, this, [this] { FormChange(); });
  connect(cbPreview, &QComboBox::currentIndexChanged, this, [this] { ScriptChange(); });
  connect(btMakeScript, &QPushButton::clicked, this, [this] { MakeScriptClick(); });
  connect(btSave, &QPushButton::clicked, this, [this] { SaveClick(); });
  connect(btLoad, &QPushButton::clicked, this, [this] { LoadClick(); });
  connect(btScript, &QPushButton::clicked, this, [this] {
    QString f = Choose(U("Выбор скрипта"), kScriptFilter, "txt", false);
    if (!f.isEmpty()) edScript->setText(f);
  });
  for (auto [button, edit] : {std::pair{btFile1, edFile1}, std::pair{btFile2, edFile2}})
    connect(button, &QPushButton::clicked, this, [this, edit] {
      QString f = Choose(U("Выбор файла"), kGraphFilter, "wmf", false, true);
      if (!f.isEmpty()) edit->setText(f);
    });

  // Until the caller gives its style: white cells with a black outline.
  style_.BrushColor = ColorFromRgb(255, 255, 255);
  cbForm->setCurrentIndex(0);
  cbBaseForm->setChecked(true);
  ModeClick(cbBaseForm);
  ApplyConfiguredFormFont(this);
  CentreOnScreen(this);
}

QString TfmKletkaForm::Choose(const QString& title, const char* filter, const QString& ext, bool save, bool picture) {
  TFileAsk a;
  a.title = title;
  a.filters = WrittenFilters(filter);
  if (ChooseFile) return ChooseFile(title, a.filters.join(";;"), ext, save);
  a.defaultSuffix = ext;
  a.folder = FromCp1251(GlobalOption.ScriptsDir);
  a.save = save;
  if (picture) a.preview = PreviewPictureFile;
  return AskFileName(this, a).name;
}

void TfmKletkaForm::SetPreview(int cellSize, int penWidth, int scale, const TKletkaGraphics& style) {
  cellSize_ = std::max(cellSize, 1);
  penWidth_ = std::max(penWidth, 0);
  scale_ = std::max(scale, 1);
  style_ = style;
  pbShow->update();
}

void TfmKletkaForm::ModeClick(QCheckBox* box) {
  // One mode at a time; unticking the ticked one leaves none (read as picture files).
  if (box->isChecked())
    for (QCheckBox* other : {cbBaseForm, cbFileForm, cbScriptForm})
      if (other != box) other->setChecked(false);
  UpdateEnabled();
  if (box == cbScriptForm) ScriptChange();
  pbShow->update();
}

void TfmKletkaForm::UpdateEnabled() {
  const bool base = cbBaseForm->isChecked(), file = cbFileForm->isChecked(), script = cbScriptForm->isChecked();
  cbForm->setEnabled(base);
  btMakeScript->setEnabled(base);
  for (QWidget* w : {(QWidget*)lbScript, (QWidget*)edScript, (QWidget*)btScript, (QWidget*)lbScriptError,
                     (QWidget*)mmScriptError})
    w->setEnabled(script);
  for (QWidget* w : {(QWidget*)lbFile1, (QWidget*)edFile1, (QWidget*)btFile1, (QWidget*)lbFile2, (QWidget*)edFile2,
                     (QWidget*)btFile2})
    w->setEnabled(file);
  FormChange();
}

void TfmKletkaForm::FormChange() {
  const int shape = std::max(cbForm->currentIndex(), 0);
  for (int i = 0; i < 4; ++i) {
    auto [label, has] = KletkaParamLabel(shape, i + 1);
    lbParam[i]->setText(FromCp1251(label));
    const bool on = has && cbBaseForm->isChecked();
    lbParam[i]->setEnabled(on);
    spParam[i]->setEnabled(on);
  }
  pbShow->update();
}

void TfmKletkaForm::Proportion(int& columns, int& rows) const {
  PreviewProportion(ToCp1251(cbPreview->currentText()), columns, rows);
}

void TfmKletkaForm::ScriptChange() {
  if (loading_) return;
  std::string errors;
  std::vector<std::string> lines;
  const std::string name = ToCp1251(edScript->text());
  if (!name.empty()) {
    if (!FileExists(name)) {
      errors = Utf8ToCp1251("Файл ") + name + Utf8ToCp1251(" не найден!");
    } else if (auto read = ReadShapeScriptFile(name)) {
      lines = std::move(*read);
    }
  }
  int columns = 1, rows = 1;
  Proportion(columns, rows);
  const int box = pbShow->width();
  const int m = std::max(columns, rows);
  const int cell = box / m;
  std::string parseErrors;
  points_.clear();
  ParseShapeScript(lines, cell, 0, 0, box * columns / m, box * rows / m, points_, parseErrors);
  QString memo;
  if (!errors.empty()) memo = FromCp1251(errors);
  if (!parseErrors.empty()) {
    if (!memo.isEmpty()) memo += "\n";
    memo += FromCp1251(parseErrors).replace("\r\n", "\n");
  }
  mmScriptError->setPlainText(memo);
  pbShow->update();
}

void TfmKletkaForm::PaintPreview(QPainter& p) {
  const int box = pbShow->width();
  p.fillRect(pbShow->rect(), palette().color(QPalette::Button));
  int columns = 1, rows = 1;
  Proportion(columns, rows);
  const int m = std::max(columns, rows);
  QtCanvas canvas(p);
  const TKletkaForm shape = GetShape();
  if (shape.ImportType == 1) {
    DrawPictureFile(canvas, shape.File1, TRect{0, 0, box, pbShow->height()}, true);
    return;
  }
  std::unique_ptr<TShablon> t = CreateShablon(1, 1, 0);
  if (!t) return;
  TMetafile mf(box, pbShow->height());
  {
    TMetafileCanvas mc(mf);
    TKletkaGraphics g = style_;
    g.Form = shape;
    if (shape.ImportType == 0) {
      t->Scale = 1;
      t->CellSize = std::max(box / m, 1);
      t->PenWidth = RoundHalfEven(static_cast<double>(box) / cellSize_ * penWidth_);
      t->DrawKletka(mc, 0, 0, columns, rows, g, false);
    } else {
      t->CellSize = cellSize_;
      t->PenWidth = penWidth_;
      t->Scale = static_cast<uint8_t>(std::clamp(scale_, 1, 255));
      t->PenWidth = RoundHalfEven(static_cast<double>(box) / (m * cellSize_) * penWidth_);
      std::vector<TPoint> pts;
      pts.reserve(points_.size());
      for (const TShapePoint& q : points_) pts.push_back(TPoint{q.x, q.y});
      t->DrawKletkaPolygon(mc, g, pts);
    }
  }
  mf.Play(canvas, 0, 0);
}

void TfmKletkaForm::SetShape(const TKletkaForm& shape) {
  loading_ = true;
  QCheckBox* box = shape.ImportType == 0 ? cbBaseForm : shape.ImportType == 2 ? cbScriptForm : cbFileForm;
  box->setChecked(true);
  cbForm->setCurrentIndex(std::min<int>(shape.Shape, kKletkaShapeCount - 1));
  const int32_t params[4] = {shape.Param1, shape.Param2, shape.Param3, shape.Param4};
  for (int i = 0; i < 4; ++i) spParam[i]->setValue(params[i]);
  edFile1->setText(FromCp1251(shape.File1));
  edFile2->setText(FromCp1251(shape.File2));
  edScript->setText(FromCp1251(shape.ScriptFile));
  loading_ = false;
  ModeClick(box);
  ScriptChange();
}

TKletkaForm TfmKletkaForm::GetShape() const {
  TKletkaForm f = DefaultKletkaForm();
  f.ImportType = cbBaseForm->isChecked() ? 0 : cbScriptForm->isChecked() ? 2 : 1;
  f.Shape = static_cast<uint8_t>(std::max(cbForm->currentIndex(), 0));
  f.Param1 = spParam[0]->value();
  f.Param2 = spParam[1]->value();
  f.Param3 = spParam[2]->value();
  f.Param4 = spParam[3]->value();
  f.ScriptFile = ToCp1251(edScript->text());
  f.File1 = ToCp1251(edFile1->text());
  f.File2 = ToCp1251(edFile2->text());
  return f;
}

void TfmKletkaForm::MakeScriptClick() {
  const QString f = Choose(U("Запись скрипта"), kScriptFilter, "txt", true);
  if (f.isEmpty()) return;
  std::vector<std::string> lines;
  MakeShapeScript(GetShape(), lines);
  WriteStringsToFile(ToCp1251(f), lines, true, true);
}

void TfmKletkaForm::SaveClick() {
  const QString f = Choose(U("Запись стиля"), kStyleFilter, "stv", true);
  if (f.isEmpty()) return;
  IniFile ini(ToCp1251(f));
  WriteKletkaForm(ini, "MAIN", "", GetShape());
  if (!ini.UpdateFile()) ShowError(Utf8ToCp1251("Ошибка записи в файл ") + ToCp1251(f));
}

void TfmKletkaForm::LoadClick() {
  const QString f = Choose(U("Выбор стиля"), kStyleFilter, "stv", false);
  if (f.isEmpty()) return;
  IniFile ini(ToCp1251(f));
  TKletkaForm shape = DefaultKletkaForm();
  ReadKletkaForm(ini, "MAIN", "", shape);
  SetShape(shape);
}
