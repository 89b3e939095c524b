#pragma once
// The file commands of the crossword work area without their windows: a new crossword from a
// template, opening a crossword file, saving the active one, and the question before it closes. The
// dialogs come through hooks, so the windows show them and tests answer them.
#include <functional>
#include <string>

#include "crossword_editor/CrosswordWorkArea.h"

class IniFile;

struct TCrosswordFileHooks {
  // The work dictionary to load, the crossword's own name preset; false when cancelled.
  std::function<bool(std::string& fileName)> AskDictionary;
  // The name to save under (withPictures: the *.crg dialog), the crossword's name preset.
  std::function<bool(std::string& fileName, bool withPictures)> AskSaveName;
};

// The switches of a new editing window from CROSSWORD_EDIT (zoom, highlighting, fixing, the input
// check and its letters, secondary elements); counting and autosave start with the window.
void ReadEditSettings(TCrosswordEditState& state, const IniFile& ini);

// Gives an editing state its crossword and reads the fill parameters of CROSSWORD_EDIT into it;
// counting goes off for a free-form crossword.
void AttachCrossword(TCrosswordEditState& state, std::unique_ptr<TCrossword> crossword, const IniFile& ini);

// A new crossword laid out by the template file. The new state's tag (it becomes the active one), -1
// when the file is no template or no crossword of its kind can be made.
int NewCrosswordFromTemplate(TCrosswordWorkArea& area, const std::string& templateFile,
                             const TCrosswordFileHooks& hooks);

// A crossword file in a new state (the active one) whenever its header names a kind, also when the
// load then fails: such a crossword keeps no file name, so that no later save overwrites the file
// it could not read. -1 when the header is refused or no crossword of the kind can be made.
int OpenCrosswordFile(TCrosswordWorkArea& area, const std::string& path);

// Saves the active crossword (askName: through the dialog; withPictures: a *.crg copy that leaves
// the crossword its own file name). A cancelled dialog saves nothing.
bool SaveActiveCrossword(TCrosswordWorkArea& area, bool askName, bool withPictures, const TCrosswordFileHooks& hooks);

// Whether the active window may close: never during a fill; with unsaved changes the user is asked
// (Yes saves, Cancel keeps it). On true the active state has been removed.
bool CloseActiveCrossword(TCrosswordWorkArea& area, const TCrosswordFileHooks& hooks);

// The name proposed for the copy with pictures: a *.crw becomes a *.crg, any other name stays.
std::string PictureCopyName(const std::string& fileName);

// The window caption of a crossword: the file name without folder, or the given default.
std::string CrosswordCaption(const TCrossword& crossword, const std::string& fallback);
