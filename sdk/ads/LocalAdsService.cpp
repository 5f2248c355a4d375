/*
 * Acts as an advertising service inside the process: it hands out ad objects, answers their loads
 * after a configured delay and keeps the presentation that says which banner or card is up. Calls
 * on an ad object go through AdAccess to the service, which logs them, changes the ad's status and
 * puts answers in pending_ or on the main-thread queue. Tick has to be called repeatedly, since it
 * moves due answers to the queue and runs the card's countdown. Queued ad events end in Deliver,
 * which updates the status, logs the event and only then runs the game's handlers.
 */
#include "sdk/ads/LocalAdsService.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/Links.h"

namespace sdk::ads {

using nlohmann::json;

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
  }
  return "?";
}

namespace {

const char* EventName(AdEvent e) {
  switch (e) {
    case AdEvent::Loaded:
      return "OnAdLoaded";
    case AdEvent::FailedToLoad:
      return "OnAdFailedToLoad";
    case AdEvent::Opening:
      return "OnAdOpening";
    case AdEvent::FailedToShow:
      return "OnAdFailedToShow";
    case AdEvent::EarnedReward:
      return "OnUserEarnedReward";
    case AdEvent::Closed:
      return "OnAdClosed";
    case AdEvent::LeavingApplication:
      return "OnAdLeavingApplication";
  }
  return "?";
}

// The rewarded format has no leaving event, and the other two have neither a show failure nor a
// reward. Deliver logs and drops an event that its ad's format lacks.
bool FormatHasEvent(AdFormat f, AdEvent e) {
  switch (e) {
    case AdEvent::FailedToShow:
    case AdEvent::EarnedReward:
      return f == AdFormat::Rewarded;
    case AdEvent::LeavingApplication:
      return f != AdFormat::Rewarded;
    default:
      return true;
  }
}

double Now() {
  return engine::Time::RealTime();
}

// The reward a house ad grants: the local service has one kind.
const Reward kHouseReward{"house ad", 1};

}  // namespace

// Each consent is written only once it has been set, so the log tells a value never set from one
// set to false.
json PartnerConsent::ToJson() const {
  json j = json::object();
  if (partner1DataUse) j["partner1DataUseConsent"] = *partner1DataUse;
  if (partner2HasUserConsent) j["partner2HasUserConsent"] = *partner2HasUserConsent;
  if (partner3Metadata) j["partner3ConsentMetadata"] = *partner3Metadata;
  if (partner4Required) j["partner4ConsentRequired"] = *partner4Required;
  if (partner4String) j["partner4ConsentString"] = *partner4String;
  return j;
}

// One created ad. The object the game holds derives from it, so the service's weak reference
// expires when the game lets go of the ad.
struct LocalAdsService::AdState {
  // An ad goes from Idle through Loading to Loaded or Failed. A full-screen ad then goes through
  // Showing to Used and needs a new load, while a banner stays Loaded on screen. Used and Failed
  // ads may be loaded again; Destroyed is final.
  enum class Status { Idle, Loading, Loaded, Failed, Showing, Used, Destroyed };
  unsigned long long id = 0;
  AdFormat format = AdFormat::Banner;
  std::string unit;
  Status status = Status::Idle;
  bool wantVisible = true;  // banners appear once loaded unless hidden
  HouseAd creative;
  std::weak_ptr<LocalAdsService> service;

  virtual ~AdState() = default;
  virtual void Emit(AdEvent event, const AdError& error) = 0;
};

// The service's internals, for the ad objects below.
struct AdAccess {
  // The ad classes sit in an unnamed namespace and cannot be named outside this file, so they
  // reach the service's Load, ShowAd, HideBanner and DestroyAd through this struct.
  static void Load(LocalAdsService& s, const std::shared_ptr<LocalAdsService::AdState>& ad,
                   const AdRequest& r) {
    s.Load(ad, r);
  }
  static void Show(LocalAdsService& s, const std::shared_ptr<LocalAdsService::AdState>& ad) {
    s.ShowAd(ad);
  }
  static void Hide(LocalAdsService& s, const std::shared_ptr<LocalAdsService::AdState>& ad) {
    s.HideBanner(ad);
  }
  static void Destroy(LocalAdsService& s, const std::shared_ptr<LocalAdsService::AdState>& ad) {
    s.DestroyAd(ad);
  }
};

