// Counts the users of named things and says when a name's last user let it go.
#pragma once

#include <map>
#include <string>

namespace Zara::Dev {

class ReferenceCounterEvtHandler {
 public:
  virtual ~ReferenceCounterEvtHandler() = default;
  // The name's count has just reached zero.
  virtual void OnReferenceZero(const std::string& name) = 0;
};

class SimpleReferenceCounter {
 public:
  void Inc(const std::string& name) { ++nameToCount[name]; }
  void Dec(const std::string& name) {
    const auto it = nameToCount.find(name);
    if (it == nameToCount.end()) return;
    if (it->second > 1) {
      --it->second;
      return;
    }
    nameToCount.erase(it);
    if (evtHandler) evtHandler->OnReferenceZero(name);
  }
  void Clear() { nameToCount.clear(); }
  const std::map<std::string, int>& GetNameToCount() const { return nameToCount; }
  // "id,count," for every entry, run together.
  std::string GetStatus() const {
    std::string status;
    for (const auto& [name, count] : nameToCount)
      status += name + "," + std::to_string(count) + ",";
    return status;
  }

  std::map<std::string, int> nameToCount;
  ReferenceCounterEvtHandler* evtHandler = nullptr;
};

}  // namespace Zara::Dev
