/*
 * Exercises coroutine routines run by a RoutineHost. Start runs a routine up to its first wait,
 * and later steps happen inside Tick, which is given a frame number and the scaled and unscaled
 * frame times. The routines write to logs, flags and counters owned by the test, so the checks
 * between ticks see in which frame a step ran. The later tests stop routines from outside and from
 * within, and start one in the middle of a tick.
 */
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Routine;
using eng::RoutineHost;

// Drives a host with a fixed frame time.
struct Driver {
  RoutineHost host;
  uint64_t frame = 0;
  // The frame number grows before the call, so the first tick is frame 1 and no two ticks share a
  // number.
  void Tick(double scaled = 0.1, double unscaled = 0.1) { host.Tick(++frame, scaled, unscaled); }
};

// The name is taken by value so that the suspended coroutine keeps its own copy; the log is a
// reference and has to outlive the routine. With steps = 2 it writes a0, a1 and aend, over two
// waits.
Routine Record(std::vector<std::string>& log, std::string name, int steps) {
  for (int i = 0; i < steps; ++i) {
    log.push_back(name + std::to_string(i));
    co_await eng::NextFrame{};
  }
  log.push_back(name + "end");
}

TEST(Routine, RunsToFirstWaitAtStartThenOneStepPerFrameInStartOrder) {
  Driver d;
  std::vector<std::string> log;
  d.host.Start(Record(log, "a", 2));
  d.host.Start(Record(log, "b", 1));
  // No tick has happened yet: both first entries come from Start itself.
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
  d.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1", "bend"}));
  d.Tick();
  EXPECT_EQ(log.back(), "aend");
  EXPECT_EQ(d.host.RunningCount(), 0u);
}

Routine WaitScaled(double s, bool& done) {
  co_await eng::WaitSeconds{s};
  done = true;
}
Routine WaitReal(double s, bool& done) {
  co_await eng::WaitRealtime{s};
  done = true;
}

TEST(Routine, TimedWaitsFollowTheirOwnClock) {
  struct Case {
    const char* name;
    bool realtime;
    double seconds, scaledStep, unscaledStep;
    int framesUntilDone;  // -1: never within 20 frames
  };
  // The steps of 0.25 are exact in binary, so four of them make 1.0 without rounding and the frame
  // counts are firm.
  const Case cases[] = {
      {"scaled 1s at 0.25/frame", false, 1.0, 0.25, 0.25, 4},
      {"scaled 1s while the game is paused", false, 1.0, 0.0, 0.25, -1},
      {"realtime 1s ignores the time scale", true, 1.0, 0.0, 0.25, 4},
      {"scaled 0s resumes on the next frame", false, 0.0, 0.0, 0.0, 1},
  };
  for (const auto& c : cases) {
    Driver d;
    bool done = false;
    d.host.Start(c.realtime ? WaitReal(c.seconds, done) : WaitScaled(c.seconds, done));
    int frames = 0;
    // The limit of 20 frames ends the paused case, whose scaled clock never moves.
    while (!done && frames < 20) {
      d.Tick(c.scaledStep, c.unscaledStep);
      ++frames;
    }
    EXPECT_EQ(done ? frames : -1, c.framesUntilDone) << c.name;
  }
}

Routine Inner(std::vector<std::string>& log) {
  log.push_back("inner start");
  co_await eng::NextFrame{};
  log.push_back("inner end");
}

Routine Outer(std::vector<std::string>& log) {
  log.push_back("outer start");
  // Awaiting the routine itself runs it as part of this one, without a Start on the host.
  co_await Inner(log);
  log.push_back("outer after inner");
  co_await Inner(log);
  log.push_back("outer end");
}

TEST(Routine, AwaitingARoutineRunsItNestedAndResumesWhenItEnds) {
  Driver d;
  std::vector<std::string> log;
  d.host.Start(Outer(log));
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
  d.Tick();
  // One tick carries on through the end of the first inner routine, back into the outer one and up
  // to the first wait of the second inner, with no frame lost in between.
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner",
                                           "inner start"}));
  d.Tick();
  EXPECT_EQ(log.back(), "outer end");
}

Routine WaitFor(eng::RoutineHandle h, bool& done) {
  co_await h;
  done = true;
}