namespace {

using State = LocalAdsService::AdState;

// Shared behaviour of the three ad objects: calls go to the service while it exists.
template <class Interface>
class LocalAd : public Interface,
                public State,
                public std::enable_shared_from_this<LocalAd<Interface>> {
 public:
  const std::string& UnitId() const override { return unit; }
  void LoadAd(const AdRequest& request) override {
    if (auto s = service.lock()) AdAccess::Load(*s, Self(), request);
  }
  bool IsLoaded() const override { return status == Status::Loaded; }
  void Show() override {
    if (auto s = service.lock()) AdAccess::Show(*s, Self());
  }
  void Destroy() override {
    // With the service gone there is no card or pending answer to clear, so only the status is
    // set.
    if (auto s = service.lock())
      AdAccess::Destroy(*s, Self());
    else
      status = Status::Destroyed;
  }

 protected:
  // Needs the ad to be owned by a shared pointer, which Register sees to. The result shares
  // ownership with the game's pointer and compares equal to this ad's entries in ads_ and pending_
  // once they are locked.
  std::shared_ptr<State> Self() {
    return std::static_pointer_cast<State>(this->shared_from_this());
  }
};

// The events every format has; false for the ones a format adds of its own.
template <class Ad>
bool EmitCommon(Ad& ad, AdEvent e, const AdError& error) {
  switch (e) {
    case AdEvent::Loaded:
      ad.OnAdLoaded.Emit();
      return true;
    case AdEvent::FailedToLoad:
      ad.OnAdFailedToLoad.Emit(error);
      return true;
    case AdEvent::Opening:
      ad.OnAdOpening.Emit();
      return true;
    case AdEvent::Closed:
      ad.OnAdClosed.Emit();
      return true;
    default:
      return false;
  }
}

class LocalBanner final : public LocalAd<BannerView> {
 public:
  void Hide() override {
    if (auto s = service.lock()) AdAccess::Hide(*s, Self());
  }
  bool IsVisible() const override {
    auto s = service.lock();
    return s && s->Shown().banner && wantVisible && status == Status::Loaded;
  }
  void Emit(AdEvent e, const AdError& error) override {
    if (!EmitCommon(*this, e, error) && e == AdEvent::LeavingApplication)
      OnAdLeavingApplication.Emit();
  }
};

class LocalInterstitial final : public LocalAd<InterstitialAd> {
 public:
  void Emit(AdEvent e, const AdError& error) override {
    if (!EmitCommon(*this, e, error) && e == AdEvent::LeavingApplication)
      OnAdLeavingApplication.Emit();
  }
};

class LocalRewarded final : public LocalAd<RewardedAd> {
 public:
  void Emit(AdEvent e, const AdError& error) override {
    if (EmitCommon(*this, e, error)) return;
    if (e == AdEvent::FailedToShow)
      OnAdFailedToShow.Emit(error);
    else if (e == AdEvent::EarnedReward)
      OnUserEarnedReward.Emit(kHouseReward);
  }
};

}  // namespace

// The given request configuration holds until SetRequestConfiguration replaces it. The service
// must itself be owned by a shared pointer, because its ads and queued work reach it through
// weak_from_this, which is empty otherwise.
LocalAdsService::LocalAdsService(MainThreadQueue& queue, LocalAdsConfig behaviour,
                                 RequestConfiguration defaults, std::string logPath)
    : queue_(queue),
      behaviour_(std::move(behaviour)),
      requestConfig_(std::move(defaults)),
      log_(std::move(logPath)) {}

