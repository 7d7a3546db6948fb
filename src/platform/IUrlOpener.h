// Opens an address outside the game: a web page (the store's rating page) or a mailto:
// e-mail to the support address. A phone build asks its contact module; the desktop starts
// the desktop's opener. Main thread only; never waits for the opened program.
#pragma once

#include <string>

namespace Zara::Dev {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // False when the address is refused or nothing could be started.
  virtual bool Open(const std::string& url) = 0;
};

}  // namespace Zara::Dev
