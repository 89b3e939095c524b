#include "workbench/ui/DictionaryCombine.h"

#include <QLineEdit>

#include "workbench/DictionaryMerge.h"

TfmDictionaryCombine::TfmDictionaryCombine(QWidget* parent)
    : TToolDialog(parent, "fmDictionaryCombine", "Сложное объедиение словарей") {
  // Both pick a name only: the files are rewritten, so no overwrite question.
  const TToolFileAsk ask = DictionaryFileAsk("Выбор словаря", "Текстовые словари (*.dic);;Все файлы (*)", "dic", true, false);
  edDictionary1_ = AddFileField("Словарь объединения:", "edDictionary1", "btFile1", ask);
  edDictionary2_ = AddFileField("Словарь с дополнениями:", "edDictionary2", "btFile2", ask);
  FinishForm("Объединить", "btDo", "Отмена", [this] { Combine(); });
}

void TfmDictionaryCombine::Combine() {
  const std::string mainName = TakeName(edDictionary1_);
  const std::string additionsName = TakeName(edDictionary2_);
  RunTool([&] { return CombineDictionaries(mainName, additionsName); });
}
