#pragma once
// One premium product of the catalogue. The reward kind is kept as the name
// of an IAPRewardType value and compared as text.
#include <cstdint>
#include <string>

#include "engine/core/enum_reflect.h"

namespace game {

// How the game sells: not at all, through a store, or for a watched video.
FACTORY_ENUM(IAPType, None = 0, Purchase = 1, Video = 2)
FACTORY_ENUM(IAPProductType, Consumable = 0, NonConsumable = 1, Subscription = 2)
FACTORY_ENUM(IAPRewardType, NoAds = 0, NoAdsPlus = 1, NoAdsLimit7 = 2, Diamond = 3)

struct IAPData {
  IAPData() = default;
  IAPData(std::string _id, IAPProductType _productType, float _defaultPrice, std::string _desc,
          std::string _rewardType, int32_t _rewardNum, std::string _iconStr)
      : id(std::move(_id)),
        productType(_productType),
        defaultPrice(_defaultPrice),
        desc(std::move(_desc)),
        rewardType(std::move(_rewardType)),
        rewardNum(_rewardNum),
        iconStr(std::move(_iconStr)) {}

  std::string id;
  IAPProductType productType = IAPProductType::Consumable;
  // Dollars; not shown (the button shows desc as it is).
  float defaultPrice = 0.0f;
  std::string desc;
  std::string rewardType;
  int32_t rewardNum = 0;
  // Sprite of the atlas "UI".
  std::string iconStr;
};

}  // namespace game
