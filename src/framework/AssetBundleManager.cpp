/*
 * Opens bundles from the streaming assets folder, at once or spread over frames, and downloads
 * theme bundles with a retry. Setup reads the manifest, which tells both loading paths which
 * dependencies to open and count first; Unload walks the same dependencies to lower the counts.
 * The Load and Download entry points start routines on the host and report through events.
 * _downloadingSet keeps single and list downloads from fetching the same id at the same time.
 */
#include "AssetBundleManager.h"

#include "GameEvents.h"
#include "RulesLog.h"

namespace Zara::Dev {

using ::Dev::Klondike::Log;

AssetBundleManager::AssetBundleManager(Engine::Behaviour* host,
                                       std::filesystem::path streamingAssets,
                                       std::string themeDownloadEndpoint, BundleFetcher fetcher)
    : BaseAssetBundleManager(host),
      streamingAssets(std::move(streamingAssets)),
      themeDownloadEndpoint(std::move(themeDownloadEndpoint)),
      fetcher(std::move(fetcher)) {}

// Until the manifest is parsed DependenciesOf returns nothing, so the manifest bundle itself loads
// without dependencies. A missing or unreadable manifest is logged and leaves it that way.
void AssetBundleManager::Setup(const std::string& manifestBundle) {
  if (!Has(manifestBundle)) LoadBundle(manifestBundle);
  if (auto text = LoadAsset(manifestBundle, "assetbundlemanifest")) {
    auto parsed = Engine::BundleManifest::Parse(std::string(text->begin(), text->end()));
    if (parsed) {
      manifest = std::move(parsed.Value());
    } else {
      Log("AssetBundleManager: the manifest is unreadable: " + parsed.Error());
    }
  } else {
    Log("AssetBundleManager: no manifest in " + manifestBundle);
  }
  refCounter.evtHandler = this;
}

std::vector<std::string> AssetBundleManager::DependenciesOf(const std::string& id) const {
  return manifest ? manifest->Dependencies(id) : std::vector<std::string>{};
}

std::filesystem::path AssetBundleManager::Path(const std::string& id) const {
  // An id refused here gives an empty path, which both loaders report as not being a bundle id.
  if (!Engine::BundleArchive::IsSafePath(id)) return {};
  return streamingAssets / "GameBundles" / id;
}

Bundle* AssetBundleManager::LoadBundle(const std::string& id) {
  for (const std::string& dependency : DependenciesOf(id)) LoadBundle(dependency);
  // Counted before the check for an open bundle, so each call adds one. If A needs B, loading A
  // twice gives both a count of 2, and one Unload of A brings both to 1.
  refCounter.Inc(id);
  if (Bundle* open = Get(id)) return open;
  const std::filesystem::path file = Path(id);
  if (file.empty()) {
    Log("AssetBundleManager: " + id + " is not a bundle id");
    return nullptr;
  }
  auto opened = Engine::BundleArchive::OpenFile(file);
  if (!opened) {
    Log("AssetBundleManager: cannot open " + id + ": " + opened.Error());
    return nullptr;
  }
  Put(id, std::move(opened.Value()));
  return Get(id);
}

void AssetBundleManager::Unload(const std::string& id) {
  for (const std::string& dependency : DependenciesOf(id)) Unload(dependency);
  refCounter.Dec(id);
}

void AssetBundleManager::Start(Engine::Routine routine) {
  if (hostContext) hostContext->StartRoutine(std::move(routine));
}

// Opens one bundle and what it needs over the next frames, counting each once.
Engine::Routine AssetBundleManager::LoadOne(std::string id) {
  for (const std::string& dependency : DependenciesOf(id)) co_await LoadOne(dependency);
  refCounter.Inc(id);
  if (Has(id)) co_return;
  co_await Engine::NextFrame();
  // Checked again because another routine may have opened the bundle during the wait.
  if (Has(id)) co_return;
  const std::filesystem::path file = Path(id);
  auto opened = file.empty() ? Engine::IoResult<std::unique_ptr<Bundle>>::Failure("not a bundle id")
                             : Engine::BundleArchive::OpenFile(file);
  if (opened) {
    Put(id, std::move(opened.Value()));
  } else {
    Log("AssetBundleManager: cannot load " + id + ": " + opened.Error());
  }
}

// The routines take their arguments by value: a coroutine outlives the call that started it, and a
// reference could dangle after the first wait.
Engine::Routine AssetBundleManager::LoadAll(Ids ids) {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (!Has(ids[i])) co_await LoadOne(ids[i]);
    // After the third of four ids progress is 0.75. An id that failed to open counts too, and an
    // empty list goes straight to onLoadedAll.
    onProgress.Invoke(static_cast<float>(i + 1) / static_cast<float>(ids.size()));
  }
  onLoadedAll.Invoke(ids);
}

