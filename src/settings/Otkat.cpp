#include "settings/Otkat.h"

void TOtkat::Push(uint8_t kind, uint8_t x, uint8_t y, std::string_view data) {
  std::string rec;
  rec.reserve(3 + data.size());
  rec += static_cast<char>(kind);
  rec += static_cast<char>(x);
  rec += static_cast<char>(y);
  rec += data;
  items_.push_back(std::move(rec));
  // A limit lowered after records were pushed is honoured at the next push.
  while (!items_.empty() && Count() > (Limit > 0 ? Limit : 0)) items_.pop_front();
}

void TOtkat::Pop(uint8_t& kind, uint8_t& x, uint8_t& y, std::string& data) {
  if (items_.empty()) return;
  std::string rec = std::move(items_.back());
  items_.pop_back();
  // Records are always at least three bytes (Push writes them), so the fields are there.
  kind = static_cast<uint8_t>(rec[0]);
  x = static_cast<uint8_t>(rec[1]);
  y = static_cast<uint8_t>(rec[2]);
  data = rec.substr(3);
}
