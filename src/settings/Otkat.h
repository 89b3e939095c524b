#pragma once
// The undo history of an editing window: a bounded stack of records, each the kind byte, the x and y
// bytes and a data text, packed as one string (kind, x, y, data). The newest record is the last; a push
// beyond the limit drops the oldest.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

class TOtkat {
 public:
  explicit TOtkat(int limit) : Limit(limit) {}

  void Push(uint8_t kind, uint8_t x, uint8_t y, std::string_view data);
  bool CanUndo() const { return !items_.empty(); }
  // The newest record, which is then deleted; with an empty history nothing happens and the outputs
  // keep their values.
  void Pop(uint8_t& kind, uint8_t& x, uint8_t& y, std::string& data);

  int Count() const { return static_cast<int>(items_.size()); }
  // The packed record i (0 the oldest).
  const std::string& Item(int i) const { return items_[static_cast<size_t>(i)]; }
  void Clear() { items_.clear(); }

  int Limit;

 private:
  std::deque<std::string> items_;
};
