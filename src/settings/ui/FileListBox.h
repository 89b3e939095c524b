#pragma once
// The owner-drawn list of files of the workbench's dialogs: sorted, several rows selectable, each
// row the full name or only the file name; selected rows navy, the focused one with yellow text.
#include <QListWidget>
#include <QStyledItemDelegate>
#include <string>
#include <vector>

// Paints the rows of a file list; other lists with the same colours take it too.
class TFileListDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
  QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override;
  // Colours of a row as the file lists draw it.
  static void RowColours(const QStyleOptionViewItem& o, bool focused, QColor& back, QColor& text);
  // Fills the row's background as the file lists do and gives the text colour.
  static QColor PaintRowBack(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i);
};

class TFileListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TFileListBox(QWidget* parent = nullptr);
  void SetShowFullName(bool on);
  bool ShowFullName() const { return fullName_; }
  // Full names (cp1251), in the list's order.
  std::vector<std::string> Files() const;
  void SetFiles(const std::vector<std::string>& files);
  // Adds unless listed (case-insensitively); a file already there is selected. Returns its row.
  int AddFile(const std::string& file);
  // Removes the current row, then every other selected row.
  void DeleteSelected();
  // Full names of the selected rows, in the list's order.
  std::vector<std::string> SelectedFiles() const;
  // Off: new files go to the end, in the order they are added.
  bool Sorted = true;

 private:
  bool fullName_ = false;
};
