// The local ad service: its configured answers, its countdowns, what it logs, and that every
// event reaches the game on the main thread, in a frame, also when raised on another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Time.h"
#include "tests/sdk/SdkTestSupport.h"

using namespace sdk::ads;
using nlohmann::json;
using sdk_testing::Calls;
using sdk_testing::ServicesFixture;

namespace {

// Records the events of one full-screen ad, and on which thread each came.
struct Journal {
  // Kept in order of arrival and not cleared, so tests compare the ad's whole history.
  std::vector<std::string> events;
  // Holds only texts that are not empty, so its indexes do not line up with those of events.
  std::vector<std::string> messages;
  bool offMainThread = false;
  // Taken when the journal is built, so build it on the test's main thread.
  std::thread::id main = std::this_thread::get_id();
  void Add(const std::string& e, const std::string& message = {}) {
    events.push_back(e);
    if (!message.empty()) messages.push_back(message);
    if (std::this_thread::get_id() != main) offMainThread = true;
  }
  size_t Count(const std::string& e) const {
    return size_t(std::count(events.begin(), events.end(), e));
  }
};

// Subscribes the journal to the ad's events. The handlers keep a reference to j, so declare the
// Journal before the ad: locals are destroyed in reverse order, and the journal then outlives it.
template <class Ad>
void Watch(Ad& ad, Journal& j) {
  ad.OnAdLoaded.Subscribe([&j] { j.Add("loaded"); });
  ad.OnAdFailedToLoad.Subscribe([&j](const AdError& e) { j.Add("failedToLoad", e.message); });
  ad.OnAdOpening.Subscribe([&j] { j.Add("opening"); });
  ad.OnAdClosed.Subscribe([&j] { j.Add("closed"); });
  // These two events are subscribed for rewarded ads only. With if constexpr the branch not taken
  // is not instantiated, so an ad type without these members still compiles.
  if constexpr (std::is_same_v<Ad, RewardedAd>) {
    ad.OnAdFailedToShow.Subscribe([&j](const AdError& e) { j.Add("failedToShow", e.message); });
    ad.OnUserEarnedReward.Subscribe([&j](const Reward&) { j.Add("reward"); });
  } else {
    ad.OnAdLeavingApplication.Subscribe([&j] { j.Add("left"); });
  }
}

}  // namespace

// Each configured behaviour, seen by the game (events) and in the log (what was shown).
TEST(LocalAds, EachConfiguredBehaviourAnswersAsConfigured) {
  struct Case {
    const char* mode;
    std::vector<std::string> afterLoad;  // events after the answer came
    bool shownOnScreen;                  // a card appears on Show
    std::vector<std::string> afterShow;  // events right after Show
  };
  // afterShow repeats afterLoad because the journal runs on. Only showFail loads and then fails at
  // Show; after a failed load, Show adds no event.
  const Case cases[] = {
      {"fill", {"loaded"}, true, {"loaded", "opening"}},
      {"noFill", {"failedToLoad"}, false, {"failedToLoad"}},
      {"loadFail", {"failedToLoad"}, false, {"failedToLoad"}},
      {"offline", {"failedToLoad"}, false, {"failedToLoad"}},
      {"showFail", {"loaded"}, false, {"loaded", "failedToShow"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // A new fixture per case brings a new data folder, so the log holds this case's single Show.
    ServicesFixture f(json{{"ads", {{"local", {{"mode", c.mode}}}}}});
    Journal j;
    auto ad = f.services->Ads()->CreateRewardedAd("unit/r");
    Watch(*ad, j);
    ad->LoadAd(AdRequest().AddKeyword("game"));
    EXPECT_TRUE(j.events.empty()) << "an answer never comes inside the call";
    // loadSeconds is 0.1, so 0.2 leaves room for the answer and for the frame that delivers it.
    f.Seconds(0.2);
    EXPECT_EQ(j.events, c.afterLoad);
    ad->Show();
    f.Frames(2);
    EXPECT_EQ(j.events, c.afterShow);
    EXPECT_EQ(f.Ads().Shown().card == LocalAdsService::Presentation::Card::Rewarded,
              c.shownOnScreen);
    // Show is logged even when no card appears; its shown field tells the two apart.
    auto shows = Calls(f.AdsLog(), "Show");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["shown"].get<bool>(), c.shownOnScreen);
  }
}

TEST(LocalAds, FailuresCarryADistinctMessage) {
  // Equal messages would collapse in the set, so a size of 3 proves that they differ. Each is also
  // compared with the logged one, so the game and the log tell the same story.
  std::set<std::string> messages;
  for (const char* mode : {"noFill", "loadFail", "offline"}) {
    ServicesFixture f(json{{"ads", {{"local", {{"mode", mode}}}}}});
    Journal j;
    auto ad = f.services->Ads()->CreateInterstitial("unit/i");
    Watch(*ad, j);
    ad->LoadAd({});
    f.Seconds(0.2);
    ASSERT_EQ(j.messages.size(), 1u) << mode;
    messages.insert(j.messages[0]);
    auto failed = Calls(f.AdsLog(), "OnAdFailedToLoad");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0]["message"], j.messages[0]);
  }
  EXPECT_EQ(messages.size(), 3u);
}

