/*
 * Runs web transfers on one background thread and hands each result back through the main loop's
 * task queue. Send puts a request in a mutex-guarded queue and wakes the worker, which sets it up,
 * drives it alongside the others on one curl multi handle, turns its end into a WebResponse and
 * appends a callback. Cancel only leaves an id in a shared set, which the worker and the queued
 * callbacks consult. Shutdown has a fixed order: flag the stop, wake, join, then free the multi
 * handle.
 */
#include "WebClient.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <curl/curl.h>

#include "SharedLibrary.h"

namespace Engine {

namespace {

// libcurl, bound by the worker at its start rather than at the program's start: it brings
// some thirty libraries along (TLS, compression, name lookups).
constexpr const char* kCurlLibrary = "libcurl.so.4";

// clang-format off
#define KLONDIKE_CURL_FUNCTIONS(X) \
  X(curl_global_init) X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_getinfo) \
  X(curl_easy_strerror) X(curl_easy_cleanup) X(curl_slist_append) X(curl_slist_free_all) \
  X(curl_multi_init) X(curl_multi_add_handle) X(curl_multi_remove_handle) \
  X(curl_multi_perform) X(curl_multi_info_read) X(curl_multi_poll) X(curl_multi_wakeup) \
  X(curl_multi_cleanup)
// clang-format on

struct CurlFunctions {
// decltype takes only the type from curl's header, so no curl symbol has to be linked; the
// pointers stay null until LoadCurl fills them.
#define KLONDIKE_MEMBER(name) decltype(&::name) name = nullptr;
  KLONDIKE_CURL_FUNCTIONS(KLONDIKE_MEMBER)
#undef KLONDIKE_MEMBER
};

// Loaded and set up once; null when the library or one of its functions is missing.
const CurlFunctions* LoadCurl() {
  // A static local is initialised once, even with several threads calling, and a null result is
  // kept too: a failed load is not tried again.
  static const CurlFunctions* loaded = []() -> const CurlFunctions* {
    const SharedLibrary* library = SharedLibrary::Open(kCurlLibrary);
    static CurlFunctions functions;
    bool found = library != nullptr;
// The && stops at the first failure, so a null library is never dereferenced.
#define KLONDIKE_FIND(name) found = found && library->Find(functions.name, #name);
    KLONDIKE_CURL_FUNCTIONS(KLONDIKE_FIND)
#undef KLONDIKE_FIND
    if (!found || functions.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &functions;
  }();
  return loaded;
}

// Only where a transfer or the worker's handle exists, which needs the library loaded.
const CurlFunctions& Curl() { return *LoadCurl(); }

// One request with its curl state. Curl holds raw pointers to this object and its error buffer, so
// it lives behind a unique_ptr and must not move in memory once configured.
struct Transfer {
  WebClient::RequestId id = 0;
  WebRequest request;
  WebClient::Done done;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  Bytes body;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // A transfer that was never configured has neither pointer, so destroying it does not touch the
  // library. The header list goes last because the easy handle refers to it.
  ~Transfer() {
    if (easy) Curl().curl_easy_cleanup(easy);
    if (headers) Curl().curl_slist_free_all(headers);
  }
};

// Curl's write callback, called once per piece of the body. With maxBytes 100 and 90 bytes held, a
// piece of 20 would make 110, so it is refused whole; exactly 100 is accepted.
std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer->body.size() + bytes > transfer->request.maxBytes) {
    transfer->tooLarge = true;
    return 0;  // stops the transfer
  }
  transfer->body.insert(transfer->body.end(), data, data + bytes);
  return bytes;
}

// False only when curl gives no easy handle; a malformed address shows up later, as the transfer's
// result.
bool Configure(Transfer& t) {
  t.easy = Curl().curl_easy_init();
  if (!t.easy) return false;
  CURL* e = t.easy;
  Curl().curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
  Curl().curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
  Curl().curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR,
                          "http,https");  // a web page may not redirect to a local file
  Curl().curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  Curl().curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  // Without this curl may use signals for timeouts, which does not suit a process with several
  // threads.
  Curl().curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  Curl().curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t.request.timeout.count()));
  Curl().curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                          static_cast<long>(t.request.connectTimeout.count()));
  // Refuses early when the size is announced beforehand; Receive counts the bytes that really
  // arrive, for answers that announce none.
  Curl().curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                          static_cast<curl_off_t>(t.request.maxBytes));
  Curl().curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  Curl().curl_easy_setopt(e, CURLOPT_USERAGENT, "klondike");
  Curl().curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Receive);
  Curl().curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  Curl().curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  Curl().curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  if (t.request.postBody) {
    t.headers =
        Curl().curl_slist_append(nullptr, ("Content-Type: " + t.request.contentType).c_str());
    Curl().curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    // The size has to be set before COPYPOSTFIELDS, which copies that many bytes; otherwise curl
    // would measure the text up to its first zero byte.
    Curl().curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                            static_cast<curl_off_t>(t.request.postBody->size()));
    Curl().curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, t.request.postBody->c_str());
  }
  return true;
}

