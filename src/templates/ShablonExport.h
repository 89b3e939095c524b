#pragma once
// Drawing-command lists of templates: what goes with them outside the class.
#include <string>

class TShablon;

// Writes every embedded picture of the template, in collection order, into the folder (trailing
// separator optional) under its file name without any folder part, so no picture lands outside the
// folder. Stops at the first picture that cannot be written with "Ошибка реэкспорта вложенной графики";
// pictures already written stay.
bool SaveEmbeddedPictures(const TShablon& shablon, const std::string& folder);
