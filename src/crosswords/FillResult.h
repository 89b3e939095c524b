#pragma once
// A fill snapshot: one record per placed word of the whole grid, in word-list order.
//   <fixed "1"/"0"> <has-opr "1"/"0"> <mark as a raw byte> <L int32 LE> <D int32 LE> <word> <opr>
//   <chr(48+x) chr(48+y) steps>
// Clear keeps the record strings' storage, so taking snapshot after snapshot inside the fill
// reuses it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TFillResult {
 public:
  int Count() const { return count_; }
  const std::string& Strings(int i) const { return items_[static_cast<size_t>(i)]; }
  void Clear() { count_ = 0; }
  void Add(std::string_view record);
  void Assign(const TFillResult& other);

  int AddWord(bool fixed, bool hasOpr, int mark, std::string_view word, std::string_view opr, int x,
              int y, std::string_view steps);

  bool IsFixed(int i) const { return At(i)[0] == '1'; }
  bool HasOpr(int i) const { return At(i)[1] == '1'; }
  int GetDictMark(int i) const { return static_cast<unsigned char>(At(i)[2]); }
  int GetWordLength(int i) const;
  int GetOprLength(int i) const;
  std::string GetWord(int i) const;
  std::string GetOpr(int i) const;
  // chr(48+x) chr(48+y) and the steps.
  std::string GetPosition(int i) const;
  int GetX(int i) const;
  int GetY(int i) const;
  std::string GetSteps(int i) const;

  void SetFixed(int i, bool on) { Mut(i)[0] = on ? '1' : '0'; }
  void SetHasOpr(int i, bool on) { Mut(i)[1] = on ? '1' : '0'; }
  void SetDictMark(int i, int m) { Mut(i)[2] = static_cast<char>(m); }
  void SetWordLength(int i, int32_t n);
  void SetOprLength(int i, int32_t n);
  void SetWord(int i, std::string_view word);
  void SetOpr(int i, std::string_view opr);
  void SetPosition(int i, std::string_view position);

  // A record read from outside: long enough for its two lengths.
  static bool IsWellFormed(std::string_view r);

 private:
  const std::string& At(int i) const { return items_[static_cast<size_t>(i)]; }
  std::string& Mut(int i) { return items_[static_cast<size_t>(i)]; }
  std::string& Next();

  std::vector<std::string> items_;
  int count_ = 0;
};