LocalAdsService::~LocalAdsService() = default;

void LocalAdsService::LogCall(const std::string& call, json fields) {
  // Time and name first, so the log reads down the left edge.
  nlohmann::ordered_json line;
  line["time"] = Now();
  line["call"] = call;
  // A plain json object sorts its keys by name, while ordered_json keeps insertion order. Copying
  // these three first fixes their place; the loop after it adds the rest and skips names already
  // written.
  for (const char* key : {"format", "unit", "ad"})
    if (fields.contains(key)) line[key] = fields[key];
  for (auto& [k, v] : fields.items())
    if (!line.contains(k)) line[k] = v;
  log_.Append(line);
}

void LocalAdsService::LogEvent(const AdState& ad, AdEvent event, const json& extra) {
  nlohmann::ordered_json line;
  line["time"] = Now();
  line["event"] = EventName(event);
  line["format"] = AdFormatName(ad.format);
  line["unit"] = ad.unit;
  line["ad"] = ad.id;
  if (extra.is_object())
    for (auto& [k, v] : extra.items())
      line[k] = v;
  log_.Append(line);
}

void LocalAdsService::SetRequestConfiguration(const RequestConfiguration& configuration) {
  requestConfig_ = configuration;
  LogCall("SetRequestConfiguration", {{"requestConfiguration", ToJson(configuration)}});
}

void LocalAdsService::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  // Records the call, not its completion. LoadAd only logs this flag, so a load made earlier is
  // not refused.
  initializeCalled_ = true;
  LogCall("Initialize",
          {{"requestConfiguration", ToJson(requestConfig_)}, {"consent", consent_.ToJson()}});
  inits_.emplace_back(Now() + behaviour_.initSeconds, std::move(onComplete));
}

void LocalAdsService::SetAppPauseOnBackground(bool pause) {
  pauseOnBackground_ = pause;
  LogCall("SetAppPauseOnBackground", {{"value", pause}});
}

// The consent setters store and log the value; later Initialize and LoadAd log lines carry all the
// values set so far.
void LocalAdsService::SetPartner1DataUseConsent(bool consent) {
  consent_.partner1DataUse = consent;
  LogCall("SetPartner1DataUseConsent", {{"value", consent}});
}
void LocalAdsService::SetPartner2HasUserConsent(bool consent) {
  consent_.partner2HasUserConsent = consent;
  LogCall("SetPartner2HasUserConsent", {{"value", consent}});
}
void LocalAdsService::SetPartner3ConsentMetadata(bool consent) {
  consent_.partner3Metadata = consent;
  LogCall("SetPartner3ConsentMetadata", {{"value", consent}});
}
void LocalAdsService::SetPartner4ConsentRequired(bool required) {
  consent_.partner4Required = required;
  LogCall("SetPartner4ConsentRequired", {{"value", required}});
}
void LocalAdsService::SetPartner4ConsentString(const std::string& consent) {
  consent_.partner4String = consent;
  LogCall("SetPartner4ConsentString", {{"value", consent}});
}

std::shared_ptr<LocalAdsService::AdState> LocalAdsService::Register(AdFormat format,
                                                                    const std::string& unitId) {
  std::shared_ptr<AdState> ad;
  switch (format) {
    case AdFormat::Banner:
      ad = std::make_shared<LocalBanner>();
      break;
    case AdFormat::Interstitial:
      ad = std::make_shared<LocalInterstitial>();
      break;
    case AdFormat::Rewarded:
      ad = std::make_shared<LocalRewarded>();
      break;
  }
  ad->id = ++nextId_;
  ad->format = format;
  ad->unit = unitId;
  ad->service = weak_from_this();
  // Entries whose ads the game has let go are removed here, so the list does not keep growing. The
  // rest stay in order of creation, newest last, which SyncBanner and RaiseFromNetwork rely on.
  std::erase_if(ads_, [](const std::weak_ptr<AdState>& w) { return w.expired(); });
  ads_.push_back(ad);
  return ad;
}

