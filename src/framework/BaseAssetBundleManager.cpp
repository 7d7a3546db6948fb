/*
 * Open bundles live in one map from id to owned archive: Put fills it, Has, Get and LoadAsset read
 * it, and the Release and Delete overloads take entries out. Get lends a raw pointer into the map,
 * so it is valid only until its id is erased or the map is cleared. The theme id parser at the end
 * is independent of that state.
 */
#include "AssetBundleManager.h"

#include "RulesLog.h"

namespace Zara::Dev {

void BaseAssetBundleManager::RemoveAllListener() {
  onDownloaded.RemoveAll();
  onDownloadedAll.RemoveAll();
  onLoaded.RemoveAll();
  onLoadedAll.RemoveAll();
  onProgress.RemoveAll();
}

bool BaseAssetBundleManager::Has(const std::string& id) const { return idToBundle.contains(id); }

bool BaseAssetBundleManager::Has(const std::string& id, const std::string& path) const {
  const Bundle* bundle = Get(id);
  return bundle && bundle->Has(path);
}

void BaseAssetBundleManager::Release(const std::string& id) { idToBundle.erase(id); }

void BaseAssetBundleManager::Release(const Ids& ids) {
  // Goes through the virtual single-id Release, so a derived override applies to list elements
  // too; an id that is not open erases nothing.
  for (const std::string& id : ids) Release(id);
}

void BaseAssetBundleManager::Release() { idToBundle.clear(); }

void BaseAssetBundleManager::Delete(const std::string& id) {
  // Forgetting without unloading: the archive is handed to no one, so it closes here.
  idToBundle.erase(id);
}

void BaseAssetBundleManager::Delete(const Ids& ids) {
  for (const std::string& id : ids) Delete(id);
}

Bundle* BaseAssetBundleManager::Get(const std::string& id) const {
  const auto it = idToBundle.find(id);
  return it == idToBundle.end() ? nullptr : it->second.get();
}

void BaseAssetBundleManager::Put(const std::string& id, std::unique_ptr<Bundle> bundle) {
  // Refusing a null bundle here lets a null from Get mean that the id is not open.
  if (id.empty() || !bundle) return;
  if (Has(id)) {
    ::Dev::Klondike::Log("AssetBundleManager: " + id +
                         " is open already; the second copy is released");
    return;
  }
  idToBundle.emplace(id, std::move(bundle));
}

std::optional<Engine::Bytes> BaseAssetBundleManager::LoadAsset(const std::string& id,
                                                               const std::string& path) const {
  // This check also guarantees that Get below is non-null. A missing bundle or asset returns
  // quietly; a failed read is logged.
  if (!Has(id, path)) return std::nullopt;
  auto bytes = Get(id)->Read(path);
  if (!bytes) {
    ::Dev::Klondike::Log("AssetBundleManager: " + id + "/" + path + ": " + bytes.Error());
    return std::nullopt;
  }
  return std::move(bytes.Value());
}

std::optional<int> ThemeIdOfBundle(const std::string& id) {
  static const std::string prefix = "theme/theme_";
  if (id.rfind(prefix, 0) != 0) return std::nullopt;
  const std::string digits = id.substr(prefix.size());
  // Nine digits at most keep stoi in range, as 999999999 fits a 32-bit int. "theme/theme_12" gives
  // 12, "theme/theme_007" gives 7.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::stoi(digits);
}

}  // namespace Zara::Dev
