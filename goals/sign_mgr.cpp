#include "goals/sign_mgr.h"

#include <fmt/format.h>

#include "core/local_save.h"
#include "core/send.h"
#include "economy/currency_mgr.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace game {

void SignInfo::Refresh(const SignMgr& mgr) {
  const int32_t day = refSign ? refSign->Day : 0;
  const int32_t signed_ = mgr.SignDay();
  if (day <= signed_) signState = SignState::Signed;
  else if (static_cast<int64_t>(day) == static_cast<int64_t>(signed_) + 1 && mgr.dayInterval > 0)
    signState = SignState::CanSign;
  else signState = SignState::SignLock;
}

void SignMgr::Init() {
  if (SignDay() < 0) {
    eng::LogError(fmt::format("SignInDay {0} is negative: reset to 0", SignDay()));
    LocalSave::Set(keys::SignInDay, 0);
  }
  CountDayInterval();
  InitList();
}

void SignMgr::InitList() {
  signInfoList.clear();
  for (const auto& [day, row] : RefSign::cacheMap) {
    SignInfo& info = signInfoList.emplace_back(row.get());
    info.Refresh(*this);
  }
}

void SignMgr::RefreshList() {
  CountDayInterval();
  for (SignInfo& info : signInfoList) info.Refresh(*this);
}

bool SignMgr::HasCanSign() {
  RefreshList();
  for (const SignInfo& info : signInfoList)
    if (info.signState == SignState::CanSign) return true;
  return false;
}

SignInfo* SignMgr::GetSignInfo(int32_t day) {
  for (SignInfo& info : signInfoList)
    if (info.refSign && info.refSign->Day == day) return &info;
  return nullptr;
}

void SignMgr::TrySign(int32_t day) {
  SignInfo* info = GetSignInfo(day);
  if (!info) {
    eng::LogError(fmt::format("signInfo is null:{0}", day));
    return;
  }
  // The state may be stale (the window stayed open over midnight, or the
  // clock moved): decide on the clock of this moment.
  RefreshList();
  if (info->signState != SignState::CanSign) return;
  SetLastSignedTime(eng::GetClock().LocalToday());
  CountDayInterval();
  SetSignDay(SignDay() + 1);
  info->Refresh(*this);
  PayDay(*info->refSign);
}

void SignMgr::PayDay(const RefSign& row) {
  // Set directly, not earned: no mission counts it. A negative amount would
  // charge the player and pays nothing; an item day pays nothing either.
  if (row.RewardNum <= 0) return;
  CurrencyMgr& currency = CurrencyMgr::Instance();
  if (row.RewardType == RewardType::Diamond) currency.SetDiamond(currency.Diamond() + row.RewardNum);
  else if (row.RewardType == RewardType::Coin) currency.SetGold(currency.Gold() + row.RewardNum);
}

int32_t SignMgr::SignDay() const { return LocalSave::Get(keys::SignInDay); }

void SignMgr::SetSignDay(int32_t v) {
  LocalSave::Set(keys::SignInDay, v);
  Send::SendMsg(SendType::TaskValueChange, {TaskType::SignInDay});
  Send::SendMsg(SendType::SignDayChange, {v});
}

eng::DateTime SignMgr::LastSignedDate() const {
  if (auto stored = LocalSave::Get(keys::LastSignedTime)) return stored->Date();
  return eng::GetClock().LocalToday().AddDays(-1);
}

std::string SignMgr::LastSignedTime() const { return LastSignedDate().ToEnUsString(); }

void SignMgr::SetLastSignedTime(const eng::DateTime& date) { LocalSave::Set(keys::LastSignedTime, date); }

void SignMgr::CountDayInterval() {
  const eng::DateTime today = eng::GetClock().LocalToday();
  const eng::DateTime last = LastSignedDate();
  // Whole days, truncated toward zero; the dates are midnights, so this is
  // the count of calendar dates between them.
  const int64_t days = today.MicrosSince(last) / eng::DateTime::kMicrosPerDay;
  dayInterval = days > 1000000 ? 1000000 : days < -1000000 ? -1000000 : static_cast<int32_t>(days);
  if (dayInterval < 0 && !futureLogged_) {
    // Kept as it is: moving it back to today would open a second claim on
    // the stored date once the clock reaches it again.
    futureLogged_ = true;
    eng::LogWarning(fmt::format("LastSignedTime {0} is later than today: no sign-in until that date has passed",
                                last.ToEnUsString()));
  }
}

}  // namespace game
