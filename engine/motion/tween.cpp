/*
 * Implements the calls on tween handles and the assembly of sequences. A handle holds just a
 * manager, an index and a generation, so each call looks its record up again; setters do so
 * through Active, which gives null for an empty, stale or finished handle. A sequence is a record
 * with a list of items: groups of child tweens, intervals and callbacks. Adopting a tween marks
 * its record as nested, stores its parent and puts its index into a group.
 */
#include "engine/motion/tween.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/motion/tween_record.h"

namespace eng {

namespace {

// Turns NaN and infinity into 0 as well, so a delay or interval is always finite.
float NonNegative(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

}  // namespace

bool Tween::IsActive() const {
  const auto* r = manager_ ? manager_->Get(index_, generation_) : nullptr;
  return r && !r->finished;
}

bool Tween::IsPlaying() const {
  const auto* r = manager_ ? manager_->Get(index_, generation_) : nullptr;
  return r && !r->finished && !r->paused;
}

double Tween::Elapsed() const {
  const auto* r = manager_ ? manager_->Get(index_, generation_) : nullptr;
  // A finished record that the manager still holds reports its time; once the lookup fails the
  // answer is 0.
  return r ? r->elapsed : 0.0;
}

// Settings apply to active tweens only; a stale handle ignores them.
TweenManager::Record* TweenManager::Active(const Tween& t) {
  Record* r = t.manager_ ? t.manager_->Get(t.index_, t.generation_) : nullptr;
  return r && !r->finished ? r : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  auto* r = TweenManager::Active(*this);
  if (!r) return *this;
  r->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  auto* r = TweenManager::Active(*this);
  if (!r) return *this;
  r->delay = NonNegative(seconds);
  // The countdown follows the new delay only until the first step; after that, changing it would
  // make a running tween wait again.
  if (!r->stepped) r->delayLeft = r->delay;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  auto* r = TweenManager::Active(*this);
  if (!r) return *this;
  // Stores any negative count as -1, so -5 also means endless.
  r->loops = loops < 0 ? -1 : loops == 0 ? 1 : loops;
  r->loopType = type;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  auto* r = TweenManager::Active(*this);
  if (!r) return *this;
  // Tests begun rather than stepped: the flag matters when the start value is read, so it can
  // still change while the delay runs.
  if (r->begun)
    LogWarning("A tween that has started cannot become relative");
  else
    r->relative = relative;
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  auto* r = TweenManager::Active(*this);
  if (!r) return *this;
  r->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetLink(TweenLink link) {
  auto* r = TweenManager::Active(*this);
  if (!r) return *this;
  r->link = std::move(link);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  auto* r = TweenManager::Active(*this);
  if (!r) return *this;
  r->onComplete = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  auto* r = TweenManager::Active(*this);
  if (!r) return;
  manager_->Kill(*r, complete);
}

void Tween::Pause() {
  auto* r = TweenManager::Active(*this);
  if (!r) return;
  r->paused = true;
}

void Tween::Play() {
  auto* r = TweenManager::Active(*this);
  if (!r) return;
  r->paused = false;
}

// ---- sequences ------------------------------------------------------------

Sequence& Sequence::Append(Tween tween) {
  auto* r = TweenManager::Active(*this);
  if (!r) return *this;
  // The record is looked up here just to ignore an inactive handle; the index is passed on because
  // the child stores it as its parent.
  manager_->AddToSequence(index_, tween, false);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  auto* r = TweenManager::Active(*this);
  if (!r) return *this;
  manager_->AddToSequence(index_, tween, true);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  auto* r = TweenManager::Active(*this);
  if (!r) return *this;
  if (!manager_->CanExtend(*r)) return *this;
  auto& item = r->seq->items.emplace_back();
  item.kind = TweenManager::SequenceData::Kind::Interval;
  item.interval = NonNegative(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  auto* r = TweenManager::Active(*this);
  if (!r) return *this;
  if (!manager_->CanExtend(*r)) return *this;
  auto& item = r->seq->items.emplace_back();
  item.kind = TweenManager::SequenceData::Kind::Callback;
  item.callback = std::move(callback);
  return *this;
}

bool TweenManager::CanExtend(const Record& seq) const {
  // A plain tween's record has no sequence data and cannot take steps.
  if (!seq.seq) return false;
  if (seq.stepped) {
    LogWarning("A sequence that has started takes no more steps");
    return false;
  }
  return true;
}

// Decides without changing anything, so a refused tween stays independent. The walk up the parents
// catches cycles: if A holds B and B is asked to take A, the parent of B is A and the answer is
// false.
bool TweenManager::CanAdopt(const Record& seq, const Tween& tween) const {
  const uint32_t child = tween.index_;
  // The manager is compared first, since an index from another manager would name an unrelated
  // record here.
  const Record* c = tween.manager_ == this ? Get(child, tween.generation_) : nullptr;
  if (!c || c->finished || c->nested || c->stepped || c == &seq) return false;
  // Refuse a sequence that already holds this one: that would be a cycle.
  for (const Record* up = &seq; up->nested; up = &records_[up->parent])
    if (up->parent == child) return false;
  return true;
}

void TweenManager::AddToSequence(uint32_t seqIndex, const Tween& tween, bool join) {
  Record& seq = records_[seqIndex];
  if (!CanExtend(seq)) return;
  if (!CanAdopt(seq, tween)) {
    LogWarning("A tween can join a sequence only before its first step, and only one sequence");
    return;
  }
  const uint32_t child = tween.index_;
  // Both references into records_ stay valid to the end, because only the item list of the
  // sequence grows.
  Record& c = records_[child];
  c.nested = true;
  c.parent = seqIndex;
  auto& items = seq.seq->items;
  // Join needs a group as the last item. After Append(a), AppendInterval(1), a Join(b) finds an
  // interval there and opens a new group, so b follows the interval instead of playing beside a.
  if (!join || items.empty() || items.back().kind != SequenceData::Kind::Group) {
    auto& item = items.emplace_back();
    item.kind = SequenceData::Kind::Group;
  }
  // Only the index is kept, without its generation, so the child's slot must not be reused while
  // the group refers to it.
  items.back().group.push_back(child);
}

}  // namespace eng
