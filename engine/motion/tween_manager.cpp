/*
 * Steps tweens and sequences that live in numbered, reused record slots. Start takes a slot and
 * lists it in active_; Update walks that list, and Step hands each record to StepValue, or to
 * StepSequence, which steps its children through StepGroup and so back into Step. A step returns
 * the time it did not need, which lets a sequence carry on with its next item in the same frame.
 * Callbacks may start or kill tweens, so killing one only sets flags, and Recycle frees no slot
 * while busy_ is above zero.
 */
#include "engine/motion/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/motion/tween_record.h"

namespace eng {

namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

// Turns -1 into 1 as well, so callers test for an endless loop themselves.
int LoopCount(int loops) { return loops < 1 ? 1 : loops; }

}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// The generation must match too: a handle to a released slot gets null, even after the slot is
// reused.
TweenManager::Record* TweenManager::Get(uint32_t index, uint32_t generation) {
  if (index >= records_.size()) return nullptr;
  Record& r = records_[index];
  return r.inUse && r.generation == generation ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Get(uint32_t index, uint32_t generation) const {
  return const_cast<TweenManager*>(this)->Get(index, generation);
}

uint32_t TweenManager::Allocate() {
  uint32_t index;
  if (free_.empty()) {
    records_.emplace_back();
    // Room for every slot, so that Release can give one back without allocating.
    free_.reserve(records_.size());
    index = static_cast<uint32_t>(records_.size() - 1);
  } else {
    index = free_.back();
    free_.pop_back();
  }
  Record& r = records_[index];
  const uint32_t generation = r.generation;
  r = Record{};
  r.generation = generation;
  r.inUse = true;
  return index;
}

// Children go first, because resetting the record destroys the list that names them. Raising the
// generation, say from 5 to 6, makes old handles to the slot stale.
void TweenManager::Release(uint32_t index) {
  Record& r = records_[index];
  if (!r.inUse) return;
  if (r.seq)
    for (auto& item : r.seq->items)
      for (uint32_t child : item.group) Release(child);
  const uint32_t generation = r.generation + 1;
  r = Record{};
  r.generation = generation;
  free_.push_back(index);
}

void TweenManager::Reserve(size_t count) {
  active_.reserve(count);
  free_.reserve(count);
  const size_t first = records_.size();
  while (records_.size() < count) records_.emplace_back();
  // Highest index first, so the lowest is handed out first.
  for (size_t i = records_.size(); i-- > first;) free_.push_back(static_cast<uint32_t>(i));
}

Tween TweenManager::Start(std::unique_ptr<TweenTrack> track, float duration) {
  const uint32_t index = Allocate();
  Record& r = records_[index];
  r.track = std::move(track);
  // A NaN, infinite or negative duration becomes 0, which ends the tween on the step that uses up
  // its delay.
  r.duration = std::isfinite(duration) && duration > 0 ? duration : 0;
  active_.push_back(index);
  return Tween(this, index, r.generation);
}

Sequence TweenManager::NewSequence() {
  Tween t = Start(nullptr, 0);
  records_[t.index_].seq = std::make_unique<SequenceData>();
  return Sequence(this, t.index_, t.generation_);
}

Tween TweenManager::DelayedCall(float delay, std::function<void()> callback) {
  Tween t = Start(nullptr, 0);
  t.SetDelay(delay).OnComplete(std::move(callback));
  return t;
}

size_t TweenManager::ActiveCount() const {
  // Finished and nested records stay listed until the next Recycle, so they are filtered out here.
  // Paused ones count.
  return static_cast<size_t>(std::count_if(active_.begin(), active_.end(), [&](uint32_t i) {
    const Record& r = records_[i];
    return r.inUse && !r.nested && !r.finished;
  }));
}

void TweenManager::Update(double scaledDelta, double unscaledDelta) {
  // A callback that calls Update during a pass gets no second pass.
  if (updating_) return;
  scaledDelta = std::isfinite(scaledDelta) && scaledDelta > 0 ? scaledDelta : 0;
  unscaledDelta = std::isfinite(unscaledDelta) && unscaledDelta > 0 ? unscaledDelta : 0;
  updating_ = true;
  ++busy_;
  // Index-based: callbacks may start tweens; those wait for the next pass.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    // The reference survives callbacks that start tweens, since a deque does not move its elements
    // when it grows at the end.
    Record& r = records_[active_[i]];
    if (!r.inUse || r.nested || r.finished || r.paused) continue;
    Step(r, r.unscaled ? unscaledDelta : scaledDelta);
  }
  updating_ = false;
  --busy_;
  Recycle();
}

// Packs the survivors to the front in creation order: with 4, 7 and 9 listed and 7 finished, 4 and
// 9 remain. A nested tween just leaves the list; its slot is released along with its sequence.
void TweenManager::Recycle() {
  if (busy_ > 0) return;
  if (clearRequested_) {
    clearRequested_ = false;
    Clear();
    return;
  }
  size_t kept = 0;
  for (uint32_t index : active_) {
    Record& r = records_[index];
    if (!r.inUse || r.nested) continue;
    if (r.finished) {
      Release(index);
      continue;
    }
    active_[kept++] = index;
  }
  active_.resize(kept);
}

