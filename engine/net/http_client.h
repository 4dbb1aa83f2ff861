#pragma once
// HTTP GET (and file: reads) off the main thread. Requests run on one worker
// thread that the client starts on first use; each result is posted to the
// main-thread dispatcher, so callbacks run on the thread that drains it,
// never inside Get() and never on the worker.
//
// Create, use and destroy a client on the main thread. Destroying it aborts
// the transfers in flight, joins the worker and drops every result not yet
// delivered: no callback runs after the destructor has begun.
#include <functional>
#include <memory>

#include "engine/core/dispatcher.h"
#include "engine/net/http_types.h"

namespace eng {

using HttpCallback = std::function<void(HttpResponse)>;

class HttpClient {
 public:
  explicit HttpClient(MainThreadDispatcher& dispatcher = GetDispatcher());
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Never blocks. A request that cannot be sent (no address, a header with a
  // line break) fails through the dispatcher like any other.
  void Get(HttpRequest request, HttpCallback done);

 private:
  class Worker;

  MainThreadDispatcher& dispatcher_;
  // Results check it when they are drained; reset first on destruction.
  std::shared_ptr<int> alive_;
  std::unique_ptr<Worker> worker_;
};

}  // namespace eng
