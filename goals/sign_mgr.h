#pragma once
// The daily sign-in: a calendar of days from the sign table, claimed one a
// local calendar date, in day order. A claim stores today's date, so the
// next day opens only on a later date; a clock set back to an earlier date
// finds the stored date ahead of it and opens nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/core/date_time.h"
#include "goals/retention_keys.h"
#include "refdata/ref_enums.h"
#include "refdata/ref_goals.h"

namespace game {

FACTORY_ENUM(SignState, CanSign = 0, Signed = 1, SignLock = 2)

class SignMgr;

class SignInfo {
 public:
  explicit SignInfo(const RefSign* _refSign) : refSign(_refSign) {}
  void Refresh(const SignMgr& mgr);

  const RefSign* refSign = nullptr;
  SignState signState = SignState::SignLock;
};

class SignMgr : public Singleton<SignMgr> {
 public:
  static constexpr std::string_view LAST_SIGNED_TIME = keys::LastSignedTime.name;

  // Reads the days and the last date (a negative day count is reset to 0),
  // then builds the calendar.
  void Init();
  void InitList();
  void RefreshList();
  bool HasCanSign();
  SignInfo* GetSignInfo(int32_t day);
  // Claims that day when it is the one claimable now and pays it: cash for
  // a Coin day, diamonds for a Diamond day.
  void TrySign(int32_t day);

  int32_t SignDay() const;
  // Stores the count, then TaskValueChange [SignInDay] and SignDayChange [day].
  void SetSignDay(int32_t v);
  // The stored date as text; absent or unreadable: yesterday at midnight.
  std::string LastSignedTime() const;
  void SetLastSignedTime(const eng::DateTime& date);

  std::vector<SignInfo> signInfoList;
  // Whole days from the last sign-in date to today (negative when the
  // clock is behind it).
  int32_t dayInterval = 0;

 private:
  static void PayDay(const RefSign& row);
  eng::DateTime LastSignedDate() const;
  void CountDayInterval();
  // The stored date lies after today: told once a run.
  bool futureLogged_ = false;
};

}  // namespace game
