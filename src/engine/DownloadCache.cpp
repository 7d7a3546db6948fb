/*
 * Keeps one file per URL and version and serves it in place of a download. Fetch reads a stored
 * file through the same web client, as a file URL, and falls back to Download when the read or the
 * validator fails. Download validates the body, stores it and removes the other versions inside
 * the onWorker hook, then reports in the completion callback. The hook and the callback share a
 * verdict string, where empty means accepted, so the hook has to run first.
 */
#include "DownloadCache.h"

#include <atomic>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "Log.h"
#include "Sha256.h"

namespace Engine {

namespace {

constexpr const char* kTempMark = ".tmp-";

std::string FileUrl(const std::filesystem::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  // The path is made absolute for the URL, and bytes outside the plain set are percent-encoded: a
  // space, 0x20, becomes %20. Slashes stay as separators.
  for (const unsigned char c : std::filesystem::absolute(file).string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url.push_back(static_cast<char>(c));
    } else {
      url.push_back('%');
      url.push_back(kHex[c >> 4]);
      url.push_back(kHex[c & 0xf]);
    }
  }
  return url;
}

// The whole file or nothing under the final name: written beside it, synced, then renamed.
std::string WriteWhole(const std::filesystem::path& file, const Bytes& bytes) {
  // The process id and the counter keep names apart between processes and between writes in this
  // one; O_EXCL refuses a name that already exists.
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp = file;
  temp += kTempMark + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0)
    return "cannot create " + temp.string() + ": " + std::generic_category().message(errno);
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    // One call may take only part of the bytes, so the loop continues from done. An interrupted
    // call is retried, and a result of zero ends the loop as a failure instead of spinning.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  // Taken before fsync and close, which can overwrite the errno of a failed write.
  const std::string failure = std::generic_category().message(errno);
  ok = ok && ::fsync(fd) == 0;
  // The close stands left of && so that it runs after a failure too and the descriptor is not
  // leaked.
  ok = (::close(fd) == 0) && ok;
  std::error_code error;
  if (ok) std::filesystem::rename(temp, file, error);
  if (!ok || error) {
    std::filesystem::remove(temp, error);
    return "cannot write " + file.string() + ": " + (ok ? error.message() : failure);
  }
  return {};
}

void RemoveOtherVersions(const std::filesystem::path& keep) {
  // For a file ending in ".v3" the prefix stops after ".v", so it matches every version of the
  // same URL. Temporary files are passed over below, as another write may still be using them.
  const std::string prefix =
      keep.filename().string().substr(0, keep.filename().string().find(".v") + 2);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(keep.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix) && name.find(kTempMark) == std::string::npos &&
        entry.path() != keep)
      std::filesystem::remove(entry.path(), error);
  }
}

}  // namespace

// A folder that cannot be created is only logged: downloads still deliver their bytes, they are
// just not stored.
DownloadCache::DownloadCache(std::filesystem::path folder, WebClient& web, Validator validator)
    : folder_(std::move(folder)), web_(web), validator_(std::move(validator)) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) Log::Warn("DownloadCache: cannot create " + folder_.string() + ": " + error.message());
  // Left by a run that stopped while writing; never a finished entry.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    if (entry.path().filename().string().find(kTempMark) != std::string::npos) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

std::filesystem::path DownloadCache::FileFor(const std::string& url, std::uint32_t version) const {
  // The version stays outside the hash, so all versions of a URL can be found by their common
  // prefix.
  return folder_ / (Sha256Hex(url) + ".v" + std::to_string(version));
}

bool DownloadCache::IsCached(const std::string& url, std::uint32_t version) const {
  std::error_code error;
  return std::filesystem::is_regular_file(FileFor(url, version), error);
}

void DownloadCache::Remove(const std::string& url) {
  const std::string prefix = Sha256Hex(url) + ".v";
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    if (entry.path().filename().string().starts_with(prefix))
      std::filesystem::remove(entry.path(), error);
  }
}

WebClient::RequestId DownloadCache::Fetch(const std::string& url, std::uint32_t version, Done done,
                                          WebRequest options) {
  const std::filesystem::path file = FileFor(url, version);
  if (!IsCached(url, version)) return Download(url, version, std::move(done), std::move(options));
  // A copy, because the untouched options are needed if the read fails and a download follows.
  WebRequest read = options;
  read.url = FileUrl(file);
  read.postBody.reset();
  auto verdict = std::make_shared<std::string>();
  read.onWorker = [validator = validator_, verdict](WebResponse& response) {
    if (response.Ok() && validator) *verdict = validator(response.body);
  };
  // The callback captures this for the fallback, so the cache must outlive the request.
  return web_.Send(std::move(read), [this, url, version, file, verdict, done = std::move(done),
                                     options = std::move(options)](WebResponse response) mutable {
    if (response.Ok() && verdict->empty()) {
      done(DownloadResult{std::move(response.body), true, WebError::None, {}});
      return;
    }
    Log::Warn("DownloadCache: dropping the stored copy " + file.filename().string() + ": " +
              (verdict->empty() ? response.errorText : *verdict));
    std::error_code error;
    // Removed before downloading, so a bad copy is not tried again even if the download fails.
    std::filesystem::remove(file, error);
    Download(url, version, std::move(done), std::move(options));
  });
}

WebClient::RequestId DownloadCache::Download(const std::string& url, std::uint32_t version,
                                             Done done, WebRequest options) {
  const std::filesystem::path file = FileFor(url, version);
  options.url = url;
  auto verdict = std::make_shared<std::string>();
  // Captures copies and not the cache itself. It replaces any onWorker hook already in the
  // options.
  options.onWorker = [validator = validator_, verdict, file](WebResponse& response) {
    if (!response.Ok()) return;
    if (validator) *verdict = validator(response.body);
    if (!verdict->empty()) return;
    // A failed write leaves the verdict empty, so the caller still gets the bytes.
    if (std::string failure = WriteWhole(file, response.body); !failure.empty()) {
      Log::Warn("DownloadCache: not kept: " + failure);
      return;
    }
    // Runs only once the new file is in place; a failed or rejected download leaves the older
    // versions alone.
    RemoveOtherVersions(file);
  };
  return web_.Send(std::move(options), [verdict, done = std::move(done)](WebResponse response) {
    DownloadResult result;
    if (!response.Ok()) {
      result.webError = response.error;
      result.error = response.errorText;
    } else if (!verdict->empty()) {
      // A rejected body sets only the error text; webError is filled in for failed requests alone.
      result.error = "the download is not usable: " + *verdict;
    } else {
      result.bytes = std::move(response.body);
    }
    done(std::move(result));
  });
}

}  // namespace Engine
