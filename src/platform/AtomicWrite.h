#pragma once
// Whole files read and written. A rewrite never destroys the file on a failure: the bytes go to a
// temporary file in the same folder, are flushed to disk, and the temporary file is renamed over it.
#include <filesystem>
#include <string>
#include <string_view>

// False when any step fails; the old file (if any) is then untouched and no temporary file is left.
// A new file gets the usual permissions (0666 less the umask), a rewritten one keeps its own; a
// symbolic link is followed, so the file it points to is the one replaced.
bool AtomicWriteFile(const std::filesystem::path& target, std::string_view bytes);
// The same for a model file name (cp1251, Windows form allowed; see platform/Paths.h).
bool AtomicWriteNamedFile(std::string_view cp1251Name, std::string_view bytes);

// Reads a whole file as bytes; false (and no bytes) when it cannot be opened or read through.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);
