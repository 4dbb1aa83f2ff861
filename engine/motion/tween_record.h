#pragma once
// The manager's private bookkeeping of one tween or sequence. Only the tween
// manager and the handles include this.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/motion/tween_manager.h"

namespace eng {

struct TweenManager::SequenceData {
  enum class Kind { Group, Interval, Callback };
  struct Item {
    Kind kind = Kind::Group;
    std::vector<uint32_t> group;  // tweens playing together
    float interval = 0;
    std::function<void()> callback;
  };
  std::vector<Item> items;
  size_t index = 0;        // the item now playing
  double itemElapsed = 0;  // time spent in an interval item
  int loopsDone = 0;
};

struct TweenManager::Record {
  uint32_t generation = 0;
  bool inUse = false;
  bool finished = false;  // completed or killed: no longer active
  bool killed = false;    // killed by hand: a looping parent does not revive it
  bool paused = false;
  bool unscaled = false;
  bool relative = false;
  bool begun = false;    // the start value has been read
  bool stepped = false;  // has taken a step: too late to join a sequence
  bool stepping = false;
  bool finishRequested = false;  // completed from inside its own step
  bool nested = false;
  uint32_t parent = 0;

  float duration = 0;
  float delay = 0;
  double delayLeft = 0;
  double elapsed = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;

  std::unique_ptr<TweenTrack> track;
  std::unique_ptr<SequenceData> seq;
  std::function<void()> onComplete;
  TweenLink link;
};

}  // namespace eng
