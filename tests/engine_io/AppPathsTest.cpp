/*
 * These tests check how the data, cache and asset folders are chosen from the command line, the
 * environment and the program's location, and how the chosen folders are created. Options are
 * filled first, then resolved to paths, and only CreateFolders is asked to make the data and cache
 * folders. The environment is a map supplied by the test, so the results do not depend on the
 * machine's own variables.
 */
#include "engine/AppPaths.h"

#include <map>

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace {

using Engine::AppPathOptions;
using Engine::AppPaths;
using EngineIoTest::TempFolder;

AppPathOptions WithEnv(std::map<std::string, std::string> env) {
  AppPathOptions options;
  options.programDir = "/nowhere/bin";
  // The lambda owns its map, so it stays valid after this function returns and when it is copied
  // to other options. An unset variable gives nullopt, which differs from one set to empty text.
  options.getEnv = [env = std::move(env)](const char* name) -> std::optional<std::string> {
    const auto found = env.find(name);
    if (found == env.end()) return std::nullopt;
    return found->second;
  };
  return options;
}

TEST(AppPathsTest, DataAndCacheFollowTheXdgFoldersAndTheOverrides) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    std::vector<std::string_view> arguments;
    const char* data;
    const char* cache;
  };
  // A data override alone also moves the cache, to a folder inside it, so a run with its own data
  // does not share a cache. Arguments that are not path flags, such as --seed 5, are passed over.
  const std::vector<Case> cases = {
      {"home only",
       {{"HOME", "/home/ann"}},
       {},
       "/home/ann/.local/share/klondike",
       "/home/ann/.cache/klondike"},
      {"xdg folders",
       {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/xdg/data"}, {"XDG_CACHE_HOME", "/xdg/cache"}},
       {},
       "/xdg/data/klondike",
       "/xdg/cache/klondike"},
      {"relative xdg is ignored",
       {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "rel/data"}},
       {},
       "/home/ann/.local/share/klondike",
       "/home/ann/.cache/klondike"},
      {"data override keeps its own cache",
       {{"HOME", "/home/ann"}},
       {"game", "--data-dir", "/tmp/run1"},
       "/tmp/run1",
       "/tmp/run1/cache"},
      {"both overrides, = form",
       {{"HOME", "/home/ann"}},
       {"--data-dir=/d", "--seed", "5", "--cache-dir=/c"},
       "/d",
       "/c"},
      {"a flag without its value is ignored",
       {{"HOME", "/home/ann"}},
       {"--data-dir"},
       "/home/ann/.local/share/klondike",
       "/home/ann/.cache/klondike"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppPathOptions options = AppPathOptions::FromArguments(c.arguments);
    const AppPathOptions env = WithEnv(c.env);
    // The arguments supply only the overrides. The lookup and program folder must be replaced
    // before Resolve.
    options.getEnv = env.getEnv;
    options.programDir = env.programDir;
    const AppPaths paths = AppPaths::Resolve(options);
    EXPECT_EQ(paths.dataDir, c.data);
    EXPECT_EQ(paths.cacheDir, c.cache);
  }
}

TEST(AppPathsTest, StreamingAssetsPreferTheInstalledShareFolder) {
  TempFolder prefix;
  std::filesystem::create_directories(prefix / "bin");
  AppPathOptions options = WithEnv({{"HOME", "/home/ann"}});
  options.programDir = prefix / "bin";
  // With the program in prefix/bin, the installed assets are in prefix/share/klondike, beside bin.
  std::filesystem::create_directories(prefix / "share/klondike/GameBundles");
  EXPECT_EQ(AppPaths::Resolve(options).streamingAssetsDir,
            (prefix.Path() / "share/klondike").lexically_normal());
  // An explicit folder wins even though the installed one exists.
  options.streamingAssetsDir = "/assets";
  EXPECT_EQ(AppPaths::Resolve(options).streamingAssetsDir, "/assets");
}

TEST(AppPathsTest, CreatesItsFoldersAndSaysWhenItCannot) {
  TempFolder root;
  // Neither "data" nor "cache" exists yet, so the missing parents must be made as well. An empty
  // string means success.
  AppPaths paths{root / "data/deep", root / "cache/deep", root / "assets"};
  EXPECT_EQ(paths.CreateFolders(), "");
  EXPECT_TRUE(std::filesystem::is_directory(paths.dataDir));
  EXPECT_TRUE(std::filesystem::is_directory(paths.cacheDir));
  // A plain file stands where a parent folder is needed, so creation has to fail, and the message
  // must name the path.
  TempFolder::Write(root / "file", "x");
  AppPaths blocked{root / "file/data", root / "cache", root / "assets"};
  EXPECT_NE(blocked.CreateFolders().find("file/data"), std::string::npos);
}

}  // namespace
