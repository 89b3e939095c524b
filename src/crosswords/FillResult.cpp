#include "crosswords/FillResult.h"

#include "settings/TextUtils.h"

namespace {

// 0 for a text too short to hold the number.
int32_t Read32(std::string_view s, size_t pos) { return s.size() < pos + 4 ? 0 : GetInt32At(s, pos); }

size_t Clamp(int32_t n) { return n < 0 ? 0 : static_cast<size_t>(n); }

}  // namespace

std::string& TFillResult::Next() {
  if (static_cast<size_t>(count_) == items_.size()) items_.emplace_back();
  std::string& r = items_[static_cast<size_t>(count_++)];
  r.clear();
  return r;
}

void TFillResult::Add(std::string_view record) { Next().assign(record); }

void TFillResult::Assign(const TFillResult& other) {
  Clear();
  for (int i = 0; i < other.Count(); ++i) Add(other.Strings(i));
}

int TFillResult::AddWord(bool fixed, bool hasOpr, int mark, std::string_view word,
                         std::string_view opr, int x, int y, std::string_view steps) {
  std::string& r = Next();
  r.append(11, '0');
  r[0] = fixed ? '1' : '0';
  r[1] = hasOpr ? '1' : '0';
  r[2] = static_cast<char>(mark);
  SetInt32At(r, 3, static_cast<int32_t>(word.size()));
  SetInt32At(r, 7, static_cast<int32_t>(opr.size()));
  r.append(word);
  r.append(opr);
  r.push_back(static_cast<char>(48 + x));
  r.push_back(static_cast<char>(48 + y));
  r.append(steps);
  return count_ - 1;
}

int TFillResult::GetWordLength(int i) const { return Read32(At(i), 3); }
int TFillResult::GetOprLength(int i) const { return Read32(At(i), 7); }

bool TFillResult::IsWellFormed(std::string_view r) {
  if (r.size() < 11) return false;
  int32_t l = Read32(r, 3), d = Read32(r, 7);
  if (l < 0 || d < 0) return false;
  return static_cast<uint64_t>(l) + static_cast<uint64_t>(d) + 13 <= r.size();
}

std::string TFillResult::GetWord(int i) const {
  const std::string& r = At(i);
  size_t l = Clamp(GetWordLength(i));
  if (r.size() < 11 + l) return {};
  return r.substr(11, l);
}

std::string TFillResult::GetOpr(int i) const {
  const std::string& r = At(i);
  size_t l = Clamp(GetWordLength(i)), d = Clamp(GetOprLength(i));
  if (r.size() < 11 + l + d) return {};
  return r.substr(11 + l, d);
}

std::string TFillResult::GetPosition(int i) const {
  const std::string& r = At(i);
  size_t p = 11 + Clamp(GetWordLength(i)) + Clamp(GetOprLength(i));
  return p < r.size() ? r.substr(p) : std::string();
}

int TFillResult::GetX(int i) const {
  std::string p = GetPosition(i);
  return p.size() >= 1 ? static_cast<unsigned char>(p[0]) - 48 : -1;
}
int TFillResult::GetY(int i) const {
  std::string p = GetPosition(i);
  return p.size() >= 2 ? static_cast<unsigned char>(p[1]) - 48 : -1;
}
std::string TFillResult::GetSteps(int i) const {
  std::string p = GetPosition(i);
  return p.size() > 2 ? p.substr(2) : std::string();
}

void TFillResult::SetWordLength(int i, int32_t n) { SetInt32At(Mut(i), 3, n); }
void TFillResult::SetOprLength(int i, int32_t n) { SetInt32At(Mut(i), 7, n); }

void TFillResult::SetWord(int i, std::string_view word) {
  std::string& r = Mut(i);
  size_t l = Clamp(GetWordLength(i));
  r.replace(11, l, word);
  SetWordLength(i, static_cast<int32_t>(word.size()));
}

void TFillResult::SetOpr(int i, std::string_view opr) {
  std::string& r = Mut(i);
  size_t l = Clamp(GetWordLength(i)), d = Clamp(GetOprLength(i));
  r.replace(11 + l, d, opr);
  SetOprLength(i, static_cast<int32_t>(opr.size()));
}

void TFillResult::SetPosition(int i, std::string_view position) {
  std::string& r = Mut(i);
  size_t p = 11 + Clamp(GetWordLength(i)) + Clamp(GetOprLength(i));
  r.resize(p);
  r.append(position);
}
