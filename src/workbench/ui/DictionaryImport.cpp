#include "workbench/ui/DictionaryImport.h"

#include <QLineEdit>

#include "workbench/DictionaryImport.h"

TfmDictionaryImport::TfmDictionaryImport(QWidget* parent)
    : TToolDialog(parent, "fmDictionaryImport", "Импорт словаря из кроссвордов") {
  edFileName1_ = AddFileField("Импортируемый файл", "edFileName1", "btFileName1",
                              DictionaryFileAsk("Выбор файла", "Текстовые файлы (*.txt);;Все файлы (*)", "txt", false));
  edFileName2_ = AddFileField("Словарь", "edFileName2", "btFileName2",
                              DictionaryFileAsk("Запись файла", "Словари (*.dic);;Все файлы (*)", "dic", true));
  FinishForm("И&мпорт", "btDo", "О&тмена", [this] { Import(); });
}

void TfmDictionaryImport::Import() {
  const std::string text = TakeName(edFileName1_);
  const std::string dictionary = TakeName(edFileName2_);
  RunTool([&] { return ImportCrosswordText(text, dictionary); });
}
