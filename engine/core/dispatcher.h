#pragma once
// The only way work from other threads (HTTP replies, ad SDK callbacks)
// reaches game code: post it here, and the frame loop runs it on the main
// thread once per frame. Work posted while draining runs next frame.
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadDispatcher {
 public:
  void Post(std::function<void()> work);
  // Runs everything posted before the call; returns how many ran.
  size_t Drain();
  size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
  std::vector<std::function<void()>> running_;
};

MainThreadDispatcher& GetDispatcher();

}  // namespace eng
