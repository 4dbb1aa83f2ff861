#pragma once
// Shared helpers of the views and windows: the one notation for amounts on
// screen, countdown text, colour constants, random picks, circular motion and
// a delayed call.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/color.h"
#include "core/singleton.h"
#include "core/vector3.h"
#include "engine/core/routine.h"

namespace eng {
class Camera;
}  // namespace eng

namespace game {

class ToolMgr : public Singleton<ToolMgr> {
 public:
  // An amount for the screen: below 10^unitCount as it is ("#0", or "#0.0"
  // with getFloat); otherwise divided by 1000 until below 10^unitCount, shown
  // with up to two decimals (trailing zeros dropped) and the units suffix for
  // the number of divisions: 1234 -> "1.23" + GetUnit(1). Negative amounts
  // are never divided. Amounts that are not finite show "Infinity",
  // "-Infinity" or "NaN" without a suffix.
  // With the scientific notation setting on, an amount whose size is at
  // least 10^unitCount (and 1) is written as a mantissa of up to two decimals
  // and its power of ten instead: 1234 -> "1.23e3", 1e15 -> "1e15",
  // -2.5e6 -> "-2.5e6"; smaller amounts and the non-finite ones are as above.
  std::string ACNum(double num, bool getFloat = false, int32_t unitCount = 3) const;
  // The same division, then rounded to a whole number: 12500 -> "13" + GetUnit(1).
  // Scientific as ACNum when the setting is on.
  std::string ACNumToRound(double num, int32_t unitCount = 3) const;
  // The scientific form of ACNum whatever the setting.
  std::string Scientific(double num, bool getFloat = false, int32_t unitCount = 3) const;
  // Suffix for a number of divisions by 1000: the units row with key
  // Units - 1, empty for 0 or less and when the table has no more than Units
  // rows.
  std::string GetUnit(int32_t Units) const;
  // Countdown text "mm:ss" (minutes not capped: 3725 s -> "62:05"); exactly 0
  // gives "--:--" unless containZero. Negative or NaN times show "00:00".
  std::string GetTimeDesc(float _second, bool containZero = false) const;
  // "#RRGGBB" or "#RRGGBBAA" (either letter case); anything else logs
  // "Hex <hex> To Color Failed!" and gives the all-zero colour.
  eng::Color HexToColor(std::string_view hex) const;
  // Uniform integer from min to max, both included.
  int32_t RangeWithMax(int32_t min, int32_t max) const;
  // Fair coin.
  bool RangeTrueOrFalse() const;
  // Calls callBack once after delayTime seconds of game time, on the game's
  // persistent routine host; an empty callBack is allowed and does nothing.
  eng::RoutineHandle DelayCallBack(std::function<void()> callBack, float delayTime) const;
  // pos rotated about centerPos by angle degrees in the x/y plane, or the x/z
  // plane when yAxis; the remaining coordinate comes from centerPos.
  Vector3 GetRotPos(const Vector3& pos, const Vector3& centerPos, float angle, bool yAxis) const;

  // The reference UI size in units.
  static constexpr float windowScale[2] = {750.0f, 1334.0f};
  // The UI height when the screen width maps to 750 units: 750 / screen
  // width x screen height, from the screen size of the moment.
  static float curWindowScaleY();
  // A screen pixel (origin bottom-left) as a UI point with the origin at the
  // screen centre: x * 750 / width - 375, y * curWindowScaleY / height - half of it.
  Vector3 ScreenToUI(const Vector3& screenPos) const;
  // A scene point through the camera onto the screen, then ScreenToUI. No
  // camera gives the origin.
  Vector3 WorldPosToUI(const Vector3& pos, const eng::Camera* camera) const;
};

}  // namespace game
