#pragma once
// What the crossword commands of the work area do to an editing window's crossword, without the
// windows: the zone commands, numbering, the information lines, the analog words, the template and
// dictionary changes and the knight's path. Every change of a counting window's crossword is made
// under its counting lock, or with counting paused where a question or a dialog comes in between.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "template_editor/ShablonNewLayout.h"

struct TCrosswordEditState;
class TCrossword;

// The zone corners of the window, or the whole grid when no zone is selected.
void CommandZone(const TCrosswordEditState& e, int& x1, int& y1, int& x2, int& y2);

// Each pushes the whole-grid undo record first and resets the counts after the change.
void ClearCrosswordWords(TCrosswordEditState& e);                 // the whole grid, fixed words too
void ClearZoneWords(TCrosswordEditState& e, bool alsoFixed);       // the zone
void SetZoneWordsFixed(TCrosswordEditState& e, bool fixed);        // the placed words of the zone
void ClearOprs(TCrosswordEditState& e);                            // the zone's, or every definition

// A definition that already starts with its number: digits directly followed by ". ".
bool HasNumberPrefix(std::string_view opr);
// "%d. %s" in front of every placed word's definition, in clue order: the k-th gets k, or the number
// of its start cell when the template shows numbers.
void NumberWords(TCrosswordEditState& e);

// The lines the information box adds about the picture files the crossword needs (none without).
std::vector<std::string> PictureInfoLines(const TCrossword& c);

// The analog words: loading switches the check on and counts the analogs of every placed word; a
// failure reports itself and switches the check off. Unloading always switches it off.
bool LoadAnalogDictionary(TCrosswordEditState& e, const std::string& fileName, bool checkAnalogs);
void UnloadAnalogDictionary(TCrosswordEditState& e, bool checkAnalogs);
void CountAnalogWords(TCrossword& c);

// Another template for the crossword, keeping the words that still fit; another work dictionary.
// Both report their own failure; counting is off around them.
bool ChangeTemplate(TCrosswordEditState& e, const std::string& fileName);
bool ChangeDictionary(TCrosswordEditState& e, const std::string& fileName);

// Template kinds whose own parameter the parameters dialog can change (chainword, football,
// honeycombs, circle, children's, knight).
bool KindHasOwnParameter(int kind);
// Confirmed template parameters: for those kinds every word goes, the value is stored and the word
// slots are rebuilt, with counting off (the slots change under the worker otherwise).
void ApplyTemplateParameters(TCrosswordEditState& e, const TShablonKindParams& p);

// The knight's path. `save` stores the crossword (false when it did not); `choosePath` shows the path
// dialog. Done: the kept words lie along the new path; Kept: nothing changed (unsaved changes and the
// question cancelled); Close: no path and the user gave up, the crossword is to be closed unasked.
enum class KnightPathResult { Done, Kept, Close };
KnightPathResult FindKnightPath(TCrosswordEditState& e, bool newCrossword, const std::function<bool()>& save,
                                const std::function<void()>& choosePath);
