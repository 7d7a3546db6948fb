// Multicast action: an ordered list of listeners that can be added and removed one at
// a time (by the id Add returns). Safe to change from inside a listener: a listener
// added during Invoke runs in that same Invoke; a removed one is skipped. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class Action {
 public:
  using Id = std::uint32_t;
  using Listener = std::function<void(Args...)>;

  Id Add(Listener listener) {
    if (!listener) return 0;
    const Id id = ++lastId_;
    entries_.push_back({id, std::move(listener)});
    return id;
  }

  // Removing an unknown or already removed id does nothing.
  bool Remove(Id id) {
    for (auto& entry : entries_) {
      if (entry.id == id && id != 0) {
        entry.id = 0;
        ++removed_;
        Compact();
        return true;
      }
    }
    return false;
  }

  void RemoveAll() {
    for (auto& entry : entries_) entry.id = 0;
    removed_ = entries_.size();
    Compact();
  }

  void Invoke(Args... args) {
    ++depth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].id == 0) continue;
      Listener call = entries_[i].listener;  // the listener may remove itself
      call(args...);
    }
    --depth_;
    Compact();
  }

  std::size_t Count() const { return entries_.size() - removed_; }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    Id id;
    Listener listener;
  };

  void Compact() {
    if (depth_ > 0 || removed_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
    removed_ = 0;
  }

  std::vector<Entry> entries_;
  std::size_t removed_ = 0;
  int depth_ = 0;
  Id lastId_ = 0;
};

}  // namespace Engine
