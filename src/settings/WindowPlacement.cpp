#include "settings/WindowPlacement.h"

#include <algorithm>

#include "platform/IniFile.h"

TWindowPlacement ReadWindowPlacement(const IniFile& ini, const char* section, int width, int height,
                                     int screenWidth, int screenHeight, bool readSize) {
  TWindowPlacement p;
  p.width = width;
  p.height = height;
  p.load = ini.ReadBool(section, "LOAD_PARAMETERS", true);
  if (!p.load) return p;
  if (readSize) {
    // A size that no screen could show is as good as none.
    p.width = std::clamp(ini.ReadInteger(section, "WIDTH", width), 100, std::max(100, screenWidth));
    p.height = std::clamp(ini.ReadInteger(section, "HEIGHT", height), 80, std::max(80, screenHeight));
  }
  p.center = ini.ReadBool(section, "CENTER", false);
  if (p.center) return p;
  p.left = ini.ReadInteger(section, "LEFT", screenWidth - p.width - 50);
  if (p.left > screenWidth) p.left = screenWidth - p.width;
  p.top = ini.ReadInteger(section, "TOP", 25);
  if (p.top > screenHeight) p.top = screenHeight - p.height;
  p.left = std::max(p.left, 0);
  p.top = std::max(p.top, 0);
  return p;
}