std::shared_ptr<BannerView> LocalAdsService::CreateBanner(const std::string& unitId, AdSize,
                                                          AdPosition position) {
  auto ad = Register(AdFormat::Banner, unitId);
  LogCall("CreateBanner", {{"unit", unitId},
                           {"ad", ad->id},
                           {"size", "smart"},
                           {"position", position == AdPosition::Top ? "top" : "bottom"}});
  return std::static_pointer_cast<LocalBanner>(ad);
}

std::shared_ptr<InterstitialAd> LocalAdsService::CreateInterstitial(const std::string& unitId) {
  auto ad = Register(AdFormat::Interstitial, unitId);
  LogCall("CreateInterstitial", {{"unit", unitId}, {"ad", ad->id}});
  return std::static_pointer_cast<LocalInterstitial>(ad);
}

std::shared_ptr<RewardedAd> LocalAdsService::CreateRewardedAd(const std::string& unitId) {
  auto ad = Register(AdFormat::Rewarded, unitId);
  LogCall("CreateRewardedAd", {{"unit", unitId}, {"ad", ad->id}});
  return std::static_pointer_cast<LocalRewarded>(ad);
}

void LocalAdsService::SetFill(AdFormat format, LocalFill fill) {
  switch (format) {
    case AdFormat::Banner:
      behaviour_.banner = fill;
      break;
    case AdFormat::Interstitial:
      behaviour_.interstitial = fill;
      break;
    case AdFormat::Rewarded:
      behaviour_.rewarded = fill;
      break;
  }
}

LocalFill LocalAdsService::Fill(AdFormat format) const {
  switch (format) {
    case AdFormat::Banner:
      return behaviour_.banner;
    case AdFormat::Interstitial:
      return behaviour_.interstitial;
    case AdFormat::Rewarded:
      return behaviour_.rewarded;
  }
  return LocalFill::Fill;
}

// A format is offline when its own setting says so or when the platform reports no network.
// Without a running engine only the setting counts.
bool LocalAdsService::Offline(AdFormat format) const {
  if (Fill(format) == LocalFill::Offline) return true;
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e && e->GetPlatform().Reachability() == engine::NetworkReachability::NotReachable;
}

HouseAd LocalAdsService::NextCreative() {
  if (behaviour_.houseAds.empty()) return HouseAd{"house ad", "", "", ""};
  // One counter serves all formats and wraps round the list: with three house ads, counts 0 to 3
  // give entries 0, 1, 2 and 0.
  return behaviour_.houseAds[nextCreative_++ % behaviour_.houseAds.size()];
}

void LocalAdsService::Schedule(const std::shared_ptr<AdState>& ad, double delay, AdEvent event,
                               AdError error) {
  // Only a weak reference is stored, so a scheduled event does not keep a released ad alive. Tick
  // posts it at the first call that finds it due, so even a delay of 0 waits for a Tick.
  pending_.push_back({ad, Now() + delay, event, std::move(error)});
}

