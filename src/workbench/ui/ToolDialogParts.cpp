#include "workbench/ui/ToolDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Codepage.h"
#include "settings/ui/FileDialogs.h"
#include "settings/ui/FileListBox.h"

namespace {
std::function<QStringList(const TToolFileAsk&)>& Chooser() {
  static std::function<QStringList(const TToolFileAsk&)> c;
  return c;
}
std::function<int(QDialog&)>& Runner() {
  static std::function<int(QDialog&)> r;
  return r;
}
}  // namespace

QString Utf(const char* utf8) { return QString::fromUtf8(utf8); }

QPushButton* MakeButton(QWidget* parent, const char* caption, const char* name) {
  auto* b = new QPushButton(Utf(caption), parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

void SetToolFileChooser(std::function<QStringList(const TToolFileAsk&)> chooser) { Chooser() = std::move(chooser); }

QStringList AskToolFiles(QWidget* parent, const TToolFileAsk& ask) {
  if (Chooser()) return Chooser()(ask);
  TFileAsk a;
  a.title = ask.title;
  a.filters = ask.filter.split(";;", Qt::SkipEmptyParts);
  a.defaultSuffix = ask.defaultSuffix;
  a.folder = FromCp1251(ask.folder);
  a.save = ask.save;
  a.multi = ask.multi;
  a.confirmOverwrite = ask.confirmOverwrite;
  return AskFileName(parent, a).files;
}

void SetToolDialogRunner(std::function<int(QDialog&)> runner) { Runner() = std::move(runner); }

int RunToolDialog(QDialog& d) { return Runner() ? Runner()(d) : d.exec(); }

TFileField AddFileField(QWidget* parent, QGridLayout* grid, int row, const char* label, const char* editName,
                        const char* buttonName, const TToolFileAsk& ask) {
  TFileField f;
  f.edit = new QLineEdit(parent);
  f.edit->setObjectName(editName);
  f.edit->setMinimumWidth(260);
  f.label = nullptr;
  if (label) {
    f.label = new QLabel(Utf(label), parent);
    f.label->setBuddy(f.edit);
    grid->addWidget(f.label, row++, 0, 1, 2);
  }
  f.button = MakeButton(parent, "...", buttonName);
  f.button->setFixedWidth(30);
  grid->addWidget(f.edit, row, 0);
  grid->addWidget(f.button, row, 1);
  QLineEdit* edit = f.edit;
  QObject::connect(f.button, &QPushButton::clicked, parent, [parent, edit, ask] {
    const QStringList files = AskToolFiles(parent, ask);
    if (!files.isEmpty()) edit->setText(files.front());
  });
  return f;
}

TFileListGroup MakeFileListGroup(QWidget* parent, const char* label, const TToolFileAsk& ask, const char* addCaption,
                                 const char* removeCaption, const char* clearCaption, const char* fullNameCaption) {
  TFileListGroup g;
  g.layout = new QVBoxLayout;
  g.list = new TFileListBox(parent);
  g.list->setObjectName("lbDictionaries");
  g.label = new QLabel(Utf(label), parent);
  g.label->setBuddy(g.list);
  g.layout->addWidget(g.label);
  g.layout->addWidget(g.list, 1);
  auto* row = new QHBoxLayout;
  g.add = MakeButton(parent, addCaption, "btAdd");
  g.remove = MakeButton(parent, removeCaption, "btDelete");
  g.clear = MakeButton(parent, clearCaption, "btClear");
  row->addWidget(g.add);
  row->addWidget(g.remove);
  row->addWidget(g.clear);
  g.layout->addLayout(row);
  g.fullName = new QCheckBox(Utf(fullNameCaption), parent);
  g.fullName->setObjectName("cbFullName");
  g.layout->addWidget(g.fullName);
  TFileListBox* list = g.list;
  TToolFileAsk a = ask;
  a.multi = true;
  QObject::connect(g.add, &QPushButton::clicked, parent, [parent, list, a] {
    for (const QString& f : AskToolFiles(parent, a)) list->AddFile(ToCp1251(f));
  });
  QObject::connect(g.remove, &QPushButton::clicked, list, &TFileListBox::DeleteSelected);
  QObject::connect(g.clear, &QPushButton::clicked, list, &QListWidget::clear);
  QObject::connect(g.fullName, &QCheckBox::toggled, list, &TFileListBox::SetShowFullName);
  return g;
}

QComboBox* MakeFontNameList(QWidget* parent, const char* name, bool editable) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(editable);
  c->addItems(QFontDatabase::families());
  c->setMinimumWidth(180);
  c->setMaxVisibleItems(16);
  return c;
}

void SetFontName(QComboBox* list, const std::string& cp1251) {
  const QString n = FromCp1251(cp1251);
  if (list->isEditable()) {
    list->setEditText(n);
    return;
  }
  const int i = list->findText(n, Qt::MatchFixedString);
  if (i >= 0) list->setCurrentIndex(i);
}

bool HasToolFileChooser() { return static_cast<bool>(Chooser()); }
