#pragma once
// The store behind the purchases. A phone build puts the store's billing SDK
// behind this interface; the desktop build has SimulatedPurchaseService,
// which answers after a set latency with a set outcome, so the wait window,
// a cancel and a failure can be seen and tested. Results are delivered on
// the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/enum_reflect.h"
#include "engine/core/routine.h"

namespace game {

// What a store says of one transaction.
FACTORY_ENUM(PurchaseOutcome, Success = 0, Cancel = 1, Fail = 2, Pending = 3)

class PurchaseService {
 public:
  using ResultFn = std::function<void(int64_t transaction, PurchaseOutcome outcome)>;
  virtual ~PurchaseService() = default;
  // Starts buying productId; the result comes later through onResult with
  // the same transaction number (a store may report more than once).
  virtual void Buy(int64_t transaction, const std::string& productId, ResultFn onResult) = 0;
};

// Answers every purchase with outcome after latency seconds of real time
// (0: at once, before Buy returns).
class SimulatedPurchaseService : public PurchaseService {
 public:
  // Bounds of a configured latency: a broken setting cannot hang a purchase.
  static constexpr float kMaxLatency = 60.0f;

  SimulatedPurchaseService(float latency, PurchaseOutcome outcome);
  void Buy(int64_t transaction, const std::string& productId, ResultFn onResult) override;

  float Latency() const { return latency_; }
  PurchaseOutcome Outcome() const { return outcome_; }
  void SetOutcome(PurchaseOutcome outcome) { outcome_ = outcome; }

 private:
  static eng::Routine Answer(float latency, int64_t transaction, PurchaseOutcome outcome, ResultFn onResult);

  float latency_ = 0.0f;
  PurchaseOutcome outcome_ = PurchaseOutcome::Success;
};

}  // namespace game
