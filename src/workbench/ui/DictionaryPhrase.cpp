/*
 * Collects a phrase list, an output dictionary and a word list, and passes them to
 * MakePhraseDictionary. Create() reads the three fields when the button is pressed and lets
 * RunTool carry out the work.
 */
#include "workbench/ui/DictionaryPhrase.h"

#include <QLineEdit>

#include "workbench/DictionaryPhrase.h"

TfmDictionaryPhrase::TfmDictionaryPhrase(QWidget* parent)
    : TToolDialog(parent, "fmDictionaryPhrase", "Создание словаря из списка фраз") {
  const TToolFileAsk open = DictionaryFileAsk("Выбор списка фраз", "Текстовые словари (*.dic);;Текстовые файлы (*.txt);;Все файлы (*)", "dic", false);
  edDictionary1_ = AddFileField("Исходный список фраз:", "edDictionary1", "btFile1", open);
  // The output is the middle row, so the second field gets the save question while the first and
  // third share the open one.
  edDictionary2_ = AddFileField("Создаваемый словарь:", "edDictionary2", "btFile2",
                                DictionaryFileAsk("Создаваемый словарь", "Текстовые словари (*.dic)", "dic", true));
  edDictionary3_ = AddFileField("Список возможных слов", "edDictionary3", "btFile3", open);
  FinishForm("Создать", "btCreate", "Отмена", [this] { Create(); });
}

void TfmDictionaryPhrase::Create() {
  const std::string phrases = TakeName(edDictionary1_);
  const std::string dictionary = TakeName(edDictionary2_);
  const std::string words = TakeName(edDictionary3_);
  RunTool([&] { return MakePhraseDictionary(phrases, dictionary, words); });
}
