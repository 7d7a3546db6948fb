// Downloaded content bundles kept in the app's cache folder across runs, keyed by address
// and a version number: a second fetch of the same address and version is read from disk
// without the network. File names are digests of the address; files are written whole
// (temporary file, then rename) on the web worker. Depends on WebClient, which it must not
// outlive while fetches run. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "IoResult.h"
#include "WebClient.h"

namespace Engine {

struct DownloadResult {
  Bytes bytes;
  bool fromCache = false;
  WebError webError = WebError::None;  // of the download, when it failed there
  std::string error;                   // empty on success

  bool Ok() const { return error.empty(); }
};

class DownloadCache {
 public:
  // Says what is wrong with downloaded bytes (empty text: fine); runs on the web worker.
  // Bytes it refuses are neither stored nor handed back.
  using Validator = std::function<std::string(const Bytes&)>;
  using Done = std::function<void(DownloadResult)>;

  DownloadCache(std::filesystem::path folder, WebClient& web, Validator validator = {});

  // Answers on the main loop. A stored copy that cannot be read or no longer passes the
  // validator is deleted and fetched again (a new request: the id returned no longer
  // cancels it).
  WebClient::RequestId Fetch(const std::string& url, std::uint32_t version, Done done,
                             WebRequest options = {});

  bool IsCached(const std::string& url, std::uint32_t version) const;
  std::filesystem::path FileFor(const std::string& url, std::uint32_t version) const;
  // Deletes every stored version of the address.
  void Remove(const std::string& url);
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  WebClient::RequestId Download(const std::string& url, std::uint32_t version, Done done,
                                WebRequest options);

  std::filesystem::path folder_;
  WebClient& web_;
  Validator validator_;
};

}  // namespace Engine
