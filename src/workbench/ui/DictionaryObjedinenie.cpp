/*
 * Gathers a list of dictionaries and an output name and passes both to MergeDictionaries through
 * RunTool. The list needs a layout of its own, so the constructor does by hand what the simpler
 * tool dialogs leave to FinishForm: buttons, connections, form font and centring.
 */
#include "workbench/ui/DictionaryObjedinenie.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "settings/ui/FileListBox.h"
#include "workbench/DictionaryMerge.h"

namespace {
constexpr const char* kFilter = "Словари (*.dic);;Все файлы (*)";
}

TfmObjedinenie::TfmObjedinenie(QWidget* parent) : TToolDialog(parent, "fmObjedinenie", "Объединение словарей") {
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  top->addLayout(left, 1);
  const TFileListGroup g = MakeFileListGroup(this, "С&ловари", DictionaryFileAsk("Выбор файла", kFilter, "dic", false));
  lbDictionaries_ = g.list;
  left->addLayout(g.layout, 1);
  auto* name = new QGridLayout;
  left->addLayout(name);
  // The leading :: picks the free function that takes a parent and a grid; without it the
  // inherited AddFileField would hide it.
  edNewFileName_ = ::AddFileField(this, name, 0, "И&мя объединенного файла", "edNewFileName", "btFileName",
                                  DictionaryFileAsk("Запись файла", kFilter, "dic", true))
                       .edit;
  edNewFileName_->setMinimumWidth(320);

  auto* right = new QVBoxLayout;
  top->addLayout(right);
  QPushButton* btDo = MakeButton(this, "Объ&единить!", "btDo");
  btDo->setDefault(true);
  btCancel_ = MakeButton(this, "О&тмена", "btCancel");
  right->addWidget(btDo);
  right->addWidget(btCancel_);
  right->addStretch(1);
  connect(btDo, &QPushButton::clicked, this, [this] { Merge(); });
  connect(btCancel_, &QPushButton::clicked, this, &QDialog::reject);
  ApplyConfiguredFormFont(this);
  CentreOnScreen(this);
}

void TfmObjedinenie::Merge() {
  // The sources are the files of the list, whether selected or not, in the order Files() gives
  // them.
  const std::vector<std::string> sources = lbDictionaries_->Files();
  const std::string output = TakeName(edNewFileName_);
  RunTool([&] { return MergeDictionaries(sources, output); });
}