void LocalAdsService::Load(const std::shared_ptr<AdState>& ad, const AdRequest& request) {
  json fields = {{"format", AdFormatName(ad->format)},
                 {"unit", ad->unit},
                 {"ad", ad->id},
                 {"request", ToJson(request)},
                 {"requestConfiguration", ToJson(requestConfig_)},
                 {"consent", consent_.ToJson()},
                 {"initialized", initializeCalled_}};
  // A new load would take the Showing status away from an ad whose card is still up, and a
  // destroyed ad cannot come back, so both calls are only logged.
  if (ad->status == AdState::Status::Destroyed || ad->status == AdState::Status::Showing) {
    fields["ignored"] = ad->status == AdState::Status::Destroyed ? "destroyed" : "showing";
    LogCall("LoadAd", fields);
    return;
  }
  LogCall("LoadAd", fields);
  // A new request replaces the answer to an older one.
  std::erase_if(pending_, [&](const Pending& p) { return p.ad.lock() == ad; });
  ad->status = AdState::Status::Loading;
  double wait = behaviour_.loadSeconds;
  // The first match decides: an empty unit comes before offline, and offline before the fill
  // setting. These failures arrive after the same wait as an ordinary success, not from inside
  // this call.
  if (ad->unit.empty()) {
    Schedule(ad, wait, AdEvent::FailedToLoad,
             {1, "Invalid request: the ad unit identifier is empty"});
    return;
  }
  if (Offline(ad->format)) {
    Schedule(ad, wait, AdEvent::FailedToLoad, {2, "Network error: the device is offline"});
    return;
  }
  switch (Fill(ad->format)) {
    case LocalFill::NoFill:
      Schedule(ad, wait, AdEvent::FailedToLoad, {3, "No fill"});
      break;
    case LocalFill::LoadFail:
      Schedule(ad, wait, AdEvent::FailedToLoad, {0, "Internal error: the request failed"});
      break;
    case LocalFill::Slow:
      Schedule(ad, behaviour_.slowLoadSeconds, AdEvent::Loaded);
      break;
    // ShowFail loads normally here and fails only in ShowAd.
    default:
      Schedule(ad, wait, AdEvent::Loaded);
      break;
  }
}

void LocalAdsService::ShowAd(const std::shared_ptr<AdState>& ad) {
  json fields = {{"format", AdFormatName(ad->format)}, {"unit", ad->unit}, {"ad", ad->id}};
  // Logs a refused show. Only a rewarded ad with a failMessage also gets an event, since the other
  // formats have none for this; with a null failMessage the log alone records it.
  auto refuse = [&](const char* why, const char* failMessage) {
    fields["shown"] = false;
    fields["reason"] = why;
    LogCall("Show", fields);
    if (failMessage && ad->format == AdFormat::Rewarded)
      Schedule(ad, 0, AdEvent::FailedToShow, {4, failMessage});
  };
  if (ad->format == AdFormat::Banner) {
    if (ad->status == AdState::Status::Destroyed) return refuse("destroyed", nullptr);
    if (Fill(AdFormat::Banner) == LocalFill::ShowFail) {
      ad->wantVisible = false;
      return refuse("the banner failed to show", nullptr);
    }
    // Kept even when the ad is not loaded yet: SyncBanner then puts it up once its load is
    // delivered.
    ad->wantVisible = true;
    fields["shown"] = ad->status == AdState::Status::Loaded;
    if (ad->status == AdState::Status::Loaded) fields["creative"] = ad->creative.name;
    LogCall("Show", fields);
    SyncBanner();
    return;
  }
  if (ad->status != AdState::Status::Loaded) return refuse("not loaded", nullptr);
  if (Fill(ad->format) == LocalFill::ShowFail) {
    ad->status = AdState::Status::Used;
    return refuse("the ad failed to show", "The ad failed to show");
  }
  if (shown_.card != Presentation::Card::None)
    return refuse("another ad is on screen", "Another ad is already showing");
  if (ad->format == AdFormat::Interstitial) {
    // The frequency rule: the ad stays loaded for a later ask.
    const double now = Now();
    if (now < behaviour_.interstitialFirstAfterSeconds)
      return refuse("frequency rule: too early in the run", nullptr);
    // A negative lastInterstitial_ skips this check. With a minimum interval of 60 and the last
    // one at 100, a show at 130 is refused and one at 160 passes, as 60 is not below 60.
    if (lastInterstitial_ >= 0 &&
        now - lastInterstitial_ < behaviour_.interstitialMinIntervalSeconds)
      return refuse("frequency rule: too soon after the last interstitial", nullptr);
    // Set only once nothing further can refuse the ad, so a refusal does not restart the interval.
    lastInterstitial_ = now;
  }
  ad->status = AdState::Status::Showing;
  // A shared pointer: the ad lives until the card ends even if the game lets go of it.
  cardAd_ = ad;
  bool rewarded = ad->format == AdFormat::Rewarded;
  double countdown = rewarded ? behaviour_.rewardAfterSeconds : behaviour_.closeAfterSeconds;
  shown_.card = rewarded ? Presentation::Card::Rewarded : Presentation::Card::Interstitial;
  shown_.cardAd = ad->creative;
  shown_.countdown = countdown;
  shown_.closeAvailable = false;
  shown_.rewardGranted = false;
  // An absolute time, from which Tick works out what is left: a countdown of 5 begun at 100 gives
  // 105, and a Tick at 102 leaves 3.
  cardEnds_ = Now() + countdown;
  fields["shown"] = true;
  fields["creative"] = ad->creative.name;
  LogCall("Show", fields);
  Schedule(ad, 0, AdEvent::Opening);
}