// Turns curl's result into a WebResponse, the first matching case winning. A 404 whose transfer
// completed is HttpStatus, since curl itself reports success there.
WebResponse Finish(Transfer& t, CURLcode code) {
  WebResponse response;
  Curl().curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.status);
  const std::string detail = t.errorBuffer[0] ? t.errorBuffer : Curl().curl_easy_strerror(code);
  if (code == CURLE_OK && response.status >= 400) {
    response.error = WebError::HttpStatus;
    response.errorText =
        "HTTP status " + std::to_string(response.status) + " from " + t.request.url;
  } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    response.error = WebError::TooLarge;
    response.errorText =
        "the answer is over the limit of " + std::to_string(t.request.maxBytes) + " bytes";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    response.error = WebError::Timeout;
    response.errorText = "timed out: " + detail;
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT) {
    response.error = WebError::BadAddress;
    response.errorText = "bad address: " + detail;
  } else if (code != CURLE_OK) {
    response.error = WebError::Network;
    response.errorText = detail;
  }
  response.body = std::move(t.body);
  // A partial body is dropped, but the body of an HTTP error is kept because the server may
  // explain itself there.
  if (!response.Ok() && response.error != WebError::HttpStatus) response.body.clear();
  return response;
}

}  // namespace

// State shared by the main thread and the worker. Queued callbacks hold it only weakly.
struct WebClient::Worker {
  explicit Worker(TaskQueue& queue) : mainLoop(queue) {}

  TaskQueue& mainLoop;
  std::thread thread;
  std::mutex mutex;                // guards the fields below
  CURLM* multi = nullptr;          // made by the worker once the library is loaded
  std::condition_variable wakeUp;  // for a worker without the library
  std::deque<std::unique_ptr<Transfer>> incoming;
  std::set<RequestId> cancelled;  // also consulted by queued callbacks
  bool stopping = false;
  RequestId nextId = 1;

  void Run();
  void RunTransfers(const std::shared_ptr<Worker>& self);
  void RefuseAll(const std::shared_ptr<Worker>& self);
  void Wake();
  void Adopt(std::map<CURL*, std::unique_ptr<Transfer>>& running,
             const std::shared_ptr<Worker>& self);
  void Deliver(Transfer& transfer, WebResponse response, const std::shared_ptr<Worker>& self,
               bool ran = true);
  std::weak_ptr<Worker> weakSelf;
};

// Transfers are set up here, on the worker, so that only the worker needs the library.
void WebClient::Worker::Adopt(std::map<CURL*, std::unique_ptr<Transfer>>& running,
                              const std::shared_ptr<Worker>& self) {
  // The lock is released while a transfer is configured or delivered, so Send and Cancel on the
  // main thread do not wait for that work.
  std::unique_lock lock(mutex);
  while (!incoming.empty()) {
    std::unique_ptr<Transfer> transfer = std::move(incoming.front());
    incoming.pop_front();
    if (cancelled.erase(transfer->id) > 0) continue;  // nothing of it was queued yet
    lock.unlock();
    if (!Configure(*transfer)) {
      WebResponse response;
      response.error = WebError::BadAddress;
      response.errorText = "cannot start a request";
      Deliver(*transfer, std::move(response), self, /*ran=*/false);
    } else {
      CURL* easy = transfer->easy;
      Curl().curl_multi_add_handle(multi, easy);
      running.emplace(easy, std::move(transfer));
    }
    lock.lock();
  }
  // Catches cancels of transfers already under way. The handle leaves the multi before the erase,
  // which destroys the transfer and its easy handle.
  for (auto it = running.begin(); it != running.end();) {
    if (cancelled.erase(it->second->id) > 0) {  // nothing of it was queued yet
      Curl().curl_multi_remove_handle(multi, it->first);
      it = running.erase(it);
    } else {
      ++it;
    }
  }
}

// Queues the answer for the main loop and moves the callback out of the transfer, so call it once
// per transfer. Requests that never started pass ran as false, which skips onWorker.
void WebClient::Worker::Deliver(Transfer& transfer, WebResponse response,
                                const std::shared_ptr<Worker>& self, bool ran) {
  if (ran && transfer.request.onWorker) transfer.request.onWorker(response);
  std::weak_ptr<Worker> weak = self;
  mainLoop.Append([weak, id = transfer.id, done = std::move(transfer.done),
                   response = std::move(response)]() mutable {
    const auto worker = weak.lock();
    if (!worker) return;
    {
      // The lock ends before done runs, since done may call Send or Cancel, which take the same
      // mutex.
      std::lock_guard lock(worker->mutex);
      if (worker->cancelled.erase(id) > 0) return;
    }
    if (done) done(std::move(response));
  });
}

