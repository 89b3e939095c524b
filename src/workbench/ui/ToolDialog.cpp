#include "workbench/ui/ToolDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Codepage.h"
#include "settings/GlobalOption.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"

TToolFileAsk DictionaryFileAsk(const char* title, const char* filter, const char* suffix, bool save,
                               bool confirmOverwrite) {
  TToolFileAsk a{Utf(title), Utf(filter), GlobalOption.DictionaryDir, save};
  a.defaultSuffix = Utf(suffix);
  a.confirmOverwrite = confirmOverwrite;
  return a;
}

TToolDialog::TToolDialog(QWidget* parent, const char* objectName, const char* caption) : QDialog(parent) {
  setObjectName(objectName);
  setWindowTitle(Utf(caption));
}

QVBoxLayout* TToolDialog::Body() {
  if (!body_) {
    body_ = new QVBoxLayout(this);
    fields_ = new QGridLayout;
    body_->addLayout(fields_);
  }
  return body_;
}

QLineEdit* TToolDialog::AddFileField(const char* caption, const char* editName, const char* buttonName,
                                     const TToolFileAsk& ask) {
  const TFileField f = ::AddFileField(this, Fields(), nextRow_, caption, editName, buttonName, ask);
  f.edit->setMinimumWidth(320);
  nextRow_ += caption ? 2 : 1;
  return f.edit;
}

void TToolDialog::AddFieldWidget(QWidget* w) { Fields()->addWidget(w, nextRow_++, 0, 1, 2); }

QPushButton* TToolDialog::FinishForm(const char* runCaption, const char* runName, const char* cancelCaption,
                                     std::function<void()> run) {
  Body()->addStretch(1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  QPushButton* button = MakeButton(this, runCaption, runName);
  button->setDefault(true);
  btCancel_ = MakeButton(this, cancelCaption, "btCancel");
  row->addWidget(button);
  row->addWidget(btCancel_);
  body_->addLayout(row);
  connect(button, &QPushButton::clicked, this, std::move(run));
  connect(btCancel_, &QPushButton::clicked, this, &QDialog::reject);
  ApplyConfiguredFormFont(this);
  CentreOnScreen(this);
  return button;
}

std::string TToolDialog::TakeName(QLineEdit* field) {
  const std::string name = TrimBlanks(ToCp1251(field->text()));
  field->setText(FromCp1251(name));
  return name;
}

void TToolDialog::RunTool(const std::function<TToolResult()>& tool) {
  if (running_) return;
  running_ = true;
  // Loads and writes pump messages: nothing in the dialog may start a second run meanwhile.
  std::vector<QWidget*> disabled;
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->isEnabled()) {
      w->setEnabled(false);
      disabled.push_back(w);
    }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TToolResult r;
  try {
    r = tool();
  } catch (...) {
    r = TToolResult::Stop();
  }
  QApplication::restoreOverrideCursor();
  for (QWidget* w : disabled) w->setEnabled(true);
  running_ = false;
  QWidget* focus = r.Focus.empty() ? nullptr : findChild<QWidget*>(QString::fromStdString(r.Focus));
  if (!focus) focus = btCancel_;
  if (focus) focus->setFocus();
}

void TToolDialog::reject() {
  if (!running_) QDialog::reject();
}

void TToolDialog::closeEvent(QCloseEvent* e) {
  if (running_)
    e->ignore();
  else
    QDialog::closeEvent(e);
}
