// Content bundles by id: opened from the packaged streaming assets or downloaded into the
// versioned cache, with their dependencies from the manifest, counted per user and unloaded
// when the last user lets go. Asynchronous loads and downloads are routines on a host
// behaviour, interleaved frame by frame on the main loop.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SimpleReferenceCounter.h"
#include "engine/Action.h"
#include "engine/Behaviour.h"
#include "engine/BundleArchive.h"
#include "engine/BundleManifest.h"
#include "engine/IoResult.h"
#include "engine/Routine.h"

namespace Zara::Dev {

using Bundle = Engine::BundleArchive;
using Ids = std::vector<std::string>;

class IAssetBundleManager {
 public:
  virtual ~IAssetBundleManager() = default;
  virtual bool Has(const std::string& id) const = 0;
  virtual void Load(const std::string& id) = 0;
  virtual void Load(const Ids& ids) = 0;
  virtual void Download(const std::string& id) = 0;
  virtual void Download(const Ids& ids) = 0;
  virtual void Release(const std::string& id) = 0;
  virtual void Release(const Ids& ids) = 0;
  virtual void Release() = 0;
  virtual void Delete(const std::string& id) = 0;
  virtual void Delete(const Ids& ids) = 0;
  virtual void Delete() = 0;
  virtual std::filesystem::path Path(const std::string& id) const = 0;
  virtual Bundle* Get(const std::string& id) const = 0;
  virtual void Put(const std::string& id, std::unique_ptr<Bundle> bundle) = 0;
};

class BaseAssetBundleManager : public IAssetBundleManager {
 public:
  explicit BaseAssetBundleManager(Engine::Behaviour* host) : hostContext(host) {}

  // Clears the five callbacks.
  virtual void RemoveAllListener();
  bool Has(const std::string& id) const override;
  // The id is open and its bundle holds the asset.
  virtual bool Has(const std::string& id, const std::string& path) const;
  void Load(const std::string& id) override { lastLoadId = id; }
  void Load(const Ids& ids) override { lastLoadIds = ids; }
  void Download(const std::string& id) override { lastDownloadId = id; }
  void Download(const Ids& ids) override { lastDownloadIds = ids; }
  void Release(const std::string& id) override;
  void Release(const Ids& ids) final;
  void Release() override;
  void Delete(const std::string& id) override;
  void Delete(const Ids& ids) final;
  void Delete() override {}
  std::filesystem::path Path(const std::string&) const override { return {}; }
  Bundle* Get(const std::string& id) const final;
  // A second bundle for an id that is already open is released; the first stays.
  void Put(const std::string& id, std::unique_ptr<Bundle> bundle) final;

  // The bytes of an asset of an open bundle; none when the bundle or the asset is missing.
  std::optional<Engine::Bytes> LoadAsset(const std::string& id, const std::string& path) const;
  static bool IsEditor() { return false; }

  Engine::Behaviour* hostContext;
  std::map<std::string, std::unique_ptr<Bundle>> idToBundle;
  Engine::Action<const std::string&> onDownloaded;
  Engine::Action<const Ids&> onDownloadedAll;
  Engine::Action<const std::string&> onLoaded;
  Engine::Action<const Ids&> onLoadedAll;
  Engine::Action<float> onProgress;
  std::string lastDownloadId;
  Ids lastDownloadIds;
  std::string lastLoadId;
  Ids lastLoadIds;
};

// Fetches the bytes at an address through the download cache, kept by address and
// version (the cache keeps only bytes that open as a bundle); calls done on the main loop.
using BundleFetcher =
    std::function<void(const std::string& address, int version,
                       std::function<void(Engine::IoResult<Engine::Bytes>)> done)>;

class AssetBundleManager final : public BaseAssetBundleManager, public ReferenceCounterEvtHandler {
 public:
  static constexpr int kCacheVersion = 2;
  static constexpr float kRetryDelay = 20.0f;
  static constexpr std::size_t kDefaultDownloadLimit = 256u * 1024u * 1024u;

  AssetBundleManager(Engine::Behaviour* host, std::filesystem::path streamingAssets,
                     std::string themeDownloadEndpoint, BundleFetcher fetcher);

  void Setup(const std::string& manifestBundle);
  Bundle* LoadBundle(const std::string& id);
  void Unload(const std::string& id);
  std::filesystem::path Path(const std::string& id) const override;
  void Load(const std::string& id) override;
  void Load(const Ids& ids) override;
  void Download(const std::string& id) override;
  void Download(const Ids& ids) override;
  std::string GetDownloadPath(const std::string& id) const;
  void OnReferenceZero(const std::string& name) override { Release(name); }
  void LogStatus() const;
  // A fetch is on its way (a failed try waiting for its retry is not).
  bool IsDownloading() const { return !_downloadingSet.empty(); }

  std::optional<Engine::BundleManifest> manifest;
  SimpleReferenceCounter refCounter;
  std::set<std::string> _downloadingSet;
  std::size_t downloadLimit = kDefaultDownloadLimit;

 private:
  std::vector<std::string> DependenciesOf(const std::string& id) const;
  Engine::Routine LoadOne(std::string id);
  Engine::Routine LoadAll(Ids ids);
  Engine::Routine LoadSingle(std::string id);
  Engine::Routine DownloadSingle(std::string id, int tries, float delay);
  Engine::Routine DownloadList(Ids ids, int tries, float delay);
  Engine::Routine DownloadAndCache(std::string address, std::string id, int tries);
  Engine::IoResult<std::unique_ptr<Bundle>> OpenDownloaded(Engine::Bytes bytes) const;
  void Start(Engine::Routine routine);

  std::filesystem::path streamingAssets;
  std::string themeDownloadEndpoint;
  BundleFetcher fetcher;
};

// A manager over the persistent data folder; nothing asks it for bundles yet.
class PersistenceDirAssetBundleManager final : public BaseAssetBundleManager {
 public:
  using BaseAssetBundleManager::BaseAssetBundleManager;
};

// The theme number of a bundle id "theme/theme_<n>"; none when it is not one.
std::optional<int> ThemeIdOfBundle(const std::string& id);

}  // namespace Zara::Dev
