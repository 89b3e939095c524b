#include "export/ui/FileNameFormDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/Codepage.h"
#include "settings/Services.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}

TfmFileNameForm::TfmFileNameForm(QWidget* parent) : QDialog(parent) {
  setObjectName("fmFileNameForm");
  setWindowTitle(U("Правила формирования имени"));
  auto* top = new QVBoxLayout(this);
  auto* g = new QGridLayout();
  cbPrefics = new QCheckBox(U("Добавлять префикс перед именем"), this);
  cbPrefics->setObjectName("cbPrefics");
  edPrefics = new QLineEdit(this);
  edPrefics->setObjectName("edPrefics");
  edPrefics->setToolTip(U("Префикс перед именем"));
  cbOriginalName = new QCheckBox(U("Включать имя исходного файла"), this);
  cbOriginalName->setObjectName("cbOriginalName");
  cbNumber = new QCheckBox(U("Добавлять номер по списку"), this);
  cbNumber->setObjectName("cbNumber");
  lbBeginNumber = new QLabel(U("Начать нумерацию с "), this);
  lbBeginNumber->setObjectName("lbBeginNumber");
  spBeginNumber = new QSpinBox(this);
  spBeginNumber->setObjectName("spBeginNumber");
  spBeginNumber->setRange(1, 9999);
  lbBeginNumber->setBuddy(spBeginNumber);
  g->addWidget(cbPrefics, 0, 0, 1, 2);
  g->addWidget(edPrefics, 1, 0, 1, 2);
  g->addWidget(cbOriginalName, 2, 0, 1, 2);
  g->addWidget(cbNumber, 3, 0, 1, 2);
  g->addWidget(lbBeginNumber, 4, 0);
  g->addWidget(spBeginNumber, 4, 1);
  auto* ex = new QLabel(U("Пример:"), this);
  lbInfo = new QLabel(this);
  lbInfo->setObjectName("lbInfo");
  QPalette pal = lbInfo->palette();
  pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
  lbInfo->setPalette(pal);
  g->addWidget(ex, 5, 0);
  g->addWidget(lbInfo, 5, 1);
  top->addLayout(g);
  const TDialogButtons b = AddDialogButtons(this, top, "Ok", "btOk", "Отмена", "btCancel");
  btOk = b.ok;
  btCancel = b.cancel;
  for (QCheckBox* c : {cbPrefics, cbOriginalName, cbNumber})
    connect(c, &QCheckBox::toggled, this, [this] {
      UpdateEnabled();
      ShowExample();
    });
  connect(edPrefics, &QLineEdit::textChanged, this, [this] { ShowExample(); });
  connect(spBeginNumber, &QSpinBox::valueChanged, this, [this] { ShowExample(); });
  SetRule(DefaultFileNameRule());
  ApplyConfiguredFormFont(this);
  setMinimumWidth(320);
}

void TfmFileNameForm::UpdateEnabled() {
  edPrefics->setEnabled(cbPrefics->isChecked());
  lbBeginNumber->setEnabled(cbNumber->isChecked());
  spBeginNumber->setEnabled(cbNumber->isChecked());
}

void TfmFileNameForm::SetRule(const TFileNameForm& r) {
  cbPrefics->setChecked(r.AddPrefix);
  edPrefics->setText(FromCp1251(r.Prefix));
  cbOriginalName->setChecked(r.OriginalName);
  cbNumber->setChecked(r.AddNumber);
  spBeginNumber->setValue(r.FirstNumber);
  UpdateEnabled();
  ShowExample();
}

TFileNameForm TfmFileNameForm::GetRule() const {
  TFileNameForm r;
  r.AddPrefix = cbPrefics->isChecked();
  r.Prefix = ToCp1251(edPrefics->text());
  r.OriginalName = cbOriginalName->isChecked();
  r.AddNumber = cbNumber->isChecked();
  r.FirstNumber = spBeginNumber->value();
  return r;
}

void TfmFileNameForm::ShowExample() {
  lbInfo->setText(FromCp1251(MakeExportFileName(GetRule(), Utf8ToCp1251("имя файла"), 1)));
}

void TfmFileNameForm::accept() {
  if (!FileNameRuleValid(GetRule())) {
    ShowError(Utf8ToCp1251("Неверные параметры для формирования имени файла."));
    cbOriginalName->setFocus();
    return;
  }
  QDialog::accept();
}
