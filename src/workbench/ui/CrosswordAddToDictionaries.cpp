#include "workbench/ui/CrosswordAddToDictionaries.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dictionaries/DictMessages.h"
#include "platform/Codepage.h"
#include "settings/GlobalOption.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "settings/ui/FileListBox.h"
#include "workbench/DictionarySplit.h"
#include "workbench/ui/ToolDialogParts.h"

TfmCrosswordAddToDictionaries::TfmCrosswordAddToDictionaries(QWidget* parent) : QDialog(parent) {
  setObjectName("fmCrosswordAddToDictionaries");
  setWindowTitle(Utf("Добавить определение в словари"));
  auto* top = new QVBoxLayout(this);
  TFileListGroup g = MakeFileListGroup(
      this, "Текстовые словари:",
      TToolFileAsk{Utf("Выбор файла"), Utf("Словари (*.dic);;Все файлы (*)"), GlobalOption.DictionaryDir, false, true});
  lbDictionaries = g.list;
  lbDictionaries->setMinimumHeight(120);
  top->addLayout(g.layout, 1);
  auto* wordRow = new QHBoxLayout;
  wordRow->addWidget(new QLabel(Utf("Слово:"), this));
  lbWord = new QLabel(this);
  lbWord->setObjectName("lbWord");
  QFont bold = lbWord->font();
  bold.setBold(true);
  lbWord->setFont(bold);
  wordRow->addWidget(lbWord, 1);
  top->addLayout(wordRow);
  mmOpr = new QPlainTextEdit(this);
  mmOpr->setObjectName("mmOpr");
  mmOpr->setMinimumSize(360, 80);
  auto* lo = new QLabel(Utf("Определение:"), this);
  lo->setBuddy(mmOpr);
  top->addWidget(lo);
  top->addWidget(mmOpr);
  TDialogButtons b = AddDialogButtons(this, top, "С&охранить", "btSave");
  btSave = b.ok;
  disconnect(btSave, nullptr, this, nullptr);
  connect(btSave, &QPushButton::clicked, this, [this] { Save(); });
  ApplyConfiguredFormFont(this);
}

void TfmCrosswordAddToDictionaries::SetWord(const std::string& word, const std::string& oprs) {
  word_ = word;
  lbWord->setText(FromCp1251(word));
  mmOpr->setPlainText(FromCp1251(oprs));
}

std::string TfmCrosswordAddToDictionaries::Definitions() const { return ToCp1251(mmOpr->toPlainText()); }

void TfmCrosswordAddToDictionaries::Save() {
  const std::vector<std::string> targets = lbDictionaries->SelectedFiles();
  if (targets.empty()) {
    dicmsg::Error("Не выделен ни один словарь! Сохранение невозможно.");
    lbDictionaries->setFocus();
    return;
  }
  AppendToDictionaries(targets, word_, Definitions());
  accept();
}
