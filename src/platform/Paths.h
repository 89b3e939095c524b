#pragma once
// File names as the model holds them (cp1251 text, possibly written the Windows way: "C:\x\y.dic",
// "DIC\work.wdi") and their way to the Linux file system. Every name in these functions is cp1251 text
// unless its type is std::filesystem::path.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Case-insensitive equality of names: ASCII and the Cyrillic letters of cp1251 (Ё/ё included).
bool EqualNamesCi(std::string_view a, std::string_view b);

// "\" becomes "/", a drive prefix "C:" is dropped (so "C:\x" is "/x"); relative names stay relative.
std::string WindowsToLinuxName(std::string_view name);

// The file-system path of a name: Windows form mapped, cp1251 converted to UTF-8, and each part
// matched case-insensitively against what exists (the first part that matches nothing, and all after
// it, stay as written, so a new file in an existing folder gets that folder's real spelling).
std::filesystem::path ToFsPath(std::string_view name);
// Back to model text (UTF-8 -> cp1251; characters cp1251 lacks become '?').
std::string FromFsPath(const std::filesystem::path& p);

// The existing regular file a name stands for, found case-insensitively; nullopt when there is none.
std::optional<std::filesystem::path> FindExistingFile(std::string_view name);
bool FileExists(std::string_view name);       // a regular file, case-insensitively
bool DirectoryExists(std::string_view name);  // a folder, case-insensitively

// folder + "/" + name with exactly one separator between them ("\" counts as one); an empty folder
// gives the name, an empty name gives the folder.
std::string JoinPath(std::string_view folder, std::string_view name);
// Drops every folder part ("/" and "\" separators, and a drive "C:"): "C:\a\b.wmf" -> "b.wmf".
std::string FileNameOnly(std::string_view name);
// Folder part with its trailing separator ("a/b/c.txt" -> "a/b/"), empty when there is none.
std::string ExtractFilePath(std::string_view name);
// Extension with its dot ("x.tar.gz" -> ".gz"), empty when the file name has none.
std::string ExtractFileExt(std::string_view name);
// Replaces the extension (ext with its dot, or empty to remove it).
std::string ChangeFileExt(std::string_view name, std::string_view ext);
// Makes sure a folder name ends with one "/" (empty stays empty).
std::string IncludeTrailingSlash(std::string_view folder);
// True for "/x", "\x" and "C:\x".
bool IsAbsoluteName(std::string_view name);

// True when two names stand for one file: equal names, or names that reach one existing file
// (relative and absolute, "./", another letter case, a symbolic link), or, when the file does not
// exist yet, the same canonical place.
bool SameFileName(std::string_view a, std::string_view b);
