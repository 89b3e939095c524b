#include "settings/ui/UpDown.h"

#include <QBoxLayout>
#include <QToolButton>

TUpDown::TUpDown(Qt::Orientation o, QWidget* parent) : QWidget(parent) {
  QBoxLayout* l = o == Qt::Vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                                    : static_cast<QBoxLayout*>(new QHBoxLayout(this));
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  btUp = new QToolButton(this);
  btDown = new QToolButton(this);
  btUp->setArrowType(o == Qt::Vertical ? Qt::UpArrow : Qt::RightArrow);
  btDown->setArrowType(o == Qt::Vertical ? Qt::DownArrow : Qt::LeftArrow);
  btUp->setObjectName("btUp");
  btDown->setObjectName("btDown");
  if (o == Qt::Vertical) {
    l->addWidget(btUp);
    l->addWidget(btDown);
  } else {
    l->addWidget(btDown);
    l->addWidget(btUp);
  }
  connect(btUp, &QToolButton::clicked, this, [this] { emit Clicked(true); });
  connect(btDown, &QToolButton::clicked, this, [this] { emit Clicked(false); });
}
