// Tells the player when their data could not be saved (a full disk, a read-only folder):
// every failed save is logged as an error, and the first failure of a run of them shows a
// toast saying why in plain words; the caller keeps the data marked unsaved so that the
// next save point tries again. A save that works again after failures is logged. Owns
// only what it last reported. Main thread only.
#pragma once

#include <string>

namespace Zara::Dev {

class SaveFailureNotice {
 public:
  static SaveFailureNotice& Instance();

  // The outcome of one save of what ("the game", "the statistics"); returns ok.
  bool Report(const std::string& what, bool ok, const std::string& why);
  bool Failing() const { return failing; }
  void Reset();

 private:
  bool failing = false;
  std::string lastWhy;
};

}  // namespace Zara::Dev
