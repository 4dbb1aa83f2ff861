#pragma once
// Walks its object straight towards a destination at a set speed, turning to
// face the way it goes (about the vertical axis, at angularSpeed degrees per
// second). There is no navigation mesh: the way is a straight line, which is
// all the game's open grounds need. The agent arrives when it is within
// stoppingDistance of the destination; it then stops, and onArrived runs once
// for that destination. A speed of 0 holds the agent where it is.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/scene/game_object.h"

namespace eng {

class NavAgent : public Component {
 public:
  float speed = 3.5f;
  float angularSpeed = 360;
  float stoppingDistance = 0;
  bool updateRotation = true;
  std::function<void()> onArrived;

  // Always succeeds (no mesh to miss); returns true like the engines players know.
  bool SetDestination(const glm::vec3& destination);
  const glm::vec3& Destination() const { return destination_; }
  bool HasPath() const { return hasPath_; }
  void ResetPath();
  bool IsStopped() const { return stopped_; }
  void SetStopped(bool stopped) { stopped_ = stopped; }

  float RemainingDistance() const;
  bool HasArrived() const { return arrived_; }
  const glm::vec3& Velocity() const { return velocity_; }

  // One steering step; returns true on the step it arrives.
  bool Steer(float dt);

  void OnEnable() override;
  void OnDisable() override;
  ~NavAgent() override;

 private:
  void TurnTowards(const glm::vec3& direction, float dt);

  glm::vec3 destination_{0};
  glm::vec3 velocity_{0};
  bool hasPath_ = false;
  bool arrived_ = false;
  bool stopped_ = false;
  bool registered_ = false;
};

}  // namespace eng
