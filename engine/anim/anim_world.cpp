/*
 * Holds raw pointers to the enabled components and runs one frame step over them. The step itself
 * only queues events; Deliver runs the callbacks once the loops are done, so a handler that
 * disables or destroys components changes no list that is being walked. Events hold weak
 * references that are resolved again at delivery, whereas contacts hold plain pointers and rely on
 * Remove to purge them.
 */
#include "engine/anim/anim_world.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/box_collider.h"
#include "engine/anim/nav_agent.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/rigidbody.h"
#include "engine/anim/state_motion.h"

namespace eng {

namespace {

// Keeps the order of the remaining items; an item that is not in the list is ignored.
template <class T>
void EraseOne(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

WeakRef<Component> Weak(Component& c) { return {&c, c.Life()}; }

// A NaN, infinite or negative delta becomes a step of 0 and does not reach the components.
float Seconds(double dt) { return std::isfinite(dt) && dt > 0 ? static_cast<float>(dt) : 0.0f; }

}  // namespace

void AnimWorld::Remove(Animator& a) { EraseOne(animators_, &a); }
void AnimWorld::Remove(ParticleSystem& p) { EraseOne(particles_, &p); }
void AnimWorld::Remove(Rigidbody& b) { EraseOne(bodies_, &b); }
void AnimWorld::Remove(NavAgent& n) { EraseOne(agents_, &n); }
void AnimWorld::Remove(StateMotion& m) { EraseOne(motions_, &m); }

void AnimWorld::Remove(BoxCollider& c) {
  // contacts_ holds raw pointers that StepTriggers dereferences when it queues exits, so the box's
  // pairs must go together with the box.
  EraseOne(colliders_, &c);
  // A box that leaves the world reports no exit, just as a destroyed one.
  std::erase_if(contacts_, [&](const Contact& k) { return k.a == &c || k.b == &c; });
}

void AnimWorld::QueueArrival(NavAgent& agent) { events_.push_back({EventKind::Arrived, Weak(agent), {}}); }

void AnimWorld::QueueStopped(ParticleSystem& system) { events_.push_back({EventKind::Stopped, Weak(system), {}}); }

void AnimWorld::Step(double scaledDelta, double unscaledDelta) {
  if (delivering_) return;  // a handler stepping the world would recurse
  const float scaled = Seconds(scaledDelta);
  const float unscaled = Seconds(unscaledDelta);
  for (NavAgent* agent : agents_)
    if (agent->Steer(scaled)) QueueArrival(*agent);
  for (Rigidbody* body : bodies_) body->Simulate(scaled, gravity);
  // Runs even when the delta is 0, so a box that is moved while time stands still gets its enter
  // or exit.
  StepTriggers();
  for (Animator* animator : animators_) animator->Advance(animator->unscaledTime ? unscaled : scaled);
  for (StateMotion* motion : motions_) motion->Apply();
  for (ParticleSystem* system : particles_)
    if (system->Simulate(system->unscaledTime ? unscaled : scaled, gravity)) QueueStopped(*system);
  Deliver();
}

void AnimWorld::StepTriggers() {
  newContacts_.clear();
  const size_t n = colliders_.size();
  for (size_t i = 0; i < n; ++i) {
    BoxCollider* a = colliders_[i];
    const Rigidbody* bodyA = a->AttachedBody();
    for (size_t j = i + 1; j < n; ++j) {
      BoxCollider* b = colliders_[j];
      if (!a->isTrigger && !b->isTrigger) continue;
      const Rigidbody* bodyB = b->AttachedBody();
      if (!bodyA && !bodyB) continue;
      if (bodyA == bodyB || &a->Owner() == &b->Owner()) continue;  // parts of one thing
      if (!Overlaps(a->Box(), b->Box())) continue;
      // Putting the lower address first gives each pair a single form, so operator== can match it
      // between the two contact lists.
      newContacts_.push_back(a < b ? Contact{a, b} : Contact{b, a});
    }
  }
  auto has = [](const std::vector<Contact>& list, const Contact& c) {
    return std::find(list.begin(), list.end(), c) != list.end();
  };
  for (const Contact& c : newContacts_)
    if (!has(contacts_, c)) events_.push_back({EventKind::TriggerEnter, Weak(*c.a), Weak(*c.b)});
  // A pair also exits when it no longer qualifies, for example because isTrigger was switched off,
  // and not just when the boxes move apart.
  for (const Contact& c : contacts_)
    if (!has(newContacts_, c)) events_.push_back({EventKind::TriggerExit, Weak(*c.a), Weak(*c.b)});
  contacts_.swap(newContacts_);
}

namespace {

// Runs a component's callback so that the callback may replace itself or
// destroy its own component while it runs.
template <class C, class F, class... Args>
void RunCallback(const WeakRef<Component>& ref, F C::*member, Args&... args) {
  auto* c = static_cast<C*>(ref.Get());
  if (!c || !(c->*member)) return;
  // Moving the function out keeps it alive while it runs, even if the handler assigns a new one or
  // destroys the component. It goes back only if the component still exists and its member is
  // empty.
  F callback = std::move(c->*member);
  c->*member = nullptr;
  callback(args...);
  if (auto* again = static_cast<C*>(ref.Get()); again && !(again->*member)) again->*member = std::move(callback);
}

// Tells self (and the listeners on its object) about other; stops as soon as
// either has gone.
void NotifyTrigger(const WeakRef<Component>& selfRef, const WeakRef<Component>& otherRef, bool enter) {
  auto self = [&] { return static_cast<BoxCollider*>(selfRef.Get()); };
  auto other = [&] { return static_cast<BoxCollider*>(otherRef.Get()); };
  if (!self() || !other()) return;
  BoxCollider& target = *other();
  RunCallback(selfRef, enter ? &BoxCollider::onTriggerEnter : &BoxCollider::onTriggerExit, target);
  // The component count and the element are read afresh on each pass, since a listener may add or
  // remove components on the object.
  for (size_t k = 0; self() && other() && k < self()->Owner().Components().size(); ++k) {
    auto* listener = dynamic_cast<TriggerListener*>(self()->Owner().Components()[k].get());
    if (!listener) continue;
    if (enter)
      listener->OnTriggerEnter(*other());
    else
      listener->OnTriggerExit(*other());
  }
}

}  // namespace

void AnimWorld::Deliver() {
  delivering_ = true;
  // Index-based: nothing queues during delivery, but stay safe if it does.
  for (size_t i = 0; i < events_.size(); ++i) {
    // A copy, because an event queued by a handler could reallocate events_ and leave a reference
    // dangling.
    const Event e = events_[i];
    switch (e.kind) {
      case EventKind::Arrived: RunCallback(e.a, &NavAgent::onArrived); break;
      case EventKind::Stopped: RunCallback(e.a, &ParticleSystem::onStopped); break;
      case EventKind::TriggerEnter:
      case EventKind::TriggerExit: {
        const bool enter = e.kind == EventKind::TriggerEnter;
        NotifyTrigger(e.a, e.b, enter);
        NotifyTrigger(e.b, e.a, enter);
        break;
      }
    }
  }
  events_.clear();
  delivering_ = false;
}

AnimWorld& GetAnimWorld() {
  static AnimWorld world;
  return world;
}

// The step captures the world by reference, so the world must outlive the loop. Components in this
// library register with GetAnimWorld(), whichever world is passed here.
void AddAnimStep(FrameLoop& loop, AnimWorld& world) {
  loop.AddStep(Phase::Update, "anim", [&world](const Time& time) { world.Step(time); });
}

}  // namespace eng
