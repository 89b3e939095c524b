// Talvorine: the program's start.
#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <filesystem>
#include <system_error>

#include "app/ui/Gridwright.h"
#include "app/ui/QtSound.h"
#include "platform/Fonts.h"
#include "platform/Paths.h"
#include "settings/GlobalOption.h"
#include "settings/Language.h"
#include "settings/Services.h"
#include "settings/ui/MessageBoxes.h"
#include "settings/ui/Progress.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Talvorine");
  QApplication::setApplicationDisplayName("Talvorine");
  InstallFontSubstitutions();
  // Names typed without a folder (a dictionary to compile, a file to save) resolve in the program's
  // folder, beside cross.ini and the folders it names, wherever the program was started from.
  std::error_code ec;
  std::filesystem::current_path(ToFsPath(ExeDir()), ec);
  LoadGlobalOptions();
  // Qt's own dialogs (files, colours, printing) speak the interface's language.
  QTranslator qtTexts;
  if (qtTexts.load(IsEnglish ? "qtbase_en" : "qtbase_ru", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);
  SeedRandomFromClock();
  InstallMessages(std::make_unique<TMessageBoxes>());
  InstallProgress(std::make_unique<TProgressService>());
  InstallSound(std::make_unique<TQtSound>());
  SetProcessMessages([] { QCoreApplication::processEvents(); });
  int result = 0;
  {
    TfmGridwright launcher;
    launcher.show();
    result = app.exec();
  }
  InstallSound(nullptr);
  InstallProgress(nullptr);
  InstallMessages(nullptr);
  return result;
}
