#include "settings/ui/CommandRegistry.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <stdexcept>

#include "settings/Services.h"

namespace {

enum { cmA, cmB, cmC };

TEST(CommandRegistry, ActionsFromTheTableFollowTheRuleAndKeepExceptionsIn) {
  DefaultMessages()->Clear();
  QWidget owner;
  TCommandRegistry r(&owner);
  int ran = 0;
  const std::vector<TCommandInfo> table = {{cmA, "miA", "&Первая", "Ctrl+N"},
                                           {cmB, "miB", "Вторая", ""},
                                           {cmC, "miC", "Третья", "F7"}};
  r.AddAll(table, [&](int id) -> std::function<void()> {
    if (id == cmB) return [] { throw std::runtime_error("boom"); };
    return [&] { ++ran; };
  });
  QAction* a = r.Action(cmA);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->objectName(), "miA");
  EXPECT_EQ(a->text(), QString::fromUtf8("&Первая"));
  EXPECT_EQ(a->shortcut(), QKeySequence("Ctrl+N"));
  EXPECT_EQ(a->shortcutContext(), Qt::WindowShortcut);
  EXPECT_EQ(r.Action(99), nullptr);

  r.Apply([](int id) { return TCommandState{id != cmC, false, id != cmB}; });
  EXPECT_TRUE(a->isEnabled());
  EXPECT_FALSE(r.Action(cmC)->isEnabled());
  EXPECT_FALSE(r.Action(cmB)->isVisible());
  a->trigger();
  r.Action(cmC)->trigger();  // disabled: nothing runs
  EXPECT_EQ(ran, 1);
  r.Action(cmB)->trigger();  // the exception becomes a message, not a crash
  EXPECT_EQ(DefaultMessages()->Texts(), std::vector<std::string>{"boom"});

  // Another window carries the actions with shortcuts; a submenu's action can stand for a command.
  QWidget window;
  r.AttachTo(&window);
  EXPECT_EQ(window.actions().size(), 2);
  QMenu menu("sub");
  r.Adopt(cmB, menu.menuAction());
  EXPECT_EQ(r.Action(cmB), menu.menuAction());
  r.Apply([](int) { return TCommandState{false, false, true}; });
  EXPECT_FALSE(menu.menuAction()->isEnabled());
  DefaultMessages()->Clear();
}

}  // namespace