void LocalAdsService::HideBanner(const std::shared_ptr<AdState>& ad) {
  ad->wantVisible = false;
  LogCall("Hide", {{"format", "banner"}, {"unit", ad->unit}, {"ad", ad->id}});
  SyncBanner();
}

void LocalAdsService::DestroyAd(const std::shared_ptr<AdState>& ad) {
  if (ad->status == AdState::Status::Destroyed) return;
  LogCall("Destroy", {{"format", AdFormatName(ad->format)}, {"unit", ad->unit}, {"ad", ad->id}});
  ad->status = AdState::Status::Destroyed;
  // Answers still waiting are withdrawn. One already posted to the queue cannot be, so Deliver
  // checks for Destroyed as well.
  std::erase_if(pending_, [&](const Pending& p) { return p.ad.lock() == ad; });
  if (cardAd_ == ad) EndCard();
  SyncBanner();
}

// Clears what is shown but leaves the ad's status to the caller, which must hold a pointer of its
// own if it needs the ad afterwards.
void LocalAdsService::EndCard() {
  cardAd_.reset();
  shown_.card = Presentation::Card::None;
  shown_.cardAd = {};
  shown_.countdown = 0;
  shown_.closeAvailable = false;
  shown_.rewardGranted = false;
}

void LocalAdsService::SyncBanner() {
  // The strip is worked out afresh from the live ads instead of by tracking changes, so repeated
  // calls do no harm. Destroyed, loading and hidden banners fail the test.
  std::shared_ptr<AdState> visible;
  for (auto& w : ads_)
    if (auto ad = w.lock())
      if (ad->format == AdFormat::Banner && ad->wantVisible &&
          ad->status == AdState::Status::Loaded)
        visible = ad;  // the newest wins
  bannerAd_ = visible;
  shown_.banner = visible != nullptr;
  shown_.bannerAd = visible ? visible->creative : HouseAd{};
}

