// The desktop's wallpaper setting where the desktop is GNOME: the picture's file address
// is handed to `gsettings` for the background keys, as separate arguments, never through
// a shell. The program runs aside; its answer comes back through the poster the caller
// gives (the main-loop queue in the game). The environment is read once, at creation.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Zara::Dev {

class GnomeBackground {
 public:
  using Poster = std::function<void(std::function<void()>)>;

  // currentDesktop: $XDG_CURRENT_DESKTOP (a colon-separated list); program: gsettings.
  GnomeBackground(Poster post, std::string currentDesktop, std::string program = "gsettings");
  // From the environment.
  explicit GnomeBackground(Poster post);

  // The session is GNOME's (or one built on it) and the program is on the PATH.
  bool Available() const { return available; }
  // Sets the light and the dark background to the picture; done(true) once the light one
  // took. done(false) at once when not available.
  void Set(const std::filesystem::path& picture, std::function<void(bool)> done) const;

  static bool IsGnomeSession(const std::string& currentDesktop);
  // file:// address of an absolute path, every byte outside the plain set escaped.
  static std::string FileUri(const std::filesystem::path& picture);
  // The argument vectors Set runs, in order.
  std::vector<std::vector<std::string>> Commands(const std::filesystem::path& picture) const;

 private:
  Poster post;
  std::string program;
  bool available = false;
};

// Runs the program with those arguments (argv[0] looked up on the PATH) and waits for it;
// true when it started and exited with 0. Blocks: call it aside from the main loop.
bool RunProgram(const std::vector<std::string>& argv);
// The program is an executable file on the PATH (or the path given, when it has a '/').
bool FindsProgram(const std::string& program);

}  // namespace Zara::Dev
