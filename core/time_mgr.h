#pragma once
// The game clock: Unix timestamps, the play-minute counter and the daily
// reset at local midnight.
#include <cstdint>
#include <string>

#include "core/save_keys.h"
#include "core/singleton.h"
#include "engine/core/date_time.h"
#include "engine/core/time.h"

namespace game {

class TimeMgr : public Singleton<TimeMgr> {
 public:
  static constexpr std::string_view COUNT_DAY_KEY = keys::CountDay.name;
  static constexpr std::string_view COUNT_MINUTE_KEY = keys::CountMinute.name;

  // Seconds (bflag true) or milliseconds since 1970-01-01 of UTC now, the
  // fraction rounded to the nearest integer, halves to even.
  static int64_t GetTimeStamp(bool bflag = true);
  static int64_t GetTimeStamp(const eng::DateTime& date, bool bflag = true);
  // The current local date and time as "en-US" text.
  static std::string GetTimeDesc();

  void Init();
  void Update(const eng::Time& time);
  // Time left until the next local midnight as "hh:mm:ss", or "00:00:00"
  // on the call that performs the daily reset.
  std::string GetNexDayIntervalDes();
  bool CheckDayInterval();

  int32_t CountMinute() const { return m_countMinute; }
  void SetCountMinute(int32_t v);
  int32_t CountDay() const { return m_countDay; }
  void SetCountDay(int32_t v);
  const eng::DateTime& LastDateTime() const { return m_lastDateTime; }
  void SetLastDateTime(const eng::DateTime& v);
  bool IsNewPlayer() const { return m_isNewPlayer; }
  void SetIsNewPlayer(bool v);

  int32_t m_countDay = 0;
  int32_t m_countMinute = 0;
  eng::DateTime m_lastDateTime;
  bool m_isNewPlayer = true;
  float countTime = 0;
  float secondTime = 1.0f;
  int32_t dayInterval = 0;

 private:
  // The last countdown sent (RefreshRewardPlusTime carries a pointer to it).
  std::string dayIntervalText_;
};

}  // namespace game
