#pragma once
// A farm per test: the economy fixture's fresh managers and store, the five
// shipped-shaped animal rows of farm 1, and helpers to run the farm clock.
#include <cstdint>

#include "economy/economy_fixture.h"
#include "farm/farm_mgr.h"

namespace farmtest {

class FarmTest : public economytest::EconomyTest {
 protected:
  static game::RefFactoryMachine& AddAnimal(int32_t index, float grind = 1, int32_t maxLv = 10, int32_t farm = 1) {
    auto& row = Put<game::RefFactoryMachine>(index);
    row.Index = index;
    row.FarmID = farm;
    row.GrindRate = grind;
    row.MaxLv = maxLv;
    return row;
  }
  static void AddFiveAnimals() {
    for (int32_t i = 1; i <= 5; ++i) AddAnimal(i, 0.5f * static_cast<float>(i + 1), 10 + 2 * (i - 1));
  }
  static void StartFarm() {
    game::CurrencyMgr::Instance().Init();
    game::FarmMgr::Instance().Init();
  }
  // A restart: the managers go, the store stays.
  static void Restart() {
    game::SingletonRegistry::ResetAll();
    StartFarm();
  }
  static game::FarmInfo& Farm() { return *game::FarmMgr::Instance().GetFramInfo(1); }
  static game::FactoryMachineInfo& Animal(int32_t index) { return *Farm().GetAnimalInfo(index); }
  static game::FarmDecorationInfo& Tube() { return *Farm().GetDecorationInfo(game::FarmDecorationType::Tube); }
  static game::FarmDecorationInfo& Tank() { return *Farm().GetDecorationInfo(game::FarmDecorationType::OilTank); }
  static void SetFactoryIncome(double perSecond) { game::FactoryMgr::Instance().FactorysPerSecondIncome = perSecond; }
  static void SetDiamonds(double value) { game::CurrencyMgr::Instance().SetDiamond(value); }
  static double Diamonds() { return game::CurrencyMgr::Instance().Diamond(); }
  // The farm clock for seconds of play in frames of dt.
  static void RunFarm(double seconds, float dt = 0.1f) {
    const auto frames = static_cast<int64_t>(seconds / dt + 0.5);
    for (int64_t i = 0; i < frames; ++i) game::FarmMgr::Instance().m_Update(dt);
  }
};

}  // namespace farmtest
