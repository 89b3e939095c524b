#pragma once
// The keys of a cell shape in style files (with a prefix: "CHAR_", "NOT_CHAR_", "FORM_") and in cell-shape
// files *.stv (section MAIN, no prefix).
#include <string>
#include <string_view>

#include "templates/StyleRecords.h"

class IniFile;

// The starting value of every read: built-in shape 0 without parameters, no files.
TKletkaForm DefaultKletkaForm();

// The form starts from DefaultKletkaForm; each of the nine keys the section holds is read (integers
// default 0, strings default empty); absent keys keep the default, not the form's earlier value.
void ReadKletkaForm(const IniFile& ini, std::string_view section, std::string_view prefix, TKletkaForm& form);
// Writes all nine keys: IMPORTTYPE, FORM, PARAM1-4, FILE1, FILE2, SCRIPTFILE.
void WriteKletkaForm(IniFile& ini, std::string_view section, std::string_view prefix, const TKletkaForm& form);
