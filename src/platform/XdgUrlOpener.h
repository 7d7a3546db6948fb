// The desktop's way to open a web page or an e-mail: starts the desktop opener
// (xdg-open) with the address as its single argument, never through a shell, and only for
// http, https and mailto addresses. Does not wait for the opener; its exit is collected in
// the background. Main thread only.
#pragma once

#include <string>

#include "IUrlOpener.h"

namespace Zara::Dev {

class XdgUrlOpener final : public IUrlOpener {
 public:
  explicit XdgUrlOpener(std::string program = "xdg-open") : program(std::move(program)) {}
  bool Open(const std::string& url) override;

  // An address the opener may be given: a known scheme, no spaces or control characters.
  static bool IsOpenable(const std::string& url);

 private:
  std::string program;
};

}  // namespace Zara::Dev
