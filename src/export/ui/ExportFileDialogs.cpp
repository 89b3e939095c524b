#include "export/ui/ExportFileDialogs.h"

#include <QPrinter>

#include "platform/Codepage.h"
#include "settings/GlobalOption.h"

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TFileAsk GraphicExportAsk(const QString& name) {
  TFileAsk a;
  a.title = U("Экспорт файла");
  a.filters = {"Windows Metafile (*.wmf)", "Enchanced Metafile (*.emf)", "Corel Script (*.csc)", "CorelDraw (*.cdr)",
               "Windows Bitmap (*.bmp)", "Jpeg (*.jpg)"};
  a.defaultSuffix = "wmf";
  a.folder = FromCp1251(GlobalOption.OutDir);
  a.name = name;
  return a;
}

TFileAsk ExportStyleAsk(bool save) {
  TFileAsk a;
  a.title = save ? U("Запись стиля") : U("Открытие стиля");
  a.filters = {U("Стиль параметров экспорта (*.st2)"), U("Все файлы (*)")};
  a.defaultSuffix = "st2";
  a.folder = FromCp1251(GlobalOption.StylesDir);
  a.save = save;
  return a;
}

QPrinter& ProgramPrinter() {
  static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}
