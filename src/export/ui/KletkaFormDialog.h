#pragma once
// "Форма клетки": the outline of a class of cells in exported pictures (a built-in shape, picture
// files or a shape script), previewed as a block of cells in that class's style.
#include <QDialog>
#include <functional>
#include <vector>

#include "templates/ShapeScript.h"
#include "templates/StyleRecords.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TPaintBox;

class TfmKletkaForm : public QDialog {
  Q_OBJECT
 public:
  explicit TfmKletkaForm(QWidget* parent = nullptr);

  // What the preview draws with: the work template's cell size, pen width and scale, and the style
  // of the class of cells.
  void SetPreview(int cellSize, int penWidth, int scale, const TKletkaGraphics& style);
  void SetShape(const TKletkaForm& shape);
  TKletkaForm GetShape() const;

  // The file dialogs (title, filter, save?) -> the chosen name, empty for Cancel; tests replace them.
  std::function<QString(const QString& title, const QString& filter, const QString& ext, bool save)> ChooseFile;

  // The outline the script gave last and the number of its points.
  const std::vector<TShapePoint>& ScriptPoints() const { return points_; }

  QCheckBox* cbBaseForm;
  QComboBox* cbForm;
  std::vector<QLabel*> lbParam;     // lbParam1..4
  std::vector<QSpinBox*> spParam;   // spParam1..4
  QCheckBox* cbFileForm;
  QLabel* lbFile1;
  QLineEdit* edFile1;
  QPushButton* btFile1;
  QLabel* lbFile2;
  QLineEdit* edFile2;
  QPushButton* btFile2;
  QCheckBox* cbScriptForm;
  QLabel* lbScript;
  QLineEdit* edScript;
  QPushButton* btScript;
  QLabel* lbScriptError;
  QPlainTextEdit* mmScriptError;
  QLabel* lbPreview;
  QComboBox* cbPreview;
  TPaintBox* pbShow;
  QPushButton* btMakeScript;
  QPushButton* btSave;
  QPushButton* btLoad;
  QPushButton* btOk;
  QPushButton* btCancel;

  // The handlers, also for callers that set controls directly.
  void ModeClick(QCheckBox* box);
  void FormChange();
  void ScriptChange();
  void MakeScriptClick();
  void SaveClick();
  void LoadClick();

 private:
  void UpdateEnabled();
  void PaintPreview(QPainter& p);
  void Proportion(int& columns, int& rows) const;
  // filter as written ("text|masks|..."); picture files get the preview of the selected file.
  QString Choose(const QString& title, const char* filter, const QString& ext, bool save, bool picture = false);

  int cellSize_ = 100;
  int penWidth_ = 7;
  int scale_ = 1;
  TKletkaGraphics style_;
  std::vector<TShapePoint> points_;
  bool loading_ = false;
};
