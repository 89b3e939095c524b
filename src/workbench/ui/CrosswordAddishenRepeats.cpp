#include "workbench/ui/CrosswordAddishenRepeats.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Codepage.h"
#include "settings/GlobalOption.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "workbench/DictionaryTools.h"
#include "workbench/ui/ToolDialogParts.h"

TfmAddishenRepeats::TfmAddishenRepeats(QWidget* parent) : QDialog(parent) {
  setObjectName("fmAddishenRepeats");
  setWindowTitle(Utf("Расширенное исключение повторов"));
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  top->addLayout(grid);
  const QString wdi = Utf("Рабочие словари (*.wdi);;Все файлы (*)");
  const std::string dir = GlobalOption.DictionaryDir;
  // A file field whose check box stands in the place of its label.
  auto checked = [&](int row, const char* box, const char* boxName, const char* edit, const char* button,
                     const char* title, QCheckBox*& cb, QLineEdit*& ed, QPushButton*& bt) {
    TFileField f = AddFileField(this, grid, row, "", edit, button, TToolFileAsk{Utf(title), wdi, dir});
    cb = new QCheckBox(Utf(box), this);
    cb->setObjectName(boxName);
    delete grid->replaceWidget(f.label, cb);
    delete f.label;
    ed = f.edit;
    bt = f.button;
  };
  checked(0, "Ислючение слов-аналогов", "cbAnalogi", "edAnalogi", "btAnalogi", "Выбор словаря аналогов", cbAnalogi,
          edAnalogi, btAnalogi);
  checked(2, "Ислючение слов-синонимов", "cbSinonim", "edSinonim", "btSinonim", "Выбор словаря синонимов", cbSinonim,
          edSinonim, btSinonim);
  TFileField r = AddFileField(this, grid, 4, "Запись синонимов в файл повторов", "edSinonimRepeats",
                              "btSinonimRepeats",
                              TToolFileAsk{Utf("Исключение повторов"), Utf("Файлы повторов (*.isk);;Все файлы (*)"), dir});
  lbSinonimRepeats = r.label;
  edSinonimRepeats = r.edit;
  btSinonimRepeats = r.button;
  grid->setColumnMinimumWidth(0, 320);
  AddDialogButtons(this, top, "Ok", "btOk", "Отмена", "btCancel");
  connect(cbAnalogi, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  connect(cbSinonim, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
  UpdateEnabled();
  ApplyConfiguredFormFont(this);
}

void TfmAddishenRepeats::UpdateEnabled() {
  const bool a = cbAnalogi->isChecked(), s = cbSinonim->isChecked();
  edAnalogi->setEnabled(a);
  btAnalogi->setEnabled(a);
  for (QWidget* w : {static_cast<QWidget*>(edSinonim), static_cast<QWidget*>(btSinonim),
                     static_cast<QWidget*>(lbSinonimRepeats), static_cast<QWidget*>(edSinonimRepeats),
                     static_cast<QWidget*>(btSinonimRepeats)})
    w->setEnabled(s);
}

void TfmAddishenRepeats::SetParam(const TAddishenRepeatsParam& p) {
  cbAnalogi->setChecked(p.ExcludeAnalogs);
  edAnalogi->setText(FromCp1251(p.AnalogDictionary));
  cbSinonim->setChecked(p.ExcludeSynonyms);
  edSinonim->setText(FromCp1251(p.SynonymDictionary));
  edSinonimRepeats->setText(FromCp1251(p.SynonymRepeatsFile));
  UpdateEnabled();
}

TAddishenRepeatsParam TfmAddishenRepeats::GetParam() const {
  TAddishenRepeatsParam p;
  p.ExcludeAnalogs = cbAnalogi->isChecked();
  p.AnalogDictionary = TrimBlanks(ToCp1251(edAnalogi->text()));
  p.ExcludeSynonyms = cbSinonim->isChecked();
  p.SynonymDictionary = TrimBlanks(ToCp1251(edSinonim->text()));
  p.SynonymRepeatsFile = TrimBlanks(ToCp1251(edSinonimRepeats->text()));
  return p;
}