TEST(LocalAds, NoNetworkOnThePlatformMeansOffline) {
  ServicesFixture f;
  // The configured mode is still fill, so the failure can only come from the platform's state. It
  // is set before LoadAd so that it holds for the whole request.
  f.engine.engine->GetPlatform().SetReachability(engine::NetworkReachability::NotReachable);
  Journal j;
  auto ad = f.services->Ads()->CreateInterstitial("unit/i");
  Watch(*ad, j);
  ad->LoadAd({});
  f.Seconds(0.2);
  EXPECT_EQ(j.events, std::vector<std::string>{"failedToLoad"});
}

TEST(LocalAds, SlowLoadAnswersAfterItsDelayInRealTime) {
  ServicesFixture f(json{{"ads", {{"local", {{"banner", "slow"}}}}}});
  Journal j;
  auto banner = f.services->Ads()->CreateBanner("unit/b", AdSize::SmartBanner, AdPosition::Top);
  Watch(*banner, j);
  banner->LoadAd({});
  engine::Time::SetTimeScale(0);  // a paused game does not hold back the network
  // slowLoadSeconds is 3: after 2.9 s the answer is still due, and the next 0.2 s passes it.
  f.Seconds(2.9);
  EXPECT_TRUE(j.events.empty());
  EXPECT_FALSE(f.Ads().Shown().banner);
  f.Seconds(0.2);
  EXPECT_EQ(j.events, std::vector<std::string>{"loaded"});
  // Nobody called Show: a banner that was not hidden appears as soon as it has loaded.
  EXPECT_TRUE(f.Ads().Shown().banner);
  EXPECT_TRUE(banner->IsVisible());
}

