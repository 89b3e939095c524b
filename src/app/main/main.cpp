// Talvorine: the program's start.
#include <QApplication>
#include <QCoreApplication>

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
