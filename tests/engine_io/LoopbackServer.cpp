/*
 * Runs one accepting thread plus one thread for each connection, which reads a request, records
 * it, answers by path and closes. The routes and posted bodies are shared with the test's thread
 * under one mutex, while the request count and the stop flag are atomics. A pipe wakes the threads
 * that are blocked in poll when the server is destroyed.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace EngineIoTest {

namespace {

void SendAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed connection
    // into an error return instead of a SIGPIPE that would end the test process.
    const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client went away, as it may on purpose
    done += static_cast<std::size_t>(n);
  }
}

// The body announced by Content-Length, read to its end.
std::string Body(int client, const std::string& request) {
  const std::size_t headEnd = request.find("\r\n\r\n");
  const std::size_t field = request.find("Content-Length: ");
  // A match beyond the blank line belongs to the body and is not a header.
  if (headEnd == std::string::npos || field == std::string::npos || field > headEnd) return {};
  // The field name with its colon and space is 16 characters long, and stoul stops at the carriage
  // return after the digits.
  const std::size_t length = std::stoul(request.substr(field + 16));
  // The reads that fetched the head may already have taken in the start of the body, so only the
  // rest is received below.
  std::string body = request.substr(headEnd + 4);
  char buffer[4096];
  while (body.size() < length) {
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    body.append(buffer, static_cast<std::size_t>(n));
  }
  return body;
}

}  // namespace

std::vector<std::string> LoopbackServer::PostedBodies() {
  std::lock_guard lock(mutex_);
  return bodies_;
}

void LoopbackServer::ReadBody(int client, const std::string& request) {
  if (request.rfind("POST ", 0) != 0) return;
  std::string body = Body(client, request);
  // The lock is taken after the body has been read, so a slow client does not hold up the other
  // threads.
  std::lock_guard lock(mutex_);
  bodies_.push_back(std::move(body));
}

LoopbackServer::LoopbackServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname reports below.
  address.sin_port = 0;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0) {
    throw std::runtime_error("loopback server: cannot listen");
  }
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  if (::pipe(wake_) != 0) throw std::runtime_error("loopback server: no pipe");
  // Started last, because Accept uses the listener and the pipe at once.
  acceptor_ = std::thread([this] { Accept(); });
}

LoopbackServer::~LoopbackServer() {
  // The flag is set before the byte is written, so a thread woken by the pipe finds it true.
  // Nobody reads the byte, so the pipe stays readable for every thread that polls it.
  stopping_ = true;
  [[maybe_unused]] const ssize_t n = ::write(wake_[1], "x", 1);
  // The acceptor is joined first because it appends to clients_, which is walked next.
  acceptor_.join();
  for (auto& client : clients_) client.join();
  ::close(listener_);
  ::close(wake_[0]);
  ::close(wake_[1]);
}

void LoopbackServer::Add(const std::string& path, Route route) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(route);
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::Accept() {
  while (!stopping_) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN)) continue;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client >= 0) clients_.emplace_back([this, client] { Serve(client); });
  }
}

void LoopbackServer::Serve(int client) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  ReadBody(client, request);
  // Counted before the answer is sent, so a client that has its answer is already included in
  // Requests().
  ++requests_;
  const std::size_t start = request.find(' ') + 1;
  // For "GET /b HTTP/1.1" start is 4 and the next space is at 6, which gives "/b".
  const std::string path = request.substr(start, request.find(' ', start) - start);
  Route route{404, "not found"};
  {
    std::lock_guard lock(mutex_);
    // The route is copied so that the lock is not held while sending and Add can replace the route
    // meanwhile.
    if (const auto found = routes_.find(path); found != routes_.end()) route = found->second;
  }
  if (route.stall) {
    // The request has been read, so the client's socket becomes readable when the client closes
    // it, which ends the stall.
    pollfd fds[2] = {{client, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    while (!stopping_ && !(fds[0].revents & (POLLIN | POLLHUP))) ::poll(fds, 2, 100);
  } else {
    std::string head = "HTTP/1.1 " + std::to_string(route.status) + " X\r\nConnection: close\r\n";
    head += route.headers;
    if (route.sendLength) head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
    SendAll(client, head + "\r\n" + route.body);
  }
  ::shutdown(client, SHUT_RDWR);
  ::close(client);
}

}  // namespace EngineIoTest