TEST(LocalAds, InterstitialClosesOnlyOnceItsCloseButtonIsThere) {
  ServicesFixture f;
  Journal j;
  auto ad = f.services->Ads()->CreateInterstitial("unit/i");
  Watch(*ad, j);
  ad->LoadAd({});
  f.Seconds(0.2);
  ad->Show();
  f.Frames(1);
  EXPECT_EQ(f.Ads().Shown().card, LocalAdsService::Presentation::Card::Interstitial);
  EXPECT_EQ(f.Ads().Shown().cardAd.name, "kitchen");
  EXPECT_FALSE(ad->IsLoaded()) << "a shown ad is used up";
  // closeAfterSeconds is 1. This press changes nothing but is logged as not accepted; after 0.5 +
  // 0.6 s the button is there and the second press counts.
  f.Ads().PressClose();  // too early: the countdown is running
  f.Seconds(0.5);
  EXPECT_EQ(f.Ads().Shown().card, LocalAdsService::Presentation::Card::Interstitial);
  EXPECT_FALSE(f.Ads().Shown().closeAvailable);
  f.Seconds(0.6);
  EXPECT_TRUE(f.Ads().Shown().closeAvailable);
  f.Ads().PressClose();
  EXPECT_EQ(f.Ads().Shown().card, LocalAdsService::Presentation::Card::None);
  // The card goes inside PressClose, but the closed event waits for a frame.
  f.Frames(1);
  EXPECT_EQ(j.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
  auto presses = Calls(f.AdsLog(), "PressClose");
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_FALSE(presses[0]["accepted"].get<bool>());
  EXPECT_TRUE(presses[1]["accepted"].get<bool>());
}

TEST(LocalAds, RewardedCardGrantsOnceWhenItsCountdownEnds) {
  ServicesFixture f;
  Journal j;
  auto ad = f.services->Ads()->CreateRewardedAd("unit/r");
  Watch(*ad, j);
  ad->LoadAd({});
  f.Seconds(0.2);
  ad->Show();
  // rewardAfterSeconds is 2: 1.9 s is just short, and 0.2 s more ends the countdown. The 3 s after
  // that show that an ended countdown does not grant again while the card stays up.
  f.Seconds(1.9);
  EXPECT_EQ(j.Count("reward"), 0u);
  EXPECT_GT(f.Ads().Shown().countdown, 0);
  f.Seconds(0.2);
  EXPECT_EQ(j.Count("reward"), 1u);
  EXPECT_TRUE(f.Ads().Shown().rewardGranted);
  f.Seconds(3);
  EXPECT_EQ(j.Count("reward"), 1u);
  f.Ads().PressClose();
  f.Frames(1);
  EXPECT_EQ(j.events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
}

TEST(LocalAds, SecondFullScreenAdIsRefusedWhileOneIsUp) {
  ServicesFixture f;
  Journal first, second;
  auto a = f.services->Ads()->CreateRewardedAd("unit/a");
  auto b = f.services->Ads()->CreateRewardedAd("unit/b");
  Watch(*a, first);
  Watch(*b, second);
  a->LoadAd({});
  b->LoadAd({});
  f.Seconds(0.2);
  a->Show();
  // Both ads are loaded, so b is turned away only because a holds the screen. It gets failedToShow
  // at once instead of waiting for its turn.
  b->Show();
  f.Frames(1);
  EXPECT_EQ(first.Count("opening"), 1u);
  EXPECT_EQ(second.Count("failedToShow"), 1u);
}

TEST(LocalAds, EveryRequestIsLoggedWithItsKeywordsExtrasAndYoungAudienceConfiguration) {
  ServicesFixture f(json{{"ads", {{"requestConfiguration", {{"maxAdContentRating", "PG"}}}}}});
  AdsService& ads = *f.services->Ads();
  ads.SetPartner4ConsentString("0");
  auto banner = ads.CreateBanner("unit/b", AdSize::SmartBanner, AdPosition::Top);
  banner->LoadAd(AdRequest().AddKeyword("game").AddExtra("npa", "1"));
  // Applies to requests made from here on: the banner's line keeps the configured PG, and the
  // interstitial's has G.
  ads.SetRequestConfiguration({true, true, "G"});
  auto i = ads.CreateInterstitial("unit/i");
  i->LoadAd(AdRequest().AddKeyword("game"));
  // Read without running a frame: LoadAd writes its line inside the call, unlike the answer, which
  // comes later.
  auto loads = Calls(f.AdsLog(), "LoadAd");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0]["format"], "banner");
  EXPECT_EQ(loads[0]["unit"], "unit/b");
  EXPECT_EQ(loads[0]["request"]["keywords"], json::array({"game"}));
  EXPECT_EQ(loads[0]["request"]["extras"], json({{"npa", "1"}}));
  EXPECT_EQ(loads[0]["consent"], json({{"partner4ConsentString", "0"}}));
  // Before the game sets one, the configured young-audience configuration applies.
  EXPECT_EQ(loads[0]["requestConfiguration"], json({{"tagForChildDirectedTreatment", true},
                                                    {"tagForUnderAgeOfConsent", true},
                                                    {"maxAdContentRating", "PG"}}));
  EXPECT_EQ(loads[1]["requestConfiguration"]["maxAdContentRating"], "G");
  // Extras belong to one request: the banner's npa does not carry over, and having none is logged
  // as an empty object.
  EXPECT_EQ(loads[1]["request"]["extras"], json::object());
}

