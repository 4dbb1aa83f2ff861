#include "engine/net/http_client.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <pthread.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/net/http_request_check.h"
#include "engine/net/http_transfer.h"

namespace eng {
namespace {

// Every request is an expected result of the dispatcher from Get() until
// its answer is posted (or the client is destroyed first).
struct Job {
  HttpRequest request;
  HttpCallback done;
  MainThreadDispatcher::Expected expected;
};

void Deliver(MainThreadDispatcher& dispatcher, const std::weak_ptr<int>& alive, HttpCallback done,
             HttpResponse response, MainThreadDispatcher::Expected expected) {
  dispatcher.Post(
      [alive, done = std::move(done), response = std::move(response)]() mutable {
        if (alive.lock()) done(std::move(response));
      },
      std::move(expected));
}

HttpResponse Refused(std::string text) {
  HttpResponse response;
  response.error = HttpError::InvalidRequest;
  response.errorText = std::move(text);
  return response;
}

// Signals sent to the whole process (Ctrl+C, SIGTERM) are the main thread's:
// it sees them between frames. Taken by the worker, one would wait for the
// worker to be scheduled again while the main thread plays on.
void LeaveProcessSignalsToTheMainThread() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, sig);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

class HttpClient::Worker {
 public:
  Worker(MainThreadDispatcher& dispatcher, std::weak_ptr<int> alive)
      : dispatcher_(dispatcher), alive_(std::move(alive)) {
    InitCurlOnce();
    multi_ = curl_multi_init();
    thread_ = std::thread([this] {
      LeaveProcessSignalsToTheMainThread();
      Run();
    });
  }

  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    // After the join, so that callbacks never delivered are destroyed on the
    // client's own thread.
    for (auto& active : active_) curl_multi_remove_handle(multi_, active.transfer->Handle());
    active_.clear();
    curl_multi_cleanup(multi_);
  }

  void Submit(Job job) {
    {
      std::lock_guard lock(mutex_);
      queued_.push_back(std::move(job));
    }
    curl_multi_wakeup(multi_);
  }

 private:
  struct Active {
    std::unique_ptr<HttpTransfer> transfer;
    HttpCallback done;
    MainThreadDispatcher::Expected expected;
  };

  void Run() {
    while (StartQueued()) {
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &left))
        if (message->msg == CURLMSG_DONE) Complete(message->easy_handle, message->data.result);
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  // Moves queued jobs into curl; false once the client is going away.
  bool StartQueued() {
    std::vector<Job> jobs;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return false;
      jobs.swap(queued_);
    }
    for (auto& job : jobs) {
      auto transfer = std::make_unique<HttpTransfer>(std::move(job.request));
      if (!transfer->Handle() || curl_multi_add_handle(multi_, transfer->Handle()) != CURLM_OK) {
        HttpResponse failed;
        failed.error = HttpError::Transfer;
        failed.errorText = "transfer failed: curl could not start the request";
        Deliver(dispatcher_, alive_, std::move(job.done), std::move(failed), std::move(job.expected));
        continue;
      }
      active_.push_back({std::move(transfer), std::move(job.done), std::move(job.expected)});
    }
    return true;
  }

  void Complete(CURL* easy, CURLcode code) {
    auto it =
        std::find_if(active_.begin(), active_.end(), [easy](const Active& a) { return a.transfer->Handle() == easy; });
    if (it == active_.end()) return;
    curl_multi_remove_handle(multi_, easy);
    Deliver(dispatcher_, alive_, std::move(it->done), it->transfer->Finish(code), std::move(it->expected));
    active_.erase(it);
  }

  MainThreadDispatcher& dispatcher_;
  std::weak_ptr<int> alive_;
  CURLM* multi_ = nullptr;
  std::mutex mutex_;
  std::vector<Job> queued_;
  bool stopping_ = false;
  std::vector<Active> active_;  // worker thread only, until it is joined
  std::thread thread_;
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
    Deliver(dispatcher_, alive_, std::move(done), Refused(std::move(problem)), std::move(expected));
    return;
  }
  if (!worker_) worker_ = std::make_unique<Worker>(dispatcher_, alive_);
  worker_->Submit({std::move(request), std::move(done), std::move(expected)});
}

}  // namespace eng
