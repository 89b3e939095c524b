// Talvorine: the program's start.
#include <QApplication>

#include "platform/Fonts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Talvorine");
  InstallFontSubstitutions();
  return 0;
}
