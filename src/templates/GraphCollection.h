#pragma once
// A list of named pictures (metafile, bitmap or JPEG) that templates and crosswords carry and store
// inside their files.
//
// Each item is a byte string: the kind (0 metafile, 1 bitmap, 2 JPEG) as one raw byte, a 32-bit
// little-endian number (kept and stored, not interpreted here; 0 for pictures added from files or
// graphics), then the name. Each item owns its picture. Names are unique, compared exactly.
//
// Serialised form, one record per picture in list order and nothing else:
//   int32 n, the item string (n bytes), int32 s, the picture's stream (s bytes) -- all little-endian.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Picture.h"

// The name the template and crossword subsystems reserve for the background picture.
inline constexpr const char* kBackgroundPictureName = "background";
// How UniqueName makes a free name from a taken one.
inline constexpr const char* kUniqueNameFormat = "%s_%d";

class TGraphCollection {
 public:
  TGraphCollection() = default;
  ~TGraphCollection() = default;
  TGraphCollection(const TGraphCollection&) = delete;
  TGraphCollection& operator=(const TGraphCollection&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  // The item string at index (kind byte, number, name).
  const std::string& Item(int index) const;
  void Clear();
  void Delete(int index);

  // Each adds nothing when the name is taken (or the source cannot be read) and answers whether it
  // added. A blank picture: a metafile without drawing, a white bitmap or a white JPEG of that size.
  bool AddBlank(const std::string& name, int kind, int width, int height);
  // The kind by the extension ("WMF"/"EMF" 0, "BMP" 1, "JPG"/"JPEG" 2, any case); others add nothing.
  // fileName is a model name (cp1251, Windows form allowed).
  bool AddFromFile(const std::string& name, const std::string& fileName);
  // A copy of the graphic, through its stream.
  bool AddGraphic(const std::string& name, const TPicture& graphic);
  // The picture read from the stream bytes as the kind (0..2); false when they are not such a picture.
  bool AddFromStream(int kind, const std::string& name, std::string_view stream);
  // AddGraphic of every picture of the other collection, in order (numbers are not copied).
  void AddAll(const TGraphCollection& other);
  // When fileName differs from name: the item of that name gives way to the picture of the file (only
  // deleted when fileName is empty). A file that cannot be read leaves the old picture in place; false then.
  bool ReplaceFromFile(const std::string& name, const std::string& fileName);

  // Appends an item of five NUL bytes (no picture yet) and answers its index.
  int NewItem();
  int IndexOfName(const std::string& name) const;

  std::string GetName(int index) const;
  int GetKind(int index) const;
  int32_t GetNumber(int index) const;
  // nullptr for an item without a picture or an index out of range.
  const TPicture* GetGraphic(int index) const;
  TPicture* GetGraphic(int index);
  void SetKind(int index, int kind);
  void SetName(int index, const std::string& name);
  void SetNumber(int index, int32_t number);
  // The name when it contains "."; else the name with ".wmf", ".bmp" or ".jpg" by kind.
  std::string GetFileName(int index) const;
  // Byte size of the picture's stream (0 without a picture).
  int GetDataSize(int index) const;
  // The base when free, else the first free of "base_0", "base_1", ...
  std::string UniqueName(const std::string& base) const;

  std::vector<std::string> SaveToItems() const;
  std::string SaveToString() const;
  // Reads the records in order. A length that is negative or runs past the end refuses that record and
  // everything after it; a record whose kind is above 2 or whose picture cannot be read is skipped.
  // False when anything was refused or skipped (what was read stays added).
  bool LoadFromString(std::string_view text);
  bool LoadFromItems(const std::vector<std::string>& records);

 private:
  struct Entry {
    std::string item;
    std::unique_ptr<TPicture> picture;
  };
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  bool AddPicture(int kind, const std::string& name, TPicture pic);
  // One record; false when it is malformed or its picture cannot be read.
  bool LoadRecord(std::string_view record);

  std::vector<Entry> items_;
};
