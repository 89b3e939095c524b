/*
 * Takes a compiled dictionary and the name of a text file and has RecompileDictionary write the
 * one out as the other. Recompile() reads both fields at the press of the button and runs the work
 * through RunTool.
 */
#include "workbench/ui/DictionaryRecompile.h"

#include <QLineEdit>

#include "workbench/DictionaryRecompile.h"

TfmDictionaryRecompile::TfmDictionaryRecompile(QWidget* parent)
    : TToolDialog(parent, "fmDictionaryRecompile", "Декомпиляция словаря") {
  edFileName1_ = AddFileField("С&компилированный словарь", "edFileName1", "btFileName1",
                              DictionaryFileAsk("Выбор словаря", "Скомпилированные словари (*.wdi);;Все файлы (*)", "wdi", false));
  // The text dictionary is written, so its question is the save form; the compiled one above is
  // opened.
  edFileName2_ = AddFileField("Т&екстовый словарь", "edFileName2", "btFileName2",
                              DictionaryFileAsk("Запись файла", "Текстовые словари (*.dic);;Все файлы (*)", "dic", true));
  FinishForm("Ok", "btDo", "О&тмена", [this] { Recompile(); });
}

void TfmDictionaryRecompile::Recompile() {
  const std::string work = TakeName(edFileName1_);
  const std::string text = TakeName(edFileName2_);
  RunTool([&] { return RecompileDictionary(work, text); });
}
