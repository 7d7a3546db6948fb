/*
 * Turns the outcome of each save into log lines and toasts. Report compares a failure with the
 * state the previous call left, failing and lastWhy; a success or Reset clears both, so the next
 * failure shows a toast even for the same reason.
 */
#include "SaveFailureNotice.h"

#include <cctype>

#include "Toast.h"
#include "engine/Log.h"

namespace Zara::Dev {

SaveFailureNotice& SaveFailureNotice::Instance() {
  static SaveFailureNotice instance;
  return instance;
}

bool SaveFailureNotice::Report(const std::string& what, bool ok, const std::string& why) {
  if (ok) {
    if (failing) Engine::Log::Info(what + " could be saved again");
    failing = false;
    lastWhy.clear();
    return true;
  }
  const std::string reason = why.empty() ? "the file could not be written" : why;
  Engine::Log::Error(what + " could not be saved: " + reason + "; trying again at the next save");
  // One toast per run of failures, and again when the reason changes; not one per move.
  if (!failing || reason != lastWhy) {
    std::string text = what + " could not be saved: " + reason + ".";
    // "the game" becomes "The game could not be saved: ..."; toupper is undefined for negative
    // char values, hence the unsigned cast.
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    Toast::Show(text, Toast::kLongSeconds);
  }
  failing = true;
  lastWhy = reason;
  return false;
}

void SaveFailureNotice::Reset() {
  failing = false;
  lastWhy.clear();
}

}  // namespace Zara::Dev
