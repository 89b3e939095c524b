#pragma once
// Private clipboard formats registered by name, as the Windows clipboard does it: the same name
// (case-insensitively) always gives the same id, ids are small integers from 1 (0 means failure),
// and a program asks for the name of an id when it hands data to the Qt clipboard.
#include <cstdint>
#include <string>
#include <string_view>

// The id of the format of that name, registering it on first use; 0 for an empty name.
uint16_t RegisterClipboardFormat(std::string_view name);
// The registered name (first spelling), empty for an unknown id.
std::string ClipboardFormatName(uint16_t id);
// The MIME type under which QMimeData carries the format: "application/x-" + lower-case name.
std::string ClipboardMimeType(uint16_t id);
