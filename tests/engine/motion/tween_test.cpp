/*
 * Checks the tween engine itself: values over time, delays, loops, handles, callbacks, links to a
 * target's lifetime, and sequences. Animate builds a tween that reads and writes the fixture's
 * value through two lambdas, and Step passes time to the manager, which runs the active tweens.
 * Options are chained onto the returned handle before the first step. The later fixture adds a
 * second value, so that tweens placed in a sequence can be told apart.
 */
#include "engine/motion/tween_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

// A value to animate plus the manager that runs it.
class TweenTest : public ::testing::Test {
 protected:
  Tween Animate(float end, float duration) {
    // The getter supplies the start value and the setter counts its calls in writes, so a test can
    // tell that nothing was written and not just that the value looks unchanged.
    return tweens.To<float>([this] { return value; }, [this](const float& v) { value = v; ++writes; }, end, duration);
  }
  void Step(double dt) { tweens.Update(dt, dt); }

  TweenManager tweens;
  float value = 0;
  int writes = 0;
};

struct EaseAtHalf {
  Ease ease;
  float expected;
  friend void PrintTo(const EaseAtHalf& c, std::ostream* os) { *os << ToString(c.ease); }
};

class TweenEaseTest : public TweenTest, public ::testing::WithParamInterface<EaseAtHalf> {};

TEST_P(TweenEaseTest, HalfwayValueFollowsTheEase) {
  Animate(10, 2).SetEase(GetParam().ease);
  Step(1);
  EXPECT_NEAR(value, GetParam().expected, 1e-4f);
}

// The tween runs from 0 to 10, so each value is ten times the curve at 0.5. OutBack gives more
// than 10, which shows that the result is not clamped to the end value.
INSTANTIATE_TEST_SUITE_P(Eases, TweenEaseTest,
                         ::testing::Values(EaseAtHalf{Ease::Linear, 5}, EaseAtHalf{Ease::InQuad, 2.5f},
                                           EaseAtHalf{Ease::OutQuad, 7.5f}, EaseAtHalf{Ease::OutBounce, 7.65625f},
                                           EaseAtHalf{Ease::OutBack, 10.876975f}));

TEST_F(TweenTest, TracksOfEndedTweensAreReusedForNewOnes) {
  auto round = [this] {
    for (int i = 0; i < 20; ++i) Animate(1.0f, 0.1f);
    Step(0.2);
    Step(0.0);  // finished records are recycled after the pass
  };
  round();
  // Measured after one round, when the pool has grown to what twenty tweens need. Five more rounds
  // of the same size must then get by without a new block.
  const size_t blocks = TweenTrack::PooledBlocks();
  for (int i = 0; i < 5; ++i) round();
  EXPECT_EQ(TweenTrack::PooledBlocks(), blocks);
  EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, UnsetEaseIsTheDocumentedDefault) {
  Animate(10, 2);
  Step(1);
  EXPECT_NEAR(value, 10 * Evaluate(kDefaultEase, 0.5f), 1e-4f);
}

