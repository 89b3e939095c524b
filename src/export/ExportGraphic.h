#pragma once
// The graphic writer of the export dialogs and of batch export: one picture of a template or of a
// crossword in one of six formats.
#include <functional>
#include <string>
#include <vector>

class AutomationObject;
class TCrossword;
class TMetafile;
class TShablon;

// The formats by the save dialog's filter index.
enum TGraphicFormat { gfWmf = 1, gfEmf = 2, gfCorelScript = 3, gfCorelDraw = 4, gfBmp = 5, gfJpeg = 6 };

// What draws the picture, in the three forms the formats need.
struct TGraphicDrawing {
  std::function<void(TMetafile&)> metafile;
  std::function<bool(AutomationObject&)> corel;  // false: the drawing stopped (its message shown)
  std::function<void(std::vector<std::string>&)> script;
  const TShablon* shablon = nullptr;  // its embedded pictures go beside CorelScript and CorelDRAW files
  bool scriptMessages = true;         // "Ошибка записи в файл %s" when the CorelScript file fails
};

// Writes the file (a cp1251 name). False when any write failed (after its message) or CorelDRAW
// automation failed ("Ошибка OLE-соединения!"). version: 9..12.
bool ExportGraphicFile(const TGraphicDrawing& drawing, const std::string& fileName, int version, int format);

// The template alone (the template export dialog: the CorelScript message always on).
bool ExportShablonGraphic(TShablon& shablon, const std::string& fileName, int version, int format);
// choice 0: the crossword's bare template; 1..7: the crossword in the picture type of the choice.
bool ExportCrosswordGraphic(TCrossword& crossword, const std::string& fileName, int choice, int version, int format);
// The crossword picture type of a picture choice 1..7 (-1 for the template, choice 0).
int PictureTypeOfChoice(int choice);

// The lines of a CorelScript file around the drawing lines.
std::vector<std::string> CorelScriptFrame(int version, const std::vector<std::string>& drawing);
