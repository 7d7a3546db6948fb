// Where the application keeps things: the persistent data folder (preferences, saved game,
// logs), the cache folder (downloaded bundles) and the read-only streaming assets folder
// (packaged bundles and texts). Resolved once at start-up from the command line, the XDG
// environment and the program's location. Plain values; safe on any thread once made.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct AppPathOptions {
  std::string appName = "klondike";
  std::optional<std::filesystem::path> dataDir;             // --data-dir
  std::optional<std::filesystem::path> cacheDir;            // --cache-dir
  std::optional<std::filesystem::path> streamingAssetsDir;  // --assets-dir
  // Folder of the running program; found by asking SDL when absent.
  std::optional<std::filesystem::path> programDir;
  // Environment lookup; the process environment when empty.
  std::function<std::optional<std::string>(const char*)> getEnv;

  // Takes the folder options (as "--name value" or "--name=value") and leaves the rest.
  static AppPathOptions FromArguments(const std::vector<std::string_view>& arguments);
};

struct AppPaths {
  std::filesystem::path dataDir;
  std::filesystem::path cacheDir;
  std::filesystem::path streamingAssetsDir;

  static AppPaths Resolve(const AppPathOptions& options);

  std::filesystem::path PreferencesFile() const { return dataDir / "preferences.sqlite"; }
  std::filesystem::path DownloadCacheDir() const { return cacheDir / "bundles"; }
  // Creates the data and cache folders; the text of the first failure, empty on success.
  std::string CreateFolders() const;
};

}  // namespace Engine
