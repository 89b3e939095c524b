#pragma once
// The Messages service of the program: message boxes with the usual captions and Russian buttons.
#include "settings/Services.h"

// Each box opens over the window that asked: the one the user worked in last.
class TMessageBoxes : public Messages {
 public:
  TMessageBoxes();
  MsgAnswer Show(MsgKind kind, const std::string& text, const std::string& caption,
                 MsgAnswer fallback) override;
};
