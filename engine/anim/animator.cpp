/*
 * Reads animator tables from JSON and runs them as a state machine. Resolve turns the state names
 * of the transitions into indices and collects the parameters they use; it runs at Awake and again
 * whenever a table changes after that. The setters only change parameter values, and the state
 * moves on when the world calls Advance, which adds time and then lets TryTransition fire
 * transitions until none holds or the limit per step is reached.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/anim_world.h"
#include "engine/core/log.h"

namespace eng {

// ---- template values ---------------------------------------------------------

namespace {

// Reads an optional member; false (with expected filled) only when it is
// present with the wrong type.
template <class T>
bool Optional(const Json& j, const char* key, T& out, std::string& expected) {
  // A missing key leaves out at its default. On a wrong type the nested message is wrapped with
  // the key, so the error says which member was at fault.
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (FromJson(*it, out, expected)) return true;
  expected = fmt::format("\"{}\" to be {}", key, expected);
  return false;
}

}  // namespace

bool FromJson(const Json& j, AnimState& out, std::string& expected) {
  // Filled in a local first, so out stays untouched when reading fails.
  AnimState s;
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
    expected = "a state object with a \"name\"";
    return false;
  }
  if (!Optional(j, "name", s.name, expected) || !Optional(j, "length", s.length, expected) ||
      !Optional(j, "loop", s.loop, expected))
    return false;
  // Written as a negated comparison so that NaN is refused too; NormalizedTime divides by this
  // length.
  if (!(s.length > 0)) {
    expected = "a state \"length\" above 0";
    return false;
  }
  out = std::move(s);
  return true;
}

bool FromJson(const Json& j, AnimTransition& out, std::string& expected) {
  AnimTransition t;
  if (!j.is_object() || !j.contains("to")) {
    expected = "a transition object with a \"to\"";
    return false;
  }
  if (!Optional(j, "from", t.from, expected) || !Optional(j, "to", t.to, expected) ||
      !Optional(j, "trigger", t.trigger, expected) || !Optional(j, "bool", t.boolName, expected) ||
      !Optional(j, "value", t.value, expected) || !Optional(j, "onEnd", t.onEnd, expected))
    return false;
  // Holds would be true at once for a transition without conditions, so it would fire on every
  // check.
  if (t.trigger.empty() && t.boolName.empty() && !t.onEnd) {
    expected = "a transition with a \"trigger\", a \"bool\" or \"onEnd\"";
    return false;
  }
  out = std::move(t);
  return true;
}

Json ToJson(const AnimState& s) { return Json{{"name", s.name}, {"length", s.length}, {"loop", s.loop}}; }

// Leaves out members that are at their defaults; value is written only with a bool, as it means
// nothing without one.
Json ToJson(const AnimTransition& t) {
  Json j{{"from", t.from}, {"to", t.to}};
  if (!t.trigger.empty()) j["trigger"] = t.trigger;
  if (!t.boolName.empty()) {
    j["bool"] = t.boolName;
    j["value"] = t.value;
  }
  if (t.onEnd) j["onEnd"] = true;
  return j;
}

// ---- the state machine ---------------------------------------------------------

namespace {

// CurrentState returns a reference, so the name for an empty table needs storage that outlives the
// call.
const std::string kNoState;
// Enough for any sensible chain of zero-length states, and no endless loop.
constexpr int kMaxTransitionsPerStep = 8;

}  // namespace

Animator::~Animator() {
  if (registered_) GetAnimWorld().Remove(*this);
}

void Animator::OnEnable() {
  // AnimWorld::Add does not look for duplicates; the flag keeps the animator from being listed,
  // and so advanced, twice.
  if (!registered_) GetAnimWorld().Add(*this);
  registered_ = true;
}

void Animator::OnDisable() {
  if (registered_) GetAnimWorld().Remove(*this);
  registered_ = false;
}

void Animator::SetStates(std::vector<AnimState> states) {
  states_ = std::move(states);
  // Before Awake the tables are only stored, so states and transitions can be set in either order
  // without errors about names that are still to come.
  if (Awoken()) Resolve();
}

void Animator::SetTransitions(std::vector<AnimTransition> transitions) {
  transitions_ = std::move(transitions);
  if (Awoken()) Resolve();
}

void Animator::Awake() { Resolve(); }

std::string Animator::Where() const { return Awoken() ? Owner().Path() : std::string("(not yet added)"); }

void Animator::Resolve() {
  transitionTarget_.clear();
  transitionSource_.clear();
  for (const AnimTransition& t : transitions_) {
    const int to = IndexOf(t.to);
    const int from = t.from == "*" ? -1 : IndexOf(t.from);
    const bool known = to >= 0 && (from >= 0 || t.from == "*");
    if (!known)
      LogError(fmt::format("Animator {}: transition from \"{}\" to \"{}\" names an unknown state", Where(), t.from,
                           t.to));
    // Both lists get an entry for every transition, dropped ones included, so that their indices
    // match transitions_. An unknown source also yields -1, which means any state; only the -1
    // target keeps such a transition from firing.
    transitionTarget_.push_back(known ? to : -1);
    transitionSource_.push_back(from);
  }
  // Parameters are the names the transitions use; bools keep their values.
  std::vector<Param> params;
  // The first use of a name decides whether it is a trigger or a bool. An old value is kept only
  // if the name was a bool before and still is one.
  auto add = [&](const std::string& name, bool trigger) {
    if (name.empty()) return;
    for (const Param& p : params)
      if (p.name == name) return;
    const Param* old = FindParam(name);
    params.push_back({name, trigger, !trigger && old && !old->isTrigger && old->value});
  };
  for (const AnimTransition& t : transitions_) {
    add(t.trigger, true);
    add(t.boolName, false);
  }
  params_ = std::move(params);
  // Also needed for safety of the index: current_ may lie past the end of a shorter new table.
  Restart();
}

// With duplicate names the first state wins; -1 means there is none.
int Animator::IndexOf(std::string_view state) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == state) return static_cast<int>(i);
  return -1;
}

const Animator::Param* Animator::FindParam(std::string_view name) const {
  for (const Param& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

// Matches name and kind, and warns on a miss, unlike the const overload, which goes by name alone
// and stays silent. params_ is empty until Resolve has run, so a value set before Awake finds no
// parameter.
Animator::Param* Animator::FindParam(std::string_view name, bool trigger) {
  for (Param& p : params_)
    if (p.name == name && p.isTrigger == trigger) return &p;
  WarnOnce(trigger ? "trigger" : "bool", name);
  return nullptr;
}

void Animator::WarnOnce(std::string_view what, std::string_view name) {
  // The kind is part of the key, so a name missing both as a trigger and as a bool is reported
  // once for each.
  std::string key = fmt::format("{} {}", what, name);
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  LogWarning(fmt::format("Animator {}: no {} \"{}\"", Where(), what, name));
  warned_.push_back(std::move(key));
}

void Animator::SetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, true)) p->value = true;
}

void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = FindParam(name, true)) p->value = false;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Param* p = FindParam(name, false)) p->value = value;
}

bool Animator::GetBool(std::string_view name) const {
  const Param* p = FindParam(name);
  return p && !p->isTrigger && p->value;
}

void Animator::Restart() {
  for (Param& p : params_)
    if (p.isTrigger) p.value = false;
  Enter(0, 0);
}

void Animator::Play(std::string_view state) {
  const int i = IndexOf(state);
  if (i < 0) {
    WarnOnce("state", state);
    return;
  }
  Enter(i, 0);
}

void Animator::Enter(int state, float time) {
  current_ = state;
  time_ = time;
}

const std::string& Animator::CurrentState() const {
  return states_.empty() ? kNoState : states_[static_cast<size_t>(current_)].name;
}

float Animator::NormalizedTime() const {
  if (states_.empty()) return 0;
  const AnimState& s = states_[static_cast<size_t>(current_)];
  // Time is not wrapped for looping states: 5 seconds into a state of length 2 gives 2.5 if it
  // loops and 1 if it does not.
  const float n = time_ / s.length;
  return s.loop ? n : std::min(n, 1.0f);
}

// Conditions that are not set are passed over. Since time_ keeps growing in a looping state, onEnd
// holds there from the end of the first round onwards.
bool Animator::Holds(const AnimTransition& t) const {
  if (!t.trigger.empty()) {
    const Param* p = FindParam(t.trigger);
    if (!p || !p->value) return false;
  }
  if (!t.boolName.empty()) {
    const Param* p = FindParam(t.boolName);
    if (!p || p->value != t.value) return false;
  }
  return !t.onEnd || time_ >= states_[static_cast<size_t>(current_)].length;
}

bool Animator::TryTransition() {
  for (size_t i = 0; i < transitions_.size(); ++i) {
    const int to = transitionTarget_[i];
    const int from = transitionSource_[i];
    const AnimTransition& t = transitions_[i];
    if (to < 0 || (from >= 0 && from != current_)) continue;
    // From any state into the current one only on a trigger (it restarts the
    // state); a bool that holds would otherwise restart it every step.
    if (from < 0 && to == current_ && t.trigger.empty()) continue;
    if (!Holds(t)) continue;
    if (!t.trigger.empty())
      for (Param& p : params_)
        if (p.name == t.trigger && p.isTrigger) p.value = false;
    // What the ended state did not use carries into the next one.
    const float leftover = t.onEnd ? time_ - states_[static_cast<size_t>(current_)].length : 0.0f;
    Enter(to, leftover);
    return true;
  }
  return false;
}

void Animator::Advance(float dt) {
  if (states_.empty()) return;
  // A negative speed runs time backwards, but not below the start of the state.
  time_ = std::max(0.0f, time_ + dt * speed);
  // One long step can pass through several short states: at 0.35 in a state of length 0.1, onEnd
  // leads into the next at 0.25, and if that has length 0.2, the third starts at 0.05.
  for (int i = 0; i < kMaxTransitionsPerStep && TryTransition(); ++i) {
  }
}

}  // namespace eng
