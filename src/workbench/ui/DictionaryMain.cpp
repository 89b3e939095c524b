#include "workbench/ui/DictionaryMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include "dictionaries/WorkDictionary.h"
#include "platform/Codepage.h"
#include "platform/IniFile.h"
#include "settings/GlobalOption.h"
#include "settings/ui/ColorPanel.h"
#include "settings/ui/FileDialogs.h"
#include "settings/ui/DialogHelpers.h"
#include "settings/ui/CommandRegistry.h"
#include "settings/ui/WindowPlaces.h"
#include "workbench/DictionaryMainLogic.h"
#include "workbench/ui/DictionaryCompile.h"
#include "workbench/ui/DictionaryFind.h"
#include "workbench/ui/DictionarySplitTools.h"
#include "workbench/ui/DictionaryToolsMenu.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TfmDictionaryMain::TfmDictionaryMain(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                              Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("fmDictionaryMain");
  setWindowTitle(U("Словари"));
  setAttribute(Qt::WA_DeleteOnClose);
  commands_ = new TCommandRegistry(this);
  commands_->AddAll(DictionaryMainCommandTable(), [this](int id) { return [this, id] { Run(id); }; });
  BuildMenu();
  BuildButtons();
  AddSplitTools(*this);
  commands_->AttachTo(this);
  AddDictionaryTools(*this);
  ApplyConfiguredFormFont(this);
  FitSize();
  ReadSettings();
}

TfmDictionaryMain::~TfmDictionaryMain() {
  if (Closed && !closedTold_) {
    closedTold_ = true;
    Closed();
  }
}

void TfmDictionaryMain::BuildMenu() {
  QMenuBar* bar = menuBar();
  auto act = [this](int id) { return commands_->Action(id); };
  QMenu* work = bar->addMenu(U("Р&абота"));
  work->setObjectName("miWork");
  work->addAction(act(dmOpen));
  work->addAction(act(dmCompile));
  work->addSeparator();
  work->addAction(act(dmFind));
  work->addSeparator();
  work->addAction(act(dmExit));
  miTools_ = new QMenu(U("С&ловари"), this);
  miTools_->setObjectName("miTools");
  QMenu* misc = bar->addMenu(U("Ра&зное"));
  misc->setObjectName("miMisc");
  misc->addAction(act(dmShowButtons));
  misc->addAction(act(dmSaveParameters));
  // The tools menu shows once a tool is in it.
  bar->insertMenu(misc->menuAction(), miTools_)->setVisible(false);
}

void TfmDictionaryMain::BuildButtons() {
  pnButtons_ = new QWidget(this);
  pnButtons_->setObjectName("pnButtons");
  auto* l = new QHBoxLayout(pnButtons_);
  l->setContentsMargins(2, 1, 2, 2);
  l->setSpacing(2);
  struct B { const char* name; const char* hint; QStyle::StandardPixmap icon; int cmd; };
  const B buttons[] = {
      {"btCompile", "Скомпилировать словарь", QStyle::SP_FileDialogNewFolder, dmCompile},
      {"btOpen", "Открыть скомпилированный словарь", QStyle::SP_DialogOpenButton, dmOpen},
      {"btFind", "Поиск слов", QStyle::SP_FileDialogContentsView, dmFind},
      {"btExit", "Выход", QStyle::SP_DialogCloseButton, dmExit},
  };
  for (const B& b : buttons) {
    auto* t = new QToolButton(pnButtons_);
    t->setObjectName(b.name);
    t->setToolTip(U(b.hint));
    t->setIcon(style()->standardIcon(b.icon));
    t->setIconSize(QSize(28, 28));
    t->setFixedSize(42, 40);
    t->setAutoRaise(true);
    const int cmd = b.cmd;
    connect(t, &QToolButton::clicked, this, [this, cmd] { Run(cmd); });
    l->addWidget(t);
  }
  l->addStretch(1);
  setCentralWidget(pnButtons_);
}

