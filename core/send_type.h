/*
 * Gives the message bus its key type and MissionValueAdd its kind tag. Send looks up a SendType
 * value in its listener table, so a sender and a listener meet only when both name the same
 * enumerator; the compiler checks nothing about the argument array that travels with it.
 * MissionType is not a key: it rides inside that array as the first value, as when TimeMgr sends
 * PlayTime with an amount of 1.0 for a counted minute.
 */
#pragma once
// Every message of the game bus. Values are fixed: they appear in logs and
// the argument layout of each one is documented where it is sent.
#include "engine/core/enum_reflect.h"

namespace game {

// Give a new message an unused number, such as 93 after NotationChange, and leave the others
// alone, or older logs would name the wrong message. Handlers read arguments by position and exact
// type: GradeChange carries two int32_t and NotationChange one bool, so a sender that switches to
// another type makes Arg return nullptr in handlers still asking for the old one.
FACTORY_ENUM(SendType,
             TimeUpdate = 1, LoadingProgress = 2, SignChane = 3, GradeChange = 4, ExpChange = 5,
             GoldChange = 6, ScoreChange = 7, RoleChange = 8, SignDayChange = 9, TryUnLockItem = 10,
             UnLockItemSuccess = 11, UseItemChange = 12, TaskComplete = 13, TaskValueChange = 14,
             ProductProgressChange = 15, FactoryChange = 16, FloorEarnCoin = 17, DiamondChange = 18,
             TrySetTotalSecondIncome = 19, MissionValueAdd = 20, FloorUnlock = 21, FloorUpgrade = 22,
             ProductMoveComplete = 23, ShowRate = 24, CheckUnlockTimeChange = 25,
             FactoryCoinChange = 26, ProductInfoChange = 27, CameraToLastDig = 28, CEOUpgrade = 29,
             TotalBoostMulChange = 30, BoostBackpackChange = 31, BoostTime = 32, ShowTopClose = 33,
             ShowFlyCoin = 34, MissionComplete = 35, MissionValueChange = 36, MissionTip = 37,
             FactoryCoinCollect = 38, OpenAutoCollect = 39, OpenBoost = 40, AutoCollectOpen = 41,
             SpeedBoostOpen = 42, OfflineTimeGain = 43, SaveGame = 44, ShowFlyReward = 45,
             HideFlyReward = 46, HidePortal = 47, RefreshNewWorld = 48, WorldChange = 49,
             ShowPortal = 50, HideTopPanel = 51, ShowTopPanel = 52, CameraClosetChange = 53,
             NextFactory = 54, PreFactory = 55, ShowNewFloor = 56, RefreshFloorView = 57,
             UnlockFloorSuccess = 58, UnlockAllView = 59, FloorPrestigeUpgrade = 60,
             ResearchRefresh = 61, AchievementProfitChange = 62, AchievementCanComplete = 63,
             AddAchievement = 64, ShowTip = 65, LangChange = 66, TryResetTipNew = 67,
             TryResetTipGuide = 68, RefreshAllFloorGain = 69, DigProgressChange = 70,
             FloorStateChange = 71, RefreshPurchView = 72, PurchasePending = 73,
             PurchaseSuccess = 74, PurchaseFail = 75, PurchaseRestoreResult = 76, RemoveAd = 77,
             RewadPlusCountChange = 78, RefreshRewardPlusTime = 79, RefreshDaily = 80,
             LimitNotAdMsg = 81, OnBannerShow = 82, ShowFarm = 83, FactoryMachineUpgrade = 84,
             FarmDecorationUpgrade = 85, FarmTaskRefresh = 86, ShowFarmEarn = 87,
             CreateFarmProduct = 88, ShowFarmFlyCoin = 89, ResetWorld = 90, GetOil = 91,
             NotationChange = 92)

// Kinds of mission progress carried by MissionValueAdd.
FACTORY_ENUM(MissionType, Null = 0, UnlockFactory = 1, ReachFloor = 2, ReachFloorAny = 3,
             PlayTime = 100, Earn = 200, Spend = 300)

}  // namespace game
