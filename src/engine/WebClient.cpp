#include "WebClient.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <curl/curl.h>

namespace Engine {

namespace {

struct Transfer {
  WebClient::RequestId id = 0;
  WebRequest request;
  WebClient::Done done;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  Bytes body;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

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

bool Configure(Transfer& t) {
  t.easy = curl_easy_init();
  if (!t.easy) return false;
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR,
                   "http,https");  // a web page may not redirect to a local file
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t.request.timeout.count()));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(t.request.connectTimeout.count()));
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.request.maxBytes));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "klondike");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Receive);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  if (t.request.postBody) {
    t.headers = curl_slist_append(nullptr, ("Content-Type: " + t.request.contentType).c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(t.request.postBody->size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, t.request.postBody->c_str());
  }
  return true;
}

WebResponse Finish(Transfer& t, CURLcode code) {
  WebResponse response;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.status);
  const std::string detail = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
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
  if (!response.Ok() && response.error != WebError::HttpStatus) response.body.clear();
  return response;
}

}  // namespace

struct WebClient::Worker {
  explicit Worker(TaskQueue& queue) : mainLoop(queue) {}

  TaskQueue& mainLoop;
  CURLM* multi = nullptr;
  std::thread thread;
  std::mutex mutex;  // guards the fields below
  std::deque<std::unique_ptr<Transfer>> incoming;
  std::set<RequestId> cancelled;  // also consulted by queued callbacks
  bool stopping = false;
  RequestId nextId = 1;

  void Run();
  void Adopt(std::map<CURL*, std::unique_ptr<Transfer>>& running);
  void Deliver(Transfer& transfer, WebResponse response, const std::shared_ptr<Worker>& self,
               bool ran = true);
  std::weak_ptr<Worker> weakSelf;
};

void WebClient::Worker::Adopt(std::map<CURL*, std::unique_ptr<Transfer>>& running) {
  std::lock_guard lock(mutex);
  while (!incoming.empty()) {
    std::unique_ptr<Transfer> transfer = std::move(incoming.front());
    incoming.pop_front();
    CURL* easy = transfer->easy;
    curl_multi_add_handle(multi, easy);
    running.emplace(easy, std::move(transfer));
  }
  for (auto it = running.begin(); it != running.end();) {
    if (cancelled.erase(it->second->id) > 0) {  // nothing of it was queued yet
      curl_multi_remove_handle(multi, it->first);
      it = running.erase(it);
    } else {
      ++it;
    }
  }
}

void WebClient::Worker::Deliver(Transfer& transfer, WebResponse response,
                                const std::shared_ptr<Worker>& self, bool ran) {
  if (ran && transfer.request.onWorker) transfer.request.onWorker(response);
  std::weak_ptr<Worker> weak = self;
  mainLoop.Append([weak, id = transfer.id, done = std::move(transfer.done),
                   response = std::move(response)]() mutable {
    const auto worker = weak.lock();
    if (!worker) return;
    {
      std::lock_guard lock(worker->mutex);
      if (worker->cancelled.erase(id) > 0) return;
    }
    if (done) done(std::move(response));
  });
}

void WebClient::Worker::Run() {
  std::map<CURL*, std::unique_ptr<Transfer>> running;
  for (;;) {
    Adopt(running);
    {
      std::lock_guard lock(mutex);
      if (stopping) break;
    }
    int active = 0;
    curl_multi_perform(multi, &active);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      const auto found = running.find(message->easy_handle);
      if (found == running.end()) continue;
      curl_multi_remove_handle(multi, found->first);
      if (const auto self = weakSelf.lock())
        Deliver(*found->second, Finish(*found->second, message->data.result), self);
      running.erase(found);
    }
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& [easy, transfer] : running) curl_multi_remove_handle(multi, easy);
}

WebClient::WebClient(TaskQueue& mainLoop) : worker_(std::make_shared<Worker>(mainLoop)) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  worker_->weakSelf = worker_;
  worker_->multi = curl_multi_init();
  worker_->thread = std::thread([worker = worker_.get()] { worker->Run(); });
}

WebClient::~WebClient() {
  {
    std::lock_guard lock(worker_->mutex);
    worker_->stopping = true;
  }
  curl_multi_wakeup(worker_->multi);
  worker_->thread.join();
  worker_->incoming.clear();
  curl_multi_cleanup(worker_->multi);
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
  lock.unlock();
  if (transfer->request.url.empty() || !Configure(*transfer)) {
    WebResponse response;
    response.error = WebError::BadAddress;
    response.errorText =
        transfer->request.url.empty() ? "bad address: empty" : "cannot start a request";
    worker_->Deliver(*transfer, std::move(response), worker_, /*ran=*/false);
    return id;
  }
  lock.lock();
  worker_->incoming.push_back(std::move(transfer));
  lock.unlock();
  curl_multi_wakeup(worker_->multi);
  return id;
}

void WebClient::Cancel(RequestId id) {
  {
    std::lock_guard lock(worker_->mutex);
    worker_->cancelled.insert(id);
  }
  curl_multi_wakeup(worker_->multi);
}

}  // namespace Engine
