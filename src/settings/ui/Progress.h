#pragma once
// The progress window of long operations and the Progress service built on it.
#include <QDialog>
#include <QPointer>
#include <memory>
#include <string>

#include "settings/Language.h"
#include "settings/Services.h"

class QLabel;
class QProgressBar;

// "Выполнено...": a label and a bar. The user cannot close it; it blocks input to the other windows
// while it is shown, so the pump of Step cannot start a second command in the middle of the one that
// shows it.
class TfmProgress : public QDialog {
  Q_OBJECT
 public:
  explicit TfmProgress(QWidget* parent = nullptr);
  ~TfmProgress() override;

  // Label text (cp1251), position 0, the maximum; shows the window.
  void Start(const std::string& text, int max);
  // position + n beyond the maximum doubles the maximum once; then the position advances and pending
  // messages are processed (not again when Step is reached from inside that processing).
  void Step(int n);
  void SetPosition(int pos);
  void SetLabel(const std::string& text);

  int Position() const { return position_; }
  int Maximum() const { return maximum_; }
  bool Pumping() const { return pumping_; }

  // Closes the window for good (the only way it closes).
  void Finish();

  QLabel* lbProgress;
  QProgressBar* ProgressBar;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;  // Escape does nothing either

 private:
  void ReadTexts();
  void ShowBar();

  int position_ = 0;
  int maximum_ = 100;
  bool pumping_ = false;
  bool finishing_ = false;
  LanguageListener language_;
};

// The Progress service of the application: a window created on Start and freed on Finish.
class TProgressService : public Progress {
 public:
  TProgressService() = default;
  ~TProgressService() override;
  void Start(const std::string& label, int maximum) override;
  void Step(int by) override;
  void SetPosition(int pos) override;
  void SetLabel(const std::string& label) override;
  void Finish() override;

  TfmProgress* Window() const { return form_.data(); }

 private:
  QPointer<TfmProgress> form_;
};
