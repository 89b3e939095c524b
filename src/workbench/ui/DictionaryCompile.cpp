#include "workbench/ui/DictionaryCompile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "settings/GlobalOption.h"
#include "settings/Services.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/DialogHelpers.h"
#include "settings/ui/FileDialogs.h"
#include "settings/ui/FileListBox.h"
#include "workbench/ui/DictionaryCompileSetup.h"

namespace {
// The filters as the dialog writes them, in the form Choose takes.
QString Filters(const char* written) { return WrittenFilters(written).join(";;"); }
QString U(const char* s) { return QString::fromUtf8(s); }
QPushButton* Button(QWidget* parent, const char* caption, const char* name) {
  auto* b = new QPushButton(U(caption), parent);
  b->setObjectName(name);
  return b;
}
}  // namespace

TfmDictionaryCompile::TfmDictionaryCompile(QWidget* parent) : QDialog(parent) {
  setObjectName("fmDictionaryCompile");
  setWindowTitle(U("Компиляция словаря"));
  auto* top = new QHBoxLayout(this);
  auto* left = new QGridLayout;
  top->addLayout(left, 1);

  lbDictionaries_ = new TFileListBox(this);
  lbDictionaries_->setObjectName("lbDictionaries");
  auto* l = new QLabel(U("C&ловари"), this);
  l->setBuddy(lbDictionaries_);
  left->addWidget(l, 0, 0, 1, 3);
  left->addWidget(lbDictionaries_, 1, 0, 1, 3);
  btAdd_ = Button(this, "Д&обавить", "btAdd");
  auto* btDelete = Button(this, "У&брать", "btDelete");
  auto* btClear = Button(this, "О&чистить", "btClear");
  left->addWidget(btAdd_, 2, 0);
  left->addWidget(btDelete, 2, 1);
  left->addWidget(btClear, 2, 2);
  cbFullName_ = new QCheckBox(U("По&казывать полное имя файла"), this);
  cbFullName_->setObjectName("cbFullName");
  left->addWidget(cbFullName_, 3, 0, 1, 3);

  edNewFileName_ = new QLineEdit(this);
  edNewFileName_->setObjectName("edNewFileName");
  auto* ln = new QLabel(U("И&мя скомпилированного файла"), this);
  ln->setBuddy(edNewFileName_);
  left->addWidget(ln, 4, 0, 1, 3);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(edNewFileName_, 1);
  auto* btFileName = Button(this, "...", "btFileName");
  btFileName->setFixedWidth(30);
  nameRow->addWidget(btFileName);
  left->addLayout(nameRow, 5, 0, 1, 3);
  cbOpen_ = new QCheckBox(U("З&аменить словарь по умолчанию данным словарем"), this);
  cbOpen_->setObjectName("cbOpen");
  cbOpen_->setChecked(true);
  left->addWidget(cbOpen_, 6, 0, 1, 3);

  cbTypeOfDictionary_ = new QComboBox(this);
  cbTypeOfDictionary_->setObjectName("cbTypeOfDictionary");
  for (const char* t : {"обычный", "двойной", "слоговый", "с фрагментами", "анаграммы"}) cbTypeOfDictionary_->addItem(U(t));
  cbLegalLettersType_ = new QComboBox(this);
  cbLegalLettersType_->setObjectName("cbLegalLettersType");
  for (const char* t : {"русские буквы", "английские буквы", "цифры", "произвольный"}) cbLegalLettersType_->addItem(U(t));
  auto* types = new QHBoxLayout;
  types->addWidget(cbTypeOfDictionary_);
  types->addWidget(cbLegalLettersType_);
  left->addLayout(types, 7, 0, 1, 3);
  edLegalLetters_ = new QLineEdit(this);
  edLegalLetters_->setObjectName("edLegalLetters");
  auto* ll = new QLabel(U("Используемые буквы:"), this);
  ll->setBuddy(edLegalLetters_);
  left->addWidget(ll, 8, 0, 1, 3);
  left->addWidget(edLegalLetters_, 9, 0, 1, 3);
  edLegalLetters_->setMinimumWidth(320);

  auto* right = new QVBoxLayout;
  top->addLayout(right);
  auto* btDo = Button(this, "С&оздать", "btDo");
  btDo->setDefault(true);
  auto* btSetup = Button(this, "У&становки", "btSetup");
  btCancel_ = Button(this, "О&тмена", "btCancel");
  auto* btZagLoad = Button(this, "С&читать стиль", "btZagLoad");
  auto* btZagSave = Button(this, "З&аписать стиль", "btZagSave");
  for (QPushButton* b : {btDo, btSetup, btCancel_}) right->addWidget(b);
  right->addStretch();
  right->addWidget(btZagLoad);
  right->addWidget(btZagSave);

  connect(btAdd_, &QPushButton::clicked, this, [this] {
    AddDictionaries(Choose(U("Выбор файла"), Filters("Словари|*.dic|Все файлы|*.*"), false, true, GlobalOption.DictionaryDir));
  });
  connect(btDelete, &QPushButton::clicked, lbDictionaries_, &TFileListBox::DeleteSelected);
  connect(btClear, &QPushButton::clicked, lbDictionaries_, &QListWidget::clear);
  connect(cbFullName_, &QCheckBox::toggled, lbDictionaries_, &TFileListBox::SetShowFullName);
  connect(btFileName, &QPushButton::clicked, this, [this] {
    const QStringList f = Choose(U("Запись файла"), Filters("Скомпилированные словари|*.wdi|Все файлы|*.*"), true, false,
                                 GlobalOption.DictionaryDir);
    if (!f.isEmpty()) edNewFileName_->setText(f.front());
  });
  connect(cbLegalLettersType_, &QComboBox::currentIndexChanged, this, [this] { LetterTypeChanged(); });
  connect(btDo, &QPushButton::clicked, this, [this] { Compile(); });
  connect(btSetup, &QPushButton::clicked, this, [this] { OpenSetup(); });
  connect(btCancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(btZagSave, &QPushButton::clicked, this, [this] {
    const QStringList f = Choose(U("Запись стилей"), Filters("Стили для компиляции словарей (*.st1)|*.st1|Все файлы|*.*"), true,
                                 false, GlobalOption.StylesDir);
    if (!f.isEmpty()) SaveSettingsFile(ToCp1251(f.front()));
  });
  connect(btZagLoad, &QPushButton::clicked, this, [this] {
    const QStringList f = Choose(U("Чтение стилей"), Filters("Cтили для компиляции словарей (*.st1)|*.st1|Все файлы|*.*"), false,
                                 false, GlobalOption.StylesDir);
    if (!f.isEmpty()) LoadSettingsFile(ToCp1251(f.front()));
  });

  cbLegalLettersType_->setCurrentIndex(IsEnglish ? 1 : 0);
  LetterTypeChanged();
  ApplyConfiguredFormFont(this);
  CentreOnScreen(this);
}

QStringList TfmDictionaryCompile::Choose(const QString& title, const QString& filter, bool save, bool multi,
                                         const std::string& dir) {
  if (ChooseFiles) return ChooseFiles(title, filter, save, multi);
  TFileAsk a;
  a.title = title;
  a.filters = filter.split(";;", Qt::SkipEmptyParts);
  a.folder = FromCp1251(dir);
  a.save = save;
  a.multi = multi;
  return AskFileName(this, a).files;
}

void TfmDictionaryCompile::LetterTypeChanged() {
  const int t = std::max(0, cbLegalLettersType_->currentIndex());
  edLegalLetters_->setText(FromCp1251(LegalLettersOfType(t, ToCp1251(edLegalLetters_->text()))));
}

void TfmDictionaryCompile::AddDictionaries(const QStringList& files) {
  for (const QString& f : files) lbDictionaries_->AddFile(ToCp1251(f));
}

TCompileSettings TfmDictionaryCompile::Settings() const {
  TCompileSettings s;
  s.Dictionaries = lbDictionaries_->Files();
  s.ShowFullName = cbFullName_->isChecked();
  s.SaveFileName = ToCp1251(edNewFileName_->text());
  s.ReplaceWorkFile = cbOpen_->isChecked();
  s.Filter = filter_;
  s.TypeOfDictionary = cbTypeOfDictionary_->currentIndex();
  s.TypeOfLegalLetters = std::max(0, cbLegalLettersType_->currentIndex());
  s.LegalLetters = ToCp1251(edLegalLetters_->text());
  s.Setup = setup_;
  return s;
}

void TfmDictionaryCompile::PutSettings(const TCompileSettings& s) {
  cbFullName_->setChecked(s.ShowFullName);
  lbDictionaries_->SetShowFullName(s.ShowFullName);
  lbDictionaries_->SetFiles(s.Dictionaries);
  edNewFileName_->setText(FromCp1251(s.SaveFileName));
  cbOpen_->setChecked(s.ReplaceWorkFile);
  filter_ = s.Filter;
  cbTypeOfDictionary_->setCurrentIndex(s.TypeOfDictionary);
  {
    const QSignalBlocker b(cbLegalLettersType_);
    cbLegalLettersType_->setCurrentIndex(s.TypeOfLegalLetters);
  }
  edLegalLetters_->setText(FromCp1251(s.LegalLetters));
  setup_ = s.Setup;
}

void TfmDictionaryCompile::OpenSetup() {
  TfmCompileSetup d(this);
  const TCompileSettings s = Settings();
  d.SetLetterType(s.TypeOfLegalLetters);
  d.SetOptions(filter_, ::GetDictionaryOption(s));
  d.ShowFragmentsPage(s.TypeOfDictionary == 3);
  const bool ok = RunSetup ? RunSetup(d) : d.exec() == QDialog::Accepted;
  if (!ok) return;
  TDictionaryOption fresh;
  d.GetOptions(filter_, fresh);
  setup_ = fresh;
}

void TfmDictionaryCompile::Compile() {
  const TCompileSettings s = Settings();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const CompileCheck c = RunCompile(s, Compiler, WorkDictionary, GlobalOption.WorkDictionaryFileName);
  QApplication::restoreOverrideCursor();
  switch (c) {
    case CompileCheck::NoSources: btAdd_->setFocus(); break;
    case CompileCheck::NoFileName:
    case CompileCheck::FileNameIsSource: edNewFileName_->setFocus(); break;
    case CompileCheck::NoFragments: break;
    case CompileCheck::Ok: btCancel_->setFocus(); break;
  }
}

void TfmDictionaryCompile::SaveSettingsFile(const std::string& fileName) {
  std::error_code ec;
  std::filesystem::remove(ToFsPath(fileName), ec);
  IniFile ini(fileName);
  WriteCompileSettings(ini, Settings());
  if (!ini.UpdateFile()) ShowError(Utf8ToCp1251("Ошибка записи файла ") + fileName);
}

void TfmDictionaryCompile::LoadSettingsFile(const std::string& fileName) {
  TCompileSettings s = Settings();
  ReadCompileSettings(IniFile(fileName), s);
  PutSettings(s);
}
