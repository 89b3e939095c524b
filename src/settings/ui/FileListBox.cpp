#include "settings/ui/FileListBox.h"

#include <QPainter>
#include <algorithm>

#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "settings/TextUtils.h"

void TFileListDelegate::RowColours(const QStyleOptionViewItem& o, bool focused, QColor& back, QColor& text) {
  const bool selected = o.state & QStyle::State_Selected;
  if (selected || focused) {
    back = QColor(0, 0, 128);
    text = focused ? QColor(Qt::yellow) : QColor(Qt::white);
  } else {
    back = Qt::white;
    text = Qt::black;
  }
}

QColor TFileListDelegate::PaintRowBack(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
  const auto* view = qobject_cast<const QAbstractItemView*>(o.widget);
  QColor back, text;
  RowColours(o, view && view->currentIndex() == i && view->hasFocus(), back, text);
  p->fillRect(o.rect, back);
  return text;
}

void TFileListDelegate::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const {
  p->save();
  const QColor text = PaintRowBack(p, o, i);
  p->setPen(text);
  p->setFont(o.font);
  p->drawText(o.rect.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
              i.data(Qt::DisplayRole).toString());
  p->restore();
}

QSize TFileListDelegate::sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const {
  QSize s = QStyledItemDelegate::sizeHint(o, i);
  // Room for the 1-pixel offset and the descenders.
  s.setHeight(std::max(s.height(), o.fontMetrics.height() + 3));
  return s;
}

TFileListBox::TFileListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setItemDelegate(new TFileListDelegate(this));
}

void TFileListBox::SetShowFullName(bool on) {
  fullName_ = on;
  SetFiles(Files());
}

std::vector<std::string> TFileListBox::Files() const {
  std::vector<std::string> out;
  for (int r = 0; r < count(); ++r) out.push_back(ToCp1251(item(r)->data(Qt::UserRole).toString()));
  return out;
}

void TFileListBox::SetFiles(const std::vector<std::string>& files) {
  clear();
  for (const std::string& f : files) AddFile(f);
  if (count()) setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

int TFileListBox::AddFile(const std::string& file) {
  for (int r = 0; r < count(); ++r) {
    if (RusLowerCase(ToCp1251(item(r)->data(Qt::UserRole).toString())) == RusLowerCase(file)) {
      setCurrentRow(r, QItemSelectionModel::ClearAndSelect);
      setFocus();
      return r;
    }
  }
  const QString full = FromCp1251(file);
  auto* it = new QListWidgetItem(fullName_ ? full : FromCp1251(FileNameOnly(file)));
  it->setData(Qt::UserRole, full);
  // Sorted by the full name, whatever is shown.
  int at = Sorted ? 0 : count();
  while (at < count() && RusLowerCase(ToCp1251(item(at)->data(Qt::UserRole).toString())) < RusLowerCase(file)) ++at;
  insertItem(at, it);
  return at;
}

void TFileListBox::DeleteSelected() {
  // Gathered first: taking the current row moves the current item, and the selection with it.
  QList<QListWidgetItem*> gone = selectedItems();
  if (QListWidgetItem* current = currentItem(); current && !gone.contains(current)) gone.push_back(current);
  for (QListWidgetItem* it : gone) delete takeItem(row(it));
}

std::vector<std::string> TFileListBox::SelectedFiles() const {
  std::vector<std::string> out;
  for (int r = 0; r < count(); ++r)
    if (item(r)->isSelected()) out.push_back(ToCp1251(item(r)->data(Qt::UserRole).toString()));
  return out;
}