void TweenManager::Clear() {
  if (busy_ > 0) {
    // A callback is running: end everything now, free it when the pass is over.
    for (Record& r : records_)
      if (r.inUse) r.finished = r.killed = true;
    clearRequested_ = true;
    return;
  }
  active_.clear();
  free_.clear();
  for (size_t i = records_.size(); i-- > 0;) {
    Record& r = records_[i];
    // Free slots keep their generation, as Release has already raised it.
    const uint32_t generation = r.generation + (r.inUse ? 1 : 0);
    r = Record{};
    r.generation = generation;
    free_.push_back(static_cast<uint32_t>(i));
  }
}

void TweenManager::KillAll(bool complete) {
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& r = records_[active_[i]];
    if (r.inUse && !r.nested) Kill(r, complete);
  }
}

// Searches all records rather than active_, so tweens nested in a sequence are found too.
void TweenManager::KillLinked(const GameObject& object, bool complete) {
  const size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& r = records_[i];
    if (r.inUse && !r.finished && r.link.Object() == &object) Kill(r, complete);
  }
}

// Without complete, marks the record and its children as ended and runs no completion callback.
// With it, steps the record by infinite time, or, if it is already inside its own step, leaves a
// request that Step picks up afterwards.
void TweenManager::Kill(Record& r, bool complete) {
  if (r.finished) return;
  if (!complete) {
    r.finished = r.killed = true;
    if (r.seq)
      for (auto& item : r.seq->items)
        for (uint32_t child : item.group) Kill(records_[child], false);
    return;
  }
  if (r.stepping) {
    r.finishRequested = true;
    return;
  }
  // Keeps a Recycle triggered by a callback from freeing r while it is still being stepped.
  ++busy_;
  Step(r, kForever);
  --busy_;
  if (!updating_) Recycle();
}

// ---- stepping -------------------------------------------------------------

TweenManager::StepResult TweenManager::Step(Record& r, double dt) {
  r.stepped = true;
  r.stepping = true;
  if (std::isinf(dt) && r.loops < 0) {
    // Completing an endless loop ends it with the loop now playing.
    const int current = r.seq ? r.seq->loopsDone
                        : r.duration > 0 ? static_cast<int>(std::floor(r.elapsed / r.duration))
                                         : 0;
    // With duration 2 and elapsed 5, loop 2 is playing (counted from 0), so loops becomes 3 and
    // the end lies at 6.
    r.loops = current + 1;
  }
  StepResult result = r.seq ? StepSequence(r, dt) : StepValue(r, dt);
  // A setter or callback asked for completion while this record was stepping; it is carried out
  // now that the step has returned.
  while (!result.done && r.finishRequested && !r.finished) {
    r.finishRequested = false;
    r.stepping = false;
    result = Step(r, kForever);
  }
  r.stepping = false;
  return result;
}

// Returns false while the delay lasts, else leaves the unused time in dt. With 0.3 left, a dt of
// 0.4 starts the tween with 0.1.
bool TweenManager::UseDelay(Record& r, double& dt) {
  if (r.delayLeft <= 0) return true;
  if (dt < r.delayLeft) {
    r.delayLeft -= dt;
    return false;
  }
  dt -= r.delayLeft;
  r.delayLeft = 0;
  return true;
}

// Needs a duration above 0. With duration 2 and elapsed 6.5, loop is 3 and t is 0.25; Yoyo mirrors
// odd loops, giving 0.75. Mirroring before the ease makes the way back retrace the way out.
void TweenManager::ApplyAt(Record& r, double elapsed) {
  const double d = r.duration;
  const double loop = std::floor(elapsed / d);
  double t = (elapsed - loop * d) / d;
  if (r.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) t = 1 - t;
  r.track->Apply(Evaluate(r.ease, static_cast<float>(t)));
}

void TweenManager::Finish(Record& r, bool quietly) {
  // Set before the callback, so a Kill from inside it returns at once.
  r.finished = true;
  // Invoked in place: a finished record keeps its callback until it is
  // recycled after the pass, and refuses a new one meanwhile.
  if (!quietly && r.onComplete) r.onComplete();
}

