/*
 * Sends queued lines as newline-separated posts, one batch after another. A non-empty inFlight
 * marks a request under way: Enqueue then only stores the line, and the final answer to a batch,
 * taken or given up, starts the next one through SendNext.
 */
#include "AnalyticsUploader.h"

#include "engine/Log.h"

namespace Zara::Dev {

AnalyticsUploader::AnalyticsUploader(Engine::TaskQueue& mainLoop, std::string endpoint,
                                     UploadLimits limits)
    : endpoint(std::move(endpoint)), limits(limits), web(mainLoop) {}

void AnalyticsUploader::Enqueue(std::string line) {
  queue.push_back(std::move(line));
  if (queue.size() > limits.maxQueued) {
    queue.pop_front();
    Drop(1, "queue full");
  }
  // When idle, the new line leaves at once as a batch of its own; lines gather into larger batches
  // only while a request is out.
  if (inFlight.empty()) SendNext();
}

void AnalyticsUploader::SendNext() {
  if (queue.empty()) return;
  // With 120 lines waiting and a maxBatch of 50, successive batches hold 50, 50 and 20.
  const std::size_t count = std::min(queue.size(), limits.maxBatch);
  inFlight.assign(std::make_move_iterator(queue.begin()),
                  std::make_move_iterator(queue.begin() + static_cast<std::ptrdiff_t>(count)));
  queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
  attempts = 0;
  Post();
}

void AnalyticsUploader::Post() {
  ++attempts;
  std::string body;
  // Rebuilt for each attempt from inFlight, because the body is moved into the request.
  for (const std::string& line : inFlight) body += line + "\n";
  Engine::WebRequest request;
  request.url = endpoint;
  request.timeout = limits.timeout;
  request.connectTimeout = limits.connectTimeout;
  request.maxBytes = 64 * 1024;  // the answer is not used; a huge one is refused
  request.postBody = std::move(body);
  request.contentType = "application/x-ndjson";
  web.Send(std::move(request), [this](Engine::WebResponse response) { OnAnswer(response); });
}

void AnalyticsUploader::OnAnswer(const Engine::WebResponse& response) {
  if (response.Ok()) {
    sent += inFlight.size();
  } else if (attempts < limits.maxAttempts) {
    // inFlight stays untouched, so the same lines go again; with maxAttempts 3, the third failure
    // drops them.
    Post();
    return;
  } else {
    Drop(inFlight.size(), "the endpoint did not take them");
  }
  // Cleared even when nothing waits, or Enqueue would see a request under way and never start
  // another.
  inFlight.clear();
  SendNext();
}

void AnalyticsUploader::Drop(std::size_t count, const char* why) {
  // Logged on the first loss and then every hundred, so a dead endpoint cannot flood the log.
  const bool report = dropped == 0 || (dropped + count) / 100 != dropped / 100;
  // Going from 90 to 140 drops crosses a hundred and is logged; 110 to 160 is not.
  dropped += count;
  if (report) {
    Engine::Log::Warn("analytics: dropped " + std::to_string(count) + " event(s), " + why + "; " +
                      std::to_string(dropped) + " dropped so far");
  }
}

}  // namespace Zara::Dev
