#pragma once
// The editing windows of a work area's main window, by the tag of their state. The states belong to
// the work area; a window that closes or is destroyed leaves the list here.
#include <map>

template <class Window>
class TEditorWindows {
 public:
  Window* ByTag(int tag) const {
    auto it = windows_.find(tag);
    return it == windows_.end() ? nullptr : it->second;
  }
  void Add(int tag, Window* w) { windows_[tag] = w; }
  bool Empty() const { return windows_.empty(); }
  size_t Count() const { return windows_.size(); }
  // The work area agreed to close it and dropped its state: the window forgets the state.
  void Closed(Window* w, int tag) {
    w->Detach();
    windows_.erase(tag);
  }
  // A window destroyed without closing (the program is ending): its tag, so that its state goes too;
  // -1 when it is not listed.
  int Destroyed(const Window* w) {
    for (auto it = windows_.begin(); it != windows_.end(); ++it)
      if (it->second == w) {
        const int tag = it->first;
        windows_.erase(it);
        return tag;
      }
    return -1;
  }
  // Asks every window to close in turn, the active one first; false as soon as one stays open.
  bool CloseAll(int activeTag) {
    while (!windows_.empty()) {
      const size_t before = windows_.size();
      Window* w = ByTag(activeTag);
      if (!w) w = windows_.begin()->second;
      w->close();
      if (windows_.size() >= before) return false;
    }
    return true;
  }
  // Every window, for the work area's own end: each forgets its state and is freed.
  template <class Drop>
  void FreeAll(Drop drop) {
    std::map<int, Window*> windows;
    windows.swap(windows_);
    for (auto& [tag, w] : windows) {
      drop(tag);
      w->Detach();
      delete w;
    }
  }

 private:
  std::map<int, Window*> windows_;
};