TEST(LocalAds, HiddenBannerLeavesTheScreenAndComesBackWhenShown) {
  ServicesFixture f;
  auto banner = f.services->Ads()->CreateBanner("unit/b", AdSize::SmartBanner, AdPosition::Top);
  // Hiding before the load must last through it: the banner loads but stays off the screen until
  // Show. Show and Destroy then take effect without a frame.
  banner->Hide();
  banner->LoadAd({});
  f.Seconds(0.2);
  EXPECT_TRUE(banner->IsLoaded());
  EXPECT_FALSE(f.Ads().Shown().banner);
  banner->Show();
  EXPECT_TRUE(f.Ads().Shown().banner);
  banner->Destroy();
  EXPECT_FALSE(f.Ads().Shown().banner);
}

TEST(LocalAds, PressingAHouseAdOpensItsConfiguredAddress) {
  ServicesFixture f;
  Journal j;
  auto banner = f.services->Ads()->CreateBanner("unit/b", AdSize::SmartBanner, AdPosition::Top);
  Watch(*banner, j);
  banner->LoadAd({});
  f.Seconds(0.2);
  // The press only raises the gate. Opening, left and closed come together in a frame after the
  // gate is passed, and the address is opened once.
  f.Ads().PressBanner();
  f.Frames(1);
  EXPECT_EQ(j.events, std::vector<std::string>{"loaded"}) << "the game is not left before the gate";
  EXPECT_TRUE(sdk_testing::PassGate());
  f.Frames(1);
  EXPECT_EQ(j.events, (std::vector<std::string>{"loaded", "opening", "left", "closed"}));
  auto& requests = f.engine.engine->GetPlatform().Requests();
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "open https://store.example/other"), 1);
}

TEST(LocalAds, EventsOfAReleasedAdAreNotDelivered) {
  ServicesFixture f;
  Journal j;
  {
    // The ad is released at the end of the block while its answer is still 0.1 s away. The second
    // half calls Destroy and keeps the pointer, which must silence the pending answer just the
    // same.
    auto ad = f.services->Ads()->CreateInterstitial("unit/i");
    Watch(*ad, j);
    ad->LoadAd({});
  }
  f.Seconds(0.2);
  EXPECT_TRUE(j.events.empty());
  auto ad = f.services->Ads()->CreateInterstitial("unit/i");
  Watch(*ad, j);
  ad->LoadAd({});
  ad->Destroy();
  f.Seconds(0.2);
  EXPECT_TRUE(j.events.empty());
}

// A network answer that arrives on some other thread is held until the next frame and then
// delivered on the main thread, in the order raised.
TEST(LocalAds, EventsRaisedOnOtherThreadsArriveOnTheMainThreadInAFrame) {
  // Slow mode holds back the service's own answer for 3 s, so the loaded event seen after one
  // frame must be the one raised by the thread.
  ServicesFixture f(json{{"ads", {{"local", {{"mode", "slow"}}}}}});
  Journal j;
  auto ad = f.services->Ads()->CreateInterstitial("unit/i");
  Watch(*ad, j);
  ad->LoadAd({});
  std::thread network([&f] { f.Ads().RaiseFromNetwork(AdFormat::Interstitial, AdEvent::Loaded); });
  // Joining first makes sure the event has been raised, so an empty journal shows that it is being
  // held and not that the thread is late.
  network.join();
  EXPECT_TRUE(j.events.empty());
  EXPECT_FALSE(ad->IsLoaded()) << "the state changes on the main thread, not the network's";
  f.Frames(1);
  EXPECT_EQ(j.events, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(ad->IsLoaded());
  // Runs past the 3 s at which the service's own answer was due; a second loaded would show up
  // here.
  f.Seconds(3.5);
  EXPECT_EQ(j.Count("loaded"), 1u) << "the answer raised replaces the pending one";

  // Many threads at once: nothing lost, nothing off the main thread.
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&f] {
      for (int k = 0; k < 50; ++k)
        f.Ads().RaiseFromNetwork(AdFormat::Interstitial, AdEvent::LeavingApplication);
    });
  for (auto& t : threads)
    t.join();
  // All threads have joined, so this one frame must deliver the whole backlog of 4 x 50 = 200
  // events.
  f.Frames(1);
  EXPECT_EQ(j.Count("left"), 200u);
  EXPECT_FALSE(j.offMainThread);
}

