#pragma once
// The launcher "Talvorine": opens the work areas, shows the About box and lets the program end only
// when no work area is open.
#include <QPointer>
#include <QWidget>

#include "app/Gridwright.h"
#include "crossword_editor/ui/CrosswordMain.h"
#include "template_editor/ui/ShablonMain.h"
#include "workbench/ui/DictionaryMain.h"

class QLabel;
class QToolButton;
class TfmShablonMain;

class TfmGridwright : public QWidget {
  Q_OBJECT
 public:
  explicit TfmGridwright(QWidget* parent = nullptr);
  ~TfmGridwright() override;

  TLauncherState State;
  TfmShablonMain* ShablonMain() const { return shablonMain_.data(); }
  TfmDictionaryMain* DictionaryMain() const { return dictionaryMain_.data(); }
  TfmCrosswordMain* CrosswordMain() const { return crosswordMain_.data(); }

  void btShablonsClick();
  void btDictionariesClick();
  void btCrosswordsClick();
  void Image1Click();

  QLabel* Image1;
  QToolButton* btShablons;
  QToolButton* btDictionaries;
  QToolButton* btCrosswords;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  // Top right corner of the screen's free area.
  void MoveToCorner();
  bool cornered_ = false;
  QPointer<TfmShablonMain> shablonMain_;
  QPointer<TfmDictionaryMain> dictionaryMain_;
  QPointer<TfmCrosswordMain> crosswordMain_;
};
