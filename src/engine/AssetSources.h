// Bundle ids mapped to where their assets are: an open bundle archive or a folder on disk
// (layouts and pictures while designing). Gives the AssetReader that sprites and layouts
// read through. Owns the archives it opened. Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "BundleArchive.h"
#include "SpriteRegistry.h"

namespace Engine {

class AssetSources {
 public:
  // A zip file or a folder; false (with the reason logged) when it cannot be opened.
  bool Add(std::string bundleId, const std::filesystem::path& location);
  void AddArchive(std::string bundleId, std::unique_ptr<BundleArchive> archive);
  bool Has(std::string_view bundleId) const { return sources_.count(std::string(bundleId)) != 0; }

  IoResult<Bytes> Read(std::string_view bundleId, std::string_view assetPath) const;
  // Reads through this object, which must outlive the reader.
  AssetReader Reader() const {
    return [this](std::string_view bundle, std::string_view path) { return Read(bundle, path); };
  }

 private:
  struct Source {
    std::unique_ptr<BundleArchive> archive;
    std::filesystem::path folder;
  };
  std::map<std::string, Source> sources_;
};

}  // namespace Engine
