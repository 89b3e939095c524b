#include "workbench/ui/DictionaryCheck.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "workbench/DictionaryPack.h"

namespace {
constexpr const char* kFilter = "Словари (*.dic);;Все файлы (*)";
}

TfmCheckDictionary::TfmCheckDictionary(QWidget* parent) : TToolDialog(parent, "fmCheckDictionary", "Упаковка словаря") {
  edFileName1_ = AddFileField("С&ловарь", "edFileName1", "btFileName", DictionaryFileAsk("Выбор файла", kFilter, "dic", false));
  cbCopy_ = new QCheckBox(QString::fromUtf8("С&охранить под другим именем"), this);
  cbCopy_->setObjectName("cbCopy");
  AddFieldWidget(cbCopy_);
  edFileName2_ = AddFileField(nullptr, "edFileName2", "btFileSelect", DictionaryFileAsk("Запись файла", kFilter, "dic", true));
  btFileSelect_ = findChild<QPushButton*>("btFileSelect");
  btDo_ = FinishForm("У&паковать", "btDo", "О&тмена", [this] { Pack(); });
  connect(cbCopy_, &QCheckBox::toggled, this, [this] { CopyChanged(); });
  CopyChanged();
}

void TfmCheckDictionary::CopyChanged() {
  const bool copy = cbCopy_->isChecked();
  edFileName2_->setEnabled(copy);
  btFileSelect_->setEnabled(copy);
  const TPackModeTexts t = PackModeTexts(copy);
  btDo_->setText(QString::fromUtf8(t.button));
  btDo_->setToolTip(QString::fromUtf8(t.hint));
  setWindowTitle(QString::fromUtf8(t.caption));
}

void TfmCheckDictionary::Pack() {
  const std::string source = TakeName(edFileName1_);
  const std::string target = TakeName(edFileName2_);
  const bool copy = cbCopy_->isChecked();
  RunTool([&] { return PackDictionary(source, copy, target); });
}
