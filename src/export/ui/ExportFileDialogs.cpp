#include "export/ui/ExportFileDialogs.h"

#include <QFileDialog>
#include <QPrinter>
#include <QRegularExpression>

#include "platform/Codepage.h"
#include "settings/GlobalOption.h"

namespace {
std::function<TFileAnswer(const TFileAsk&)>& Chooser() {
  static std::function<TFileAnswer(const TFileAsk&)> c;
  return c;
}
QString U(const char* s) { return QString::fromUtf8(s); }
}  // namespace

void SetFileChooser(std::function<TFileAnswer(const TFileAsk&)> chooser) { Chooser() = std::move(chooser); }

TFileAnswer AskFileName(QWidget* parent, const TFileAsk& ask) {
  if (Chooser()) return Chooser()(ask);
  QFileDialog dlg(parent, ask.title, ask.folder);
  dlg.setNameFilters(ask.filters);
  if (ask.filterIndex >= 1 && ask.filterIndex <= ask.filters.size()) dlg.selectNameFilter(ask.filters[ask.filterIndex - 1]);
  dlg.setAcceptMode(ask.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(ask.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dlg.setDefaultSuffix(ask.defaultSuffix);
  if (!ask.name.isEmpty()) dlg.selectFile(ask.name);
  // A name typed without extension takes the extension of the chosen filter.
  QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg](const QString& f) {
    const int star = f.indexOf("*.");
    if (star >= 0) {
      QString ext = f.mid(star + 2);
      ext = ext.left(ext.indexOf(QRegularExpression("[ ;)]")));
      if (!ext.isEmpty() && ext != "*") dlg.setDefaultSuffix(ext);
    }
  });
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  TFileAnswer a;
  a.name = dlg.selectedFiles().first();
  // The format is the chosen filter, never the extension typed.
  a.filterIndex = static_cast<int>(ask.filters.indexOf(dlg.selectedNameFilter())) + 1;
  return a;
}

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
