// The advertising controller against the local ad service: consent, initialisation and its
// retry, the banner, the interstitial rotation and the rewarded ad's outcomes, checked in what
// the service logged (ads.jsonl) and in the controller's log lines.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunScoped.h"
#include "engine/core/Time.h"
#include "game/ads/AdsController.h"
#include "tests/sdk/SdkTestSupport.h"

using game::AdsController;
using nlohmann::json;
using sdk::ads::LocalAdsService;
using sdk_testing::Calls;
using Card = LocalAdsService::Presentation::Card;

namespace {

// Runs an AdsController against a local ad service inside a fixture whose clock moves when a test
// calls Seconds or Frames. A test builds the fixture with a JSON patch over the configuration,
// brings the controller up with Initialise, calls its methods as the game would, and then reads
// back what reached the service. Two sources of evidence are compared: the service's log, filtered
// by call name and ad format through Calls, and the captured text log. The banner and rewarded ad
// are reached through the static AdsController::Ads(), whereas the fixture's own Ads() is the
// service with its screen state. Settings that steer initialisation have to be written before
// Initialise.
struct Controller : sdk_testing::ServicesFixture {
  // The patch goes to the base fixture before the component is added, so the controller is created
  // under the patched configuration.
  explicit Controller(const json& patch = json::object()) : ServicesFixture(patch) {
    engine::Log::SetEcho(false);
    object = engine.Make("Ads");
    ads = object->AddComponent<AdsController>();
  }
  void Offline(bool offline) {
    engine.engine->GetPlatform().SetReachability(
        offline ? engine::NetworkReachability::NotReachable
                : engine::NetworkReachability::ViaLocalAreaNetwork);
  }
  // Initialises and waits for the completion and the first answers.
  void Initialise() {
    // Half a second covers both the completion and the answers to the first requests under the
    // default configuration. Tests that need the moment in between call InitializeAds themselves
    // and step the clock.
    ads->InitializeAds();
    Seconds(0.5);
    // A fatal assertion needs a function returning void, and its failure leaves this method rather
    // than the calling test.
    ASSERT_TRUE(ads->initialized);
  }
  // Units are listed in the order they were requested, whether or not an ad came back: with no
  // fill, unit/i0 and unit/i1 still appear here.
  std::vector<std::string> LoadedUnits(const std::string& format) {
    std::vector<std::string> out;
    for (auto& l : Calls(AdsLog(), "LoadAd", format))
      out.push_back(l["unit"]);
    return out;
  }
  // Members are built before the constructor body runs, so the capture is already in place when
  // the component is added and can hold what it writes from then on.
  engine::LogCapture log;
  engine::Handle<engine::SceneObject> object;
  engine::Handle<AdsController> ads;
};

}  // namespace

