#include "platform/Canvas.h"

// Replaced by the picture code once pictures exist: until then a picture draws nothing.
void Canvas::StretchDraw(const TRect& r, const TPicture& pic) {
  (void)r;
  (void)pic;
}
