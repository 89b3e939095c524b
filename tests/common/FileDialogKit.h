#pragma once
// Window tests drive the real file dialogs: the dialog that a click opens is found among the modal
// windows and handed to the test, which closes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "common/WindowPicture.h"
#include "settings/ui/SpaceOpenDialog.h"

// The next modal window of type T goes to fn, which must close it; a window that never opens fails.
template <class T>
void OnNextModal(std::function<void(T&)> fn) {
  QTimer::singleShot(0, [fn] {
    T* d = nullptr;
    const bool opened = QTest::qWaitFor([&] { return (d = qobject_cast<T*>(QApplication::activeModalWidget())); }, 3000);
    if (!opened) {
      ADD_FAILURE() << "the expected dialog did not open";
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    fn(*d);
  });
}
inline void OnNextFileDialog(std::function<void(QFileDialog&)> fn) { OnNextModal<QFileDialog>(std::move(fn)); }

// What a click on the file in the dialog's list does: the current item moves there.
inline bool ClickFileInDialog(QFileDialog& d, const QString& path) {
  auto* list = d.findChild<QListView*>("listView");
  auto* model = list ? qobject_cast<QFileSystemModel*>(list->model()) : nullptr;
  if (!model) return false;
  if (!QTest::qWaitFor([&] { return model->index(path).isValid(); }, 3000)) return false;
  list->setCurrentIndex(model->index(path));
  return true;
}

// A picture file of one colour, w x h pixels.
inline bool WritePicture(const QString& path, int w, int h, QColor colour) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(colour);
  return img.save(path);
}

// A picture dialog: the program's open dialog with its preview area, where the file clicked shows (its
// colour at the preview's centre). Saves the dialog's picture and takes the file; on any failure the
// dialog is cancelled and false returned.
inline bool ChoosePreviewed(QFileDialog& f, const QString& file, QColor colour, const std::string& picture) {
  auto* space = qobject_cast<TSpaceOpenDialog*>(&f);
  bool previewed = false;
  if (space && ClickFileInDialog(f, file)) {
    QImage& pic = space->pbPaintBox->Picture();
    previewed = QTest::qWaitFor([&] { return pic.pixelColor(pic.width() / 2, pic.height() / 2) == colour; }, 3000);
    SaveWindowPicture(&f, picture);
  }
  if (previewed)
    static_cast<QDialog&>(f).accept();
  else
    f.reject();
  return previewed;
}
