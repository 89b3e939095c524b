#include "settings/ui/DialogHelpers.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

TDialogButtons AddDialogButtons(QDialog* dialog, QBoxLayout* into, const char* okCaption, const char* okName,
                                const char* cancelCaption, const char* cancelName) {
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  TDialogButtons b{new QPushButton(QString::fromUtf8(okCaption), dialog),
                   new QPushButton(QString::fromUtf8(cancelCaption), dialog), row};
  b.ok->setObjectName(okName);
  b.ok->setDefault(true);
  b.cancel->setObjectName(cancelName);
  row->addWidget(b.ok);
  row->addWidget(b.cancel);
  into->addLayout(row);
  QObject::connect(b.ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return b;
}

void CentreOnScreen(QWidget* w) {
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    w->adjustSize();
    w->move(s->availableGeometry().center() - QPoint(w->width() / 2, w->height() / 2));
  }
}

QRect AvailableScreenRect() {
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
  return {0, 0, 1024, 768};
}
