#pragma once
// The file dialogs of the export windows, and the program's one printer. Tests replace the dialogs
// with a chooser that answers at once.
#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
class QWidget;

struct TFileAsk {
  QString title;
  QStringList filters;  // Qt name filters, in the order of their indexes 1..n
  int filterIndex = 1;
  QString defaultSuffix;
  QString folder;
  QString name;  // preset name without folder
  bool save = true;
};
struct TFileAnswer {
  QString name;         // empty: cancelled
  int filterIndex = 0;  // 1-based index of the chosen filter
};

// Shows the dialog (or asks the test chooser). Save dialogs ask before overwriting.
TFileAnswer AskFileName(QWidget* parent, const TFileAsk& ask);
void SetFileChooser(std::function<TFileAnswer(const TFileAsk&)> chooser);

// The graphic save dialog: "Экспорт файла" with the six formats (the index is the format).
TFileAsk GraphicExportAsk(const QString& name);
// "Открытие стиля" / "Запись стиля" for *.st2 in the styles folder.
TFileAsk ExportStyleAsk(bool save);

// One printer for the whole program: its orientation and settings stay as the user left them.
QPrinter& ProgramPrinter();