void TfmDictionaryMain::FitSize() {
  const int w = std::max(4 * 44 + 8, menuBar()->sizeHint().width() + 4);
  pnButtons_->setVisible(buttonsShown_);
  setFixedSize(w, menuBar()->sizeHint().height() + (buttonsShown_ ? kDictionaryButtonsHeight : 0));
}

void TfmDictionaryMain::SetButtonsShown(bool on) {
  buttonsShown_ = on;
  commands_->Action(dmShowButtons)->setText(U(ShowButtonsCaption(on)));
  FitSize();
}

void TfmDictionaryMain::ReadSettings() {
  const QRect screen = AvailableScreenRect();
  IniFile ini(GlobalOption.IniFileName);
  const TDictionaryMainParameters p = ReadDictionaryMainParameters(ini, width(), height(), screen.width(), screen.height());
  if (p.place.load && !p.showButtons) SetButtonsShown(false);
  // At its final size, clear of the launcher and the other work areas unless the user put it there.
  MarkKeepClear(this);
  PlaceFromSettings(this, kDictionaryMainSection);
}

void TfmDictionaryMain::SaveParameters() {
  IniFile ini(GlobalOption.IniFileName);
  WriteDictionaryMainParameters(ini, buttonsShown_, x(), y());
  ini.UpdateFile();
}

void TfmDictionaryMain::AddTool(QAction* action) {
  tools_.push_back(action);
  addAction(action);  // its shortcut works while the window has the focus
  // The menu keeps its fixed order whichever tool comes first; a separator only between groups
  // that both have items.
  miTools_->clear();
  std::vector<QAction*> left = tools_;
  bool pendingSeparator = false;
  for (const std::string& name : DictionaryToolOrder()) {
    if (name == "-") {
      pendingSeparator = !miTools_->isEmpty();
      continue;
    }
    for (auto it = left.begin(); it != left.end(); ++it)
      if ((*it)->objectName().toStdString() == name) {
        if (pendingSeparator) miTools_->addSeparator();
        pendingSeparator = false;
        miTools_->addAction(*it);
        left.erase(it);
        break;
      }
  }
  for (QAction* a : left) miTools_->addAction(a);
  miTools_->menuAction()->setVisible(true);
}

int TfmDictionaryMain::Exec(QDialog& d) { return ExecDialog ? ExecDialog(d) : d.exec(); }

void TfmDictionaryMain::OpenDictionary(const std::string& fileName) {
  if (WorkDictionary) OpenWorkDictionary(*WorkDictionary, fileName);
}

void TfmDictionaryMain::Run(int cmd) {
  switch (cmd) {
    case dmOpen: {
      std::string name = WorkDictionary ? WorkDictionary->FileName : std::string();
      bool ok;
      if (AskOpenFileName) {
        ok = AskOpenFileName(name);
      } else {
        TFileAsk a;
        a.title = U("Открытие словаря");
        a.filters = WrittenFilters("Рабочие словари|*.wdi|Все файлы|*.*");
        a.defaultSuffix = "wdi";
        a.folder = FromCp1251(GlobalOption.DictionaryDir);
        a.save = false;
        ok = AskFile(this, a, name);
      }
      if (ok) OpenDictionary(name);
      break;
    }
    case dmCompile: {
      TfmDictionaryCompile d(this);
      Exec(d);
      break;
    }
    case dmFind: {
      TfmDictionaryFind d(this);
      d.SetDictionary(WorkDictionary);
      Exec(d);
      break;
    }
    case dmExit: close(); break;
    case dmShowButtons: SetButtonsShown(!buttonsShown_); break;
    case dmSaveParameters: SaveParameters(); break;
    default: break;
  }
}

void TfmDictionaryMain::closeEvent(QCloseEvent* e) {
  if (Closed && !closedTold_) {
    closedTold_ = true;
    Closed();
  }
  e->accept();
}
