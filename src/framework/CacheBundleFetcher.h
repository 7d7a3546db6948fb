// Theme bundles fetched through the engine's download cache: the cache keeps only bytes
// that open as a bundle and stay within the size limit, so a bad download is never kept.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "AssetBundleManager.h"
#include "engine/DownloadCache.h"

namespace Zara::Dev {

// What the cache is to refuse: empty text when the bytes are a bundle within the limit.
inline std::string CheckDownloadedBundle(const Engine::Bytes& bytes, std::size_t limit) {
  if (bytes.size() > limit) return "larger than the download limit";
  auto opened = Engine::BundleArchive::OpenMemory(bytes, "download");
  return opened ? std::string() : opened.Error();
}

// timeout: the longest a whole download may take, a stalled server included.
inline BundleFetcher MakeCacheBundleFetcher(
    Engine::DownloadCache& cache, std::size_t limit,
    std::chrono::milliseconds timeout = Engine::WebRequest{}.timeout) {
  return [&cache, limit, timeout](const std::string& address, int version,
                                  std::function<void(Engine::IoResult<Engine::Bytes>)> done) {
    Engine::WebRequest options;
    options.maxBytes = limit;
    options.timeout = timeout;
    cache.Fetch(
        address, static_cast<std::uint32_t>(version),
        [done = std::move(done)](Engine::DownloadResult result) {
          done(result.Ok() ? Engine::IoResult<Engine::Bytes>::Success(std::move(result.bytes))
                           : Engine::IoResult<Engine::Bytes>::Failure(result.error));
        },
        options);
  };
}

}  // namespace Zara::Dev
