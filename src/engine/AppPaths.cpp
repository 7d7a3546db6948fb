/*
 * Settles the data, cache and streaming assets folders in a fixed order of preference.
 * FromArguments turns command line text into options, and Resolve lets those options win over the
 * environment and the program's location. Resolve creates nothing on disk; CreateFolders does that
 * afterwards, for the data and cache folders only.
 */
#include "AppPaths.h"

#include <cstdlib>
#include <system_error>

#include <SDL.h>

#include "Log.h"

#ifndef KLONDIKE_BUILD_STREAMING_ASSETS
#define KLONDIKE_BUILD_STREAMING_ASSETS ""
#endif

namespace Engine {

namespace {

using Env = std::function<std::optional<std::string>(const char*)>;

std::optional<std::string> ProcessEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  // Copied because a later change to the environment may invalidate the pointer from getenv.
  return std::string(value);
}

// XDG folders count only when absolute; a relative one is to be ignored.
std::optional<std::filesystem::path> AbsoluteEnv(const Env& env, const char* name) {
  const auto value = env(name);
  if (!value || value->empty()) return std::nullopt;
  std::filesystem::path path(*value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

std::filesystem::path XdgFolder(const Env& env, const char* variable, const char* underHome,
                                const std::string& app) {
  // The variable comes first, then HOME: with HOME=/home/u and no XDG_DATA_HOME the data folder is
  // /home/u/.local/share/klondike. The last resort carries the variable's name, so data and cache
  // do not land in the same temporary folder.
  if (const auto base = AbsoluteEnv(env, variable)) return *base / app;
  if (const auto home = AbsoluteEnv(env, "HOME")) return *home / underHome / app;
  const auto fallback = std::filesystem::temp_directory_path() / (app + "-" + variable);
  Log::Warn(std::string("AppPaths: neither ") + variable + " nor HOME is set; using " +
            fallback.string());
  return fallback;
}

std::filesystem::path ProgramDir() {
  char* base = SDL_GetBasePath();
  if (!base) return std::filesystem::current_path();
  std::filesystem::path dir(base);
  // SDL allocates the string, so it is released here once the path holds its own copy.
  SDL_free(base);
  return dir;
}

bool IsFolder(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overload does not throw; a missing or unreadable path simply counts as no
  // folder.
  return std::filesystem::is_directory(path, error);
}

}  // namespace

AppPathOptions AppPathOptions::FromArguments(const std::vector<std::string_view>& arguments) {
  AppPathOptions options;
  const std::pair<std::string_view, std::optional<std::filesystem::path> AppPathOptions::*>
      names[] = {
          {"--data-dir", &AppPathOptions::dataDir},
          {"--cache-dir", &AppPathOptions::cacheDir},
          {"--assets-dir", &AppPathOptions::streamingAssetsDir},
      };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    for (const auto& [name, member] : names) {
      if (argument == name && i + 1 < arguments.size()) {
        // Taking the value advances i, so it is not read as an option itself. The argument view
        // still holds the option's name, so the remaining names do not match. An option at the
        // very end without a value is ignored, and a repeated option overwrites the earlier one.
        options.*member = std::filesystem::path(arguments[++i]);
      } else if (argument.size() > name.size() + 1 && argument.starts_with(name) &&
                 argument[name.size()] == '=') {
        // For "--cache-dir=/tmp/c" the name has 11 characters, '=' stands at index 11 and the
        // value starts at 12. The size test above drops an option with nothing after '='.
        options.*member = std::filesystem::path(argument.substr(name.size() + 1));
      }
    }
  }
  return options;
}

AppPaths AppPaths::Resolve(const AppPathOptions& options) {
  const Env env = options.getEnv ? options.getEnv : Env(ProcessEnv);
  AppPaths paths;
  paths.dataDir = options.dataDir
                      ? std::filesystem::absolute(*options.dataDir)
                      : XdgFolder(env, "XDG_DATA_HOME", ".local/share", options.appName);
  if (options.cacheDir) {
    paths.cacheDir = std::filesystem::absolute(*options.cacheDir);
  } else if (options.dataDir) {
    paths.cacheDir = paths.dataDir / "cache";  // a run with its own data keeps its own cache
  } else {
    paths.cacheDir = XdgFolder(env, "XDG_CACHE_HOME", ".cache", options.appName);
  }
  if (options.streamingAssetsDir) {
    paths.streamingAssetsDir = std::filesystem::absolute(*options.streamingAssetsDir);
    return paths;
  }
  const std::filesystem::path program = options.programDir ? *options.programDir : ProgramDir();
  // A program in /opt/k/bin gives /opt/k/share/klondike. The ".." is removed in the text alone,
  // without looking at the disk or following links.
  const std::filesystem::path installed =
      (program / ".." / "share" / options.appName).lexically_normal();
  const std::filesystem::path buildTree(KLONDIKE_BUILD_STREAMING_ASSETS);
  // An installed folder wins over the build tree. When neither exists the installed path is still
  // returned, so the path may name a folder that is not there.
  if (IsFolder(installed) || buildTree.empty() || !IsFolder(buildTree)) {
    paths.streamingAssetsDir = installed;
  } else {
    paths.streamingAssetsDir = buildTree;
  }
  return paths;
}

std::string AppPaths::CreateFolders() const {
  for (const auto& folder : {dataDir, cacheDir}) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot create " + folder.string() + ": " + error.message();
  }
  return {};
}

}  // namespace Engine