Engine::Routine AssetBundleManager::LoadSingle(std::string id) {
  if (!Has(id)) co_await LoadOne(id);
  // Fires whether or not the bundle opened.
  onLoaded.Invoke(id);
}

void AssetBundleManager::Load(const Ids& ids) {
  lastLoadIds = ids;
  Start(LoadAll(ids));
}

void AssetBundleManager::Load(const std::string& id) {
  lastLoadId = id;
  Start(LoadSingle(id));
}

std::string AssetBundleManager::GetDownloadPath(const std::string& id) const {
  static const std::string prefix = "theme/theme_";
  // "theme/theme_12" and plain "12" both end in "/themes/theme_12".
  const std::string name = id.rfind(prefix, 0) == 0 ? id.substr(prefix.size()) : id;
  return themeDownloadEndpoint + "/themes/theme_" + name;
}

void AssetBundleManager::Download(const std::string& id) {
  lastDownloadId = id;
  if (id.empty()) return;
  Start(DownloadSingle(id, 2, 0));
}

void AssetBundleManager::Download(const Ids& ids) {
  lastDownloadIds = ids;
  if (ids.empty()) return;
  Start(DownloadList(ids, 2, 0));
}

// A delay of 0 still waits for the next frame.
Engine::Routine AssetBundleManager::DownloadSingle(std::string id, int tries, float delay) {
  if (delay > 0)
    co_await Engine::Wait(delay);
  else
    co_await Engine::NextFrame();
  // The check comes after a wait, so a retry finds its id already removed by the failed try that
  // started it.
  if (_downloadingSet.contains(id)) co_return;
  if (delay > 0)
    co_await Engine::Wait(delay);
  else
    co_await Engine::NextFrame();
  // A bundle that arrives is reported by the download; a failed try reports nothing.
  if (Has(id)) {
    onDownloaded.Invoke(id);
  } else {
    co_await DownloadAndCache(GetDownloadPath(id), id, tries);
  }
}

Engine::Routine AssetBundleManager::DownloadList(Ids ids, int tries, float delay) {
  if (delay > 0)
    co_await Engine::Wait(delay);
  else
    co_await Engine::NextFrame();
  // Downloads run one after another. onDownloadedAll follows the first try of each; a failed id
  // retries in its own routine and may arrive later.
  for (const std::string& id : ids) {
    if (!_downloadingSet.contains(id) && !Has(id))
      co_await DownloadAndCache(GetDownloadPath(id), id, tries);
  }
  onDownloadedAll.Invoke(ids);
}

Engine::IoResult<std::unique_ptr<Bundle>> AssetBundleManager::OpenDownloaded(
    Engine::Bytes bytes) const {
  if (bytes.size() > downloadLimit) {
    return Engine::IoResult<std::unique_ptr<Bundle>>::Failure("larger than the download limit");
  }
  return Engine::BundleArchive::OpenMemory(std::move(bytes), "download");
}

Engine::Routine AssetBundleManager::DownloadAndCache(std::string address, std::string id,
                                                     int tries) {
  Log("DownloadAndCacheAssetBundle: " + id + ", uri: " + address);
  _downloadingSet.insert(id);
  // The count includes this try: 2 becomes 1 and allows a retry, which brings it to 0 and ends
  // there.
  tries -= 1;
  // Shared with the callback, so a response that comes after this routine is gone still has
  // somewhere to be written.
  auto result = std::make_shared<std::optional<Engine::IoResult<Engine::Bytes>>>();
  if (fetcher) {
    fetcher(address, kCacheVersion,
            [result](Engine::IoResult<Engine::Bytes> response) { *result = std::move(response); });
  } else {
    *result = Engine::IoResult<Engine::Bytes>::Failure("no download facility");
  }
  // A named awaiter: g++ 12 destroys a capturing temporary in a co_await operand twice.
  Engine::RoutineAwaiter arrival = Engine::WaitUntil([result] { return result->has_value(); });
  co_await arrival;
  auto bundle = (*result)->Ok()
                    ? OpenDownloaded(std::move((*result)->Value()))
                    : Engine::IoResult<std::unique_ptr<Bundle>>::Failure((*result)->Error());
  if (!bundle) {
    Log("AssetBundleManager: download of " + id + " failed: " + bundle.Error());
    if (tries > 0) Start(DownloadSingle(id, tries, kRetryDelay));
  } else {
    Log("Download done: " + id);
    Put(id, std::move(bundle.Value()));
    onDownloaded.Invoke(id);
    // Other bundles have no theme id and send no theme event.
    if (const std::optional<int> themeId = ThemeIdOfBundle(id)) {
      Zara::Dev::Framework::ThemeLoadedEvt loaded;
      loaded.themeId = *themeId;
      Zara::Dev::Framework::EventBusEx::Instance().Dispatch(loaded);
    }
  }
  _downloadingSet.erase(id);
}

void AssetBundleManager::LogStatus() const { Log("AssetBundleManager " + refCounter.GetStatus()); }

}  // namespace Zara::Dev