TEST_F(TweenTest, EndsOnTheExactValueCallsBackOnceAndStopsWriting) {
  value = 0.1f;
  int completed = 0;
  Tween t = Animate(0.3f, 1).SetEase(Ease::OutBounce).OnComplete([&] { ++completed; });
  Step(0.4);
  // The steps add up to 1.1 seconds, past the end. The result must be the end value bit for bit,
  // not one rounded by the interpolation.
  Step(0.7);
  EXPECT_EQ(value, 0.3f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  // A value put in from outside shows up any later write by the ended tween.
  value = 42;
  Step(1);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenItRunsOut) {
  Animate(10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  Step(0.25);
  EXPECT_EQ(writes, 0);
  value = 4;  // moved by someone else during the delay
  Step(0.75);  // 0.25 of delay, then half of the tween
  // Halfway from 4 to 10 is 7. A start value read when the tween was made would give 5.
  EXPECT_NEAR(value, 7, 1e-5f);
}

TEST_F(TweenTest, RelativeEndIsAChangeFromTheStart) {
  value = 2;
  Animate(3, 1).SetRelative();
  Step(1);
  EXPECT_EQ(value, 5);
}

TEST_F(TweenTest, ZeroDurationAppliesTheEndOnTheFirstStep) {
  int completed = 0;
  Animate(8, 0).OnComplete([&] { ++completed; });
  // Even a step of no time is enough to finish a tween without duration.
  Step(0);
  EXPECT_EQ(value, 8);
  EXPECT_EQ(completed, 1);
}

struct LoopCase {
  int loops;
  LoopType type;
  double time;
  float expected;
  bool active;
  friend void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.loops << " " << ToString(c.type) << " loops at " << c.time << "s";
  }
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsRestartOrComeBack) {
  const LoopCase& c = GetParam();
  Tween t = Animate(10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
  // Feeds the time in quarter seconds with the rest as last step. The small limit keeps rounding
  // in the subtraction from adding another step.
  for (double left = c.time; left > 1e-9; left -= 0.25) Step(std::min(0.25, left));
  EXPECT_NEAR(value, c.expected, 1e-4f);
  EXPECT_EQ(t.IsActive(), c.active);
}

// One loop takes a second. With Yoyo each second loop runs backwards, so 1.25 seconds gives 10 *
// (1 - 0.25) = 7.5, and an even count ends on the start value while an odd one ends on 10. A count
// of -1 never ends: at 11.25 seconds eleven loops are done and the twelfth is on its way back.
INSTANTIATE_TEST_SUITE_P(Loops, TweenLoopTest,
                         ::testing::Values(LoopCase{2, LoopType::Restart, 1.5, 5, true},
                                           LoopCase{2, LoopType::Restart, 2.0, 10, false},
                                           LoopCase{2, LoopType::Yoyo, 1.25, 7.5, true},
                                           LoopCase{2, LoopType::Yoyo, 2.0, 0, false},
                                           LoopCase{3, LoopType::Yoyo, 3.0, 10, false},
                                           LoopCase{-1, LoopType::Restart, 10.25, 2.5, true},
                                           LoopCase{-1, LoopType::Yoyo, 11.25, 7.5, true}));

struct KillCase {
  bool complete;
  float expected;
  int callbacks;
  friend void PrintTo(const KillCase& c, std::ostream* os) { *os << (c.complete ? "completing" : "not completing"); }
};

class TweenKillTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillTest, KillStopsWithOrWithoutCompleting) {
  int completed = 0;
  Tween t = Animate(10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Step(0.5);
  t.Kill(GetParam().complete);
  EXPECT_FALSE(t.IsActive());
  EXPECT_NEAR(value, GetParam().expected, 1e-5f);
  EXPECT_EQ(completed, GetParam().callbacks);
  // A further step must change nothing, neither the value nor the number of callbacks.
  Step(1);
  EXPECT_NEAR(value, GetParam().expected, 1e-5f);
  EXPECT_EQ(completed, GetParam().callbacks);
}

INSTANTIATE_TEST_SUITE_P(Kill, TweenKillTest,
                         ::testing::Values(KillCase{false, 5, 0}, KillCase{true, 10, 1}));

TEST_F(TweenTest, CompletingAnEndlessLoopEndsTheCurrentLoop) {
  int completed = 0;
  Tween t = Animate(10, 1).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { ++completed; });
  Step(3.5);
  // An endless loop has no last loop to jump to, so completing ends the one in progress, here the
  // fourth, at its end value.
  t.Complete();
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, CompletingATweenThatNeverSteppedReadsItsStartFirst) {
  value = 1;
  Tween t = Animate(2, 1).SetRelative();
  // No step has read the start yet. Complete has to do so first, or the relative end of 1 + 2
  // could not be worked out.
  t.Complete();
  EXPECT_EQ(value, 3);
}

TEST_F(TweenTest, TargetGoneMidTweenEndsQuietly) {
  auto life = std::make_shared<int>(0);
  int completed = 0;
  Tween t = Animate(10, 1).SetLink(TweenLink(life)).OnComplete([&] { ++completed; });
  Step(0.5);
  const int writesBefore = writes;
  // Drops the one shared pointer to the target. The link must not keep it alive, or the tween
  // would go on writing.
  life.reset();
  Step(0.25);
  t.Complete();
  Step(1);
  EXPECT_EQ(writes, writesBefore);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeScaleIsZero) {
  float scaled = 0;
  tweens.To<float>([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.0f, 1);
  Animate(1, 1).SetUnscaled().SetEase(Ease::Linear);
  // The tween without SetUnscaled gets no time and stays at 0, while the other gets half a second.
  tweens.Update(0.0, 0.5);  // time scale 0: no scaled time passes
  EXPECT_EQ(scaled, 0);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, PausedTweenHoldsUntilPlayed) {
  Tween t = Animate(10, 1).SetEase(Ease::Linear);
  Step(0.5);
  t.Pause();
  Step(0.25);
  EXPECT_NEAR(value, 5, 1e-5f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  // The time that passed during the pause is not made up: 0.5 + 0.25 seconds played gives 7.5.
  Step(0.25);
  EXPECT_NEAR(value, 7.5f, 1e-5f);
}

TEST_F(TweenTest, StaleHandleDoesNotTouchTheTweenThatReusedItsSlot) {
  Tween first = Animate(1, 0);
  Step(0);
  ASSERT_FALSE(first.IsActive());
  Tween second = Animate(10, 1);
  // The first tween has ended and its slot may now belong to the second. Both calls through the
  // old handle must do nothing: the kill would end the second tween, and the delay would keep it
  // from reaching 10 in the next step.
  first.Kill(true);
  first.SetDelay(5);
  EXPECT_TRUE(second.IsActive());
  Step(1);
  EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, CallbacksMayKillCompleteAndStartTweens) {
  float other = 0;
  Tween victim = tweens.To<float>([&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 10);
  // Declared outside the callback, so the handle made in there can still be used after the step.
  Tween started;
  Animate(1, 0.5f).OnComplete([&] {
    victim.Kill(true);
    started = Animate(5, 1).SetEase(Ease::Linear);
  });
  Step(0.5);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(value, 1);  // the new tween first steps in the next pass
  ASSERT_TRUE(started.IsActive());
  Step(0.5);
  // The new tween read its start when value was 1, so half of the way to 5 is 3.
  EXPECT_NEAR(value, 3, 1e-5f);
}

TEST_F(TweenTest, KillAllAndClearFromACallbackAreSafe) {
  // Clears the manager while it is still going through its tweens. The second tween must end as
  // well, and the manager has to accept and run new tweens afterwards.
  Animate(1, 0.1f).OnComplete([&] { tweens.Clear(); });
  Tween later = Animate(2, 5);
  Step(0.2);
  EXPECT_FALSE(later.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  Animate(3, 0.1f);
  Step(0.1);
  EXPECT_EQ(value, 3);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelay) {
  int calls = 0;
  tweens.DelayedCall(0.5f, [&] { ++calls; });
  Step(0.3);
  EXPECT_EQ(calls, 0);
  // The total is now 0.6 seconds, past the delay of 0.5. The long step after it makes sure that
  // the call is not repeated.
  Step(0.3);
  Step(1);
  EXPECT_EQ(calls, 1);
}

// ---- sequences ------------------------------------------------------------

class SequenceTest : public TweenTest {
 protected:
  // Always linear, so tests can work out y for any time. It does not count towards writes, which
  // stays a measure of value alone.
  Tween AnimateY(float end, float duration) {
    return tweens.To<float>([this] { return y; }, [this](const float& v) { y = v; }, end, duration)
        .SetEase(Ease::Linear);
  }
  float y = 0;
};

TEST_F(SequenceTest, LeftoverTimeFlowsIntoTheNextStep) {
  Sequence s = tweens.NewSequence();
  s.Append(Animate(1, 1).SetEase(Ease::Linear)).Append(AnimateY(1, 1));
  // The first tween uses one second, and the remaining 0.25 must reach the next one in the same
  // step instead of being lost.
  Step(1.25);
  EXPECT_EQ(value, 1);
  EXPECT_NEAR(y, 0.25f, 1e-5f);
}

TEST_F(SequenceTest, IntervalsCallbacksAndJoinedTweensKeepTheirPlace) {
  std::vector<std::string> order;
  float z = 0;
  Sequence s = tweens.NewSequence();
  s.Append(Animate(1, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] { order.push_back("callback at y=" + std::to_string(static_cast<int>(y))); })
      .Append(AnimateY(1, 1))
      .Join(tweens.To<float>([&] { return z; }, [&](const float& v) { z = v; }, 1.0f, 2).SetEase(Ease::Linear));
  s.OnComplete([&] { order.push_back("done"); });
  Step(1.5);  // 0.5 tween, 0.5 interval, callback, 0.5 into the joined step
  EXPECT_NEAR(y, 0.5f, 1e-5f);
  EXPECT_NEAR(z, 0.25f, 1e-5f);
  Step(1.0);  // y ends at 2.0; the step lasts until z ends at 3.0
  EXPECT_EQ(y, 1);
  EXPECT_TRUE(s.IsActive());
  Step(0.5);
  EXPECT_EQ(z, 1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(order, (std::vector<std::string>{"callback at y=0", "done"}));
}

TEST_F(SequenceTest, RestartLoopPutsEveryValueBackToItsStart) {
  Sequence s = tweens.NewSequence();
  s.Append(Animate(1, 1).SetEase(Ease::Linear)).Append(AnimateY(1, 1));
  s.SetLoops(2);
  // One pass takes two seconds, so this is half a second into the second pass. The first tween is
  // back at 0.5, and y, which ended the first pass at 1, has to be at its start again although its
  // turn has not come yet.
  Step(2.5);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  EXPECT_EQ(y, 0);
  Step(1.5);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(y, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CompletingRunsEveryRemainingStepAndCallbackInOrder) {
  std::vector<int> order;
  Sequence s = tweens.NewSequence();
  s.Append(Animate(1, 1))
      .AppendCallback([&] { order.push_back(1); })
      .AppendInterval(3)
      .Append(AnimateY(2, 1))
      .AppendCallback([&] { order.push_back(2); });
  Step(0.5);
  // Completing skips the time still left, including the interval of 3 seconds, but not the work:
  // tweens land on their ends and callbacks run in the order they were added.
  s.Kill(true);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(SequenceTest, CompletingItselfFromItsOwnCallbackFinishesTheRest) {
  int completed = 0;
  Sequence s = tweens.NewSequence();
  // The callback completes the sequence while the manager is still stepping it. The remaining
  // tween of 5 seconds must jump to its end, and the completion callback must not run a second
  // time when the outer step goes on.
  s.Append(Animate(1, 1)).AppendCallback([&] { s.Complete(); }).Append(AnimateY(2, 5));
  s.OnComplete([&] { ++completed; });
  Step(1.5);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, UnscaledSequenceCarriesItsTweensWhileTimeIsStopped) {
  Sequence s = tweens.NewSequence();
  // Only the sequence is set to unscaled. The tween inside has no clock of its own and moves with
  // the sequence.
  s.Append(Animate(1, 1).SetEase(Ease::Linear)).SetUnscaled();
  tweens.Update(0.0, 0.5);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, KillingWithoutCompletingStopsItsTweensToo) {
  Tween inner = Animate(1, 1);
  Sequence s = tweens.NewSequence();
  s.Append(inner);
  Step(0.5);
  s.Kill();
  // The tween belongs to the sequence once appended, so its own handle turns inactive too, and
  // value stays where the kill left it.
  EXPECT_FALSE(inner.IsActive());
  const float held = value;
  Step(1);
  EXPECT_EQ(value, held);
}

TEST_F(SequenceTest, ADestroyedTargetEndsOnlyItsOwnTweenQuietly) {
  auto life = std::make_shared<int>(0);
  Sequence s = tweens.NewSequence();
  s.Append(Animate(1, 1).SetLink(TweenLink(life))).Append(AnimateY(1, 1));
  Step(0.5);
  life.reset();
  const int writesBefore = writes;
  Step(0.5);
  EXPECT_EQ(writes, writesBefore);
  // One second has passed in all, yet y is already half done. The dead tween gives up its
  // remaining half second at once instead of holding its place.
  EXPECT_NEAR(y, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, RefusesTweensThatAlreadyRanAndStepsAfterItStarted) {
  // Has to exist before the calls that warn, so that it can catch their messages.
  LogCapture log;
  Tween running = Animate(1, 1);
  Step(0.1);
  Sequence s = tweens.NewSequence();
  s.Append(running);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "A tween can join a sequence only before its first step, and only one sequence"));
  // Gives the sequence a length, so it is still running after the next step when the late callback
  // is refused.
  s.AppendInterval(1);
  Step(0.1);
  s.AppendCallback([] {});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "A sequence that has started takes no more steps"));
  // The refused tween is not killed; it goes on running by itself.
  EXPECT_TRUE(running.IsActive());
}

TEST_F(SequenceTest, EndlessSequenceWithoutDurationPlaysOneLoopPerFrame) {
  int calls = 0;
  Sequence s = tweens.NewSequence();
  // A pass through this sequence takes no time, so leftover time could never be used up and one
  // update would loop for ever. The limit is one pass for each update, so two steps give two
  // calls.
  s.AppendCallback([&] { ++calls; }).SetLoops(-1);
  Step(0.1);
  Step(0.1);
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace eng
