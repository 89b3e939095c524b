#pragma once
// The template save dialog (svShablonDialog) of both work areas.
#include "platform/Codepage.h"
#include "settings/GlobalOption.h"
#include "settings/ui/FileDialogs.h"

inline TFileAsk ShablonSaveAsk() {
  TFileAsk a;
  a.title = QString::fromUtf8("Запись шаблона");
  a.filters = WrittenFilters("Шаблоны (*.fsh)|*.fsh|Все файлы|*.*");
  a.defaultSuffix = "fsh";
  a.folder = FromCp1251(GlobalOption.TemplateDir);
  return a;
}