TEST(LocalAds, InitialisationCompletesLaterOnTheMainThread) {
  ServicesFixture f;
  // Atomic so that a completion arriving on another thread could still be counted without a data
  // race.
  std::atomic<int> completions{0};
  std::thread::id where;
  f.services->Ads()->Initialize([&](const InitializationStatus& s) {
    ++completions;
    where = std::this_thread::get_id();
    EXPECT_TRUE(s.adapterReady.at("partner1"));
  });
  // initSeconds is 0.2: nothing at 0.1 s, exactly one completion by 0.3 s.
  f.Seconds(0.1);
  EXPECT_EQ(completions, 0);
  f.Seconds(0.2);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(where, std::this_thread::get_id());
  EXPECT_EQ(Calls(f.AdsLog(), "InitializationComplete").size(), 1u);
}

TEST(LocalAds, TheFrequencyRuleAnswersEarlyAndCloseAsksWithNoShowAndLogsThem) {
  ServicesFixture f(json{{"ads",
                          {{"local",
                            {{"interstitialFirstAfterSeconds", 10},
                             {"interstitialMinIntervalSeconds", 20},
                             {"closeAfterSeconds", 1}}}}}});
  auto ad = f.services->Ads()->CreateInterstitial("unit/i");
  ad->LoadAd({});
  f.Seconds(0.5);
  ASSERT_TRUE(ad->IsLoaded());
  using Card = sdk::ads::LocalAdsService::Presentation::Card;
  // Asked at 0.5 s, 10.5 s, then 12 s after the first show, then 21 s after it.
  const std::pair<double, bool> asks[] = {{0, false}, {10, true}, {12, false}, {9, true}};
  int capped = 0;
  // After a show, closing and loading again take about 1.6 s. The wait of 12 therefore asks at
  // about 13.6 s, inside the 20 s interval, and 9 more reach about 22.6 s, past it.
  for (auto [wait, shown] : asks) {
    f.Seconds(wait);
    ad->Show();
    // No frame is run in between: Show decides on the card inside the call.
    EXPECT_EQ(f.Ads().Shown().card == Card::Interstitial, shown) << "after " << wait << " s";
    if (!shown) {
      ++capped;
      EXPECT_TRUE(ad->IsLoaded()) << "a capped ad stays loaded for a later ask";
      continue;
    }
    // Just over closeAfterSeconds, so that PressClose is accepted and the screen is free for the
    // next ask.
    f.Seconds(1.1);
    f.Ads().PressClose();
    f.Frames(1);
    // The shown ad is used up; without a new load the next ask would fail for that reason and not
    // test the rule.
    ad->LoadAd({});
    f.Seconds(0.5);
  }
  int logged = 0;
  // Counts the Show lines whose reason starts with "frequency rule"; rfind with position 0 matches
  // only at the start, and lines without a reason give an empty text. Two of the four asks are
  // capped, so two such lines are expected.
  for (const auto& line : f.AdsLog())
    if (line.value("call", "") == "Show" &&
        line.value("reason", "").rfind("frequency rule", 0) == 0)
      ++logged;
  EXPECT_EQ(logged, capped);
}
