#pragma once
// The actions of a work area, registered once from its command table: menus, buttons and popups take
// them from here, and one call applies the enabling rule of every command. Handlers never let an
// exception out of the slot.
#include <QObject>
#include <functional>
#include <map>
#include <vector>

#include "settings/Commands.h"

class QAction;
class QWidget;

class TCommandRegistry : public QObject {
  Q_OBJECT
 public:
  explicit TCommandRegistry(QObject* parent);

  // The action of a command of the table, its handler connected.
  QAction* Add(const TCommandInfo& info, std::function<void()> handler);
  void AddAll(const std::vector<TCommandInfo>& table, const std::function<std::function<void()>(int)>& handlerOf);
  // A command carried by an action made elsewhere (a submenu's own action): it replaces the one the
  // table made.
  void Adopt(int id, QAction* action);
  QAction* Action(int id) const;

  // Enabled, checked and visible state of every command from the rule.
  void Apply(const std::function<TCommandState(int)>& rule);
  // Every action's shortcut also works while a window of the work area has the focus (window
  // shortcuts, so the other work areas can use the same keys).
  void AttachTo(QWidget* window) const;

 private:
  std::map<int, QAction*> actions_;
  std::vector<int> order_;
};
