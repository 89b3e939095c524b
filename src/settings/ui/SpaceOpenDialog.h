#pragma once
// An open-file dialog with a preview area beside the file list. The dialog draws nothing there: the
// owner paints the preview into pbPaintBox (and may set lbPictureLabel) whenever the selection changes.
#include <QFileDialog>
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QFrame;
class QLabel;

class TSpaceOpenDialog : public QFileDialog {
  Q_OBJECT
 public:
  // The paint box keeps a picture of its own size; what the owner paints into it stays until the next
  // selection change (when it is cleared) or a resize (when it is cleared and the handler runs again).
  class PaintBox : public QWidget {
   public:
    explicit PaintBox(QWidget* parent);
    QImage& Picture();  // the picture to paint into, of the box's current size
    void Clear();       // fills the picture with the window colour

   protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

   private:
    friend class TSpaceOpenDialog;
    QImage picture_;
    std::function<void()> resized_;
  };

  explicit TSpaceOpenDialog(QWidget* parent = nullptr);

  // Texts and names are cp1251. The filter is written "text|masks|text|masks", masks separated by ";".
  void SetTitle(const std::string& title);
  void SetFilter(const std::string& filter);
  void SetFilterIndex(int index);  // 1-based, as the filter is written
  void SetDefaultExt(const std::string& ext);
  void SetInitialDir(const std::string& dir);
  void SetFileName(const std::string& name);
  void SetFileMustExist(bool on);
  void SetMultiSelect(bool on);
  // Old-style dialogs have no preview area.
  void SetOldStyle(bool on);
  bool OldStyle() const { return oldStyle_; }

  // Runs the dialog; true when the user chose a file.
  bool Execute();
  // While the dialog runs: the selected entry (a folder too: owners check what it is);
  // after Execute: the chosen file.
  std::string FileName() const { return fileName_; }
  std::vector<std::string> Files() const;

  // Called whenever the selected file changes (and when the preview area changes its size).
  std::function<void(TSpaceOpenDialog&)> OnSelectionChange;

  QFrame* pnPicturePanel;
  QLabel* lbPictureLabel;
  QFrame* pnPaintPanel;
  PaintBox* pbPaintBox;

  // The Qt name filters of a filter written "text|masks|..." ("*.*" is every file).
  static QStringList NameFilters(const std::string& filter);

 signals:
  void SelectionChange();

 private:
  void Selected(const QString& path);
  void FireSelectionChange();

  std::string fileName_;
  QString initialDir_;
  QString initialName_;
  QStringList filters_;
  int filterIndex_ = 1;
  bool fileMustExist_ = false;
  bool multiSelect_ = false;
  bool oldStyle_ = false;
  bool fired_ = false;  // the handler ran for fileName_ in this run
};
