#include "settings/ui/Progress.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <algorithm>
#include <cstdint>

#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "settings/ui/ColorPanel.h"

namespace {

const char* kForm = "TfmProgress";

QString Text(std::string_view control, std::string_view russianUtf8) {
  return FromCp1251(FormText(kForm, control, Utf8ToCp1251(russianUtf8)));
}

void CentreOnScreen(QWidget* w) {
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect r = s->availableGeometry();
    w->move(r.center() - QPoint(w->width() / 2, w->height() / 2));
  }
}

}  // namespace

TfmProgress::TfmProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      language_([this] { ReadTexts(); }) {
  setObjectName("fmProgress");
  setFont(QFont("Arial"));
  setFixedSize(238, 54);
  setWindowModality(Qt::ApplicationModal);
  lbProgress = new QLabel(this);
  lbProgress->setObjectName("lbProgress");
  lbProgress->setGeometry(8, 8, 221, 14);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName("ProgressBar");
  ProgressBar->setGeometry(4, 32, 229, 16);
  ProgressBar->setTextVisible(false);
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  ReadTexts();
  ApplyConfiguredFormFont(this);
  CentreOnScreen(this);
}

TfmProgress::~TfmProgress() = default;

void TfmProgress::ReadTexts() { setWindowTitle(Text("Caption", "Выполнено...")); }

void TfmProgress::ShowBar() {
  const int max = std::max(maximum_, 1);
  ProgressBar->setRange(0, max);
  ProgressBar->setValue(std::clamp(position_, 0, max));
}

void TfmProgress::Start(const std::string& text, int max) {
  lbProgress->setText(FromCp1251(text));
  position_ = 0;
  maximum_ = max;
  ShowBar();
  if (!isVisible()) show();
}

void TfmProgress::SetLabel(const std::string& text) { lbProgress->setText(FromCp1251(text)); }

void TfmProgress::SetPosition(int pos) {
  position_ = pos;
  ShowBar();
}

void TfmProgress::Step(int n) {
  const int64_t next = int64_t{position_} + n;
  if (next > maximum_) maximum_ = static_cast<int>(std::min<int64_t>(int64_t{maximum_} * 2, INT32_MAX));
  position_ = SaturateInt32(next);
  ShowBar();
  if (pumping_) return;
  pumping_ = true;
  QPointer<TfmProgress> self(this);
  ProcessMessages();
  if (self) pumping_ = false;
}

void TfmProgress::Finish() {
  finishing_ = true;
  close();
}

void TfmProgress::closeEvent(QCloseEvent* e) {
  if (finishing_)
    QDialog::closeEvent(e);
  else
    e->ignore();
}

void TfmProgress::reject() {
  if (finishing_) QDialog::reject();
}

TProgressService::~TProgressService() { Finish(); }

void TProgressService::Start(const std::string& label, int maximum) {
  if (!form_) form_ = new TfmProgress();
  form_->Start(label, maximum);
}

void TProgressService::Step(int by) {
  if (form_) form_->Step(by);
}

void TProgressService::SetPosition(int pos) {
  if (form_) form_->SetPosition(pos);
}

void TProgressService::SetLabel(const std::string& label) {
  if (form_) form_->SetLabel(label);
}

void TProgressService::Finish() {
  if (!form_) return;
  TfmProgress* f = form_.data();
  form_ = nullptr;
  f->Finish();
  // Finish reached from inside the window's own pump: free it once the pump has returned.
  if (f->Pumping())
    f->deleteLater();
  else
    delete f;
}
