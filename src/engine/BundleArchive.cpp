/*
 * Opens a zip through libzip, builds an index of its usable entries and unpacks single assets from
 * it. Both open functions end in the private constructor, which runs Index, so a BundleArchive
 * that callers receive is ready for lookups. Has and Read go through that index alone, which means
 * an entry skipped there cannot be reached by name. Failures come back as text in the IoResult,
 * and libzip's error objects are released on the way.
 */
#include "BundleArchive.h"

#include <zip.h>

#include "Log.h"

namespace Engine {

namespace {

std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The text belongs to the error object, so it is copied before zip_error_fini releases it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

std::string ZipErrorText(zip_error_t* error) {
  std::string text = zip_error_strerror(error);
  return text;
}

}  // namespace

bool BundleArchive::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  std::size_t start = 0;
  // The bound includes path.size() so that a trailing slash is caught: "a/b/" gives the parts "a",
  // "b" and an empty one, which is refused. For "a/b" the start moves to 4, past the size 3, and
  // the loop ends.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (part.find('\\') != std::string_view::npos || part.find('\0') != std::string_view::npos)
      return false;
    start = end + 1;
  }
  return true;
}

IoResult<std::unique_ptr<BundleArchive>> BundleArchive::OpenFile(
    const std::filesystem::path& file) {
  int code = 0;
  // ZIP_CHECKCONS asks for extra consistency checks, so a damaged archive is more likely to fail
  // here than in a later read.
  zip* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) {
    return IoResult<std::unique_ptr<BundleArchive>>::Failure(
        "bundle " + file.string() + " cannot be opened: " + ZipErrorText(code));
  }
  return IoResult<std::unique_ptr<BundleArchive>>::Success(
      std::unique_ptr<BundleArchive>(new BundleArchive(archive, {}, file.string())));
}

IoResult<std::unique_ptr<BundleArchive>> BundleArchive::OpenMemory(Bytes bytes, std::string name) {
  using Result = IoResult<std::unique_ptr<BundleArchive>>;
  if (bytes.empty()) return Result::Failure("bundle " + name + " cannot be opened: no bytes");
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer. The vector keeps ownership and must live as long as
  // the archive.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) {
    std::string text = ZipErrorText(&error);
    zip_error_fini(&error);
    return Result::Failure("bundle " + name + " cannot be opened: " + text);
  }
  zip* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive) {
    // Opening takes over the source only when it succeeds, so after a failure it is still ours to
    // free.
    zip_source_free(source);
    std::string text = ZipErrorText(&error);
    zip_error_fini(&error);
    return Result::Failure("bundle " + name + " cannot be opened: " + text);
  }
  zip_error_fini(&error);
  // The buffer of a moved vector stays where it is, so the source keeps pointing at it.
  return Result::Success(std::unique_ptr<BundleArchive>(
      new BundleArchive(archive, std::move(bytes), std::move(name))));
}

BundleArchive::BundleArchive(zip* archive, Bytes bytes, std::string name)
    : archive_(archive), bytes_(std::move(bytes)), name_(std::move(name)) {
  Index();
}

BundleArchive::~BundleArchive() {
  // Closes without writing anything back. It runs before the members are destroyed, so bytes_ is
  // still there while libzip lets go of its source.
  if (archive_) zip_discard(archive_);
}

void BundleArchive::Index() {
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* entry = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!entry) continue;
    std::string path(entry);
    if (!path.empty() && path.back() == '/') continue;  // a folder
    if (!IsSafePath(path)) {
      Log::Warn("BundleArchive: " + name_ + " skips the entry with the unsafe name \"" + path +
                "\"");
      continue;
    }
    // When two entries share a name, the first one wins and the path is listed once. emplace takes
    // a copy of the path, so it can be moved into the list afterwards.
    if (indexOf_.emplace(path, static_cast<std::uint64_t>(i)).second)
      paths_.push_back(std::move(path));
  }
}

bool BundleArchive::Has(std::string_view assetPath) const {
  return indexOf_.contains(std::string(assetPath));
}

IoResult<Bytes> BundleArchive::Read(std::string_view assetPath, std::size_t limit) const {
  const std::string what = "asset " + std::string(assetPath) + " of bundle " + name_;
  const auto found = indexOf_.find(std::string(assetPath));
  if (found == indexOf_.end()) return IoResult<Bytes>::Failure(what + " is not in the bundle");
  zip_stat_t stat;
  zip_stat_init(&stat);
  // zip_stat_index can succeed without knowing the size, so the valid bits are checked before
  // stat.size is used.
  if (zip_stat_index(archive_, found->second, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
    return IoResult<Bytes>::Failure(what + " has no readable size: " + zip_strerror(archive_));
  }
  // Compared before the buffer is allocated, so a huge declared size costs no memory.
  if (stat.size > limit) {
    return IoResult<Bytes>::Failure(what + " is " + std::to_string(stat.size) +
                                    " bytes, over the limit of " + std::to_string(limit));
  }
  zip_file_t* file = zip_fopen_index(archive_, found->second, 0);
  if (!file) return IoResult<Bytes>::Failure(what + " cannot be opened: " + zip_strerror(archive_));
  Bytes bytes(static_cast<std::size_t>(stat.size));
  std::size_t done = 0;
  std::string error;
  // zip_fread may return fewer bytes than asked for, so it is called until the buffer is full. A
  // return of 0 before that means the data ended early, and without that case the loop would not
  // stop.
  while (done < bytes.size() && error.empty()) {
    const zip_int64_t n = zip_fread(file, bytes.data() + done, bytes.size() - done);
    if (n < 0)
      error = std::string("cannot be read: ") + zip_file_strerror(file);
    else if (n == 0)
      error = "is shorter than its header says";
    else
      done += static_cast<std::size_t>(n);
  }
  std::uint8_t extra = 0;
  if (error.empty()) {
    // The buffer is full at this point, so one more byte means the entry holds more than its
    // declared size. An empty entry skips the loop above but still gets this read.
    const zip_int64_t n = zip_fread(file, &extra, 1);  // also lets the checksum be verified
    if (n > 0)
      error = "is longer than its header says";
    else if (n < 0)
      error = std::string("cannot be read: ") + zip_file_strerror(file);
  }
  // Closed on the failure paths as well. Its own error is reported only when no earlier one was
  // found.
  const int closed = zip_fclose(file);
  if (error.empty() && closed != 0) error = "cannot be read: " + ZipErrorText(closed);
  if (!error.empty()) return IoResult<Bytes>::Failure(what + " " + error);
  return IoResult<Bytes>::Success(std::move(bytes));
}

}  // namespace Engine
