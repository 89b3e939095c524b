#include "workbench/ui/DictionaryObjedinenie.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Codepage.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "settings/ui/FileListBox.h"
#include "workbench/DictionaryMerge.h"

namespace {
constexpr const char* kFilter = "Словари|*.dic|Все файлы|*.*";
QPushButton* Button(QWidget* parent, const char* caption, const char* name) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}
}  // namespace

TfmObjedinenie::TfmObjedinenie(QWidget* parent) : TToolDialog(parent, "fmObjedinenie", "Объединение словарей") {
  auto* top = new QHBoxLayout(this);
  auto* left = new QGridLayout;
  top->addLayout(left, 1);
  lbDictionaries_ = new TFileListBox(this);
  lbDictionaries_->setObjectName("lbDictionaries");
  auto* l = new QLabel(QString::fromUtf8("С&ловари"), this);
  l->setBuddy(lbDictionaries_);
  left->addWidget(l, 0, 0);
  left->addWidget(lbDictionaries_, 1, 0);
  auto* listButtons = new QHBoxLayout;
  auto* btAdd = Button(this, "Д&обавить", "btAdd");
  auto* btDelete = Button(this, "У&брать", "btDelete");
  auto* btClear = Button(this, "О&чистить", "btClear");
  for (QPushButton* b : {btAdd, btDelete, btClear}) listButtons->addWidget(b);
  left->addLayout(listButtons, 2, 0);
  auto* cbFullName = new QCheckBox(QString::fromUtf8("По&казывать полное имя файла"), this);
  cbFullName->setObjectName("cbFullName");
  left->addWidget(cbFullName, 3, 0);
  edNewFileName_ = FileField(left, 4, "И&мя объединенного файла", "edNewFileName", "btFileName",
                                {"Запись файла", kFilter, "dic", true});

  auto* right = new QVBoxLayout;
  top->addLayout(right);
  auto* btDo = Button(this, "Объ&единить!", "btDo");
  btDo->setDefault(true);
  btCancel_ = Button(this, "О&тмена", "btCancel");
  right->addWidget(btDo);
  right->addWidget(btCancel_);
  right->addStretch(1);

  connect(btAdd, &QPushButton::clicked, this, [this] { AddDictionaries(Choose({"Выбор файла", kFilter, "dic", false, true})); });
  connect(btDelete, &QPushButton::clicked, lbDictionaries_, &TFileListBox::DeleteSelected);
  connect(btClear, &QPushButton::clicked, lbDictionaries_, &QListWidget::clear);
  connect(cbFullName, &QCheckBox::toggled, lbDictionaries_, &TFileListBox::SetShowFullName);
  connect(btDo, &QPushButton::clicked, this, [this] { Merge(); });
  connect(btCancel_, &QPushButton::clicked, this, &QDialog::reject);
  ApplyConfiguredFormFont(this);
  CentreOnScreen(this);
}

void TfmObjedinenie::AddDictionaries(const QStringList& files) {
  for (const QString& f : files) lbDictionaries_->AddFile(ToCp1251(f));
}

void TfmObjedinenie::Merge() {
  const std::vector<std::string> sources = lbDictionaries_->Files();
  const std::string output = TakeName(edNewFileName_);
  RunTool([&] { return MergeDictionaries(sources, output); });
}
