/*
 * Sends the player out of the game, to the rating page or to a prefilled e-mail, through the
 * plugged-in opener, and logs a warning if that fails.
 */
#include "RtDialogBase.h"

#include "RtStrategy.h"
#include "engine/Log.h"

namespace Dev::Klondike::UI {

namespace {

// Letters, digits and "-._~" stay; every other byte becomes %XX.
std::string PercentEncode(const std::string& text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  // Reading bytes as unsigned keeps the shifted index within 0 to 15 for values of 0x80 and above.
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      // The high half comes first: a space, 0x20, becomes "%20".
      out += {'%', hex[c >> 4], hex[c & 0xf]};
    }
  }
  return out;
}

}  // namespace

std::string RtDialogBase::SupportMail(const std::string& address, int stars) {
  // The address keeps its "@"; anything that could start another field is encoded.
  std::string to;
  for (const char c : address) to += c == '@' ? std::string("@") : PercentEncode(std::string(1, c));
  return "mailto:" + to + "?subject=" + PercentEncode(support_subject) +
         "&body=" + PercentEncode("Stars: " + std::to_string(stars));
}

void RtDialogBase::Open(const std::string& url) {
  if (!opener || !opener->Open(url)) Engine::Log::Warn("rating: the address could not be opened");
}

void RtDialogBase::DoRate() {
  // Recorded before the page is opened, so the mark stays even if opening fails.
  RtStrategy::Instance().SetUserRted();
  Open(ratingPageUrl);
}

void RtDialogBase::DoSuggest(int stars) { Open(SupportMail(supportAddress, stars)); }

}  // namespace Dev::Klondike::UI