TweenManager::StepResult TweenManager::StepValue(Record& r, double dt) {
  if (r.finished) return {true, dt};
  // Tested before the track is touched, so a target that has gone is neither read nor written.
  if (!r.link.Alive()) {
    Finish(r, true);
    return {true, dt};
  }
  if (!UseDelay(r, dt)) return {false, 0};
  if (!r.begun) {
    // RewindRecord leaves begun set: replays keep the first start value, and a relative change is
    // not added to the end twice.
    r.begun = true;
    if (r.track) r.track->Begin(r.relative);
  }
  const int loops = LoopCount(r.loops);
  // Duration is tested first, so an endless tween without length ends at once.
  const double total = r.duration <= 0 ? 0.0 : r.loops < 0 ? kForever : double(r.duration) * loops;
  r.elapsed += dt;
  if (r.elapsed >= total) {
    // With total 1, elapsed 0.9 and dt 0.3, the step hands back 0.2.
    const double leftover = r.elapsed - total;
    r.elapsed = total;
    // The exact end: Yoyo with an even number of loops ends where it began.
    const bool backAtStart = r.loopType == LoopType::Yoyo && loops % 2 == 0;
    if (r.track) r.track->Apply(backAtStart ? 0.0f : 1.0f);
    // The setter called by Apply may have killed this tween; then no completion callback runs.
    if (!r.finished) Finish(r, false);
    return {true, leftover};
  }
  if (r.track) ApplyAt(r, r.elapsed);
  return {r.finished, 0};
}

TweenManager::StepResult TweenManager::StepSequence(Record& r, double dt) {
  if (r.finished) return {true, dt};
  if (!r.link.Alive()) {
    // Kill rather than Finish, because the children must end as well.
    Kill(r, false);
    return {true, dt};
  }
  if (!UseDelay(r, dt)) return {false, 0};
  r.begun = true;
  SequenceData& s = *r.seq;
  for (;;) {
    const double atLoopStart = dt;
    while (s.index < s.items.size()) {
      auto& item = s.items[s.index];
      if (item.kind == SequenceData::Kind::Interval) {
        // With an interval of 0.5 and 0.4 already spent, a dt of 0.3 uses 0.1 and takes 0.2 on to
        // the next item.
        const double need = item.interval - s.itemElapsed;
        if (dt < need) {
          s.itemElapsed += dt;
          r.elapsed += dt;
          return {false, 0};
        }
        dt -= need;
        if (std::isfinite(need)) r.elapsed += need;
      } else if (item.kind == SequenceData::Kind::Callback) {
        if (item.callback) item.callback();
        // The callback may have killed this sequence.
        if (r.finished) return {true, 0};
      } else {
        const double before = dt;
        const bool done = StepGroup(r, item.group, dt);
        if (r.finished) return {true, 0};
        if (!done) {
          if (std::isfinite(before)) r.elapsed += before;
          return {false, 0};
        }
        // During a completion both values can be infinite, and their difference NaN would spoil
        // elapsed.
        if (std::isfinite(before - dt)) r.elapsed += before - dt;
      }
      ++s.index;
      s.itemElapsed = 0;
    }
    ++s.loopsDone;
    if (r.loops >= 0 && s.loopsDone >= LoopCount(r.loops)) {
      Finish(r, false);
      return {true, dt};
    }
    // Resets the children's delays but not the sequence's own, which therefore plays once and not
    // before each loop.
    RewindSequence(r);
    // An endless sequence that takes no time plays one loop per frame.
    if (dt >= atLoopStart) return {false, 0};
  }
}

// A group lasts as long as its longest member, so the smallest leftover counts: if dt is 0.5 and
// two children need 0.2 and 0.4, dt becomes 0.1.
bool TweenManager::StepGroup(Record& seq, std::vector<uint32_t>& group, double& dt) {
  double leftover = dt;
  bool allDone = true;
  for (size_t i = 0; i < group.size(); ++i) {
    Record& child = records_[group[i]];
    if (child.finished) continue;
    const StepResult result = Step(child, dt);
    if (seq.finished) return true;
    if (!result.done)
      allDone = false;
    else
      leftover = std::min(leftover, result.leftover);
  }
  if (allDone) dt = leftover;
  return allDone;
}

void TweenManager::RewindRecord(Record& r) {
  // A child killed by hand stays ended in later loops.
  if (r.killed) return;
  r.finished = false;
  r.finishRequested = false;
  r.elapsed = 0;
  r.delayLeft = r.delay;
  if (r.seq) {
    r.seq->loopsDone = 0;
    RewindSequence(r);
  }
}

void TweenManager::RewindSequence(Record& r) {
  SequenceData& s = *r.seq;
  // Put every animated value back to its start, last step first, so a value
  // that several steps touch ends at the earliest step's start.
  for (auto item = s.items.rbegin(); item != s.items.rend(); ++item)
    for (uint32_t child : item->group) {
      Record& c = records_[child];
      // Without begun there is no start value to go back to. Nested sequences have no track;
      // RewindRecord below rewinds their children.
      if (c.begun && c.track && !c.killed && c.link.Alive()) c.track->Apply(0.0f);
    }
  s.index = 0;
  s.itemElapsed = 0;
  for (auto& item : s.items)
    for (uint32_t child : item.group) RewindRecord(records_[child]);
}

TweenManager& GetTweens() {
  static TweenManager instance;
  return instance;
}

}  // namespace eng