TEST(Routine, AwaitingAHandleWaitsUntilThatRoutineEndsOrIsStopped) {
  Driver d;
  std::vector<std::string> log;
  bool done = false;
  // The child needs three ticks to end by itself, so after one tick the waiter is still held up;
  // it is the Stop that releases it.
  auto child = d.host.Start(Record(log, "c", 3));
  d.host.Start(WaitFor(child, done));
  d.Tick();
  EXPECT_FALSE(done);
  d.host.Stop(child);
  EXPECT_FALSE(eng::IsRoutineRunning(child));
  d.Tick();
  EXPECT_TRUE(done);
}

TEST(Routine, WaitUntilChecksFromTheNextFrame) {
  Driver d;
  bool flag = true, done = false;
  // The lambda captures nothing and takes references as parameters, because a coroutine does not
  // keep its closure object alive. The condition refers to the test's flag, so later changes are
  // seen.
  auto r = [](bool& f, bool& out) -> Routine {
    co_await eng::WaitUntil{[&f] { return f; }};
    out = true;
  };
  flag = false;
  d.host.Start(r(flag, done));
  d.Tick();
  EXPECT_FALSE(done);
  flag = true;
  // Changing the flag resumes nothing by itself; the condition is looked at in a tick.
  EXPECT_FALSE(done);
  d.Tick();
  EXPECT_TRUE(done);
}

// Counts live frames so a stopped routine is seen to be destroyed.
struct Alive {
  // A reference to the test's counter, which must outlive the coroutine frame holding this object.
  int& count;
  explicit Alive(int& c) : count(c) { ++count; }
  ~Alive() { --count; }
};

Routine Forever(int& alive) {
  Alive a(alive);
  while (true) co_await eng::NextFrame{};
}

Routine NestedForever(int& alive) {
  Alive a(alive);
  co_await Forever(alive);
}

TEST(Routine, StopByHandleAndByNameDestroysTheRoutineAndItsNestedOnes) {
  Driver d;
  int alive = 0;
  auto h = d.host.Start(NestedForever(alive), "x");
  d.host.Start(Forever(alive), "y");
  d.host.Start(Forever(alive), "y");
  // The nested pair counts two, the outer and the inner frame, and the two named "y" one each.
  // Stopping the pair by its handle takes away both of its frames.
  EXPECT_EQ(alive, 4);
  d.host.Stop(h);
  EXPECT_EQ(alive, 2);
  // One call by name ends both routines that share it.
  d.host.Stop(std::string_view("y"));
  EXPECT_EQ(alive, 0);
  d.Tick();
  EXPECT_EQ(d.host.RunningCount(), 0u);
}

// The handle comes by reference because Start runs the body up to its first wait before it returns
// the handle. The first co_await lets the test assign self before it is used.
Routine StopSelf(RoutineHost& host, eng::RoutineHandle& self, int& alive, int& steps) {
  Alive a(alive);
  co_await eng::NextFrame{};
  ++steps;
  // The coroutine is executing here, so its frame has to last until the next co_await; destroying
  // it at once would pull the locals from under the running code.
  host.Stop(self);
  co_await eng::NextFrame{};
  ++steps;  // never reached
}

TEST(Routine, ARoutineThatStopsItselfEndsSafelyAfterItsStep) {
  Driver d;
  int alive = 0, steps = 0;
  eng::RoutineHandle self;
  self = d.host.Start(StopSelf(d.host, self, alive, steps));
  d.Tick();
  d.Tick();
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(alive, 0);
}

Routine Starter(RoutineHost& host, std::vector<std::string>& log) {
  co_await eng::NextFrame{};
  host.Start(Record(log, "late", 1));
  log.push_back("starter end");
}

TEST(Routine, ARoutineStartedDuringATickRunsToItsFirstWaitAndStepsNextFrame) {
  Driver d;
  std::vector<std::string> log;
  d.host.Start(Starter(d.host, log));
  d.Tick();
  // The new routine reaches its first wait inside the Start call, hence late0 before "starter
  // end". There is no "lateend" yet, so the running tick did not step it a second time.
  EXPECT_EQ(log, (std::vector<std::string>{"late0", "starter end"}));
  d.Tick();
  EXPECT_EQ(log.back(), "lateend");
}

}  // namespace
