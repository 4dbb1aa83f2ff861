#include "engine/core/dispatcher.h"

namespace eng {

void MainThreadDispatcher::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

size_t MainThreadDispatcher::Drain() {
  {
    std::lock_guard lock(mutex_);
    running_.swap(queue_);
  }
  size_t n = running_.size();
  for (auto& work : running_) work();
  running_.clear();
  return n;
}

size_t MainThreadDispatcher::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

MainThreadDispatcher& GetDispatcher() {
  static MainThreadDispatcher instance;
  return instance;
}

}  // namespace eng
