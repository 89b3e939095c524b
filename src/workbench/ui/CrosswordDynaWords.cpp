/*
 * Builds a dialog that collects a dictionary name and a blocking flag and reports the user's
 * decision through its result code. The caller fills it with the setters, runs it, then reads both
 * values back with the getters. The widgets are the only storage, so the name turns from cp1251 to
 * Unicode and back at this boundary.
 */
#include "workbench/ui/CrosswordDynaWords.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Codepage.h"
#include "settings/GlobalOption.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "workbench/DictionaryTools.h"
#include "workbench/ui/ToolDialogParts.h"

TfmCrosswordDynaWords::TfmCrosswordDynaWords(QWidget* parent) : QDialog(parent) {
  setObjectName("fmCrosswordDynaWords");
  setWindowTitle(Utf("Слова-аналоги"));
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  top->addLayout(grid);
  TFileField f = AddFileField(
      this, grid, 0, "Словарь повторов", "edDictionary", "btDictionary",
      TToolFileAsk{Utf("Выбор словаря"), Utf("Рабочие словари (*.wdi);;Все файлы (*)"), GlobalOption.DictionaryDir});
  edDictionary = f.edit;
  cbFullBlock = new QCheckBox(Utf("Полная блокировка установки"), this);
  cbFullBlock->setObjectName("cbFullBlock");
  grid->addWidget(cbFullBlock, 2, 0, 1, 2);
  TDialogButtons b = AddDialogButtons(this, top, "З&агрузить", "btLoad", "В&ыгрузить", "btUnload");
  btLoad = b.ok;
  btUnload = b.cancel;
  // Drops whatever the helper connected from this button to the dialog, so that a click ends with
  // ResultNo (7) alone, which differs from both Rejected (0) and Accepted (1).
  disconnect(btUnload, nullptr, this, nullptr);
  connect(btUnload, &QPushButton::clicked, this, [this] { done(ResultNo); });
  ApplyConfiguredFormFont(this);
}

void TfmCrosswordDynaWords::SetDictionaryName(const std::string& name) { edDictionary->setText(FromCp1251(name)); }
std::string TfmCrosswordDynaWords::DictionaryName() const { return TrimBlanks(ToCp1251(edDictionary->text())); }
void TfmCrosswordDynaWords::SetFullBlock(bool on) { cbFullBlock->setChecked(on); }
bool TfmCrosswordDynaWords::FullBlock() const { return cbFullBlock->isChecked(); }
