/*
 * Looks up a bundle id and reads the asset either from an open archive or from a plain folder. A
 * Source with a null archive means a folder, and Read branches on that. Adding an id again
 * replaces its earlier source, and closes the earlier archive if there was one.
 */
#include "AssetSources.h"

#include <fstream>
#include <system_error>

#include "Log.h"

namespace Engine {
namespace {

// The same cap that archive entries have by default, so an asset too large for a bundle is refused
// in a folder as well.
constexpr std::uintmax_t kMaxFileAsset = BundleArchive::kDefaultEntryLimit;

}  // namespace

bool AssetSources::Add(std::string bundleId, const std::filesystem::path& location) {
  std::error_code error;
  if (std::filesystem::is_directory(location, error)) {
    sources_[std::move(bundleId)] = Source{nullptr, location};
    return true;
  }
  // A missing path also ends up here, and the failure to open it supplies the logged reason.
  auto opened = BundleArchive::OpenFile(location);
  if (!opened) {
    Log::Error("bundle " + bundleId + ": " + opened.Error());
    return false;
  }
  AddArchive(std::move(bundleId), std::move(opened.Value()));
  return true;
}

void AssetSources::AddArchive(std::string bundleId, std::unique_ptr<BundleArchive> archive) {
  sources_[std::move(bundleId)] = Source{std::move(archive), {}};
}

IoResult<Bytes> AssetSources::Read(std::string_view bundleId, std::string_view assetPath) const {
  auto it = sources_.find(std::string(bundleId));
  if (it == sources_.end())
    return IoResult<Bytes>::Failure("no bundle \"" + std::string(bundleId) + "\"");
  if (it->second.archive) return it->second.archive->Read(assetPath);
  // An archive can only find names that passed this test when it was indexed, but a folder path
  // goes straight to the file system, where ".." would lead outside the folder.
  if (!BundleArchive::IsSafePath(assetPath))
    return IoResult<Bytes>::Failure("unsafe asset path \"" + std::string(assetPath) + "\"");
  const std::filesystem::path file =
      it->second.folder / std::filesystem::path(std::string(assetPath));
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error)
    return IoResult<Bytes>::Failure("no asset " + std::string(assetPath) + " in " +
                                    it->second.folder.string());
  if (size > kMaxFileAsset)
    return IoResult<Bytes>::Failure("asset " + std::string(assetPath) + " is too large");
  std::ifstream in(file, std::ios::binary);
  Bytes bytes(static_cast<std::size_t>(size));
  // Also fails when the stream did not open or the file became shorter after its size was taken.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    return IoResult<Bytes>::Failure("cannot read " + file.string());
  }
  return IoResult<Bytes>::Success(std::move(bytes));
}

}  // namespace Engine
