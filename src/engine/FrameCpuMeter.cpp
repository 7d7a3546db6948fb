/*
 * Reads the thread and process CPU clocks at both ends of a frame, stores the two differences in
 * milliseconds, and reduces them to means, percentiles and a maximum when the figures are asked
 * for. EndFrame subtracts the readings BeginFrame left behind, so the two belong together as a
 * pair around one frame.
 */
#include "FrameCpuMeter.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Engine {

namespace {

double CpuMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Mean(const std::vector<double>& values) {
  return values.empty() ? 0
                        : std::accumulate(values.begin(), values.end(), 0.0) /
                              static_cast<double>(values.size());
}

// The nearest-rank percentile: the smallest value at least this share of frames stay under.
double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Ranks count from 1: with 10 samples a share of 0.99 gives ceil(9.9) = 10, the largest value,
  // and 0.5 gives rank 5, index 4. The lower bound of 1 keeps a share of 0 from indexing before
  // the start.
  const auto rank = static_cast<std::size_t>(
      std::max(1.0, std::ceil(share * static_cast<double>(values.size()))));
  return values[std::min(rank, values.size()) - 1];
}

}  // namespace

void FrameCpuMeter::Start() {
  on_ = true;
  started_ = true;
  threadMs_.clear();
  processMs_.clear();
}

void FrameCpuMeter::BeginFrame() {
  if (!on_) return;
  threadStart_ = CpuMs(CLOCK_THREAD_CPUTIME_ID);
  processStart_ = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
}

void FrameCpuMeter::EndFrame() {
  if (!on_) return;
  threadMs_.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - threadStart_);
  processMs_.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processStart_);
}

FrameCpuFigures FrameCpuMeter::Figures() const {
  FrameCpuFigures figures;
  figures.frames = static_cast<int>(threadMs_.size());
  figures.threadMeanMs = Mean(threadMs_);
  figures.threadP50Ms = Percentile(threadMs_, 0.5);
  figures.threadP99Ms = Percentile(threadMs_, 0.99);
  figures.threadMaxMs =
      threadMs_.empty() ? 0 : *std::max_element(threadMs_.begin(), threadMs_.end());
  figures.processMeanMs = Mean(processMs_);
  figures.processP99Ms = Percentile(processMs_, 0.99);
  return figures;
}

}  // namespace Engine
