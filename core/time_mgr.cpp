#include "core/time_mgr.h"

#include "core/game_hooks.h"
#include "core/local_save.h"
#include "core/send.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace game {
namespace {

// micros / unit, rounded to nearest with halves to even.
int64_t RoundDivHalfEven(int64_t micros, int64_t unit) {
  int64_t q = micros / unit;
  int64_t r = micros % unit;
  if (r < 0) {
    r += unit;
    --q;
  }
  if (2 * r > unit || (2 * r == unit && (q & 1) != 0)) ++q;
  return q;
}

}  // namespace

int64_t TimeMgr::GetTimeStamp(bool bflag) { return GetTimeStamp(eng::GetClock().UtcNow(), bflag); }

int64_t TimeMgr::GetTimeStamp(const eng::DateTime& date, bool bflag) {
  return RoundDivHalfEven(date.UnixMicros(), bflag ? eng::DateTime::kMicrosPerSecond : 1000);
}

std::string TimeMgr::GetTimeDesc() { return eng::GetClock().LocalNow().ToEnUsString(); }

void TimeMgr::Init() {
  m_countMinute = LocalSave::Get(keys::CountMinute);
  m_isNewPlayer = LocalSave::Get(keys::IsNewPlayer);
  m_countDay = LocalSave::Get(keys::CountDay);
  eng::DateTime today = eng::GetClock().LocalToday();
  if (auto saved = LocalSave::Get(keys::LastDateTime)) {
    m_lastDateTime = *saved;
  } else {
    // A damaged text must not keep the game from starting: count from
    // today, and write today over it, or the error would come back at every
    // start and no later start would ever see a day change.
    if (LocalSave::HasKey(keys::LastDateTime.name)) {
      eng::LogError("LAST_DATE_TIME unreadable: " + LocalSave::GetString(keys::LastDateTime.name));
      SetLastDateTime(today);
    }
    m_lastDateTime = today;
  }
  if (m_isNewPlayer) {
    LocalSave::Set(keys::LastDateTime, m_lastDateTime);
    SetIsNewPlayer(false);
  }
}

void TimeMgr::Update(const eng::Time& time) {
  auto& income = GameHooks::Get().factorysPerSecondIncome;
  if (!income || income() == 0) return;
  const float dt = static_cast<float>(time.Delta());
  secondTime += dt;
  if (secondTime >= 1.0f) {
    secondTime = 0;
    if (Send::HasListeners(SendType::RefreshRewardPlusTime)) {
      // Sent by pointer to a kept text: a string argument is a heap copy.
      dayIntervalText_ = GetNexDayIntervalDes();
      const std::string* text = &dayIntervalText_;
      Send::SendMsg(SendType::RefreshRewardPlusTime, {text});
    } else if (dayInterval < 1) {
      CheckDayInterval();  // the new day is still noticed without anyone showing the countdown
    }
  }
  countTime += dt;
  if (countTime >= 60.0f) {
    SetCountMinute(m_countMinute + 1);
    countTime = 0;
    Send::SendMsg(SendType::MissionValueAdd, {MissionType::PlayTime, 1.0, 0});
  }
}

std::string TimeMgr::GetNexDayIntervalDes() {
  if (dayInterval < 1 && !CheckDayInterval()) {
    eng::DateTime now = eng::GetClock().LocalNow();
    return eng::FormatHhMmSs(m_lastDateTime.AddDays(1).MicrosSince(now));
  }
  return "00:00:00";
}

bool TimeMgr::CheckDayInterval() {
  eng::DateTime today = eng::GetClock().LocalToday();
  // Whole days, truncated toward zero as a time span's day count is.
  dayInterval = static_cast<int32_t>(today.MicrosSince(m_lastDateTime) / eng::DateTime::kMicrosPerDay);
  if (dayInterval < 1) return false;
  Send::SendMsg(SendType::RefreshDaily);
  SetLastDateTime(today);
  dayInterval = 0;
  if (auto& reset = GameHooks::Get().resetRewardPlusCount) reset();
  return true;
}

void TimeMgr::SetCountMinute(int32_t v) {
  m_countMinute = v;
  LocalSave::Set(keys::CountMinute, v);
}

void TimeMgr::SetCountDay(int32_t v) {
  m_countDay = v;
  LocalSave::Set(keys::CountDay, v);
}

void TimeMgr::SetLastDateTime(const eng::DateTime& v) {
  m_lastDateTime = v;
  LocalSave::Set(keys::LastDateTime, v);
}

void TimeMgr::SetIsNewPlayer(bool v) {
  m_isNewPlayer = v;
  LocalSave::Set(keys::IsNewPlayer, v);
}

}  // namespace game
