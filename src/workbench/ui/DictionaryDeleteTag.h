#pragma once
// "Удаление тегов": a text dictionary copied line by line with its definitions cleaned of markup
// tags, "~" and final full stops.
#include "workbench/DictionaryDeleteTag.h"
#include "workbench/ui/ToolDialog.h"

class QCheckBox;
class QLineEdit;

class TfmDictionaryDeleteTag : public TToolDialog {
  Q_OBJECT
 public:
  explicit TfmDictionaryDeleteTag(QWidget* parent = nullptr);
  TDeleteTagOptions Options() const;
  void DeleteTags();

 private:
  QLineEdit* edDictionary1_;
  QLineEdit* edDictionary2_;
  QCheckBox* cbAllTagsDelete_;
  QCheckBox* cbExceptGraphTag_;
  QCheckBox* cbTildaDelete_;
  QCheckBox* cbFinalPointDelete_;
};
