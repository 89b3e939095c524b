#include "workbench/ui/DictionaryDeleteTag.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>


namespace {
constexpr const char* kFilter = "Текстовые словари (*.dic);;Все файлы (*)";
}

TfmDictionaryDeleteTag::TfmDictionaryDeleteTag(QWidget* parent)
    : TToolDialog(parent, "fmDictionaryDeleteTag", "Удаление тегов") {
  edDictionary1_ = AddFileField("Исходный словарь:", "edDictionary1", "btDictionary1",
                                DictionaryFileAsk("Выбор исходного словаря", kFilter, "dic", false));
  edDictionary2_ = AddFileField("Правленный словарь", "edDictionary2", "btDictionary2",
                                DictionaryFileAsk("Запись словаря", kFilter, "dic", true));
  auto box = [this](const char* caption, const char* name, bool on, int indent = 0) {
    auto* c = new QCheckBox(QString::fromUtf8(caption), this);
    c->setObjectName(name);
    c->setChecked(on);
    auto* row = new QHBoxLayout;
    row->addSpacing(indent);
    row->addWidget(c, 1);
    Body()->addLayout(row);
    return c;
  };
  cbAllTagsDelete_ = box("Удалять все теги", "cbAllTagsDelete", false);
  cbExceptGraphTag_ = box("Кроме тега &&I", "cbExceptGraphTag", true, 20);
  cbExceptGraphTag_->setEnabled(false);
  cbTildaDelete_ = box("Удалять знак тильды \"~\"", "cbTildaDelete", false);
  cbFinalPointDelete_ = box("Удалять финальную точку", "cbFinalPointDelete", false);
  FinishForm("Ok", "btOk", "Отмена", [this] { DeleteTags(); });
  connect(cbAllTagsDelete_, &QCheckBox::toggled, cbExceptGraphTag_, &QWidget::setEnabled);
}

TDeleteTagOptions TfmDictionaryDeleteTag::Options() const {
  TDeleteTagOptions o;
  o.AllTags = cbAllTagsDelete_->isChecked();
  o.ExceptGraphTag = cbExceptGraphTag_->isChecked();
  o.Tilde = cbTildaDelete_->isChecked();
  o.FinalPoint = cbFinalPointDelete_->isChecked();
  return o;
}

void TfmDictionaryDeleteTag::DeleteTags() {
  const std::string source = TakeName(edDictionary1_);
  const std::string result = TakeName(edDictionary2_);
  const TDeleteTagOptions o = Options();
  RunTool([&] { return DeleteDictionaryTags(source, result, o); });
}
