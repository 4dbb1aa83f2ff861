#pragma once
// What the free-reward displays show, apart from the elements they show it
// on: the counter line of RewardPlusProxy and the look of a rewarded-action
// button (RewardPlusBtnProxy). removePlus is the purchased removal of every
// advertisement, which the ad manager above this layer knows.
#include <string>
#include <string_view>

namespace game {

struct RewardPlusText {
  // The language key: "Number of free {0}" or "Number of ads {0}".
  std::string_view key;
  // Its argument: rewards left today and the cap, "7/10".
  std::string part;
};

// The counter line of the action name.
RewardPlusText RewardPlusTextFor(std::string_view name, bool removePlus);

enum class RewardPlusLook {
  Countdown,  // capped for today: the time left until the next day
  Ad,         // an advertisement is needed: its mark and the label
  Free,       // granted without one: the label alone, moved over the mark
};

// The look of the action's button; hasCountdown when it has a countdown text.
RewardPlusLook RewardPlusLookFor(std::string_view name, bool hasCountdown, bool removePlus);

}  // namespace game
