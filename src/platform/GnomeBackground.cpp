/*
 * Sets the desktop background by running a settings program on a thread of its own. The
 * constructor decides once whether that can work, from the session's name and a PATH search, and
 * Set relies on that answer. Set builds the commands on the calling thread, runs them in order
 * aside, and hands the result to the poster so that the callback runs where the poster decides.
 */
#include "GnomeBackground.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "engine/Log.h"

// POSIX leaves this declaration to the program; it hands the game's own environment to the child.
extern char** environ;

namespace Zara::Dev {

namespace {

constexpr const char* kSchema = "org.gnome.desktop.background";

// An unset variable reads as empty, since a std::string cannot be built from a null pointer.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

GnomeBackground::GnomeBackground(Poster post, std::string currentDesktop, std::string program)
    : post(std::move(post)), program(std::move(program)) {
  // Reads the member, because the parameter of the same name has already been moved from.
  available = IsGnomeSession(currentDesktop) && FindsProgram(this->program);
}

GnomeBackground::GnomeBackground(Poster post)
    : GnomeBackground(std::move(post), Env("XDG_CURRENT_DESKTOP")) {}

// Compares whole entries of the list, so "ubuntu:GNOME" matches by its second entry while a name
// merely containing GNOME does not.
bool GnomeBackground::IsGnomeSession(const std::string& currentDesktop) {
  std::stringstream names(currentDesktop);
  for (std::string name; std::getline(names, name, ':');) {
    if (name == "GNOME" || name == "GNOME-Classic" || name == "GNOME-Flashback" ||
        name == "Unity" || name == "Budgie")
      return true;
  }
  return false;
}

std::string GnomeBackground::FileUri(const std::filesystem::path& picture) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(picture, error);
  // If no absolute path can be worked out, the path is used as given.
  for (const char c : (error ? picture : absolute).lexically_normal().string()) {
    // Unsigned, because a negative char would give a negative index into the hex table for bytes
    // above 127.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                       (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '_' ||
                       c == '.' || c == '~';
    if (plain) {
      uri.push_back(c);
    } else {
      uri.push_back('%');
      // The high four bits come first, then the low four: a space, 0x20, becomes "%20".
      uri.push_back(hex[byte >> 4]);
      uri.push_back(hex[byte & 0xF]);
    }
  }
  return uri;
}

// The value is a quoted settings string; the escaped address holds no quote to break it.
std::vector<std::vector<std::string>> GnomeBackground::Commands(
    const std::filesystem::path& picture) const {
  const std::string value = "'" + FileUri(picture) + "'";
  return {{program, "set", kSchema, "picture-uri", value},
          {program, "set", kSchema, "picture-uri-dark", value}};
}

void GnomeBackground::Set(const std::filesystem::path& picture,
                          std::function<void(bool)> done) const {
  if (!available) {
    if (done) done(false);
    return;
  }
  // The thread captures copies and not this object, so the object may be destroyed while the
  // program is still running.
  std::thread([commands = Commands(picture), post = post, done = std::move(done)] {
    const bool light = RunProgram(commands[0]);
    // Older desktops have no dark variant; the light one is what counts.
    if (light) RunProgram(commands[1]);
    if (!light) Engine::Log::Warn("wallpaper: the desktop refused the background setting");
    // Without a poster the callback is not called, rather than being run on this thread.
    if (post && done) post([done, light] { done(light); });
  }).detach();
}

bool RunProgram(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  // posix_spawnp takes pointers to non-const characters, so each argument gets its own writable,
  // zero-terminated copy.
  std::vector<std::vector<char>> storage;
  std::vector<char*> pointers;
  for (const std::string& arg : argv) {
    storage.emplace_back(arg.begin(), arg.end());
    storage.back().push_back('\0');
  }
  for (auto& arg : storage) pointers.push_back(arg.data());
  // The argument array must end with a null pointer.
  pointers.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0) {
    Engine::Log::Warn("could not start " + argv[0]);
    return false;
  }
  int status = 0;
  // A signal can interrupt the wait, which is then resumed; waiting also collects the child, so no
  // zombie stays behind.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  // A program killed by a signal did not exit normally and counts as failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool FindsProgram(const std::string& program) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
  std::stringstream path(Env("PATH"));
  for (std::string folder; std::getline(path, folder, ':');) {
    if (folder.empty()) continue;
    const std::string candidate = folder + "/" + program;
    // Folders can carry the execute bit too, so access alone would accept one with the program's
    // name.
    if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
      return true;
  }
  return false;
}

}  // namespace Zara::Dev
