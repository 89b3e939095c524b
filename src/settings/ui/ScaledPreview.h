#pragma once
// A picture preview with scroll bars and a scale combo: the owner builds the metafile for a target size,
// the preview shows it scrolled. Every paint builds the metafile again for the box's size (so a resized
// dialog gets a refitted picture), except a paint after scrolling, which only moves the picture.
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QScrollBar;
class TMetafile;
class TPaintBox;

// The offset of a scrolled picture: its excess over the box in proportion to the bar; 0 when the picture
// is not wider than the box by a pixel or the bar has no range.
int ScrollOffset(int pictureSize, int boxSize, int barMax, int barPos);

class TScaledPreview : public QWidget {
  Q_OBJECT
 public:
  explicit TScaledPreview(QWidget* parent = nullptr);
  ~TScaledPreview() override;

  // Draws the picture into the metafile for a box of width x height pixels.
  std::function<void(TMetafile&, int width, int height)> Build;
  void Rebuild();
  // The scale in percent: the selected item, 100 when the text is no item.
  int ScalePercent() const;
  const TMetafile& Picture() const { return *metafile_; }

  TPaintBox* pbShow;
  QScrollBar* sbHOR;
  QScrollBar* sbVER;
  QLabel* lbScale;
  QComboBox* cmScale;

 private:
  void Paint(class QPainter& p);
  std::unique_ptr<TMetafile> metafile_;
  bool rebuild_ = true;   // asked for: a new scale, Rebuild()
  QSize builtFor_;
};
