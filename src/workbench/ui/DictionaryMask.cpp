/*
 * Asks for two input dictionaries and an output file, then runs MaskDictionary on them. The
 * constructor builds the rows and ties the action button to Mask(), which reads the fields afresh
 * on each run, so no file name is held between runs.
 */
#include "workbench/ui/DictionaryMask.h"

#include <QLineEdit>

#include "workbench/DictionaryMask.h"

namespace {
constexpr const char* kFilter = "Словари (*.dic);;Все файлы (*)";
}

TfmDictionaryMask::TfmDictionaryMask(QWidget* parent) : TToolDialog(parent, "fmDictionaryMask", "Маскирование словаря") {
  const TToolFileAsk open = DictionaryFileAsk("Выбор файла", kFilter, "dic", false);
  edFileName1_ = AddFileField("И&сходный словарь", "edFileName1", "btFileName1", open);
  edFileName2_ = AddFileField("Ф&айл-маска", "edFileName2", "btFileName2", open);
  // The two inputs share one file question; the result needs its own, with the last argument true
  // for choosing a file to write.
  edFileResult_ = AddFileField("Словарь с наложенной маской", "edFileResult", "btFileResult",
                               DictionaryFileAsk("Запись словаря", kFilter, "dic", true));
  FinishForm("На&ложить маску", "btDo", "О&тмена", [this] { Mask(); });
}

void TfmDictionaryMask::Mask() {
  const std::string source = TakeName(edFileName1_);
  const std::string mask = TakeName(edFileName2_);
  const std::string result = TakeName(edFileResult_);
  RunTool([&] { return MaskDictionary(source, mask, result); });
}
