/*
 * Checks an address, then starts the opener program with it as a separate process and leaves a
 * detached thread to collect the exit status. Open reports only whether the process was started.
 */
#include "XdgUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <thread>
#include <vector>

#include "engine/Log.h"

extern char** environ;

namespace Zara::Dev {

bool XdgUrlOpener::IsOpenable(const std::string& url) {
  constexpr std::array<const char*, 3> schemes{"http://", "https://", "mailto:"};
  bool known = false;
  for (const char* scheme : schemes) known = known || url.rfind(scheme, 0) == 0;
  if (!known) return false;
  // Unsigned, so that UTF-8 bytes above 0x7f do not turn negative and count as control characters.
  for (const unsigned char c : url) {
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

bool XdgUrlOpener::Open(const std::string& url) {
  if (!IsOpenable(url)) {
    Engine::Log::Warn("url opener: refused an address that is not http, https or mailto");
    return false;
  }
  // argv wants writable, null-terminated strings, hence the copies.
  std::vector<char> name(program.begin(), program.end());
  name.push_back('\0');
  std::vector<char> address(url.begin(), url.end());
  address.push_back('\0');
  std::array<char*, 3> argv{name.data(), address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, name.data(), nullptr, nullptr, argv.data(), environ) != 0) {
    Engine::Log::Warn("url opener: could not start " + program);
    return false;
  }
  // Collected aside so that the game never waits for the opener and leaves no zombie.
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace Zara::Dev
