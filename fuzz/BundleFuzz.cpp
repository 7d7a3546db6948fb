// Content bundles: the bytes as a bundle archive (every entry read) and as a manifest.
#include "FuzzInput.h"
#include "engine/BundleArchive.h"
#include "engine/BundleManifest.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    Engine::Log::SetSink([](Engine::Log::Level, std::string_view) {});
    return true;
  }();
  (void)quiet;
  Engine::BundleManifest::Parse(Fuzz::Text(data, size));
  auto archive = Engine::BundleArchive::OpenMemory(Engine::Bytes(data, data + size), "fuzz");
  if (!archive) return 0;
  for (const std::string& path : archive.Value()->AssetPaths())
    archive.Value()->Read(path, 1 << 20);
  return 0;
}
