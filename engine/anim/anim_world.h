#pragma once
// Steps the animation and physics-lite components once per frame. Components
// join the world while they are enabled and their object is active (OnEnable)
// and leave it on OnDisable, so hidden objects neither move nor animate.
//
// Order within one Step:
//   1. NavAgents steer towards their destinations (scaled time).
//   2. Rigidbodies fall and move (scaled time).
//   3. Box triggers compare overlaps with the last step and collect enters
//      and exits.
//   4. Animators advance their state tables (scaled or unscaled time), then
//      the state motions pose their objects for the animators' states.
//   5. ParticleSystems emit and move their particles (scaled or unscaled).
//   6. Events collected above are delivered in that order: agent arrivals,
//      trigger enters, trigger exits, particle systems that stopped. A
//      handler may destroy or disable anything; events for components that
//      are gone by then are dropped.
// The frame loop runs the world after the scene's update and the tweens
// (AddAnimStep), so triggers see where scripts and tweens put things.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/frame_loop.h"
#include "engine/scene/weak_ref.h"

namespace eng {

class Animator;
class BoxCollider;
class Component;
class NavAgent;
class ParticleSystem;
class Rigidbody;
class StateMotion;

class AnimWorld {
 public:
  glm::vec3 gravity{0, -9.81f, 0};

  void Step(double scaledDelta, double unscaledDelta);
  void Step(const Time& time) { Step(time.Delta(), time.UnscaledDelta()); }

  void Add(Animator& a) { animators_.push_back(&a); }
  void Add(ParticleSystem& p) { particles_.push_back(&p); }
  void Add(Rigidbody& b) { bodies_.push_back(&b); }
  void Add(BoxCollider& c) { colliders_.push_back(&c); }
  void Add(NavAgent& n) { agents_.push_back(&n); }
  void Add(StateMotion& m) { motions_.push_back(&m); }
  void Remove(Animator& a);
  void Remove(ParticleSystem& p);
  void Remove(Rigidbody& b);
  void Remove(BoxCollider& c);
  void Remove(NavAgent& n);
  void Remove(StateMotion& m);

  // Queued by the components during a step, delivered at its end.
  void QueueArrival(NavAgent& agent);
  void QueueStopped(ParticleSystem& system);

  size_t ColliderCount() const { return colliders_.size(); }

 private:
  enum class EventKind : uint8_t { Arrived, TriggerEnter, TriggerExit, Stopped };
  struct Event {
    EventKind kind;
    WeakRef<Component> a;
    WeakRef<Component> b;
  };
  struct Contact {
    BoxCollider* a;
    BoxCollider* b;
    friend bool operator==(const Contact&, const Contact&) = default;
  };
  void StepTriggers();
  void Deliver();

  std::vector<Animator*> animators_;
  std::vector<ParticleSystem*> particles_;
  std::vector<Rigidbody*> bodies_;
  std::vector<BoxCollider*> colliders_;
  std::vector<NavAgent*> agents_;
  std::vector<StateMotion*> motions_;
  std::vector<Contact> contacts_;     // overlapping trigger pairs of the last step
  std::vector<Contact> newContacts_;  // reused every step
  std::vector<Event> events_;
  bool delivering_ = false;
};

// The game's animation world, stepped by the frame loop.
AnimWorld& GetAnimWorld();

// Puts the world into the frame loop as the Update-phase step "anim"; add it
// after the scene's step and the tween step.
void AddAnimStep(FrameLoop& loop, AnimWorld& world = GetAnimWorld());

}  // namespace eng
