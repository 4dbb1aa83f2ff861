#pragma once
// Handles to running tweens and sequences. A handle is a small value: copy it
// freely, keep it to kill or complete the tween later. Once the tween has
// completed or been killed the handle goes inactive and every call on it does
// nothing, so holding a stale handle is always safe (while its manager lives).
//
// Settings (ease, delay, loops, relative, unscaled, link, callbacks) are meant
// to be made right after creation, before the tween's first step; the start
// value is read when the delay has run out, and a relative tween's end is
// computed from it then.
#include <cstdint>
#include <functional>

#include "engine/core/enum_reflect.h"
#include "engine/motion/ease.h"
#include "engine/motion/tween_link.h"

namespace eng {

class TweenManager;

// Restart: every loop runs start to end. Yoyo: odd loops run back to the start.
FACTORY_ENUM(LoopType, Restart = 0, Yoyo = 1)

class Tween {
 public:
  Tween() = default;

  // Running or waiting to run: not completed, not killed.
  bool IsActive() const;
  bool IsPlaying() const;  // active and not paused
  explicit operator bool() const { return IsActive(); }

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops = -1 repeats forever; 0 and 1 both play once.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value given at creation is a change from the start value.
  Tween& SetRelative(bool relative = true);
  // Runs on unscaled time: plays on while the game's time scale is 0.
  Tween& SetUnscaled(bool unscaled = true);
  // Ends the tween quietly when the linked target goes.
  Tween& SetLink(TweenLink link);
  Tween& OnComplete(std::function<void()> callback);

  // Stops the tween. With complete, it first jumps to its end (applying the
  // final value and running its completion callback, and for a sequence every
  // remaining step and callback); an endless loop ends with its current loop.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  // Seconds of the tween's own time played so far (delay excluded, all loops).
  double Elapsed() const;

  friend bool operator==(const Tween& a, const Tween& b) {
    return a.manager_ == b.manager_ && a.index_ == b.index_ && a.generation_ == b.generation_;
  }

 protected:
  friend class TweenManager;
  Tween(TweenManager* manager, uint32_t index, uint32_t generation)
      : manager_(manager), index_(index), generation_(generation) {}
  TweenManager* manager_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// Steps that play one after another. Append starts a new step, Join adds a
// tween that plays alongside the last appended one; a step ends when its
// longest tween ends, and the time left over from the frame flows straight
// into the next step. Build a sequence completely before its first step:
// a sequence that has started refuses further steps. A sequence's own ease is
// not applied; each tween in it keeps its own. Yoyo loops play as restarts.
// A tween inside a sequence runs on its sequence's time (scaled or not) and
// is paused with it.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // The tween must be new: not yet stepped and not part of another sequence.
  Sequence& Append(Tween tween);
  Sequence& Join(Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);

 private:
  friend class TweenManager;
  using Tween::Tween;
};

}  // namespace eng
