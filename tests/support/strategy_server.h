#pragma once
// A real HTTP server on 127.0.0.1 (a port the OS picks) for the platform
// layer's tests: documents by path, the misbehaviours a strategy server can
// show, and a record of every request it saw. Handlers that hold a
// connection open are let go when the server is destroyed.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct SeenRequest {
  std::string path;    // decoded path
  std::string target;  // path and query as sent
  httplib::Params params;
  std::string contentType;
};

class StrategyServer {
 public:
  static constexpr size_t kTenMegabytes = 10 * 1024 * 1024;

  StrategyServer() {
    server_.Get(R"(/stall/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      WaitForRelease(std::chrono::seconds(30));
      res.set_content("{}", "text/plain");
    });
    // Headers at once, then one byte every 50 ms: never idle long enough
    // for a low-speed limit, so only the total timeout ends it.
    server_.Get(R"(/trickle/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        if (WaitForRelease(std::chrono::milliseconds(50))) {
          sink.done();
          return true;
        }
        return sink.write(" ", 1);
      });
    });
    server_.Get(R"(/down503/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      res.status = 503;
      res.set_content("down for maintenance", "text/plain");
    });
    // Announces 100 bytes, sends 50 and hangs up.
    server_.Get(R"(/truncated/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      res.set_content_provider(100, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset > 0) return false;
        sink.write(std::string(50, ' ').data(), 50);
        return true;
      });
    });
    server_.Get(R"(/huge/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      res.set_content(std::string(kTenMegabytes, ' '), "application/octet-stream");
    });
    // The document under the rest of the path, after SetSlowDelay's pause:
    // a slow server, or a slow machine.
    server_.Get(R"(/slow(/.*))", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      std::chrono::milliseconds delay;
      {
        std::lock_guard lock(mutex_);
        delay = slowDelay_;
      }
      WaitForRelease(delay);
      Answer(req.matches[1].str(), res);
    });
    server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req);
      Answer(req.path, res);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("strategy server: no port");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~StrategyServer() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    releasedCv_.notify_all();
    server_.stop();
    thread_.join();
  }

  // "http://127.0.0.1:<port>" + path.
  std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void Serve(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    documents_[path] = std::move(body);
  }

  void SetSlowDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    slowDelay_ = delay;
  }

  std::vector<SeenRequest> Seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  std::vector<SeenRequest> SeenAt(const std::string& path) const {
    std::vector<SeenRequest> out;
    for (auto& r : Seen())
      if (r.path == path) out.push_back(r);
    return out;
  }

 private:
  void Record(const httplib::Request& req) {
    std::lock_guard lock(mutex_);
    seen_.push_back({req.path, req.target, req.params, req.get_header_value("Content-Type")});
  }
  void Answer(const std::string& path, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    auto it = documents_.find(path);
    if (it == documents_.end()) {
      res.status = 404;
      res.set_content("no such document", "text/plain");
      return;
    }
    res.set_content(it->second, "text/plain");
  }
  bool WaitForRelease(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return releasedCv_.wait_for(lock, wait, [this] { return released_; });
  }

  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable releasedCv_;
  bool released_ = false;
  std::chrono::milliseconds slowDelay_{1500};
  std::map<std::string, std::string> documents_;
  std::vector<SeenRequest> seen_;
};

// A port on 127.0.0.1 that is bound but never listens: connecting is
// refused, and nothing else can take the port while this lives.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
      throw std::runtime_error("refusing port: no port");
    port_ = ntohs(addr.sin_port);
  }
  ~RefusingPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int fd_ = -1;
  int port_ = -1;
};

}  // namespace testsupport