void LocalAdsService::Tick() {
  double now = Now();
  auto self = weak_from_this();
  for (size_t i = 0; i < inits_.size();) {
    // The small tolerance keeps rounding in the summed due time from putting an entry off to a
    // later call. After an erase the index stays, as the next entry has moved into its place.
    if (inits_[i].first > now + 1e-9) {
      ++i;
      continue;
    }
    InitializationStatus status;
    bool offline = Offline(AdFormat::Banner);
    for (const char* partner : {"partner1", "partner2", "partner3", "partner4"})
      status.adapterReady[partner] = !offline;
    // The callback runs even if the service is gone by then; only the log line needs the service.
    queue_.Post([self, cb = std::move(inits_[i].second), status] {
      if (auto s = self.lock()) s->LogCall("InitializationComplete");
      if (cb) cb(status);
    });
    inits_.erase(inits_.begin() + long(i));
  }
  for (size_t i = 0; i < pending_.size();) {
    if (pending_[i].due > now + 1e-9) {
      ++i;
      continue;
    }
    Pending p = std::move(pending_[i]);
    pending_.erase(pending_.begin() + long(i));
    queue_.Post([self, p] {
      if (auto s = self.lock()) s->Deliver(p.ad, p.event, p.error);
    });
  }
  // This comes after the pending events, so a card with a countdown of zero still has its Opening
  // posted before its reward.
  if (shown_.card != Presentation::Card::None) {
    auto ad = cardAd_;
    if (ad->status == AdState::Status::Destroyed) {
      EndCard();
    } else {
      shown_.countdown = std::max(0.0, cardEnds_ - now);
      // closeAvailable turns true once per card, which keeps later calls from posting the reward
      // again. As PressClose is refused until then, the reward is posted ahead of the Closed event
      // that PressClose posts.
      if (now + 1e-9 >= cardEnds_ && !shown_.closeAvailable) {
        shown_.closeAvailable = true;
        if (shown_.card == Presentation::Card::Rewarded) {
          shown_.rewardGranted = true;
          queue_.Post([self, w = std::weak_ptr<AdState>(ad)] {
            if (auto s = self.lock()) s->Deliver(w, AdEvent::EarnedReward, {});
          });
        }
      }
    }
  }
  // Also catches banners whose last pointer the game dropped without calling Destroy.
  SyncBanner();
}

void LocalAdsService::Deliver(const std::weak_ptr<AdState>& weak, AdEvent event,
                              const AdError& error) {
  auto ad = weak.lock();
  // The game may have released the ad after the event was posted. No handler runs then, and the id
  // is logged only if the object is still alive.
  if (!ad || ad->status == AdState::Status::Destroyed) {
    nlohmann::ordered_json j = {
        {"time", Now()}, {"event", EventName(event)}, {"dropped", "the ad was released"}};
    if (ad) j["ad"] = ad->id;
    log_.Append(j);
    return;
  }
  if (!FormatHasEvent(ad->format, event)) {
    LogEvent(*ad, event, {{"dropped", "the format has no such event"}});
    return;
  }
  switch (event) {
    case AdEvent::Loaded:
      // A late load answer must not put an ad on screen back to Loaded or swap its creative.
      if (ad->status == AdState::Status::Showing) break;
      ad->status = AdState::Status::Loaded;
      ad->creative = NextCreative();
      break;
    case AdEvent::FailedToLoad:
      if (ad->status != AdState::Status::Showing) ad->status = AdState::Status::Failed;
      break;
    case AdEvent::FailedToShow:
      ad->status = AdState::Status::Used;
      break;
    case AdEvent::Closed:
      if (ad->format != AdFormat::Banner) {
        if (cardAd_ == ad) EndCard();
        ad->status = AdState::Status::Used;
      }
      break;
    default:
      break;
  }
  // An answer raised through RaiseFromNetwork also cancels the scheduled one. This has to come
  // before Emit, because a handler that calls LoadAd again would otherwise lose the answer to its
  // new request.
  if (event == AdEvent::Loaded || event == AdEvent::FailedToLoad)
    std::erase_if(pending_, [&](const Pending& p) {
      return p.ad.lock() == ad && (p.event == AdEvent::Loaded || p.event == AdEvent::FailedToLoad);
    });
  json extra = json::object();
  if (event == AdEvent::FailedToLoad || event == AdEvent::FailedToShow) {
    extra["code"] = error.code;
    extra["message"] = error.message;
  }
  if (event == AdEvent::Loaded) extra["creative"] = ad->creative.name;
  if (event == AdEvent::EarnedReward) {
    extra["rewardType"] = kHouseReward.type;
    extra["rewardAmount"] = kHouseReward.amount;
  }
  LogEvent(*ad, event, extra);
  SyncBanner();  // a banner that loaded while wanted appears before its handlers run
  ad->Emit(event, error);
  // A handler may have changed things, for example by loading the banner again, which takes it off
  // the strip until the new answer.
  SyncBanner();
}

