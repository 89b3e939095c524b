#pragma once
// Where a small work-area window opens, from its cross.ini section (LOAD_PARAMETERS, CENTER, LEFT,
// TOP, and WIDTH, HEIGHT when asked): stored edges beyond the screen are brought back onto it.
class IniFile;

struct TWindowPlacement {
  bool load = true;
  bool center = false;
  int left = 0, top = 0, width = 0, height = 0;
};
TWindowPlacement ReadWindowPlacement(const IniFile& ini, const char* section, int width, int height,
                                     int screenWidth, int screenHeight, bool readSize);
