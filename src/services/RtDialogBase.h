// The base of the rating prompt's dialogs: going to the store's rating page (remembered,
// so the prompt comes back less often) and writing to the support address with the stars
// given. Both addresses are settings; the opener is the platform's, given by the
// application (none: nothing opens, logged). Main thread only.
#pragma once

#include <string>

#include "BaseDialog.h"
#include "IUrlOpener.h"

namespace Dev::Klondike::UI {

class RtDialogBase : public BaseDialog {
 public:
  static constexpr const char* support_subject = "Zavereda Dadovedir Uverar Support";

  // Plugged in by the application.
  static inline Zara::Dev::IUrlOpener* opener = nullptr;
  static inline std::string ratingPageUrl;
  static inline std::string supportAddress;

  // Marks the player as rated and opens the rating page.
  static void DoRate();
  // Opens an e-mail to the support address carrying the star count.
  static void DoSuggest(int stars);
  // The mailto: address of that e-mail, every part percent-encoded.
  static std::string SupportMail(const std::string& address, int stars);

 protected:
  static void Open(const std::string& url);
};

}  // namespace Dev::Klondike::UI
