// Posts analytics lines to an endpoint (a setting) in batches, one request at a time on
// the web worker, so that no frame ever waits for it. A batch that fails is sent again a
// bounded number of times and then dropped; lines waiting beyond the queue's cap drop the
// oldest. Both are counted and logged. Owns its web client and the queued lines.
// Main thread only; results arrive through the main loop's task queue.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/TaskQueue.h"
#include "engine/WebClient.h"

namespace Zara::Dev {

struct UploadLimits {
  std::size_t maxQueued = 500;  // lines waiting, beside the batch in flight
  std::size_t maxBatch = 50;
  int maxAttempts = 3;  // of one batch
  std::chrono::milliseconds timeout{5000};
  std::chrono::milliseconds connectTimeout{2000};
};

class AnalyticsUploader {
 public:
  AnalyticsUploader(Engine::TaskQueue& mainLoop, std::string endpoint, UploadLimits limits = {});

  // Queues one JSON line; the oldest waiting line goes when the queue is full.
  void Enqueue(std::string line);

  std::size_t Sent() const { return sent; }
  std::size_t Dropped() const { return dropped; }
  std::size_t Queued() const { return queue.size() + inFlight.size(); }
  bool Busy() const { return !inFlight.empty(); }

 private:
  void SendNext();
  void Post();
  void OnAnswer(const Engine::WebResponse& response);
  void Drop(std::size_t count, const char* why);

  std::string endpoint;
  UploadLimits limits;
  std::deque<std::string> queue;
  std::vector<std::string> inFlight;
  int attempts = 0;
  std::size_t sent = 0;
  std::size_t dropped = 0;
  Engine::WebClient web;  // last: its callbacks stop before the members above go
};

}  // namespace Zara::Dev
