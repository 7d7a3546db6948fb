/*
 * Converts SVG files to PNG by running one rsvg-convert process per stale job, spread over a small
 * pool of threads. The workers share an atomic job index and a mutex-guarded path of the first
 * recorded failure. A failed conversion does not stop the remaining jobs; it is thrown once the
 * pool has finished.
 */
#include "Raster.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace Art {
namespace {

bool UpToDate(const RasterJob& job) {
  std::error_code e1, e2;
  const auto png = std::filesystem::last_write_time(job.png, e1);
  const auto svg = std::filesystem::last_write_time(job.svg, e2);
  // A missing PNG sets e1 and so counts as stale; equal times count as fresh.
  return !e1 && !e2 && png >= svg;
}

// Runs rsvg-convert directly (no shell), writing beside the target and renaming.
bool RunOne(const std::string& rsvg, const RasterJob& job) {
  // A conversion cut short leaves only the .tmp, never a partial PNG new enough to pass UpToDate.
  const std::string temp = job.png.string() + ".tmp";
  std::vector<std::string> args = {rsvg};
  if (job.width > 0) args.insert(args.end(), {"-w", std::to_string(job.width)});
  if (job.height > 0) args.insert(args.end(), {"-h", std::to_string(job.height)});
  args.insert(args.end(), {"-o", temp, job.svg.string()});
  std::vector<char*> argv;
  // These pointers reach into args, which must stay unchanged until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, rsvg.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  std::error_code error;
  std::filesystem::rename(temp, job.png, error);
  return !error;
}

}  // namespace

void Rasterize(const std::string& rsvgConvert, const std::vector<RasterJob>& jobs) {
  std::atomic<std::size_t> next{0};
  std::mutex lock;
  std::string failed;
  auto worker = [&] {
    // The atomic increment hands each index to exactly one worker.
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      if (UpToDate(jobs[i])) continue;
      std::filesystem::create_directories(jobs[i].png.parent_path());
      if (!RunOne(rsvgConvert, jobs[i])) {
        std::lock_guard guard(lock);
        if (failed.empty()) failed = jobs[i].svg.string();
      }
    }
  };
  // hardware_concurrency may return 0, which gives 1 thread; 16 gives 8.
  const unsigned count = std::max(1u, std::min(std::thread::hardware_concurrency(), 8u));
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < count; ++i) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  // After the joins no worker can write failed, so it is read without the lock.
  if (!failed.empty()) throw std::runtime_error("rsvg-convert could not rasterize " + failed);
}

}  // namespace Art