// Consent goes to the partners as an explicit yes only; requests ask for non-personalised ads
// unless the player said yes.
TEST(AdsController, ConsentFollowsTheStoredAnswer) {
  struct Case {
    const char* what;
    // No value means the setting is never written, which is a different state from a stored 0. The
    // table expects both to count as a refusal.
    std::optional<int> consentSet;
    bool partners;
    const char* consentString;
    // Whether the request must carry the npa extra; it is the inverse of the partners' flag in all
    // three rows.
    bool npa;
  };
  const Case cases[] = {
      {"fresh install", std::nullopt, false, "0", true},
      {"after the privacy panel", 0, false, "0", true},
      {"personalised ads agreed", 1, true, "1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Controller f;
    // Has to come before Initialise, because the partner calls and the first ad requests checked
    // below are made during it.
    if (c.consentSet) f.engine.engine->GetSettings().SetInt("ConsentSet", *c.consentSet);
    f.Initialise();
    auto log = f.AdsLog();
    std::vector<std::string> order;
    // A search by rfind limited to position 0 is a prefix test, and value() with a default lets
    // log entries without a "call" key pass as non-matching.
    for (auto& l : log)
      if (l.value("call", "").rfind("SetPartner", 0) == 0) order.push_back(l["call"]);
    // The whole vector is compared, so a missing, repeated or reordered partner call fails, not
    // just a wrong value.
    EXPECT_EQ(order,
              (std::vector<std::string>{"SetPartner1DataUseConsent", "SetPartner2HasUserConsent",
                                        "SetPartner3ConsentMetadata", "SetPartner4ConsentRequired",
                                        "SetPartner4ConsentString"}));
    // These four setters take a boolean; the consent string after them carries the same answer as
    // "0" or "1".
    for (const char* setter : {"SetPartner1DataUseConsent", "SetPartner2HasUserConsent",
                               "SetPartner3ConsentMetadata", "SetPartner4ConsentRequired"})
      EXPECT_EQ(Calls(log, setter)[0]["value"].get<bool>(), c.partners) << setter;
    EXPECT_EQ(Calls(log, "SetPartner4ConsentString")[0]["value"], c.consentString);
    auto loads = Calls(log, "LoadAd");
    // Fatal, because the loop below would otherwise check fewer requests than expected and still
    // pass.
    ASSERT_EQ(loads.size(), 3u) << "interstitial, banner and rewarded ad";
    for (auto& l : loads) {
      EXPECT_EQ(l["request"]["keywords"], json::array({"game"}));
      // With consent the key must be absent altogether, not present with another value, so its
      // value is compared only in the cases that expect it.
      EXPECT_EQ(l["request"]["extras"].contains("npa"), c.npa);
      if (c.npa) {
        EXPECT_EQ(l["request"]["extras"]["npa"], "1");
      }
    }
  }
}

TEST(AdsController, InitialisationSetsTheYoungAudienceConfigurationFirstAndPausesInBackground) {
  // The patch supplies the rating alone. The two age tags checked below are expected to be true
  // without being set here.
  Controller f(json{{"ads", {{"requestConfiguration", {{"maxAdContentRating", "PG"}}}}}});
  f.Initialise();
  auto log = f.AdsLog();
  std::vector<std::string> calls;
  for (auto& l : log)
    if (l.contains("call")) calls.push_back(l["call"]);
  // Gives the position of the first call with that name. A name that was never called yields
  // calls.size(), so if SetRequestConfiguration were missing, the first comparison would fail.
  auto at = [&](const std::string& name) {
    return std::find(calls.begin(), calls.end(), name) - calls.begin();
  };
  EXPECT_LT(at("SetRequestConfiguration"), at("Initialize"));
  EXPECT_LT(at("Initialize"), at("SetAppPauseOnBackground"));
  EXPECT_TRUE(f.Ads().PauseOnBackground());
  // The service logs the configuration in force with each load, which shows that it was applied
  // before the requests and not merely at some point.
  for (auto& l : Calls(log, "LoadAd"))
    EXPECT_EQ(l["requestConfiguration"], json({{"tagForChildDirectedTreatment", true},
                                               {"tagForUnderAgeOfConsent", true},
                                               {"maxAdContentRating", "PG"}}));
  // Loaded in this order, interstitial counter at 0.
  std::vector<std::string> formats;
  for (auto& l : Calls(log, "LoadAd"))
    formats.push_back(l["format"]);
  EXPECT_EQ(formats, (std::vector<std::string>{"interstitial", "banner", "rewarded"}));
  // The first load uses index 0 without moving the counter; it moves when a later load asks for
  // the next unit.
  EXPECT_EQ(f.ads->interstitialCounter, 0);
  // A second initialisation does nothing.
  f.ads->InitializeAds();
  // Gives a wrongly started second initialisation time to show up in the log before the count.
  f.Seconds(0.5);
  EXPECT_EQ(Calls(f.AdsLog(), "Initialize").size(), 1u);
}

// Neither call knows of the other's completion yet, so both reach the service. The guard sits at
// the completion: the second one must not set the ads up again, which would give six loads instead
// of three.
TEST(AdsController, TwoInitialisationsInFlightSetTheAdsUpOnce) {
  Controller f;
  f.ads->InitializeAds();  // the main menu
  f.ads->InitializeAds();  // the privacy panel, before the first completed
  f.Seconds(0.5);
  EXPECT_EQ(Calls(f.AdsLog(), "Initialize").size(), 2u);
  EXPECT_EQ(Calls(f.AdsLog(), "LoadAd").size(), 3u);
}

TEST(AdsController, StartWritesOneOfTheTwoPackageLines) {
  {
    Controller f;
    // InitializeAds is never called here, so the line comes from the component's start in the
    // first frame and does not depend on the ads.
    f.Frames(1);
    EXPECT_EQ(f.log.Count("Package Name IS :com.example.bunny"), 1u);
    EXPECT_FALSE(f.log.ContainsError("Enter a valid package name"));
  }
  {
    // An empty package name must give the error in place of the normal line, never both.
    Controller f(json{{"app", {{"PackageName", ""}}}});
    f.Frames(1);
    EXPECT_TRUE(f.log.ContainsError("Enter a valid package name in inspector view!"));
    EXPECT_FALSE(f.log.Contains("Package Name IS :"));
  }
}

// Offline, the controller retries every 5 s of real time, with at most one retry waiting.
TEST(AdsController, OfflineRetriesEveryFiveRealSecondsWithOneRetryPending) {
  // The clock in this test is counted from the first InitializeAds at t = 0. Retries fall due at t
  // = 5 and t = 10; the calls at t = 1 and t = 2 must not start timers of their own.
  Controller f;
  f.Offline(true);
  engine::Time::SetTimeScale(0);  // a paused game still retries
  f.ads->InitializeAds();
  // While offline this flag stands for a waiting retry. It is what makes later calls return
  // without queuing another, and it drops once a retry gets through at t = 10.
  EXPECT_TRUE(f.ads->initializedCalled);
  f.Seconds(1);
  f.ads->InitializeAds();  // these find the retry waiting and add none
  f.Seconds(1);
  f.ads->InitializeAds();
  f.Seconds(3.5);  // t = 5.5: the first retry ran, still offline, and waits again
  EXPECT_TRUE(f.ads->initializedCalled);
  EXPECT_TRUE(Calls(f.AdsLog(), "Initialize").empty());
  // Coming back online does not itself start anything; the controller notices when the waiting
  // retry runs.
  f.Offline(false);
  // Had the later calls each queued a retry, one would run at t = 6 or 7.
  f.Seconds(4.4);  // t = 9.9
  EXPECT_TRUE(Calls(f.AdsLog(), "Initialize").empty());
  f.Seconds(0.2);  // t = 10.1
  EXPECT_EQ(Calls(f.AdsLog(), "Initialize").size(), 1u);
  EXPECT_FALSE(f.ads->initializedCalled);
  f.Seconds(0.5);
  EXPECT_TRUE(f.ads->initialized);
  // Two more retry periods pass, so a timer left over after the success would have produced a
  // second Initialize.
  f.Seconds(10);
  EXPECT_EQ(Calls(f.AdsLog(), "Initialize").size(), 1u);
}

TEST(AdsController, BeforeInitialisationOnlyTheBannerStatusChanges) {
  Controller f;
  f.Offline(true);
  // Hide and then show: the last call decides the stored status, which is kept for a banner that
  // does not exist yet.
  f.ads->HideBanner();
  f.ads->showBanner();
  f.ads->ShowInterstitial();
  int fails = 0;
  // With no ad to show, the fail callback runs inside the call, so the count can be checked
  // without advancing a frame.
  f.ads->ShowRewardedAd([] { FAIL() << "no reward offline"; }, [&] { ++fails; });
  EXPECT_EQ(fails, 1) << "the fail callback runs at once";
  EXPECT_EQ(f.ads->statusOfBanner, game::BannerStatus::Show);
  // Lets anything that was queued run before the service log is checked for being empty.
  f.Frames(3);
  EXPECT_TRUE(f.AdsLog().empty());
}

// The loading screen hides the banner before it has loaded: it stays hidden once loaded.
TEST(AdsController, BannerHiddenBeforeItLoadedStaysHidden) {
  // Both passes end with the same stored status but reach it at different moments: before the
  // banner exists, and while its request is under way.
  for (bool beforeInitialisation : {true, false}) {
    SCOPED_TRACE(beforeInitialisation ? "hidden before initialisation" : "hidden while loading");
    // Slows the answer to 0.5 s, so that the stop at 0.25 s falls after initialisation but before
    // the banner has loaded.
    Controller f(json{{"ads", {{"local", {{"loadSeconds", 0.5}}}}}});
    // Sets the status to Show first, so the later hide has something to override.
    f.ads->showBanner();
    if (beforeInitialisation) f.ads->HideBanner();
    f.ads->InitializeAds();
    f.Seconds(0.25);  // initialised, the banner requested, not yet answered
    ASSERT_TRUE(f.ads->initialized);
    ASSERT_TRUE(game::AdsController::Ads().bannerView);
    ASSERT_FALSE(game::AdsController::Ads().bannerView->IsLoaded());
    if (!beforeInitialisation) f.ads->HideBanner();
    f.Seconds(1);
    EXPECT_TRUE(game::AdsController::Ads().bannerView->IsLoaded());
    // The load event did arrive, so the banner is off screen because of the stored status and not
    // because loading failed.
    EXPECT_EQ(f.log.Count("HandleAdLoaded event received"), 1u);
    EXPECT_FALSE(f.Ads().Shown().banner);
    // A hidden banner stays loaded, and showing it takes effect at once with no new request.
    f.ads->showBanner();
    EXPECT_TRUE(f.Ads().Shown().banner);
  }
}

TEST(AdsController, BannerFailureIsLoggedAndAShowFindsTheBannerStillThere) {
  Controller f(json{{"ads", {{"local", {{"banner", "noFill"}}}}}});
  f.Initialise();
  EXPECT_TRUE(f.log.Contains("HandleFailedToReceiveAd event received with message: No fill"));
  // The view whose load failed still exists, so showBanner works on it and creates no other.
  f.ads->showBanner();
  f.Seconds(1);
  EXPECT_EQ(Calls(f.AdsLog(), "CreateBanner").size(), 1u) << "no retry";
  // Clears the shared view by hand to reach the other branch of showBanner, where there is no view
  // and one has to be created. The service is switched to fill so that the new one can load.
  game::AdsController::Ads().bannerView->Destroy();
  game::AdsController::Ads().bannerView.reset();
  f.Ads().SetFill(sdk::ads::AdFormat::Banner, sdk::LocalFill::Fill);
  f.ads->showBanner();  // none there: a new one is made, and shows itself when loaded
  f.Seconds(0.3);
  EXPECT_EQ(Calls(f.AdsLog(), "CreateBanner").size(), 2u);
  EXPECT_TRUE(f.Ads().Shown().banner);
}

// Shows and closes interstitials one after another; the unit moves on after each close.
TEST(AdsController, InterstitialsRotateThroughTheListAfterEachClose) {
  Controller f;
  f.Initialise();
  // Four rounds go once past the end of the three-unit list and so cover the wrap back to index 0.
  for (int shown = 0; shown < 4; ++shown) {
    f.ads->ShowInterstitial();
    f.Frames(1);
    ASSERT_EQ(f.Ads().Shown().card, Card::Interstitial);
    f.Seconds(1.1);
    f.Ads().PressClose();
    f.Seconds(0.3);
  }
  // Five loads for four shows: one from initialisation and one after each close, giving indices 0,
  // 1, 2, 0, 1. The last ad is loaded but not shown.
  EXPECT_EQ(f.LoadedUnits("interstitial"),
            (std::vector<std::string>{"unit/i0", "unit/i1", "unit/i2", "unit/i0", "unit/i1"}));
  EXPECT_EQ(f.log.Count("HandleInterstitialClosed event received"), 4u);
  EXPECT_EQ(f.log.Count("HandleInterstitialOpened event received"), 4u);
  EXPECT_EQ(f.log.Count("HandleInterstitialLoaded event received"), 5u);
  // An interstitial is destroyed when its successor replaces it, so the fifth one is still alive.
  EXPECT_EQ(Calls(f.AdsLog(), "Destroy", "interstitial").size(), 4u) << "the old one is released";
}

TEST(AdsController, ShowingAnInterstitialThatIsNotLoadedRequestsTheNextOnlyWhenOnline) {
  Controller f(json{{"ads", {{"local", {{"interstitial", "noFill"}}}}}});
  f.Initialise();
  EXPECT_TRUE(
      f.log.Contains("HandleInterstitialFailedToLoad event received with message: No fill"));
  // The failed load of unit/i0 caused no request of its own. This show finds nothing loaded and
  // asks for unit/i1 within the call, before time moves.
  f.ads->ShowInterstitial();
  EXPECT_EQ(f.LoadedUnits("interstitial"), (std::vector<std::string>{"unit/i0", "unit/i1"}));
  f.Seconds(0.3);
  EXPECT_EQ(f.Ads().Shown().card, Card::None);
  f.Offline(true);
  // Offline, the same call must leave the rotation where it is, so the list stays at two units.
  f.ads->ShowInterstitial();
  f.Seconds(0.3);
  EXPECT_EQ(f.LoadedUnits("interstitial").size(), 2u);
  EXPECT_EQ(Calls(f.AdsLog(), "Show", "interstitial").size(), 0u);
}

TEST(AdsController, LoadInterstitialPastTheEndMovesOnInTheCycle) {
  Controller f;
  f.Initialise();
  // Initialisation left the counter at 0. The out-of-range 7 advances it to 1 and loads unit/i1.
  // The valid index 2 then loads unit/i2 directly and leaves the counter alone, so the call
  // without an argument goes from 1 to 2 and loads unit/i2 a second time.
  f.ads->LoadInterstitial(7);  // not an index: the next one in turn
  f.ads->LoadInterstitial(2);
  f.ads->LoadInterstitial();  // the counter, still at 1, moves on to 2
  EXPECT_EQ(f.LoadedUnits("interstitial"),
            (std::vector<std::string>{"unit/i0", "unit/i1", "unit/i2", "unit/i2"}));
}

TEST(AdsController, AnEmptyInterstitialListIsReportedNotLooped) {
  // With no units there is no valid index to move to, so both the load and the show must end with
  // an error and no request.
  Controller f(json{{"ads", {{"InterstitialIds", json::array()}}}});
  f.Initialise();
  f.ads->ShowInterstitial();
  EXPECT_TRUE(f.log.ContainsError("No interstitial unit identifiers"));
  EXPECT_TRUE(f.LoadedUnits("interstitial").empty());
}

// ShowRewardedAd ends in exactly one of: the ad shown, or the fail callback called.
TEST(AdsController, ShowRewardedAdEndsInExactlyOneOfShowOrFail) {
  struct Case {
    const char* what;
    const char* rewardedMode;
    bool rewardedUsed;
    bool shown;
    bool notReadyLogged;
    size_t rewardedCreated;  // rewarded ads created by the end
  };
  // A show that finds an unfinished or failed ad calls fail, logs the line and creates a
  // replacement, hence 2 created. With the rewarded ad switched off, fail is still called, but
  // there is no log line and nothing is created.
  const Case cases[] = {
      {"loaded", "fill", true, true, false, 1},
      {"still loading", "slow", true, false, true, 2},
      {"failed to load", "noFill", true, false, true, 2},
      {"never created", "fill", false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Controller f(json{{"ads", {{"local", {{"rewarded", c.rewardedMode}}}}}});
    // The switch is read when initialisation decides whether to create the ad, so it has to be set
    // first.
    f.ads->rewardedAdUsed = c.rewardedUsed;
    f.Initialise();
    int success = 0, fail = 0;
    f.ads->ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
    f.Frames(1);
    bool shown = f.Ads().Shown().card == Card::Rewarded;
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(fail, c.shown ? 0 : 1);
    // One frame is too short to earn the reward, so even the shown ad has not called success yet.
    EXPECT_EQ(success, 0);
    EXPECT_EQ(f.log.Count("Rewarded ad is not ready yet"), c.notReadyLogged ? 1u : 0u);
    EXPECT_EQ(Calls(f.AdsLog(), "CreateRewardedAd").size(), c.rewardedCreated);
  }
}

namespace {
// Notes the frame of its last each-frame hook, to tell where in a frame a callback ran.
class FrameProbe : public engine::Component {
 public:
  // Compared with the current frame number inside a callback: equal means this frame's Update has
  // already run, one less means the callback came before it.
  uint64_t lastUpdate = 0;
  void Update() override { lastUpdate = engine::Time::FrameCount(); }
};
}  // namespace

TEST(AdsController, EarnedRewardCallsSuccessAtTheEndOfTheFrameAndCloseReloads) {
  Controller f;
  auto probe = f.engine.Make("Probe")->AddComponent<FrameProbe>();
  f.Initialise();
  int success = 0, fail = 0;
  bool afterUpdates = false;
  f.ads->ShowRewardedAd(
      [&] {
        ++success;
        afterUpdates = probe->lastUpdate == engine::Time::FrameCount();
      },
      [&] { ++fail; });
  // Long enough for the reward to be earned while the ad is still open, which keeps the reward and
  // the close apart.
  f.Seconds(2.2);
  EXPECT_EQ(success, 1);
  EXPECT_TRUE(afterUpdates) << "success runs after the frame's each-frame hooks";
  EXPECT_EQ(f.log.Count("RewardedAdOpening event received"), 1u);
  f.Ads().PressClose();
  f.Seconds(0.3);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(fail, 0) << "a close calls neither";
  EXPECT_EQ(f.log.Count("RewardedAdClosed event received"), 1u);
  // One ad from initialisation and one created by the close, so the next show does not have to
  // wait for a request.
  EXPECT_EQ(Calls(f.AdsLog(), "CreateRewardedAd").size(), 2u);
  EXPECT_TRUE(game::AdsController::Ads().rewardedAd->IsLoaded());
}

TEST(AdsController, ASecondRewardedShowFailsByItselfAndTheFirstKeepsItsReward) {
  Controller f;
  f.Initialise();
  int success = 0, fail = 0, secondFail = 0, secondSuccess = 0;
  f.ads->ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
  f.Seconds(0.5);  // the first is on screen
  // The callbacks of the running show must not be replaced by this call. The second caller gets
  // its fail at once, and the first pair stays in place until the reward arrives.
  f.ads->ShowRewardedAd([&] { ++secondSuccess; }, [&] { ++secondFail; });
  EXPECT_EQ(secondFail, 1);
  f.Seconds(2);
  EXPECT_EQ(success, 1) << "the show in progress still earns its reward";
  // The counters never go down, so a sum of 0 means that neither callback ran.
  EXPECT_EQ(fail + secondSuccess, 0);
}

TEST(AdsController, RewardedAdThatFailsToShowCallsFailAndLoadsAnother) {
  Controller f(json{{"ads", {{"local", {{"rewarded", "showFail"}}}}}});
  f.Initialise();
  int success = 0, fail = 0;
  f.ads->ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
  // The ad was loaded, so the show is attempted and its failure comes back later as an event. An
  // ad that is not ready fails inside the call instead.
  EXPECT_EQ(fail, 0);
  f.Seconds(0.3);
  EXPECT_EQ(fail, 1);
  EXPECT_EQ(success, 0);
  EXPECT_TRUE(
      f.log.Contains("RewardedAdFailedToShow event received with message: The ad failed to show"));
  // The ad that could not be shown is replaced by a new one, as after a close.
  EXPECT_EQ(Calls(f.AdsLog(), "CreateRewardedAd").size(), 2u);
}

TEST(AdsController, RewardedFailureToLoadIsLoggedWithoutRetry) {
  Controller f(json{{"ads", {{"local", {{"rewarded", "loadFail"}}}}}});
  f.Initialise();
  // Leaves ample time for a retry, so a count of one ad afterwards means that none is made.
  f.Seconds(2);
  EXPECT_EQ(
      f.log.Count(
          "RewardedAdFailedToLoad event received with message: Internal error: the request failed"),
      1u);
  EXPECT_EQ(Calls(f.AdsLog(), "CreateRewardedAd").size(), 1u);
}

// Rewarded events raised by the network on another thread still reach the controller on the
// main thread, and the reward still waits for the end of the frame.
TEST(AdsController, RewardRaisedOnAnotherThreadIsGrantedInTheFrame) {
  // Pushes the service's own reward far beyond the test, so success can come only from the event
  // raised by hand.
  Controller f(json{{"ads", {{"local", {{"rewardAfterSeconds", 60}}}}}});
  f.Initialise();
  std::thread::id where;
  int success = 0;
  f.ads->ShowRewardedAd(
      [&] {
        ++success;
        where = std::this_thread::get_id();
      },
      [] {});
  f.Frames(1);
  std::thread network([&f] {
    f.Ads().RaiseFromNetwork(sdk::ads::AdFormat::Rewarded, sdk::ads::AdEvent::EarnedReward);
  });
  // Joining first means the event has been raised before the checks, and the test's variables are
  // never touched by two threads at once.
  network.join();
  // Raising the event must not run the callback on the network thread; it waits until the main
  // thread runs a frame.
  EXPECT_EQ(success, 0);
  f.Frames(1);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(where, std::this_thread::get_id());
}

TEST(AdsController, ADuplicateDestroysItselfAndTheFirstKeepsItsAds) {
  Controller f;
  f.Initialise();
  // Kept to show later that the shared view is the same object and was not replaced by the
  // duplicate.
  auto banner = game::AdsController::Ads().bannerView;
  auto second = f.engine.Make("Ads (reloaded menu)");
  second->AddComponent<AdsController>();
  // The handle turns false because the object is destroyed while the component is being added.
  // Code that adds the component must therefore not go on using the object unchecked.
  EXPECT_FALSE(second) << "destroyed at once";
  EXPECT_EQ(engine::Live<game::AdsController>().Get(), f.ads.Get());
  EXPECT_EQ(game::AdsController::Ads().bannerView, banner);
  EXPECT_TRUE(f.Ads().Shown().banner);
  // Gives the duplicate the frames in which its start would have logged the package line a second
  // time.
  f.Frames(2);
  EXPECT_EQ(f.log.Count("Package Name IS :com.example.bunny"), 1u);
}

TEST(AdsController, SurvivesSceneChanges) {
  Controller f;
  f.Initialise();
  // The controller and its shared ads have to outlive the scene; otherwise the initialised flag
  // and the banner on screen would be lost with it.
  f.engine.engine->Scenes().LoadScene(0);
  f.Frames(2);
  ASSERT_TRUE(engine::Live<game::AdsController>());
  EXPECT_TRUE(engine::Live<game::AdsController>()->initialized);
  EXPECT_TRUE(f.Ads().Shown().banner);
}

TEST(AdsController, RateUsOpensTheStorePageOfThePackage) {
  Controller f;
  f.ads->RateUs();
  EXPECT_TRUE(sdk_testing::PassGate());
  // The configured package name ends up in the address, and it is passed to the platform exactly
  // once.
  EXPECT_EQ(f.engine.engine->GetPlatform().Requests(),
            std::vector<std::string>{"open store://details?id=com.example.bunny"});
  // The name can be changed on the component, but an address that does not match the configuration
  // is refused with an error, so the number of platform requests stays at 1.
  f.ads->PackageName = "com.someone.else";  // not an address of the configuration
  f.ads->RateUs();
  EXPECT_EQ(f.engine.engine->GetPlatform().Requests().size(), 1u);
  EXPECT_TRUE(f.log.ContainsError("Refused to open"));
}

TEST(AdsController, SceneFilesBindItsSwitchesAndMethods) {
  // The registered type name differs from the class name. Scene files refer to this string and to
  // the member names below, so renaming one breaks the scenes that use it.
  const engine::TypeInfo* type = engine::Registry::Find("MobAdsNetwork");
  ASSERT_TRUE(type);
  for (const char* field : {"statusOfBanner", "bannerUsed", "interstitialUsed", "rewardedAdUsed"})
    EXPECT_TRUE(type->fields.count(field)) << field;
  for (const char* method : {"InitializeAds", "showBanner", "HideBanner", "ShowInterstitial",
                             "CreateAndLoadRewardedAd", "RateUs", "loadBanner"})
    ASSERT_TRUE(type->FindMethod(method)) << method;
  // One name has to serve both forms, the call without an argument that takes the next unit and
  // the call with an index.
  const engine::MethodInfo* load = type->FindMethod("LoadInterstitial");
  ASSERT_TRUE(load);
  EXPECT_TRUE(load->call && load->callInt) << "both forms answer by name";
}
