#include "settings/ui/WorkAreaWindow.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolButton>
#include <algorithm>

QWidget* BuildToolButtonRow(QMainWindow* window, std::initializer_list<TToolButtonItem> buttons,
                            const std::function<void(int)>& run, int height) {
  auto* row = new QWidget(window);
  row->setObjectName("pnButtons");
  auto* l = new QHBoxLayout(row);
  l->setContentsMargins(2, 1, 2, 2);
  l->setSpacing(2);
  for (const TToolButtonItem& b : buttons) {
    auto* button = new QToolButton(row);
    *b.button = button;
    button->setObjectName(b.name);
    button->setToolTip(QString::fromUtf8(b.hint));
    button->setIcon(window->style()->standardIcon(b.icon));
    button->setIconSize(QSize(28, 28));
    button->setFixedSize(42, 40);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    const int cmd = b.cmd;
    QObject::connect(button, &QToolButton::clicked, window, [run, cmd] { run(cmd); });
    l->addWidget(button);
  }
  l->addStretch(1);
  window->setCentralWidget(row);
  row->setFixedHeight(height);
  return row;
}

void FitWorkAreaWindow(QMainWindow* window, int buttonsHeight) {
  const int w = std::max(271, window->menuBar()->sizeHint().width() + 4);
  window->setFixedSize(w, window->menuBar()->sizeHint().height() + buttonsHeight);
}

void ApplyStayOnTop(QWidget* window, bool on) {
  const bool visible = window->isVisible();
  window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (visible) window->show();
}