void LocalAdsService::PressClose() {
  if (shown_.card == Presentation::Card::None) return;
  // Copied first, since EndCard empties cardAd_ and the ad is still needed below.
  auto ad = cardAd_;
  LogCall("PressClose", {{"accepted", shown_.closeAvailable}});
  if (!shown_.closeAvailable || !ad) return;
  EndCard();
  ad->status = AdState::Status::Used;
  queue_.Post([self = weak_from_this(), w = std::weak_ptr<AdState>(ad)] {
    if (auto s = self.lock()) s->Deliver(w, AdEvent::Closed, {});
  });
}

void LocalAdsService::PressCard() {
  auto ad = cardAd_;
  if (shown_.card == Presentation::Card::None || !ad) return;
  // Before its close button shows, a tap on the picture is a child's tap: it does nothing.
  LogCall("PressCard", {{"creative", shown_.cardAd.name},
                        {"address", shown_.cardAd.address},
                        {"accepted", shown_.closeAvailable}});
  if (!shown_.closeAvailable || shown_.cardAd.address.empty()) return;
  // The game is left only once a grown-up has passed the gate.
  bool interstitial = ad->format == AdFormat::Interstitial;
  OpenAddress(shown_.cardAd.address,
              [self = weak_from_this(), w = std::weak_ptr<AdState>(ad), interstitial] {
                // The service or the ad may be gone by the time the gate is passed, hence the weak
                // pointers. A rewarded ad has no leaving event, so nothing is posted for it.
                auto s = self.lock();
                if (!s || !interstitial) return;
                s->queue_.Post([self = std::weak_ptr<LocalAdsService>(s), w] {
                  if (auto s = self.lock()) s->Deliver(w, AdEvent::LeavingApplication, {});
                });
              });
}

void LocalAdsService::PressBanner() {
  auto ad = bannerAd_.lock();
  if (!shown_.banner || !ad) return;
  LogCall("PressBanner",
          {{"creative", shown_.bannerAd.name}, {"address", shown_.bannerAd.address}});
  if (shown_.bannerAd.address.empty()) return;
  // Once the gate is passed the player comes back at once on a desktop: opening, leaving and
  // closed in one go.
  OpenAddress(shown_.bannerAd.address, [self = weak_from_this(), w = std::weak_ptr<AdState>(ad)] {
    auto s = self.lock();
    if (!s) return;
    // Posted one by one in this order. Each is checked on delivery, so if a handler destroys the
    // banner, the events after it are dropped.
    for (AdEvent e : {AdEvent::Opening, AdEvent::LeavingApplication, AdEvent::Closed})
      s->queue_.Post([self = std::weak_ptr<LocalAdsService>(s), w, e] {
        if (auto s = self.lock()) s->Deliver(w, e, {});
      });
  });
}

void LocalAdsService::RaiseFromNetwork(AdFormat format, AdEvent event, std::string message) {
  // Only the queue is touched here: finding the ad and changing its state happen on the main
  // thread, when the event is delivered.
  queue_.Post([self = weak_from_this(), format, event, message = std::move(message)] {
    auto s = self.lock();
    if (!s) return;
    std::shared_ptr<AdState> newest;
    // ads_ is in order of creation and the last match wins, so with live ads 2 and 5 of this
    // format the event goes to 5.
    for (auto& w : s->ads_)
      if (auto ad = w.lock())
        if (ad->format == format && ad->status != AdState::Status::Destroyed) newest = ad;
    if (!newest) {
      s->log_.Append(nlohmann::ordered_json{{"time", Now()},
                                            {"event", EventName(event)},
                                            {"format", AdFormatName(format)},
                                            {"dropped", "no live ad"}});
      return;
    }
    // Deliver treats this like an event of the service's own and drops one the format lacks. The
    // error reaches the log and the handlers only for the two failure events.
    s->Deliver(newest, event, {5, message});
  });
}

}  // namespace sdk::ads
