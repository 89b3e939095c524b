#include "settings/ui/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "platform/Codepage.h"
#include "settings/WindowPlacement.h"
#include "settings/ui/DialogHelpers.h"
#include "settings/ui/WindowPlaces.h"

namespace {

// Sized only when shown: placed then, over its owner.
class TPlacedMessageBox : public QMessageBox {
 public:
  explicit TPlacedMessageBox(QWidget* owner) : QMessageBox(owner), owner_(owner) {}

 protected:
  void showEvent(QShowEvent* e) override {
    QMessageBox::showEvent(e);
    if (!owner_) return;
    QRect screen = AvailableScreenRect();
    if (QScreen* s = owner_->screen()) screen = s->availableGeometry();
    move(PlaceOver(frameGeometry().size(), owner_->frameGeometry(), screen).topLeft());
  }

 private:
  QPointer<QWidget> owner_;
};

}  // namespace

TMessageBoxes::TMessageBoxes() { TrackActiveWindows(); }

MsgAnswer TMessageBoxes::Show(MsgKind kind, const std::string& text, const std::string& caption,
                              MsgAnswer fallback) {
  TPlacedMessageBox box(LastActiveWindow());
  QString title;
  switch (kind) {
    case MsgKind::Information: box.setIcon(QMessageBox::Information); title = "Информация"; break;
    case MsgKind::Warning: box.setIcon(QMessageBox::Warning); title = "Предупреждение"; break;
    case MsgKind::Error: box.setIcon(QMessageBox::Critical); title = "Ошибка"; break;
    case MsgKind::YesNoCancel:
    case MsgKind::OkCancel: box.setIcon(QMessageBox::Warning); title = "Предупреждение"; break;
    case MsgKind::YesNo: box.setIcon(QMessageBox::Question); title = "Подтверждение"; break;
  }
  box.setWindowTitle(caption.empty() ? title : FromCp1251(caption));
  box.setText(FromCp1251(text).replace("\r\n", "\n"));
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  struct Button { QPushButton* b; MsgAnswer a; };
  std::vector<Button> buttons;
  auto add = [&](const char* t, QMessageBox::ButtonRole role, MsgAnswer a) {
    buttons.push_back({box.addButton(QString::fromUtf8(t), role), a});
  };
  switch (kind) {
    case MsgKind::YesNo:
      add("&Да", QMessageBox::YesRole, MsgAnswer::Yes);
      add("&Нет", QMessageBox::NoRole, MsgAnswer::No);
      break;
    case MsgKind::YesNoCancel:
      add("&Да", QMessageBox::YesRole, MsgAnswer::Yes);
      add("&Нет", QMessageBox::NoRole, MsgAnswer::No);
      add("Отмена", QMessageBox::RejectRole, MsgAnswer::Cancel);
      break;
    case MsgKind::OkCancel:
      add("OK", QMessageBox::AcceptRole, MsgAnswer::Ok);
      add("Отмена", QMessageBox::RejectRole, MsgAnswer::Cancel);
      break;
    default:
      add("OK", QMessageBox::AcceptRole, MsgAnswer::Ok);
  }
  for (const Button& b : buttons)
    if (b.a == fallback || buttons.size() == 1) box.setDefaultButton(b.b);
  box.exec();
  for (const Button& b : buttons)
    if (box.clickedButton() == b.b) return b.a;
  // Closed without a button: the cancel of a question, else plain acknowledgement.
  return kind == MsgKind::YesNo ? MsgAnswer::No : kind == MsgKind::Information || kind == MsgKind::Warning ||
                                                          kind == MsgKind::Error
                                                      ? MsgAnswer::Ok
                                                      : MsgAnswer::Cancel;
}
