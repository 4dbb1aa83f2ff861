#pragma once
// A real HTTP server on 127.0.0.1 with a port the OS picks, serving the
// documents and misbehaviours the client tests need. Handlers that hold a
// connection open (stall, trickle) are let go when the server is destroyed,
// so a test never waits for them.
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

// What the server saw of the last /echo request.
struct SeenRequest {
  std::string target;  // path and query as sent
  httplib::Params params;
  std::string contentType;
};

class LoopbackServer {
 public:
  static constexpr size_t kTenMegabytes = 10 * 1024 * 1024;
  static constexpr const char* kDocument = "{'ADMode': 'ADMode_Demo', \"TrackVideoCount\": \"3\"}";

  LoopbackServer();
  ~LoopbackServer();

  int Port() const { return port_; }
  std::string Url(const std::string& path) const;
  SeenRequest LastEcho() const;

 private:
  void AddRoutes();
  void AddSlowRoutes();
  // Waits up to `wait` for the release; true once released.
  bool WaitForRelease(std::chrono::milliseconds wait);

  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable released_cv_;
  bool released_ = false;
  SeenRequest lastEcho_;
};

// A port on 127.0.0.1 that is bound but never listens: connecting to it is
// refused, and nobody else can take it while this lives.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = -1;
};

// A listener on 127.0.0.1 whose accept queue is kept full and never
// drained: the kernel drops further connection attempts, so connecting
// hangs until the client's connect timeout.
class FullListener {
 public:
  FullListener();
  ~FullListener();
  int Port() const { return port_; }

 private:
  int listener_ = -1;
  std::vector<int> fillers_;
  int port_ = -1;
};

}  // namespace nettest
