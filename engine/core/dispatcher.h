#pragma once
// The only way work from other threads (HTTP replies, ad SDK callbacks)
// reaches game code: post it here, and the frame loop runs it on the main
// thread once per frame. Work posted while draining runs next frame.
//
// Work that a thread has started and whose result it will post is
// "expected": a frame loop that does not follow real time (headless runs,
// scripts) waits for expected results before it starts a frame, so they
// land in the same frame on a fast machine and on a slow one.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadDispatcher {
 public:
  // One result on its way. Posting with it, or dropping it (the work was
  // abandoned), ends the wait for it; it may be moved to and dropped on any
  // thread.
  class Expected {
   public:
    Expected() = default;
    Expected(Expected&& other) noexcept : owner_(other.owner_) { other.owner_ = nullptr; }
    Expected& operator=(Expected&& other) noexcept;
    ~Expected() { Drop(); }
    Expected(const Expected&) = delete;
    Expected& operator=(const Expected&) = delete;

   private:
    friend class MainThreadDispatcher;
    explicit Expected(MainThreadDispatcher* owner) : owner_(owner) {}
    void Drop();
    MainThreadDispatcher* owner_ = nullptr;
  };

  void Post(std::function<void()> work);
  // Posts the expected result; the wait for it ends in the same step.
  void Post(std::function<void()> work, Expected expected);
  // Call on the thread that starts the work, before handing it over.
  Expected Expect();

  // Runs everything posted before the call; returns how many ran.
  size_t Drain();
  size_t Pending() const;
  // Results expected and not yet posted.
  size_t Expecting() const;
  // Blocks until every expected result has been posted; false when the
  // limit passed first.
  bool WaitForExpected(std::chrono::milliseconds limit);

 private:
  void Arrived();  // with mutex_ held

  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::function<void()>> queue_;
  std::vector<std::function<void()>> running_;
  size_t expecting_ = 0;
};

MainThreadDispatcher& GetDispatcher();

}  // namespace eng
