/*
 * Plays the part of a store by reporting a configured outcome, either inside Buy or from a
 * coroutine after a wait.
 */
#include "monetization/purchase_service.h"

#include <cmath>

#include "core/co_delegator.h"

namespace game {

// A NaN, infinite or negative latency becomes 0 and 90 becomes 60; an undefined outcome becomes
// Fail.
SimulatedPurchaseService::SimulatedPurchaseService(float latency, PurchaseOutcome outcome)
    : latency_(std::isfinite(latency) && latency > 0.0f ? std::fmin(latency, kMaxLatency) : 0.0f),
      outcome_(eng::IsDefined(outcome) ? outcome : PurchaseOutcome::Fail) {}

void SimulatedPurchaseService::Buy(int64_t transaction, const std::string&, ResultFn onResult) {
  if (!onResult) return;
  if (latency_ <= 0.0f) {
    onResult(transaction, outcome_);
    return;
  }
  // Answer is static and gets copies, so a later SetOutcome does not change an answer already
  // under way.
  CoDelegator::Start(Answer(latency_, transaction, outcome_, std::move(onResult)));
}

eng::Routine SimulatedPurchaseService::Answer(float latency, int64_t transaction, PurchaseOutcome outcome,
                                              ResultFn onResult) {
  // Real time: a store answers whatever the game's time scale.
  co_await eng::WaitRealtime{latency};
  onResult(transaction, outcome);
}

}  // namespace game
