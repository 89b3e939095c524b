#pragma once
// INI text files as the Windows profile reader sees them: sections and keys case-insensitive (ASCII
// and cp1251 Cyrillic), the first matching section and the first matching key win, names and values
// trimmed of blanks, one pair of quotes around a value dropped ("x" and 'x' read as x), "a=b;c" keeps
// ";c" (no inline comments), lines starting with ';' are comments.
// Text is cp1251 bytes. Lines the reader does not understand, comments and blank lines are kept when
// the file is written back, and every line is written with CRLF.
//
// Writes change the text in memory; UpdateFile() (or the destructor, for a file with pending changes)
// writes the whole file atomically. A missing file reads as empty.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class IniFile {
 public:
  // An empty document in memory, not bound to a file.
  IniFile();
  // Reads the file (a cp1251 model name, Windows form allowed); missing or unreadable reads as empty.
  explicit IniFile(std::string fileName);
  // A document in memory from INI text (style texts, tests); Text() gives it back.
  static IniFile FromText(std::string_view text);
  ~IniFile();
  IniFile(IniFile&&) noexcept;
  IniFile& operator=(IniFile&&) noexcept;
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  const std::string& FileName() const { return fileName_; }

  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  // Decimal or hex ("0x1F", "$1F"); anything else (empty, "12abc", out of range) gives def.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
  // ReadInteger(def ? 1 : 0) != 0: "0" false, any other integer true, no number -> def.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;
  // '.' decimal separator; a value that does not parse gives def.
  double ReadFloat(std::string_view section, std::string_view key, double def) const;

  // Replaces the first matching key's value (keeping its spelling), else adds the key after the
  // section's last entry, else appends the section. CR and LF in names or values become spaces, so a
  // value can never start a new line; ']' in a section name and '=' in a key likewise, and a key
  // loses leading ';' and '[' (it would read as a comment or a section). A quoted value is written
  // with one more pair of quotes, so it reads back with its own.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);  // "1" / "0"
  void WriteFloat(std::string_view section, std::string_view key, double value);  // FloatToStr

  // Keys of the first matching section in file order, each name once (first spelling).
  std::vector<std::string> ReadSection(std::string_view section) const;
  // Section names in file order, each once (first spelling).
  std::vector<std::string> ReadSections() const;
  // Removes every section of that name with all its lines.
  void EraseSection(std::string_view section);
  // Removes the key (every duplicate of it) from the first matching section.
  void DeleteKey(std::string_view section, std::string_view key);
  bool ValueExists(std::string_view section, std::string_view key) const;
  // True when the section is present (even with no keys).
  bool SectionExists(std::string_view section) const;

  // Writes pending changes to the file atomically. When the file was changed on disk since it was
  // read (another IniFile on it wrote first), the changes of this object are applied to the file as
  // it is now, as the Windows writer, which writes every key at once, would leave it. True when
  // nothing was pending or the write succeeded; false when the write failed, when there is no file name, or when the file existed but
  // could not be read (writing it would lose its content).
  bool UpdateFile();
  bool Modified() const { return modified_; }

  // The whole text, CRLF line ends.
  std::string Text() const;

 private:
  struct Line {
    std::string raw;   // as read or written, without its line end
    std::string key;   // trimmed key of a "key=value" line; empty otherwise
    bool isKey = false;
  };
  struct Section {
    std::string header;  // the "[name]" line; empty for the lines before the first section
    std::string name;    // trimmed name
    std::vector<Line> lines;
  };

  struct Op {
    enum Kind { Write, Erase, Delete } kind;
    std::string section, key, value;
  };
  enum class DiskState { Missing, Read, Failed };

  void Parse(std::string_view text);
  DiskState ReadDisk(std::string& text) const;
  void DoWrite(std::string_view section, std::string_view key, std::string_view value);
  bool DoErase(std::string_view section);
  bool DoDelete(std::string_view section, std::string_view key);
  const Section* FindSection(std::string_view name) const;
  Section* FindSection(std::string_view name);
  static const Line* FindKey(const Section& s, std::string_view key);
  static Line* FindKey(Section& s, std::string_view key);

  std::string fileName_;
  std::vector<Section> sections_;  // sections_[0] is the preamble
  std::string diskText_;           // the file as last read or written
  std::vector<Op> journal_;        // changes since then
  bool modified_ = false;
  bool readFailed_ = false;
};
