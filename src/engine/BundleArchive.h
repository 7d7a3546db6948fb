// One content bundle: a zip archive of assets opened from a file or from bytes in memory.
// Owns the open archive (and the bytes when opened from memory). Lists assets, answers
// whether a path is there and reads an asset's bytes, capped per entry. Depends on libzip.
// One thread at a time; reads are not to overlap.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "IoResult.h"

struct zip;

namespace Engine {

class BundleArchive {
 public:
  static constexpr std::size_t kDefaultEntryLimit = 64u * 1024u * 1024u;

  static IoResult<std::unique_ptr<BundleArchive>> OpenFile(const std::filesystem::path& file);
  // The archive keeps the bytes for as long as it is open.
  static IoResult<std::unique_ptr<BundleArchive>> OpenMemory(Bytes bytes,
                                                             std::string name = "memory");
  ~BundleArchive();
  BundleArchive(const BundleArchive&) = delete;
  BundleArchive& operator=(const BundleArchive&) = delete;

  // Asset paths in archive order; folders and entries with unsafe names are left out.
  const std::vector<std::string>& AssetPaths() const { return paths_; }
  bool Has(std::string_view assetPath) const;
  // Refused when the asset is missing or would unpack to more than the limit.
  IoResult<Bytes> Read(std::string_view assetPath, std::size_t limit = kDefaultEntryLimit) const;
  // Where it came from, for messages.
  const std::string& Name() const { return name_; }

  // A relative path of '/'-separated names, none empty, "." or "..", no backslash or NUL:
  // the only kind of asset path (and bundle id) that cannot point outside its folder.
  static bool IsSafePath(std::string_view path);

 private:
  BundleArchive(zip* archive, Bytes bytes, std::string name);
  void Index();

  zip* archive_ = nullptr;
  Bytes bytes_;
  std::string name_;
  std::vector<std::string> paths_;
  std::unordered_map<std::string, std::uint64_t> indexOf_;
};

}  // namespace Engine
