#pragma once
// Commands of a work area: each has an id, a name for its action, a caption and a shortcut; what is
// enabled, checked and visible is a function of the window's state, so one place decides it for the
// menu, the buttons and the shortcuts.
#include <string>

struct TCommandInfo {
  int id;
  const char* name;      // the menu item's object name ("miNew")
  const char* caption;   // UTF-8, "&" marks the mnemonic
  const char* shortcut;  // Qt's portable text ("Ctrl+N", "F7"), empty for none
};

struct TCommandState {
  bool enabled = true;
  bool checked = false;
  bool visible = true;
  const char* caption = nullptr;  // UTF-8; a caption that depends on the state, none keeps the table's
};
