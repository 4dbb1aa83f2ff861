#pragma once
// How the bot spends diamonds: every diamond purchase a player can make
// without an advertisement (shop time warps and boosts, CEO hires and
// levels, the farm's pieces and animals), valued in seconds of the current
// total income, and the one worth taking now.
#include <cstdint>
#include <optional>
#include <vector>

namespace game {

class CEOInfo;
class FarmInfo;
class FactoryMachineInfo;
class FarmDecorationInfo;
class ShopItemInfo;

enum class DiamondKind : int32_t { TimeWarp, Boost, CeoHire, CeoLevel, FarmPiece, FarmAnimal };

struct DiamondOption {
  DiamondKind kind = DiamondKind::TimeWarp;
  ShopItemInfo* item = nullptr;
  CEOInfo* ceo = nullptr;
  FarmDecorationInfo* piece = nullptr;
  FactoryMachineInfo* animal = nullptr;
  // Diamonds for this press.
  double price = 0;
  // Diamonds for the whole step: a farm animal counts the oil tank and tube
  // pieces that open it.
  double total = 0;
  // What the whole step brings, in seconds of the current total income.
  double value = 0;
  double PerDiamond() const { return total > 0 ? value / total : 0; }
};

class DiamondPlan {
 public:
  // A lasting gain (a CEO's profit, the farm's income and diamonds) is
  // counted over this many seconds of income.
  static constexpr double kLastingSeconds = 3600;
  // The bot saves for a better purchase only when its diamonds come in within
  // this many seconds at the rate they have come so far.
  static constexpr double kPatienceSeconds = 1800;
  // A player who leaves counts a longer or richer absence over this many
  // returns (a day of four-hour absences).
  static constexpr double kReturnsCounted = 6;

  // playLeft: seconds of play before the player leaves (a boost counts only
  // while it runs with the player there); infinity for one who stays.
  // leaves: the player comes back to offline earnings, so the CEOs' away
  // skills count too.
  static std::vector<DiamondOption> Options(double playLeft, bool leaves = false);
  // The same list into out (emptied first), for a caller that decides every
  // second and keeps its buffer.
  static void Options(double playLeft, bool leaves, std::vector<DiamondOption>& out);
  // The best purchase per diamond among those affordable within the
  // patience at diamondsPerSecond; nothing while it is still being saved for.
  static std::optional<DiamondOption> Choose(const std::vector<DiamondOption>& options, double diamondsPerSecond);
  // Presses the option's button through its manager; false when the
  // manager refused it.
  static bool Buy(const DiamondOption& option);
  // Income-seconds a diamond is worth: the best the shop pays per diamond
  // right away (a time warp), or 0 without income.
  static double DiamondWorth();
};

}  // namespace game
