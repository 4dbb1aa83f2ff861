#include "sdk/remote_config.h"

namespace game {

// The document the game starts with and keeps when a download fails. The
// "!!" keys explain the fields to whoever edits a served copy; no "#" may
// appear here, since served documents lose everything after one.
std::string_view DefaultStrategyText() {
  return R"({
  '!!广告回传配置': '看完第几个激励视频时发送回传事件',
  'TrackVideoCount': '3',
  '!!达标玩家回传数量': '每几个达标玩家回传一次(在广告模式里配置)',
  'TrackPlayerCount': '4',
  '!!配置策略': '按版本号和启动参数选择下面的一种广告模式',
  '!!配置说明': '审核版本用ADMode_Check,测试版本用ADMode_Test,其他玩家用ADMode或ADModeMaiLiang指定的模式',
  '!!审核版本号': '与游戏版本号相同时使用ADMode_Check',
  'Check_version': '',
  'ADMode_Check': {},
  '!!测试版本号': '与游戏版本号相同时使用ADMode_Test',
  'Test_version': '',
  'ADMode_Test': {},
  '!!配置限制最大版本号': '客户端不读取',
  'Max_version': '99.99.99',
  '!!自然量玩家策略': '自然量玩家使用的模式名',
  'ADMode': 'ADMode_Demo',
  '!!买量玩家策略': '启动参数含mailiang的玩家使用的模式名',
  'ADModeMaiLiang': 'ADMode_Demo',
  'ADMode_Normal': {},
  'ADMode_Demo': {
    '!!配置说明': '每个场景一条策略,逗号分隔,从左到右执行',
    '!!配置格式:': 'rewardedAd激励视频,customAd原生广告,interstitialAd插屏广告,box宝箱,其他文字只是说明',
    'home': 'customAd,rewardedAd,启动进入游戏广告',
    'interstitial': 'customAd,原项目自带原生广告',
    'func_open': 'customAd,界面开启广告',
    'func_close': 'customAd,界面关闭广告',
    '!!定时广告': '[秒数, 策略]: 运行时间每到秒数的倍数执行一次',
    'Interval': [[30, 'customAd,30秒定时广告'], [60, 'customAd,60秒定时广告']],
    '!!点击次数广告': '[次数, 策略]: 点击次数每到次数的倍数执行一次',
    'Click': [[5, 'customAd,点击5次广告'], [6, 'customAd,点击6次广告']]
  }
})";
}

}  // namespace game
