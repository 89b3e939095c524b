#include "workbench/ui/DictionarySplitTools.h"

#include <QAction>

#include "dictionaries/WorkDictionary.h"
#include "workbench/ui/DictionaryMain.h"
#include "workbench/ui/DictionaryRazbivka.h"
#include "workbench/ui/DictionarySkanWindow.h"

namespace {
QAction* Tool(TfmDictionaryMain& w, const char* name, const char* caption, const char* shortcut) {
  auto* a = new QAction(QString::fromUtf8(caption), &w);
  a->setObjectName(name);
  a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
  a->setShortcutContext(Qt::WindowShortcut);
  w.AddTool(a);
  return a;
}
int Exec(TfmDictionaryMain& w, QDialog& d) { return w.ExecDialog ? w.ExecDialog(d) : d.exec(); }
}  // namespace

void AddSplitTools(TfmDictionaryMain& w) {
  QObject::connect(Tool(w, "miRazbivka", "Р&азбивка словаря", "Ctrl+R"), &QAction::triggered, &w, [&w] {
    TfmDictionaryRazbivka d(&w);
    d.SetDictionary(WorkDictionary);
    Exec(w, d);
  });
  QObject::connect(Tool(w, "miSkanOpr", "Разбивка для &сканворда", "Ctrl+D"), &QAction::triggered, &w, [&w] {
    TfmDictionarySkan d(&w);
    Exec(w, d);
  });
}
