// Talvorine: the program's start.
#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/ui/Gridwright.h"
#include "app/ui/QtSound.h"
#include "platform/Fonts.h"
#include "settings/GlobalOption.h"
#include "settings/Services.h"
#include "settings/ui/MessageBoxes.h"
#include "settings/ui/Progress.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Talvorine");
  QApplication::setApplicationDisplayName("Talvorine");
  InstallFontSubstitutions();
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
