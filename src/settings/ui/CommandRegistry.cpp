#include "settings/ui/CommandRegistry.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>
#include <exception>

#include "settings/Services.h"

TCommandRegistry::TCommandRegistry(QObject* parent) : QObject(parent) {}

QAction* TCommandRegistry::Add(const TCommandInfo& info, std::function<void()> handler) {
  auto* a = new QAction(QString::fromUtf8(info.caption), this);
  a->setObjectName(info.name);
  if (info.shortcut && *info.shortcut) a->setShortcut(QKeySequence(QString::fromUtf8(info.shortcut)));
  a->setShortcutContext(Qt::WindowShortcut);
  if (handler)
    connect(a, &QAction::triggered, this, [h = std::move(handler)] {
      try {
        h();
      } catch (const std::exception& e) {
        ShowError(e.what());
      } catch (...) {
      }
    });
  actions_[info.id] = a;
  order_.push_back(info.id);
  return a;
}

void TCommandRegistry::AddAll(const std::vector<TCommandInfo>& table,
                              const std::function<std::function<void()>(int)>& handlerOf) {
  for (const TCommandInfo& info : table) Add(info, handlerOf(info.id));
}

void TCommandRegistry::Adopt(int id, QAction* action) {
  auto it = actions_.find(id);
  if (it != actions_.end()) {
    delete it->second;
    it->second = action;
    return;
  }
  actions_[id] = action;
  order_.push_back(id);
}

QAction* TCommandRegistry::Action(int id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

void TCommandRegistry::Apply(const std::function<TCommandState(int)>& rule) {
  for (int id : order_) {
    QAction* a = actions_[id];
    const TCommandState s = rule(id);
    a->setEnabled(s.enabled);
    a->setVisible(s.visible);
    if (a->isCheckable()) a->setChecked(s.checked);
  }
}

void TCommandRegistry::AttachTo(QWidget* window) const {
  for (int id : order_) {
    QAction* a = actions_.at(id);
    if (!a->shortcut().isEmpty()) window->addAction(a);
  }
}