void WebClient::Worker::Wake() {
  // The mutex pairs with Run's assignment of multi. While multi is still null, a request just
  // waits in incoming, where the worker looks before it first sleeps.
  std::lock_guard lock(mutex);
  if (multi) Curl().curl_multi_wakeup(multi);
  wakeUp.notify_all();
}

void WebClient::Worker::Run() {
  // This strong reference keeps the state alive for the whole run and is what Deliver derives its
  // weak ones from.
  const std::shared_ptr<Worker> self = weakSelf.lock();
  if (!self) return;
  if (LoadCurl() == nullptr) return RefuseAll(self);
  {
    std::lock_guard lock(mutex);
    multi = Curl().curl_multi_init();
  }
  if (multi == nullptr) return RefuseAll(self);
  RunTransfers(self);
}

void WebClient::Worker::RunTransfers(const std::shared_ptr<Worker>& self) {
  std::map<CURL*, std::unique_ptr<Transfer>> running;
  for (;;) {
    // Adopting comes before the stop test and the transfers, so new requests and cancels take
    // effect on each round.
    Adopt(running, self);
    {
      std::lock_guard lock(mutex);
      if (stopping) break;
    }
    int active = 0;
    Curl().curl_multi_perform(multi, &active);
    int left = 0;
    while (CURLMsg* message = Curl().curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      const auto found = running.find(message->easy_handle);
      if (found == running.end()) continue;
      Curl().curl_multi_remove_handle(multi, found->first);
      Deliver(*found->second, Finish(*found->second, message->data.result), self);
      running.erase(found);
    }
    // Sleeps until there is network activity, a wakeup or one second has passed. A wakeup sent
    // before the poll begins is remembered, so a request queued just after Adopt is not left
    // waiting.
    Curl().curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Transfers cut off by the stop get no callback. They are detached here because running destroys
  // their easy handles on return, while the multi lives on until the destructor.
  for (auto& [easy, transfer] : running) Curl().curl_multi_remove_handle(multi, easy);
}

// Without the library every request fails, as a network failure would.
void WebClient::Worker::RefuseAll(const std::shared_ptr<Worker>& self) {
  std::unique_lock lock(mutex);
  for (;;) {
    // The condition is tested before sleeping, so requests queued while the library was being
    // tried are answered too.
    wakeUp.wait(lock, [this] { return stopping || !incoming.empty(); });
    if (stopping) return;
    std::unique_ptr<Transfer> transfer = std::move(incoming.front());
    incoming.pop_front();
    lock.unlock();
    WebResponse response;
    response.error = WebError::Network;
    response.errorText = std::string("the web library ") + kCurlLibrary + " cannot be loaded";
    Deliver(*transfer, std::move(response), self, /*ran=*/false);
    lock.lock();
  }
}

WebClient::WebClient(TaskQueue& mainLoop) : worker_(std::make_shared<Worker>(mainLoop)) {
  // Must precede the thread's start: Run locks weakSelf and returns at once if it is empty.
  worker_->weakSelf = worker_;
  worker_->thread = std::thread([worker = worker_.get()] { worker->Run(); });
}

WebClient::~WebClient() {
  {
    std::lock_guard lock(worker_->mutex);
    worker_->stopping = true;
  }
  worker_->Wake();
  // After the join no other thread touches the worker, so the lines below need no lock.
  worker_->thread.join();
  worker_->incoming.clear();
  if (worker_->multi) Curl().curl_multi_cleanup(worker_->multi);
  worker_->multi = nullptr;
  // Dropping the last owner makes every queued callback find no worker and do nothing.
}

WebClient::RequestId WebClient::Send(WebRequest request, Done done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::move(request);
  transfer->done = std::move(done);
  std::unique_lock lock(worker_->mutex);
  const RequestId id = worker_->nextId++;
  transfer->id = id;
  // Answered without the worker, yet still through the task queue, so the caller has the id before
  // done runs.
  if (transfer->request.url.empty()) {
    lock.unlock();
    WebResponse response;
    response.error = WebError::BadAddress;
    response.errorText = "bad address: empty";
    worker_->Deliver(*transfer, std::move(response), worker_, /*ran=*/false);
    return id;
  }
  worker_->incoming.push_back(std::move(transfer));
  // Wake locks the same non-recursive mutex, so holding it here would deadlock.
  lock.unlock();
  worker_->Wake();
  return id;
}

// The id is taken out of the set by whichever meets it first: Adopt, for a waiting or running
// transfer, or the callback already queued.
void WebClient::Cancel(RequestId id) {
  {
    std::lock_guard lock(worker_->mutex);
    worker_->cancelled.insert(id);
  }
  worker_->Wake();
}

}  // namespace Engine
