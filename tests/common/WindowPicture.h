#pragma once
// Window tests keep a picture of each window they drive under <build>/test-output/windows/.
#include <QDir>
#include <QWidget>
#include <string>

inline bool SaveWindowPicture(QWidget* w, const std::string& name) {
  QDir().mkpath("test-output/windows");
  return w->grab().save(QString::fromStdString("test-output/windows/" + name + ".png"));
}
