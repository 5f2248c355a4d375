#pragma once
// RewardedVideo: a rewarded ad loader and player that works with the ad service directly, apart
// from the advertising controller. The first one to start loads one rewarded ad a second later;
// a scene button shows it while it is loaded. A watched ad only writes a log line naming the
// kind of scene it was watched in. The ad and its state are shared by every instance for the
// whole run.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/System.h"
#include "sdk/ads/AdFormats.h"
#include "sdk/ads/AdRequest.h"

namespace game {

// The kind of scene a RewardedVideo sits in.
enum class ActiveScene { MainMenu = 0, Selection = 1, Level = 2, Gameplay = 3 };

class RewardedVideo : public engine::Component {
 public:
  ActiveScene activeScene = ActiveScene::MainMenu;

  void Start() override;
  void CreateAndLoadRewardedAd();
  sdk::ads::AdRequest CreateAdRequest();
  void ShowRewardedAd();

  // The ad and its identifiers, shared by every instance for the whole run.
  struct Shared : engine::System {
    std::string AndroidRewardedVideoID;
    std::string AppleRewardedVideoID;
    std::string RewardedInterstitialFinal;  // chosen at the first start
    std::string adUnitId;                   // of the ad being loaded
    std::shared_ptr<sdk::ads::RewardedAd> rewardedAd;
    bool FirstTimeFlag = false;
    bool isLoaded = false;
  };
  static Shared& ForRun();
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::ActiveScene> {
  static constexpr const char* names[] = {"MainMenu", "Selection", "Level", "Gameplay"};
  static constexpr int count = 4;
};
}  // namespace engine
