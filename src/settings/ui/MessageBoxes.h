#pragma once
// The Messages service of the program: message boxes with the usual captions and Russian buttons.
#include "settings/Services.h"

class TMessageBoxes : public Messages {
 public:
  MsgAnswer Show(MsgKind kind, const std::string& text, const std::string& caption,
                 MsgAnswer fallback) override;
};
