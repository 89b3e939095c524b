#include "settings/ui/SpaceOpenDialog.h"

#include <QAbstractItemView>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "platform/Codepage.h"
#include "platform/Paths.h"

namespace {

std::string ModelName(const QString& path) {
  return FromFsPath(std::filesystem::path(path.toStdString()));
}

QString FsName(const std::string& cp1251) { return QString::fromStdString(ToFsPath(cp1251).string()); }

}  // namespace

TSpaceOpenDialog::PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
  setObjectName("pbPaintBox");
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& TSpaceOpenDialog::PaintBox::Picture() {
  const QSize s = size().expandedTo(QSize(1, 1));
  if (picture_.size() != s) {
    picture_ = QImage(s, QImage::Format_ARGB32_Premultiplied);
    picture_.fill(palette().color(QPalette::Window));
  }
  return picture_;
}

void TSpaceOpenDialog::PaintBox::Clear() { Picture().fill(palette().color(QPalette::Window)); }

void TSpaceOpenDialog::PaintBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, Picture());
}

void TSpaceOpenDialog::PaintBox::resizeEvent(QResizeEvent*) {
  Picture();
  if (resized_) resized_();
}

TSpaceOpenDialog::TSpaceOpenDialog(QWidget* parent) : QFileDialog(parent) {
  setObjectName("SpaceOpenDialog");
  setOption(QFileDialog::DontUseNativeDialog, true);
  setAcceptMode(QFileDialog::AcceptOpen);
  setFileMode(QFileDialog::AnyFile);

  pnPicturePanel = new QFrame(this);
  pnPicturePanel->setObjectName("pnPicturePanel");
  pnPicturePanel->setFrameShape(QFrame::NoFrame);
  pnPicturePanel->setMinimumWidth(200);
  auto* outer = new QVBoxLayout(pnPicturePanel);
  outer->setContentsMargins(6, 6, 6, 6);
  outer->setSpacing(0);
  lbPictureLabel = new QLabel(pnPicturePanel);
  lbPictureLabel->setObjectName("lbPictureLabel");
  lbPictureLabel->setFixedHeight(23);
  lbPictureLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  outer->addWidget(lbPictureLabel);
  pnPaintPanel = new QFrame(pnPicturePanel);
  pnPaintPanel->setObjectName("pnPaintPanel");
  pnPaintPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  pnPaintPanel->setLineWidth(2);
  auto* inner = new QVBoxLayout(pnPaintPanel);
  inner->setContentsMargins(2, 2, 2, 2);
  pbPaintBox = new PaintBox(pnPaintPanel);
  pbPaintBox->setMinimumSize(141, 153);
  inner->addWidget(pbPaintBox);
  outer->addWidget(pnPaintPanel, 1);

  // The preview takes a column right of the standard controls, from 4 pixels below their top.
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    const int rows = std::max(grid->rowCount(), 1);
    grid->addWidget(pnPicturePanel, 0, grid->columnCount(), rows, 1);
  } else if (layout()) {
    layout()->addWidget(pnPicturePanel);
  }
  pnPicturePanel->setContentsMargins(0, 4, 0, 0);

  pbPaintBox->resized_ = [this] {
    if (isVisible()) FireSelectionChange();
  };
  connect(this, &QFileDialog::currentChanged, this, &TSpaceOpenDialog::Selected);
  // A file selected without moving the current item (the initial file name, typing) counts too.
  if (auto* list = findChild<QAbstractItemView*>("listView"); list && list->selectionModel())
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, list] {
      const QModelIndexList sel = list->selectionModel()->selectedIndexes();
      if (!sel.isEmpty()) Selected(sel.first().data(QFileSystemModel::FilePathRole).toString());
    });
}

QStringList TSpaceOpenDialog::NameFilters(const std::string& filter) {
  const QStringList parts = FromCp1251(filter).split('|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList masks;
    for (QString m : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
      m = m.trimmed();
      if (m.isEmpty()) continue;
      masks << (m == "*.*" ? QString("*") : m);
    }
    if (masks.isEmpty()) masks << "*";
    out << parts[i].trimmed() + " (" + masks.join(' ') + ")";
  }
  return out;
}

void TSpaceOpenDialog::SetTitle(const std::string& title) { setWindowTitle(FromCp1251(title)); }

void TSpaceOpenDialog::SetFilter(const std::string& filter) { filters_ = NameFilters(filter); }

void TSpaceOpenDialog::SetFilterIndex(int index) { filterIndex_ = index; }

void TSpaceOpenDialog::SetDefaultExt(const std::string& ext) {
  QString e = FromCp1251(ext);
  while (e.startsWith('.')) e.remove(0, 1);
  setDefaultSuffix(e);
}

void TSpaceOpenDialog::SetInitialDir(const std::string& dir) { initialDir_ = dir.empty() ? QString() : FsName(dir); }

void TSpaceOpenDialog::SetFileName(const std::string& name) {
  fileName_ = name;
  initialName_ = name.empty() ? QString() : FsName(name);
}

void TSpaceOpenDialog::SetFileMustExist(bool on) { fileMustExist_ = on; }
void TSpaceOpenDialog::SetMultiSelect(bool on) { multiSelect_ = on; }
void TSpaceOpenDialog::SetOldStyle(bool on) { oldStyle_ = on; }

std::vector<std::string> TSpaceOpenDialog::Files() const {
  std::vector<std::string> r;
  for (const QString& f : selectedFiles()) r.push_back(ModelName(f));
  return r;
}

void TSpaceOpenDialog::Selected(const QString& path) {
  const std::string name = path.isEmpty() ? std::string() : ModelName(path);
  if (fired_ && name == fileName_) return;
  fileName_ = name;
  fired_ = true;
  FireSelectionChange();
}

void TSpaceOpenDialog::FireSelectionChange() {
  pbPaintBox->Clear();
  if (OnSelectionChange) OnSelectionChange(*this);
  emit SelectionChange();
  pbPaintBox->update();
}

bool TSpaceOpenDialog::Execute() {
  pnPicturePanel->setVisible(!oldStyle_);
  setFileMode(multiSelect_ ? QFileDialog::ExistingFiles
                           : (fileMustExist_ ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
  if (!filters_.isEmpty()) {
    setNameFilters(filters_);
    const int i = std::clamp(filterIndex_, 1, static_cast<int>(filters_.size())) - 1;
    selectNameFilter(filters_[i]);
  }
  if (!initialDir_.isEmpty()) setDirectory(initialDir_);
  if (!initialName_.isEmpty()) selectFile(initialName_);
  const std::string before = fileName_;
  fired_ = false;
  const bool ok = exec() == QDialog::Accepted && !selectedFiles().isEmpty();
  QToolTip::hideText();
  fileName_ = ok ? ModelName(selectedFiles().first()) : before;
  return ok;
}
