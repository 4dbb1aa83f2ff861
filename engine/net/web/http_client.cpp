// The browser's HTTP client: the same contract as the native one (results through the dispatcher,
// each request an expected result until its answer is posted, none delivered after destruction),
// with no worker thread: fetch answers on the main thread between frames, and file: addresses are
// read from the game's own file system (the packaged content).
#include "engine/net/http_client.h"

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/http_request_check.h"
#include "engine/net/web/http_transfer.h"

namespace eng {
namespace {

void Deliver(MainThreadDispatcher& dispatcher, const std::weak_ptr<int>& alive, HttpCallback done,
             HttpResponse response, MainThreadDispatcher::Expected expected) {
  dispatcher.Post(
      [alive, done = std::move(done), response = std::move(response)]() mutable {
        if (alive.lock()) done(std::move(response));
      },
      std::move(expected));
}

HttpResponse Failure(HttpError error, std::string text) {
  HttpResponse response;
  response.error = error;
  response.errorText = std::move(text);
  return response;
}

// file:///abs/path or file:/abs/path; the body capped like any download.
HttpResponse ReadFileUrl(std::string_view url, size_t maxBodyBytes) {
  std::string_view path = url.substr(5);
  if (path.starts_with("//")) path.remove_prefix(2);
  if (!path.starts_with("/")) return Failure(HttpError::InvalidRequest, "bad address");
  std::ifstream in{std::string(path), std::ios::binary};
  if (!in) return Failure(HttpError::FileUnreadable, "file not readable");
  HttpResponse response;
  char buffer[16384];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    auto got = static_cast<size_t>(in.gcount());
    if (response.body.size() + got > maxBodyBytes) return Failure(HttpError::BodyTooLarge, "body too large");
    response.body.append(buffer, got);
  }
  if (in.bad()) return Failure(HttpError::FileUnreadable, "file not readable");
  return response;
}

}  // namespace

// The requests in flight. Destroying the client drops their expected results while the
// dispatcher is still there; an answer arriving later finds its slot gone and is ignored.
class HttpClient::Worker {
 public:
  struct Slot {
    HttpCallback done;
    MainThreadDispatcher::Expected expected;
  };

  std::shared_ptr<Slot> Add(HttpCallback done, MainThreadDispatcher::Expected expected) {
    auto slot = std::make_shared<Slot>(Slot{std::move(done), std::move(expected)});
    slots_.push_back(slot);
    return slot;
  }

  void Remove(const std::shared_ptr<Slot>& slot) { std::erase(slots_, slot); }

 private:
  std::vector<std::shared_ptr<Slot>> slots_;
};

HttpClient::HttpClient(MainThreadDispatcher& dispatcher) : dispatcher_(dispatcher), alive_(std::make_shared<int>(0)) {}

HttpClient::~HttpClient() {
  alive_.reset();
  worker_.reset();
}

void HttpClient::Get(HttpRequest request, HttpCallback done) {
  if (!done) done = [](HttpResponse) {};
  MainThreadDispatcher::Expected expected = dispatcher_.Expect();
  if (std::string problem = CheckHttpRequest(request); !problem.empty()) {
    Deliver(dispatcher_, alive_, std::move(done), Failure(HttpError::InvalidRequest, std::move(problem)),
            std::move(expected));
    return;
  }
  if (std::string_view(request.url).starts_with("file:")) {
    Deliver(dispatcher_, alive_, std::move(done), ReadFileUrl(request.url, request.limits.maxBodyBytes),
            std::move(expected));
    return;
  }
  if (!worker_) worker_ = std::make_unique<Worker>();
  std::weak_ptr<Worker::Slot> slot = worker_->Add(std::move(done), std::move(expected));
  HttpTransfer::Start(std::move(request), [this, slot](HttpResponse response) {
    // A live slot means this client (and so its dispatcher) still exists.
    std::shared_ptr<Worker::Slot> held = slot.lock();
    if (!held) return;
    Deliver(dispatcher_, alive_, std::move(held->done), std::move(response), std::move(held->expected));
    worker_->Remove(held);
  });
}

}  // namespace eng
