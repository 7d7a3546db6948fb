// Builds zip archives in memory for the bundle tests, with libzip itself.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <zip.h>

#include "engine/IoResult.h"

namespace EngineIoTest {

struct ZipEntry {
  std::string name;
  std::string content;  // ignored for a folder (a name ending in '/')
};

inline Engine::Bytes MakeZip(const std::vector<ZipEntry>& entries, bool store = false) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(target);
  zip* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  std::vector<std::string> contents;  // libzip reads them at close; reserved so they stay put
  contents.reserve(entries.size());
  for (const ZipEntry& entry : entries) {
    if (!entry.name.empty() && entry.name.back() == '/') {
      zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
      continue;
    }
    const std::string& copy = contents.emplace_back(entry.content);
    zip_source_t* source = zip_source_buffer(archive, copy.data(), copy.size(), 0);
    const zip_int64_t index =
        zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (store) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  zip_close(archive);
  Engine::Bytes bytes;
  zip_stat_t stat;
  zip_source_stat(target, &stat);
  zip_source_open(target);
  bytes.resize(static_cast<std::size_t>(stat.size));
  zip_source_read(target, bytes.data(), bytes.size());
  zip_source_close(target);
  zip_source_free(target);
  zip_error_fini(&error);
  return bytes;
}

}  // namespace EngineIoTest
