/*
 * Runs coroutines in steps, driven by a host's ticks. Start hands a coroutine to the host and
 * resumes it up to its first wait; each wait is stored in the promise, and Tick resumes the
 * routine once Ready accepts it. A co_awaited child runs in its parent's place until it finishes.
 * Stopping only marks an entry: Sweep destroys marked frames, and runs only when ticking_ is zero,
 * so no frame is freed while it may be executing.
 */
#include "engine/core/routine.h"

#include <exception>
#include <unordered_set>

#include "engine/core/log.h"

namespace eng {
namespace {

uint64_t g_nextId = 0;

// Shared by all hosts and unlocked, so hosts must all be used on one thread.
std::unordered_set<uint64_t>& Running() {
  static std::unordered_set<uint64_t> running;
  return running;
}

}  // namespace

// A stopped or finished routine still counts here until Sweep removes it, unlike in
// RoutineHost::IsRunning.
bool IsRoutineRunning(RoutineHandle handle) { return handle.Valid() && Running().count(handle.Id()) > 0; }

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (coro_) coro_.destroy();
    coro_ = o.coro_;
    o.coro_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (coro_) coro_.destroy();
}

bool Routine::Done() const { return !coro_ || coro_.promise().done; }

bool Routine::Awaiter::await_ready() const noexcept { return !child || child.promise().done; }

// Links the child below its parent so Tick can find it, and passes on the host whose clocks its
// waits use. Returning the child starts it at once.
std::coroutine_handle<> Routine::Awaiter::await_suspend(detail::RoutineCoro parent) noexcept {
  child.promise().parent = parent;
  child.promise().host = parent.promise().host;
  parent.promise().child = child;
  return child;
}

void Routine::Awaiter::await_resume() noexcept {}

Routine::Awaiter::~Awaiter() {
  // The awaiter lives in the parent's frame and owns the child, so destroying a root frees the
  // whole chain.
  if (child) child.destroy();
}

namespace detail {

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(RoutineCoro self) noexcept {
  auto& p = self.promise();
  p.done = true;
  if (p.parent) {
    // Unlinked so that Tick sees the parent as the innermost routine again; returning the parent
    // resumes it at once.
    p.parent.promise().child = {};
    return p.parent;
  }
  return std::noop_coroutine();
}

// The exception ends here: the routine counts as finished, and a waiting parent goes on as if the
// child had returned normally.
void RoutinePromise::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("Routine failed: ") + e.what());
  } catch (...) {
    LogError("Routine failed: unknown error");
  }
}

namespace {
Wait MakeWait(RoutinePromise& p, WaitKind kind) {
  Wait w;
  w.kind = kind;
  w.frame = p.host ? p.host->Frame() : 0;
  return w;
}
}  // namespace

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(NextFrame) {
  wait = MakeWait(*this, WaitKind::NextFrame);
  return {this};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitSeconds w) {
  wait = MakeWait(*this, WaitKind::Scaled);
  // With scaled time at 10 and seconds at 2.5, until is 12.5; the first later tick at or past that
  // resumes the routine.
  wait.until = (host ? host->ScaledTime() : 0) + w.seconds;
  return {this};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitRealtime w) {
  wait = MakeWait(*this, WaitKind::Realtime);
  wait.until = (host ? host->RealTime() : 0) + w.seconds;
  return {this};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitUntil w) {
  wait = MakeWait(*this, WaitKind::Until);
  wait.predicate = std::move(w.predicate);
  return {this};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(RoutineHandle h) {
  wait = MakeWait(*this, WaitKind::Handle);
  wait.handle = h;
  return {this};
}

}  // namespace detail

RoutineHost::RoutineHost() = default;

RoutineHost::~RoutineHost() { StopAll(); }

RoutineHandle RoutineHost::Start(Routine routine, std::string name) {
  detail::RoutineCoro coro = routine.Release();
  if (!coro) return {};
  coro.promise().host = this;
  uint64_t id = ++g_nextId;
  entries_.push_back({id, std::move(name), coro, false});
  Running().insert(id);
  // Raised while the routine runs, so a Stop or Start it calls leaves the sweeping to the
  // outermost call.
  ++ticking_;
  coro.resume();
  --ticking_;
  if (coro.promise().done) {
    for (auto& e : entries_)
      if (e.id == id) e.stopped = true;
  }
  if (ticking_ == 0) Sweep();
  return RoutineHandle(id);
}

void RoutineHost::Stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (e.id == handle.Id()) e.stopped = true;
  if (ticking_ == 0) Sweep();
}

void RoutineHost::Stop(std::string_view name) {
  for (auto& e : entries_)
    if (e.name == name) e.stopped = true;
  if (ticking_ == 0) Sweep();
}

void RoutineHost::StopAll() {
  for (auto& e : entries_) e.stopped = true;
  if (ticking_ == 0) Sweep();
}

bool RoutineHost::IsRunning(RoutineHandle handle) const {
  for (const auto& e : entries_)
    if (e.id == handle.Id()) return !e.stopped;
  return false;
}

size_t RoutineHost::RunningCount() const {
  size_t n = 0;
  for (const auto& e : entries_) n += e.stopped ? 0 : 1;
  return n;
}

bool RoutineHost::Ready(const detail::Wait& w) const {
  using detail::WaitKind;
  switch (w.kind) {
    case WaitKind::None: return true;
    case WaitKind::NextFrame: return frame_ > w.frame;
    // The frame check makes even a wait of 0 seconds last until a later frame.
    case WaitKind::Scaled: return frame_ > w.frame && scaledTime_ >= w.until;
    case WaitKind::Realtime: return frame_ > w.frame && realTime_ >= w.until;
    case WaitKind::Until: return frame_ > w.frame && (!w.predicate || w.predicate());
    case WaitKind::Handle: return !IsRoutineRunning(w.handle);
  }
  return true;
}

void RoutineHost::Tick(uint64_t frame, double scaledDelta, double unscaledDelta) {
  frame_ = frame;
  scaledTime_ += scaledDelta;
  realTime_ += unscaledDelta;
  ++ticking_;
  // Routines started during this tick already ran up to their first wait.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].stopped) continue;
    detail::RoutineCoro root = entries_[i].root;
    // Only the innermost child holds the wait in force; its ancestors are suspended on their
    // children.
    detail::RoutineCoro leaf = root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    if (!Ready(leaf.promise().wait)) continue;
    leaf.resume();
    // The vector may have grown while the routine ran: index afresh.
    if (root.promise().done) entries_[i].stopped = true;
  }
  --ticking_;
  if (ticking_ == 0) Sweep();
}

void RoutineHost::Sweep() {
  std::vector<Entry> doomed;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->stopped) {
      // Moved out first, because destructors run below may call Start and grow entries_, which
      // would break this iteration.
      doomed.push_back(std::move(*it));
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& e : doomed) {
    Running().erase(e.id);
    // Destroying a frame may run destructors that start or stop routines.
    ++ticking_;
    e.root.destroy();
    --ticking_;
  }
}

}  // namespace eng
