// Web requests (http, https and file addresses) run on one worker thread so the main loop
// never waits; each result is handed back on the main loop through its task queue. Owns
// the worker and the transfers in flight. Depends on libcurl, which the worker loads when
// it starts (a start's first picture does not wait for it). Send, Cancel and the callbacks
// belong to the main thread; only a request's onWorker hook runs on the worker.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "IoResult.h"
#include "TaskQueue.h"

namespace Engine {

enum class WebError : int {
  None = 0,
  BadAddress = 1,
  Network = 2,
  Timeout = 3,
  TooLarge = 4,
  HttpStatus = 5
};

struct WebResponse {
  WebError error = WebError::None;
  long status = 0;  // the HTTP status; 0 for file addresses
  Bytes body;
  std::string errorText;  // empty when error is None

  bool Ok() const { return error == WebError::None; }
};

struct WebRequest {
  static constexpr std::size_t kDefaultMaxBytes = 64u * 1024u * 1024u;

  std::string url;
  std::chrono::milliseconds timeout{30000};  // the whole transfer
  std::chrono::milliseconds connectTimeout{10000};
  std::size_t maxBytes = kDefaultMaxBytes;       // a longer body is refused as TooLarge
  std::optional<std::string> postBody;           // sent as POST when present
  std::string contentType = "application/json";  // of the post body
  // Runs on the worker thread once the transfer ended, before the result is queued; may
  // change the response (the download cache stores and checks bodies here).
  std::function<void(WebResponse&)> onWorker;
};

class WebClient {
 public:
  using RequestId = std::uint64_t;
  using Done = std::function<void(WebResponse)>;

  explicit WebClient(TaskQueue& mainLoop);
  // Stops the transfers in flight; their callbacks never run, even if already queued.
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Always answers later on the main loop, never from inside Send.
  RequestId Send(WebRequest request, Done done);
  // The callback of a cancelled request does not run.
  void Cancel(RequestId id);

 private:
  struct Worker;
  std::shared_ptr<Worker> worker_;
};

}  // namespace Engine
