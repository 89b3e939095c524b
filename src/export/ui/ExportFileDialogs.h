#pragma once
// The file dialogs of the export windows (asked through AskFileName), and the program's one printer.
#include <QString>
#include <QStringList>
#include <functional>

#include "settings/ui/FileDialogs.h"

class QPrinter;
class QWidget;

// The graphic save dialog: "Экспорт файла" with the six formats (the index is the format).
TFileAsk GraphicExportAsk(const QString& name);
// "Открытие стиля" / "Запись стиля" for *.st2 in the styles folder.
TFileAsk ExportStyleAsk(bool save);

// One printer for the whole program: its orientation and settings stay as the user left them.
QPrinter& ProgramPrinter();
