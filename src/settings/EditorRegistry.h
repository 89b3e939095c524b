#pragma once
// The editing windows of a work area, found by tag: tags are handed out once and never reused, so a
// command reaches the right window after others have closed and the list has shifted.
#include <algorithm>
#include <memory>
#include <vector>

template <class State, int MaxEditors = 5>
class TEditorRegistry {
 public:
  static constexpr int kMaxEditors = MaxEditors;

  std::vector<std::unique_ptr<State>> Editors;  // opening order
  int ActiveTag = 0;
  int TagCounter = 0;

  int EditorCount() const { return static_cast<int>(Editors.size()); }
  // nullptr when no open window has the tag: the caller's command stops there.
  State* EditorByTag(int tag) const {
    for (const auto& e : Editors)
      if (e->Tag == tag) return e.get();
    return nullptr;
  }
  State* Active() const { return EditorByTag(ActiveTag); }
  int NextTag() { return TagCounter++; }
  // A new editing state; its tag.
  int AddEditor() {
    auto e = std::make_unique<State>();
    e->Tag = NextTag();
    const int tag = e->Tag;
    Editors.push_back(std::move(e));
    return tag;
  }
  // Drops the state of the tag; the first one left becomes active. False for an unknown tag.
  bool RemoveEditor(int tag) {
    auto it = std::find_if(Editors.begin(), Editors.end(), [&](const auto& e) { return e->Tag == tag; });
    if (it == Editors.end()) return false;
    Editors.erase(it);
    if (!Editors.empty()) ActiveTag = Editors.front()->Tag;
    return true;
  }
};
