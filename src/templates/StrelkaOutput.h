#pragma once
// The arrow and turn objects of the scanword kinds are written once for two receivers, through the
// outputs of the drawing-server players (templates/CorelOutput.h).
#include "templates/CorelOutput.h"

using TCdrSink = TCdrOutput;
using TCscSink = TCscOutput;
