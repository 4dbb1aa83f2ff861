#pragma once
// The bot player: what it may buy in the current world, how each strategy
// chooses, and the diggers that turn bought dig progress into dug ground
// in the factory on screen (the scene's workers, without the scene).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class FactoryInfo;
class FloorInfo;
class UpgradeInfo;

enum class Strategy : int32_t { Greedy, UnlockFirst, Casual };

std::optional<Strategy> ParseStrategy(std::string_view name);
std::string_view StrategyName(Strategy strategy);
// "greedy, unlock-first, casual".
std::string StrategyList();

enum class ActionKind : int32_t { Upgrade, Unlock, Dig, Research, Wait };

struct BotOption {
  ActionKind kind = ActionKind::Wait;
  FloorInfo* floor = nullptr;
  FactoryInfo* factory = nullptr;
  UpgradeInfo* research = nullptr;
  // What pressing the button costs now.
  double price = 0;
  // The whole step: for a dig press, every press still needed and the unlock.
  double total = 0;
  // Seconds until it has paid for itself, counting the wait to afford the
  // whole step (for a new floor: every dig press and the unlock).
  double score = 0;
  // Cannot be pressed now (the gauge is full, the diggers are elsewhere or
  // still digging).
  bool blocked = false;
};

class Bot {
 public:
  // A new floor counts as this many times its level-1 income: it opens the
  // way to its own levels and to the floor below it.
  static constexpr double kFloorValue = 5.0;
  // Research that adds no income (faster belts, longer auto-collect, cheaper
  // research) is bought once it costs at most this many seconds of income.
  static constexpr double kUtilitySeconds = 5.0;
  // One digger: the walk to the next cube and the 0.6 s chop.
  static constexpr double kSecondsPerCube = 2.0;

  explicit Bot(Strategy strategy) : strategy_(strategy) {}

  // Every purchase of the current world, best (lowest score) first. The
  // list is the bot's own, filled anew by the next call (deciding asks for
  // it after every purchase, up to hundreds of times a second of play).
  const std::vector<BotOption>& Options() const;
  // The option the strategy takes now, if it takes one it can afford.
  std::optional<BotOption> Choose(const std::vector<BotOption>& options) const;
  // Presses the option's button through the model.
  void Buy(const BotOption& option);
  // Whether any unblocked option costs no more than the cash.
  static bool AnythingAffordable(const std::vector<BotOption>& options);
  // The diggers of the factory on screen work for dt seconds.
  void Dig(float dt);
  // Looks again at which factory is on screen and whether it is being dug
  // (after any purchase or change of factory; Dig alone runs every frame).
  void RefreshDigger();
  // While the factory on screen has nothing to dig, the player goes to one
  // whose diggers have paid progress to work off (they dig only on screen).
  void WatchDiggers();
  // Income per second of the current world's factories.
  static double WorldIncome();

 private:
  void AddFactoryOptions(FactoryInfo& factory, std::vector<BotOption>& out) const;
  void AddResearchOptions(double income, std::vector<BotOption>& out) const;

  Strategy strategy_;
  mutable std::vector<BotOption> options_;
  // The research list of the last decision, refilled on every one.
  mutable std::vector<UpgradeInfo*> research_;
  double cubeAcc_ = 0;
  FactoryInfo* digger_ = nullptr;
};

}  // namespace game
