/*
 * Asks for a synonym dictionary and a repeats file and hands both, with the crossword, to
 * SaveSynonymRepeats. The caller must set Crossword before the dialog runs. The dialog closes as
 * accepted only when the tool reports that it is done; otherwise it stays open, with the focus on
 * the field that the tool names.
 */
#include "workbench/ui/CrosswordSinonim.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Codepage.h"
#include "settings/GlobalOption.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "workbench/CrosswordRepeats.h"
#include "workbench/DictionaryTools.h"
#include "workbench/ui/ToolDialogParts.h"

TfmCrosswordSinonim::TfmCrosswordSinonim(QWidget* parent) : QDialog(parent) {
  setObjectName("fmCrosswordSinonim");
  setWindowTitle(Utf("Запись синонимов в файл повторов"));
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  top->addLayout(grid);
  const std::string dir = GlobalOption.DictionaryDir;
  edDictionary = AddFileField(this, grid, 0, "Словарь синонимов", "edDictionary", "btDictionary",
                              TToolFileAsk{Utf("Выбор словаря"), Utf("Рабочие словари (*.wdi);;Все файлы (*)"), dir})
                     .edit;
  edRepeats = AddFileField(this, grid, 2, "Записать синонимы в файл повторов", "edRepeats", "btRepeats",
                           TToolFileAsk{Utf("Запись повторов в файл"), Utf("Файл повторов (*.isk);;Все файлы (*)"), dir,
                                        true})
                  .edit;
  grid->setColumnMinimumWidth(0, 320);
  TDialogButtons b = AddDialogButtons(this, top, "Ok", "btSave", "Отмена", "btCancel");
  btSave = b.ok;
  // The button must lead to Save() alone, because a failed save has to leave the dialog open.
  disconnect(btSave, nullptr, this, nullptr);
  connect(btSave, &QPushButton::clicked, this, [this] { Save(); });
  ApplyConfiguredFormFont(this);
}

void TfmCrosswordSinonim::Save() {
  // The trimmed names go back into the fields, so that the user sees exactly the text passed to
  // the tool below.
  edDictionary->setText(FromCp1251(TrimBlanks(ToCp1251(edDictionary->text()))));
  edRepeats->setText(FromCp1251(TrimBlanks(ToCp1251(edRepeats->text()))));
  // Without a crossword there is nothing to save, and the dialog stays open.
  if (!Crossword) return;
  const TToolResult r = SaveSynonymRepeats(*Crossword, ToCp1251(edDictionary->text()), ToCp1251(edRepeats->text()));
  if (r.Done) {
    accept();
    return;
  }
  // Focus carries an object name such as edDictionary, so the names set in the constructor must
  // match those the tool returns. A name that matches no child leaves the focus where it is.
  if (QWidget* w = findChild<QWidget*>(QString::fromStdString(r.Focus))) w->setFocus();
}
