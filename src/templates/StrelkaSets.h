#pragma once
// Names and numbers of the scanword arrow codes shared by the arrow-set reader and the kinds.
#include <functional>
#include <string>

class Canvas;

// The object number 1-28 of an arrow code (1-7, 8-56, 65-71, 136-184); 0 for any other code.
int StrelkaObjectNumber(int code);
// The arrow-set key of an object number ("DOWN" .. "INRIGHT_DOWNLEFT"); empty outside 1-28.
const char* StrelkaKey(int n);
// The screen picture name of a code: "STRELKA_V_<n>" or "STRELKA_H_<n>".
std::string StrelkaPictureName(int code);

// Where a picture of w x h goes in the 100 x 100 picture.
using TPictureAlign = std::function<void(int w, int h, int& px, int& py)>;
// Draws a metafile file (as named, program folder, styles folder) at its own size where `align` puts
// it; false when there is no such file or it is not a readable metafile.
bool DrawPictureFileAligned(Canvas& c, const std::string& file, TPictureAlign align);
