/*
 * Carries callables from worker threads to the thread that drains them, and counts the results
 * still on their way; mutex_ guards both the queue and the count. Each Expect adds one to the
 * count, and its ticket takes one off, either by posting or by being dropped. The count reaching
 * zero wakes whoever blocks in WaitForExpected.
 */
#include "engine/core/dispatcher.h"

namespace eng {

MainThreadDispatcher::Expected& MainThreadDispatcher::Expected::operator=(Expected&& other) noexcept {
  if (this != &other) {
    Drop();
    owner_ = other.owner_;
    other.owner_ = nullptr;
  }
  return *this;
}

void MainThreadDispatcher::Expected::Drop() {
  if (!owner_) return;
  std::lock_guard lock(owner_->mutex_);
  owner_->Arrived();
  owner_ = nullptr;
}

void MainThreadDispatcher::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

void MainThreadDispatcher::Post(std::function<void()> work, Expected expected) {
  std::lock_guard lock(mutex_);
  if (work) queue_.push_back(std::move(work));
  // Under the same lock as the queue: a waiter never sees the result gone
  // from the expected count and not yet in the queue.
  if (expected.owner_ == this) {
    // Cleared first, or the parameter's destructor would count the same result a second time.
    expected.owner_ = nullptr;
    Arrived();
  }
}

MainThreadDispatcher::Expected MainThreadDispatcher::Expect() {
  std::lock_guard lock(mutex_);
  ++expecting_;
  return Expected(this);
}

void MainThreadDispatcher::Arrived() {
  if (expecting_ > 0) --expecting_;
  if (expecting_ == 0) arrived_.notify_all();
}

size_t MainThreadDispatcher::Drain() {
  {
    std::lock_guard lock(mutex_);
    // Only the swap is locked; the work runs unlocked, so it may post again without deadlock, into
    // the now separate queue_.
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

size_t MainThreadDispatcher::Expecting() const {
  std::lock_guard lock(mutex_);
  return expecting_;
}

bool MainThreadDispatcher::WaitForExpected(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return arrived_.wait_for(lock, limit, [this] { return expecting_ == 0; });
}

MainThreadDispatcher& GetDispatcher() {
  static MainThreadDispatcher instance;
  return instance;
}

}  // namespace eng
