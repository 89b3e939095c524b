#pragma once
// "Поиск одинаковых шаблонов": pairs of template files with the same grid.
#include <QDialog>
#include <QStyledItemDelegate>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TfmShablonCheckEqual : public QDialog {
  Q_OBJECT
 public:
  explicit TfmShablonCheckEqual(QWidget* parent = nullptr);
  // A path already listed (compared without regard to case) is selected instead.
  void AddFile(const std::string& path);
  std::vector<std::string> Files() const;
  void btAddClick();
  void btDeleteClick();
  void btFindClick();
  // The open dialog's answer (default: the dialog itself); tests answer it.
  std::function<std::vector<std::string>()> AskFiles;

  QListWidget* lbShablons;
  QPushButton* btAdd;
  QPushButton* btDelete;
  QPushButton* btClear;
  QCheckBox* cbFullName;
  QPlainTextEdit* mmResult;
  QPushButton* btFind;
  QPushButton* btCancel;
  QProgressBar* ProgressBar;
};
