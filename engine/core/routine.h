#pragma once
// Resumable routines on C++20 coroutines.
//
//   eng::Routine Blink(Light& l) {
//     while (true) {
//       l.Toggle();
//       co_await eng::WaitSeconds{0.5};
//     }
//   }
//   host.Start(Blink(light), "blink");
//
// A started routine runs at once up to its first wait. Waiting routines resume
// in RoutineHost::Tick, which the frame loop calls after the frame's updates,
// in the order they were started. Awaitables:
//   NextFrame{}        the next tick of a later frame
//   WaitSeconds{s}     s seconds of scaled (game) time
//   WaitRealtime{s}    s seconds of unscaled time
//   WaitUntil{pred}    the first tick of a later frame on which pred() is true
//   RoutineHandle      until that routine (started on any host) has ended
//   Routine            runs the routine nested, resumes when it ends
// With g++ 12 keep each co_await in a statement of its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/coroutine.h"

namespace eng {

class RoutineHost;

struct NextFrame {};
struct WaitSeconds {
  double seconds;
};
struct WaitRealtime {
  double seconds;
};
struct WaitUntil {
  std::function<bool()> predicate;
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  uint64_t Id() const { return id_; }
  bool Valid() const { return id_ != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;

 private:
  uint64_t id_ = 0;
};

// Whether a routine is still running anywhere (false for an invalid handle).
bool IsRoutineRunning(RoutineHandle handle);

namespace detail {
enum class WaitKind { None, NextFrame, Scaled, Realtime, Until, Handle };

struct RoutinePromise;
using RoutineCoro = std::coroutine_handle<RoutinePromise>;

struct Wait {
  WaitKind kind = WaitKind::None;
  uint64_t frame = 0;   // frame the wait began in
  double until = 0;     // host time at which a timed wait ends
  std::function<bool()> predicate;
  RoutineHandle handle;
};
}  // namespace detail

class [[nodiscard]] Routine {
 public:
  using promise_type = detail::RoutinePromise;

  Routine() = default;
  explicit Routine(detail::RoutineCoro h) : coro_(h) {}
  Routine(Routine&& o) noexcept : coro_(o.coro_) { o.coro_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(coro_); }
  bool Done() const;
  detail::RoutineCoro Release() {
    auto h = coro_;
    coro_ = {};
    return h;
  }

  // Awaiting a Routine runs it nested inside the awaiting one.
  struct Awaiter {
    detail::RoutineCoro child;
    bool await_ready() const noexcept;
    std::coroutine_handle<> await_suspend(detail::RoutineCoro parent) noexcept;
    void await_resume() noexcept;
    ~Awaiter();
  };
  Awaiter operator co_await() && { return Awaiter{Release()}; }

 private:
  detail::RoutineCoro coro_;
};

namespace detail {

struct RoutinePromise {
  RoutineHost* host = nullptr;
  RoutineCoro parent;   // the routine awaiting this one, if nested
  RoutineCoro child;    // the nested routine this one awaits
  Wait wait;
  bool done = false;

  Routine get_return_object() { return Routine(RoutineCoro::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(RoutineCoro self) noexcept;
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  struct WaitAwaiter {
    RoutinePromise* promise;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoro) const noexcept {}
    void await_resume() const noexcept { promise->wait = {}; }
  };
  WaitAwaiter await_transform(NextFrame);
  WaitAwaiter await_transform(WaitSeconds w);
  WaitAwaiter await_transform(WaitRealtime w);
  WaitAwaiter await_transform(WaitUntil w);
  WaitAwaiter await_transform(RoutineHandle h);
  Routine::Awaiter await_transform(Routine&& r) { return std::move(r).operator co_await(); }
};

}  // namespace detail

class RoutineHost {
 public:
  RoutineHost();
  ~RoutineHost();
  RoutineHost(const RoutineHost&) = delete;
  RoutineHost& operator=(const RoutineHost&) = delete;

  // Runs the routine up to its first wait; the handle stays valid as an id
  // after the routine ends (IsRunning then answers false).
  RoutineHandle Start(Routine routine, std::string name = {});
  void Stop(RoutineHandle handle);
  // Stops every running routine started under this name.
  void Stop(std::string_view name);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  size_t RunningCount() const;

  // Advances the host's clocks and resumes every routine whose wait is over.
  void Tick(uint64_t frame, double scaledDelta, double unscaledDelta);

  uint64_t Frame() const { return frame_; }
  double ScaledTime() const { return scaledTime_; }
  double RealTime() const { return realTime_; }

 private:
  struct Entry {
    uint64_t id;
    std::string name;
    detail::RoutineCoro root;
    bool stopped = false;
  };
  bool Ready(const detail::Wait& w) const;
  void Resume(Entry& e);
  void Sweep();

  std::vector<Entry> entries_;
  uint64_t frame_ = 0;
  double scaledTime_ = 0;
  double realTime_ = 0;
  int ticking_ = 0;
};

}  // namespace eng
