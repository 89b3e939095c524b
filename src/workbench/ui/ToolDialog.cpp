#include "workbench/ui/ToolDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Codepage.h"
#include "settings/GlobalOption.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "settings/ui/SpaceOpenDialog.h"

TToolDialog::TToolDialog(QWidget* parent, const char* objectName, const char* caption) : QDialog(parent) {
  setObjectName(objectName);
  setWindowTitle(QString::fromUtf8(caption));
}

QStringList TToolDialog::QtFilters(const char* filter) { return TSpaceOpenDialog::NameFilters(Utf8ToCp1251(filter)); }

QStringList TToolDialog::Choose(const TToolFileChoice& ask) {
  if (ChooseFiles) return ChooseFiles(ask);
  QFileDialog d(this, QString::fromUtf8(ask.title));
  d.setOption(QFileDialog::DontUseNativeDialog, true);
  d.setAcceptMode(ask.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d.setFileMode(ask.save ? QFileDialog::AnyFile : ask.multi ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  if (ask.save && !ask.askOverwrite) d.setOption(QFileDialog::DontConfirmOverwrite, true);
  d.setNameFilters(QtFilters(ask.filter));
  d.setDefaultSuffix(QString::fromUtf8(ask.defaultExt));
  d.setDirectory(FromCp1251(GlobalOption.DictionaryDir));
  if (d.exec() != QDialog::Accepted) return {};
  return d.selectedFiles();
}

QVBoxLayout* TToolDialog::Body() {
  if (!body_) {
    body_ = new QVBoxLayout(this);
    fields_ = new QGridLayout;
    body_->addLayout(fields_);
  }
  return body_;
}

QLineEdit* TToolDialog::FileField(QGridLayout* grid, int row, const char* caption, const char* editName,
                                  const char* buttonName, const TToolFileChoice& ask) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(editName);
  edit->setMinimumWidth(320);
  if (caption) {
    auto* label = new QLabel(QString::fromUtf8(caption), this);
    label->setBuddy(edit);
    grid->addWidget(label, row++, 0);
  }
  auto* button = new QPushButton("...", this);
  button->setObjectName(buttonName);
  button->setFixedWidth(30);
  button->setAutoDefault(false);
  auto* line = new QHBoxLayout;
  line->addWidget(edit, 1);
  line->addWidget(button);
  grid->addLayout(line, row, 0);
  connect(button, &QPushButton::clicked, this, [this, edit, ask] {
    const QStringList f = Choose(ask);
    if (!f.isEmpty()) edit->setText(f.front());
  });
  return edit;
}

QLineEdit* TToolDialog::AddFileField(const char* caption, const char* editName, const char* buttonName,
                                     const TToolFileChoice& ask) {
  Body();
  QLineEdit* edit = FileField(fields_, nextRow_, caption, editName, buttonName, ask);
  nextRow_ += caption ? 2 : 1;
  return edit;
}

void TToolDialog::AddFieldWidget(QWidget* w) {
  Body();
  fields_->addWidget(w, nextRow_++, 0);
}

QPushButton* TToolDialog::FinishForm(const char* runCaption, const char* runName, const char* cancelCaption,
                                     std::function<void()> run) {
  Body()->addStretch(1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* button = new QPushButton(QString::fromUtf8(runCaption), this);
  button->setObjectName(runName);
  button->setDefault(true);
  btCancel_ = new QPushButton(QString::fromUtf8(cancelCaption), this);
  btCancel_->setObjectName("btCancel");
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
  const QList<QWidget*> controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  std::vector<QWidget*> disabled;
  for (QWidget* w : controls)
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
