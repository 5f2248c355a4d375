#pragma once
// RunState: what outlives a scene for the whole run, in one object the engine owns: the loading
// screen's stored target, the one-time flags of the shell, the shared state of the ads, the
// safe-area subscribers, the dish hubs' counters, and the single live instance of each service
// component (the sound registry, the advertising controller, the scene's cue board ...). A new
// engine starts with a fresh one, so each play test begins a new run; Reset() begins one in place.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "game/shell/SafeAreaDetection.h"

namespace sdk::ads {
class BannerView;
class InterstitialAd;
class RewardedAd;
}  // namespace sdk::ads

namespace game {

class AudioManager;
class AudioSounds;
class MobAdsNetwork;
class ScreenFader;
class SoundManager;
class SoundManager_Own;

inline constexpr const char* kMusicOffKey = "MusicOff";
inline constexpr const char* kSoundOffKey = "SoundOff";

struct RunState : engine::System {
  // LoadingScene.sceneInd: the build index the loading screen opens next (0 at start).
  int sceneInd = 0;
  // PrivacyPolicy: the privacy panel has not been offered in this run yet.
  bool isFirstTime = true;
  // MainMenu.isActivePanel and SettingController.isActivePanel: one of the main menu's panels,
  // or the settings overlay's panel, is open (the back key closes it first).
  bool mainMenuIsActivePanel = false;
  bool settingsIsActivePanel = false;
  // The music and sound switches as the child left them; they hold in every scene (the sound
  // switch silences every effect source, see engine::Audio) and are stored, so the next start
  // begins with them (keys kMusicOffKey and kSoundOffKey, 1 when off).
  bool musicOff = false;
  bool soundOff = false;
  // MoveLoopHelper: the one-shot drift of the first helper that starts is still to come.
  bool playTweenForOnce = true;

  // CuttingScene.knifeCounter: the stroke within the item on the cutting board.
  int knifeCounter = 0;
  // BurgerDrag.done (the stacking game's order is complete) and BurgerDrag.unlockStyle1.
  bool burgerDone = false;
  bool unlockStyle1 = false;

  // The advertising controller's ads, shared by every copy of it.
  struct {
    std::shared_ptr<sdk::ads::BannerView> bannerView;
    std::shared_ptr<sdk::ads::InterstitialAd> interstitial;
    std::shared_ptr<sdk::ads::RewardedAd> rewardedAd;
  } ads;

  // RewardedVideo's ad and its identifiers, shared by every instance.
  struct {
    std::string AndroidRewardedVideoID;
    std::string AppleRewardedVideoID;
    std::string RewardedInterstitialFinal;  // chosen at the first start
    std::string adUnitId;                   // of the ad being loaded
    std::shared_ptr<sdk::ads::RewardedAd> rewardedAd;
    bool FirstTimeFlag = false;
    bool isLoaded = false;
  } rewardedVideo;

  // The dish hubs' step counters (MainScript.counter, MainScriptP.counter) and their flags.
  struct {
    int counter = 0;
    bool taco = false;
  } tacoHub;
  struct {
    int counter = 0;
    bool pozole = false;
  } pozoleHub;

  // The card matching table's state, shared by every card of the table.
  struct {
    std::string gameobjectsNames[2];  // the cards turned in the current attempt
    int doCheck = 0;                  // cards turned in the current attempt (0, 1 or 2)
    int numberOfMatches = 0;          // pairs found
    float barDecrement = 5.39f;       // time left, as the drawn width of the time bar
    bool failureScheduled = false;    // the failure panel has been scheduled (it is, once)
    bool busy = false;                // a card is turning or a pair waits to turn back
  } cards;

  // FindToolRoom's answers in the frame they were asked in: every drag tool of a scene asks as it
  // starts, and each asking would otherwise search the whole scene.
  struct {
    uint64_t frame = UINT64_MAX;
    bool searched[2] = {false, false};
    bool found[2] = {false, false};
    engine::Handle<engine::Component> room[2];
  } toolRooms;

  // Safe-area panels of every scene subscribe to the same list.
  SafeAreaChanged OnSafeAreaChanged;

  // The live instance of each service component (empty while there is none).
  engine::Handle<AudioManager> sounds;
  engine::Handle<MobAdsNetwork> adsController;
  engine::Handle<SoundManager_Own> cueBoard;
  engine::Handle<AudioSounds> audioSounds;
  engine::Handle<SoundManager> soundManager;
  engine::Handle<ScreenFader> fader;

  void Reset() { *this = RunState(); }
};

// The current engine's run state (made the first time it is asked for).
RunState& Run();

}  // namespace game
