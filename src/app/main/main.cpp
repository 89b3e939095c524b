// Talvorine: the program's start.
#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Talvorine");
  return 0;
}
