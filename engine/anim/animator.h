#pragma once
// A small state machine that says which animation clip plays, so views and
// the renderer can tell (CurrentState, NormalizedTime). The state table comes
// from the template:
//
//   { "type": "Animator", "speed": 1,
//     "states": [ { "name": "Idle", "length": 1, "loop": true },
//                 { "name": "Chop", "length": 0.6 } ],
//     "transitions": [ { "from": "*", "to": "Chop", "trigger": "Chop" },
//                      { "from": "Chop", "to": "Idle", "onEnd": true },
//                      { "from": "Idle", "to": "Look", "bool": "IsIdle", "value": true } ] }
//
// The first state is where the animator starts and restarts. A transition
// fires when all of its conditions hold: its trigger is set, its bool has the
// value, and (onEnd) the state has played its length. "from": "*" means any
// state; such a transition leads into the state already playing (restarting
// it) only when it has a trigger. Transitions are checked in table order.
// Time left over when a state ends flows into the next one. Triggers stay set
// until a transition uses them (or Restart / ResetTrigger clears them); naming
// a trigger or bool that no transition uses logs one warning per name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/json_field.h"

namespace eng {

struct AnimState {
  std::string name;
  float length = 1;  // seconds at speed 1
  bool loop = false;
};

struct AnimTransition {
  std::string from = "*";
  std::string to;
  std::string trigger;  // empty: no trigger needed
  std::string boolName;  // empty: no bool needed
  bool value = true;
  bool onEnd = false;
};

bool FromJson(const Json& j, AnimState& out, std::string& expected);
bool FromJson(const Json& j, AnimTransition& out, std::string& expected);
Json ToJson(const AnimState& s);
Json ToJson(const AnimTransition& t);

class Animator : public Component {
 public:
  float speed = 1;
  bool unscaledTime = false;

  const std::vector<AnimState>& States() const { return states_; }
  const std::vector<AnimTransition>& Transitions() const { return transitions_; }
  // Setting the table restarts the animator. Transitions to or from unknown
  // states are dropped with an error naming them.
  void SetStates(std::vector<AnimState> states);
  void SetTransitions(std::vector<AnimTransition> transitions);

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  // Back to the first state at its start, triggers cleared (bools kept).
  void Restart();
  // Jumps to a state at its start; an unknown name logs a warning.
  void Play(std::string_view state);

  // Empty while the table has no states.
  const std::string& CurrentState() const;
  bool IsInState(std::string_view state) const { return CurrentState() == state; }
  // Seconds into the current state, and that over its length (past 1 once a
  // looping state has gone round; a non-looping state rests at 1).
  float StateTime() const { return time_; }
  float NormalizedTime() const;

  void Advance(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  ~Animator() override;

 private:
  struct Param {
    std::string name;
    bool isTrigger;
    bool value = false;
  };
  Param* FindParam(std::string_view name, bool trigger);
  const Param* FindParam(std::string_view name) const;
  void Resolve();
  std::string Where() const;
  void Enter(int state, float time);
  bool TryTransition();
  bool Holds(const AnimTransition& t) const;
  int IndexOf(std::string_view state) const;
  void WarnOnce(std::string_view what, std::string_view name);

  std::vector<AnimState> states_;
  std::vector<AnimTransition> transitions_;
  std::vector<int> transitionTarget_;  // state index per transition, -1 dropped
  std::vector<int> transitionSource_;  // state index, -1 for any state
  std::vector<Param> params_;
  std::vector<std::string> warned_;
  int current_ = 0;
  float time_ = 0;
  bool registered_ = false;
};

}  // namespace eng
