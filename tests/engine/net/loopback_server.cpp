#include "engine/net/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace nettest {

using namespace std::chrono_literals;

LoopbackServer::LoopbackServer() {
  AddRoutes();
  AddSlowRoutes();
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("loopback server: no port");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() before listening has begun would leave the thread listening.
  while (!server_.is_running()) std::this_thread::sleep_for(1ms);
}

LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  released_cv_.notify_all();
  server_.stop();
  thread_.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

SeenRequest LoopbackServer::LastEcho() const {
  std::lock_guard lock(mutex_);
  return lastEcho_;
}

bool LoopbackServer::WaitForRelease(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  return released_cv_.wait_for(lock, wait, [this] { return released_; });
}

void LoopbackServer::AddRoutes() {
  using httplib::Request;
  using httplib::Response;
  server_.Get("/doc", [](const Request&, Response& res) { res.set_content(kDocument, "application/json"); });
  server_.Get("/empty", [](const Request&, Response& res) { res.set_content("", "text/plain"); });
  server_.Get("/status/503", [](const Request&, Response& res) {
    res.status = 503;
    res.set_content("down for maintenance", "text/plain");
  });
  server_.Get("/nested", [](const Request&, Response& res) {
    res.set_content(std::string(100000, '[') + std::string(100000, ']'), "application/json");
  });
  server_.Get("/malformed", [](const Request&, Response& res) {
    res.set_content("{'ADMode': 'ADMode_Demo',, }", "application/json");
  });
  server_.Get("/cut-document",
              [](const Request&, Response& res) { res.set_content("{'ADMode': 'ADMode_De", "application/json"); });
  // Announces 100 bytes, sends 50 and hangs up.
  server_.Get("/truncated", [](const Request&, Response& res) {
    res.set_content_provider(100, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
      if (offset > 0) return false;
      sink.write(std::string(50, 'x').data(), 50);
      return true;
    });
  });
  // Binary, so that the server sends them as they are.
  server_.Get("/big-length", [](const Request&, Response& res) {
    res.set_content(std::string(kTenMegabytes, 'x'), "application/octet-stream");
  });
  server_.Get("/big-chunked", [](const Request&, Response& res) {
    res.set_chunked_content_provider("application/octet-stream",
                                     [sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
                                       if (sent >= kTenMegabytes) {
                                         sink.done();
                                         return true;
                                       }
                                       std::string chunk(64 * 1024, 'x');
                                       sent += chunk.size();
                                       return sink.write(chunk.data(), chunk.size());
                                     });
  });
  // Text, which the server compresses for a client that accepts it: a
  // small transfer that unpacks to ten megabytes.
  server_.Get("/big-compressible",
              [](const Request&, Response& res) { res.set_content(std::string(kTenMegabytes, 'x'), "text/plain"); });
  server_.Get("/echo", [this](const Request& req, Response& res) {
    {
      std::lock_guard lock(mutex_);
      lastEcho_ = {req.target, req.params, req.get_header_value("Content-Type")};
    }
    res.set_content("ok", "text/plain");
  });
  server_.Get("/redirect", [](const Request&, Response& res) { res.set_redirect("/doc"); });
  // A single header line of 2 MB, and 2 MB of header lines of 8 KB each.
  server_.Get("/huge-header", [](const Request&, Response& res) {
    res.set_header("X-Padding", std::string(2 * 1024 * 1024, 'h'));
    res.set_content("ok", "text/plain");
  });
  server_.Get("/many-headers", [](const Request&, Response& res) {
    for (int i = 0; i < 256; ++i) res.set_header("X-Padding-" + std::to_string(i), std::string(8 * 1024, 'h'));
    res.set_content("ok", "text/plain");
  });
  // Headers well inside the limits still arrive with their document.
  server_.Get("/large-headers", [](const Request&, Response& res) {
    for (int i = 0; i < 8; ++i) res.set_header("X-Padding-" + std::to_string(i), std::string(8 * 1024, 'h'));
    res.set_content(kDocument, "application/json");
  });
  server_.Get("/redirect-to-file", [](const Request&, Response& res) { res.set_redirect("file:///etc/hostname"); });
}

void LoopbackServer::AddSlowRoutes() {
  using httplib::Request;
  using httplib::Response;
  // Accepts the request and answers nothing until released.
  server_.Get("/stall", [this](const Request&, Response& res) {
    WaitForRelease(30s);
    res.set_content("late", "text/plain");
  });
  // Headers at once, then one byte every 50 ms until released or the client leaves.
  server_.Get("/trickle", [this](const Request&, Response& res) {
    res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
      if (WaitForRelease(50ms)) {
        sink.done();
        return true;
      }
      return sink.write("x", 1);
    });
  });
}

namespace {

// Binds a TCP socket to 127.0.0.1 on a port the OS picks; returns the port.
int BindLoopback(int fd) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof addr;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
    throw std::runtime_error("loopback socket: no port");
  return ntohs(addr.sin_port);
}

}  // namespace

RefusingPort::RefusingPort() {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  port_ = BindLoopback(fd_);
}

RefusingPort::~RefusingPort() {
  if (fd_ >= 0) ::close(fd_);
}

FullListener::FullListener() {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  port_ = BindLoopback(listener_);
  if (::listen(listener_, 0) != 0) throw std::runtime_error("full listener: listen failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port_));
  // A backlog of 0 holds one connection; the others wait for a reply that never comes.
  for (int i = 0; i < 3; ++i) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers_.push_back(fd);
  }
  std::this_thread::sleep_for(20ms);  // the handshakes on loopback finish at once
}

FullListener::~FullListener() {
  for (int fd : fillers_) ::close(fd);
  ::close(listener_);
}

}  // namespace nettest
