// A tiny HTTP/1.1 server on 127.0.0.1 and a free port, for the web tests: fixed answers
// by path, a stalling path that never answers, a count of requests served and the bodies
// of the posts received.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace EngineIoTest {

struct Route {
  int status = 200;
  std::string body;
  bool stall = false;      // accept, read the request, never answer
  bool sendLength = true;  // without it the body ends when the connection closes
  std::string headers;     // extra header lines, each ending in \r\n
};

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void Add(const std::string& path, Route route);
  std::string Url(const std::string& path) const;
  int Requests() const { return requests_; }
  std::vector<std::string> PostedBodies();

 private:
  void Accept();
  void Serve(int client);
  void ReadBody(int client, const std::string& request);

  int listener_ = -1;
  int port_ = 0;
  int wake_[2] = {-1, -1};
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::vector<std::string> bodies_;
  std::thread acceptor_;
  std::vector<std::thread> clients_;
};

}  // namespace EngineIoTest
