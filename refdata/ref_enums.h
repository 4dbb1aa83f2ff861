#pragma once
// Enumerations named in table cells. Their numbers are part of the data: a
// cell may hold the member's name or its number.
#include "core/send_type.h"  // MissionType travels on the bus and is a mission column
#include "engine/core/enum_reflect.h"

namespace game {

// Floor and factory tables.
FACTORY_ENUM(FactoryType, Well = 1, Oil = 2, Bend = 3)
FACTORY_ENUM(ProductType, Ball = 1, OilTank = 2)

// CEOs, boosts and research.
FACTORY_ENUM(CEOSkillType, AwayTime = 0, AwayProfit = 1, UpgradePrice1 = 2, UpgradePrice2 = 3, Profits = 4,
             FactorTime = 5, FloorTime = 6)
FACTORY_ENUM(BoostType, Boost_x2 = 0, Boost_x4 = 1, Boost_x5 = 2, Boost_x10 = 3, Boost_x20 = 4, Boost_x50 = 5,
             Boost_x100 = 6, Boost_x500 = 7, Boost_x1000 = 8)
FACTORY_ENUM(UpgradeType, Common = 0, Epic = 1)
FACTORY_ENUM(ProfitType, ConveyorSpeed = 0, ProductPrice = 1, Efficiency = 2, Revenue = 3, AutoCollectTime = 4,
             BoostTime = 5, ResearchCost = 6, GoldProduct = 7, FreeCash = 8)

// Shop, missions, spin wheel, sign-in, tasks and achievements.
FACTORY_ENUM(UnLockType, None = 0, Gold = 1, Task = 2, AD = 3, Diamond = 4)
FACTORY_ENUM(ItemType, TimeWarp = 0, Boost = 1)
FACTORY_ENUM(MissionMethod, Global = 0, Single = 1)
FACTORY_ENUM(RewardType, Coin = 0, Item = 1, Diamond = 2)
FACTORY_ENUM(TaskType, Nothing = 0, SignInDay = 1, GradeNum = 2, BestScore = 3, GameTimes = 4, ReliveTimes = 5)
FACTORY_ENUM(AchievementType, Product = 0)

// Tips.
FACTORY_ENUM(TipGiftType, None = 0, Cash = 1, GoldProduct = 2)
FACTORY_ENUM(TipGuideType, Upgrade = 0, Research = 1, Achievement = 2, Mission = 3, Farm = 4, Shop = 5,
             GoldItem = 6, Spin = 7)
FACTORY_ENUM(TipGuildShowType, Sigle = 0, Random = 1)

}  // namespace game
