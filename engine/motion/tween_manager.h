#pragma once
// Runs every tween of the game. The frame loop ticks it once per frame (see
// AddTweenStep in tween_step.h) with the frame's scaled and unscaled time.
//
// Order within one Update:
//   1. Tweens step in the order they were created. A tween created before the
//      pass (during the frame's scene and game updates) takes its first step in
//      this pass, with this frame's time; one created during the pass (from a
//      completion callback) first steps in the next frame's pass.
//   2. A tween's delay is used up first; the remaining time advances the tween.
//      The start value is read on the step in which the delay runs out.
//   3. A tween that reaches its end applies its exact final value, is marked
//      finished and then runs its completion callback. Killing, completing or
//      creating tweens from a callback is safe.
//   4. A tween whose linked target has gone ends quietly (no write, no callback).
//   5. Finished tweens are recycled at the end of the pass.
//
// Storage is pre-sized and reused: after a tween has started, stepping it
// never allocates.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/time.h"
#include "engine/motion/tween.h"
#include "engine/motion/tween_track.h"

namespace eng {

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Update(double scaledDelta, double unscaledDelta);
  void Update(const Time& time) { Update(time.Delta(), time.UnscaledDelta()); }

  // A tween over any track; the entry point of every binding.
  Tween Start(std::unique_ptr<TweenTrack> track, float duration);
  // A tween of a value read and written through a getter and a setter.
  template <class T, class Get, class Set>
  Tween To(Get&& get, Set&& set, T end, float duration) {
    return Start(std::make_unique<ValueTrack<T>>(std::forward<Get>(get), std::forward<Set>(set), end), duration);
  }
  Sequence NewSequence();
  // Runs callback once after delay seconds (a tween with nothing to animate).
  Tween DelayedCall(float delay, std::function<void()> callback);

  // Kills the tweens linked to object (or all of them), optionally completing.
  void KillLinked(const GameObject& object, bool complete = false);
  void KillAll(bool complete = false);
  // Forgets every tween without completing any (tests, scene changes).
  void Clear();

  // Running or waiting tweens, sequences counting once.
  size_t ActiveCount() const;
  // Makes room for this many tweens so that starting them does not allocate.
  void Reserve(size_t count);

 private:
  friend class Tween;
  friend class Sequence;
  struct Record;
  struct SequenceData;
  struct StepResult {
    bool done;
    double leftover;
  };

  Record* Get(uint32_t index, uint32_t generation);
  const Record* Get(uint32_t index, uint32_t generation) const;
  uint32_t Allocate();
  void Release(uint32_t index);
  void Kill(Record& r, bool complete);

  StepResult Step(Record& r, double dt);
  StepResult StepValue(Record& r, double dt);
  StepResult StepSequence(Record& r, double dt);
  bool StepGroup(Record& seq, std::vector<uint32_t>& group, double& dt);
  void RewindSequence(Record& r);
  void RewindRecord(Record& r);
  void Finish(Record& r, bool quietly);
  bool UseDelay(Record& r, double& dt);
  void ApplyAt(Record& r, double elapsed);

  static Record* Active(const Tween& tween);
  void AddToSequence(uint32_t seqIndex, const Tween& tween, bool join);
  bool CanExtend(const Record& seq) const;
  bool CanAdopt(const Record& seq, const Tween& tween) const;
  void Recycle();

  std::deque<Record> records_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;  // root tweens in creation order
  bool updating_ = false;
  int busy_ = 0;  // a pass or a completion is running: recycle later
  bool clearRequested_ = false;
};

// The game's tween manager, ticked by the frame loop.
TweenManager& GetTweens();

}  // namespace eng
