#include "workbench/ui/DictionaryToolsMenu.h"

#include <QAction>
#include <memory>

#include "settings/ui/CommandRegistry.h"
#include "workbench/DictionaryToolsMenu.h"
#include "workbench/ui/DictionaryCheck.h"
#include "workbench/ui/DictionaryCombine.h"
#include "workbench/ui/DictionaryDeleteTag.h"
#include "workbench/ui/DictionaryImport.h"
#include "workbench/ui/DictionaryMain.h"
#include "workbench/ui/DictionaryMask.h"
#include "workbench/ui/DictionaryObjedinenie.h"
#include "workbench/ui/DictionaryPhrase.h"
#include "workbench/ui/DictionaryRecompile.h"

namespace {
std::unique_ptr<QDialog> MakeTool(int id, QWidget* parent) {
  switch (id) {
    case dtObjedinenie: return std::make_unique<TfmObjedinenie>(parent);
    case dtDictionaryCombine: return std::make_unique<TfmDictionaryCombine>(parent);
    case dtPackDictionary: return std::make_unique<TfmCheckDictionary>(parent);
    case dtImport: return std::make_unique<TfmDictionaryImport>(parent);
    case dtPhraseCompile: return std::make_unique<TfmDictionaryPhrase>(parent);
    case dtDeCompilation: return std::make_unique<TfmDictionaryRecompile>(parent);
    case dtMask: return std::make_unique<TfmDictionaryMask>(parent);
    case dtDeleteTags: return std::make_unique<TfmDictionaryDeleteTag>(parent);
    default: return nullptr;
  }
}
}  // namespace

void AddDictionaryTools(TfmDictionaryMain& window) {
  for (const TCommandInfo& info : DictionaryToolCommandTable()) {
    const int id = info.id;
    QAction* a = window.Commands().Add(info, [&window, id] {
      if (std::unique_ptr<QDialog> d = MakeTool(id, &window)) window.Exec(*d);
    });
    window.AddTool(a);
  }
}
