/*
 * Runs the real game headless inside a test, turning a test's gestures into pointer events and
 * reading back what the player would see, hear or leave on disk. The constructor writes a
 * configuration, creates the engine and loads a scene; after that, time passes only when a helper
 * runs frames. A gesture takes a Spot, converts it to screen pixels, queues an event on the
 * engine's input and steps a frame so that the game handles it. Sound queries go through the live
 * sound registry and the audio log, while the analytics, ad and settings queries read files in the
 * data folder.
 */
#include "tests/play/shell_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/SceneLoader.h"
#include "engine/audio/Audio.h"
#include "engine/core/RunScoped.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/headless/Script.h"
#include "engine/platform/sdl/Runtime.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game.h"
#include "game/ads/RewardedVideo.h"
#include "game/audio/SoundRegistry.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MainMenu.h"
#include "game/shell/PrivacyPolicy.h"
#include "game/shell/SettingController.h"
#include "sdk/Config.h"
#include "sdk/Services.h"
#include "sdk/ads/LocalAdsService.h"

namespace shell_test {

Spot::Spot(const engine::SceneObject& object) : world_(ShellGame::Middle(object)) {}

// The world point is fixed here, so a Spot made before an object moves still aims at the old
// place. A missing name throws out of Find.
Spot::Spot(const std::string& name) : world_(ShellGame::Middle(ShellGame::Find(name))) {}

Spot Spot::Reference(float x, float y) {
  Spot s;
  s.reference_ = true;
  s.pixels_ = {x, y};
  return s;
}

// Projection waits until this call, so the same Spot lands on other pixels once the camera or the
// screen shape has changed.
engine::Vec2 Spot::Screen() const {
  if (reference_) return engine::Script::ReferenceToScreen(engine::Engine::Current(), pixels_);
  engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(world_);
  return {s.x, s.y};
}

ShellGame::ShellGame(int scene, std::string dataDir, bool offline, bool adRule, int width,
                     int height, std::vector<std::string> languages) {
  engine::Log::SetEcho(false);
  {
    // The edited copy must be on disk and selected before CreateGame runs below. The output stream
    // is a temporary that closes at the end of its own statement, so the file is complete when
    // UseFile names it.
    std::ifstream in(sdk::Config::DefaultPath());
    nlohmann::json config = nlohmann::json::parse(in);
    if (!adRule)
      for (const char* key : {"interstitialFirstAfterSeconds", "interstitialMinIntervalSeconds"})
        config["ads"]["local"][key] = 0;
    std::ofstream(configDir_.File("game.json")) << config.dump(2);
    sdk::Config::UseFile(configDir_.File("game.json"));
  }
  // A caller's folder is not owned here and outlives the game, which lets several games in a row
  // share one set of saved settings.
  if (dataDir.empty()) {
    ownDir_ = std::make_unique<testing_support::TempDir>();
    dataDir = ownDir_->Path().string();
  }
  dataDir_ = dataDir;
  game::GameOptions o;
  o.engine.dataDir = dataDir_;
  o.engine.headless = true;
  o.engine.width = width;
  o.engine.height = height;
  o.offline = offline;
  o.languages = std::move(languages);
  engine_ = game::CreateGame(o, engine::CreatePlatform(o.engine), engine::InstallStandardSystems);
  std::string error;
  EXPECT_TRUE(engine_->Scenes().LoadNow(scene, false, &error)) << error;
}

ShellGame::~ShellGame() {
  // A new engine is a new run (fresh run state and clock), so nothing needs resetting here.
  engine_.reset();
  // The path chosen in the constructor lies in configDir_, which is deleted once this body ends,
  // so the static setting must not go on naming it.
  sdk::Config::UseFile("");
}

engine::Rect ScreenRect(const engine::SceneObject& o) {
  engine::Rect local;
  if (auto sprite = o.GetComponent<engine::SpriteRenderer>()) {
    engine::Vec2 s = sprite->LocalSize();
    local = {-s.x / 2, -s.y / 2, s.x, s.y};
  } else if (auto image = o.GetComponent<engine::Image>()) {
    local = image->LocalRect();
  } else {
    local = engine::UiLocalRect(o, {0, 0});
  }
  engine::Camera* cam = engine::Camera::Main();
  // Inverted extremes, so that the first corner replaces all four.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  // A turned object has no upright rectangle of its own, so the four corners are projected and
  // their bounds kept: a 2 x 2 sprite turned by 45 degrees gives a box about 2.83 units wide.
  for (float fx : {0.0f, 1.0f})
    for (float fy : {0.0f, 1.0f}) {
      engine::Vec3 w =
          o.transform.TransformPoint({local.x + fx * local.width, local.y + fy * local.height, 0});
      engine::Vec3 s = cam->WorldToScreenPoint(w);
      x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
      y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
    }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool WhollyOnScreen(const engine::SceneObject& o) {
  const engine::Rect r = ScreenRect(o);
  const engine::Vec2 screen = engine::Camera::Main()->ScreenSize();
  return r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.x && r.y + r.height <= screen.y;
}

// Touching an edge from outside counts as off. An object that straddles an edge is neither wholly
// on nor wholly off, so this is not the negation of WhollyOnScreen.
bool WhollyOffScreen(const engine::SceneObject& o) {
  const engine::Rect r = ScreenRect(o);
  const engine::Vec2 screen = engine::Camera::Main()->ScreenSize();
  return r.x >= screen.x || r.y >= screen.y || r.x + r.width <= 0 || r.y + r.height <= 0;
}

std::string CutByTheScreen(const engine::SceneObject& o) {
  // A sprite that lies entirely outside the screen is reported too, not just one that crosses an
  // edge.
  for (auto& sprite : o.GetComponentsInChildren<engine::SpriteRenderer>())
    if (!WhollyOnScreen(sprite->Object())) return sprite->Object().Name();
  return {};
}

int ShellGame::Open() const {
  return engine_->Scenes().ActiveBuildIndex();
}

void ShellGame::Frames(int n) {
  engine_->RunFrames(n);
}

void ShellGame::Seconds(double s) {
  // Rounds to the nearest frame, so a product a hair under a whole number loses none: 0.55 s gives
  // 33 frames, 0.25 s gives 15.
  int frames = int(s * 60 + 0.5);
  for (int i = 0; i < frames; ++i)
    engine_->Frame(1.0f / 60.0f);
}

// Aims at the object's position, whereas a Spot aims at the middle of its box collider. A failed
// ASSERT leaves only this method; the calling test carries on.
void ShellGame::Click(const std::string& name) {
  auto o = engine::Find(name);
  ASSERT_TRUE(o) << "no active object named '" << name << "'";
  engine::Camera* cam = engine::Camera::Main();
  ASSERT_NE(cam, nullptr);
  engine::Vec3 s = cam->WorldToScreenPoint(o->transform.Position());
  engine::Vec2 screen = cam->ScreenSize();
  ASSERT_TRUE(s.x >= 0 && s.y >= 0 && s.x <= screen.x && s.y <= screen.y)
      << "'" << name << "' is off the " << screen.x << " x " << screen.y << " screen, at " << s.x
      << ", " << s.y;
  engine::Input* in = engine::Input::Instance();
  in->PushPointer({engine::PointerPhase::Down, {s.x, s.y}, 0});
  Frames(1);
  in->PushPointer({engine::PointerPhase::Up, {s.x, s.y}, 0});
  Frames(1);
}

// Runs no frame when the clock has already reached t; otherwise stops on the first frame at or
// past it.
void ShellGame::Until(double t) {
  while (engine::Time::GameTime() < t)
    Frames(1);
}

void ShellGame::OpenDirect(int scene) {
  std::string error;
  EXPECT_TRUE(engine_->Scenes().LoadNow(scene, false, &error)) << error;
  // These frames come before the sounds are cleared, so whatever the scene plays on starting is
  // forgotten as well.
  Frames(2);
  ClearSounds();
}

void ShellGame::Push(engine::PointerPhase phase, const Spot& at) {
  engine::Input::Instance()->PushPointer({phase, at.Screen(), 0});
  Frames(1);
}

void ShellGame::Tap(const Spot& at) {
  PressAt(at);
  ReleaseAt(at);
}

void ShellGame::Drag(const Spot& from, const Spot& to, int steps, int rest) {
  // Both ends are where they are as the finger goes down: a piece that moves with the finger
  // does not move the drag's end.
  const engine::Vec2 a = from.Screen(), b = to.Screen();
  engine::Input* in = engine::Input::Instance();
  in->PushPointer({engine::PointerPhase::Down, a, 0});
  Frames(1);
  for (int i = 1; i <= steps; ++i) {
    // With 2 steps the pointer goes to the halfway point and then to b. The float division
    // matters, as i / steps in integers would be 0 until the last step.
    in->PushPointer({engine::PointerPhase::Move, a + (b - a) * (float(i) / float(steps)), 0});
    Frames(1);
  }
  // No event is sent while resting, so the finger stays down at b.
  Frames(rest);
  in->PushPointer({engine::PointerPhase::Up, b, 0});
  Frames(1);
}

void ShellGame::Rub(const Spot& tool, const Spot& target, int strokes, int rest) {
  // Both ends are taken once, before the press, so a tool that follows the finger does not shift
  // its own home.
  const engine::Vec2 home = tool.Screen(), over = target.Screen();
  engine::Input* in = engine::Input::Instance();
  in->PushPointer({engine::PointerPhase::Down, home, 0});
  Frames(1);
  for (int i = 0; i < strokes; ++i)
    for (engine::Vec2 end : {over, home}) {
      in->PushPointer({engine::PointerPhase::Move, end, 0});
      // Each end lasts 1 + rest frames: 2 strokes with a rest of 3 take 16 frames, plus one for
      // the press and one for the release.
      Frames(1 + rest);
    }
  in->PushPointer({engine::PointerPhase::Up, home, 0});
  Frames(1);
}

engine::Vec3 ShellGame::Middle(const engine::SceneObject& o) {
  auto box = o.GetComponent<engine::BoxCollider2D>();
  // The collider's offset is in the object's local space, so it has to be turned and scaled with
  // the object.
  return o.transform.TransformPoint(box ? engine::Vec3(box->offset) : engine::Vec3{});
}

engine::SceneObject& ShellGame::Find(const std::string& name) {
  auto o = engine::Find(name);
  if (!o) {
    ADD_FAILURE() << "no active object named '" << name << "'";
    // A reference cannot stand for "nothing found", so after recording the failure the only way
    // out is to throw.
    throw std::runtime_error("no active object named '" + name + "'");
  }
  return *o;
}

bool ShellGame::ColliderOn(const engine::SceneObject& o) {
  auto c = o.GetComponent<engine::Collider2D>();
  return c && c->Enabled();
}

int ShellGame::Heard(const std::string& name) {
  auto registry = engine::Live<game::SoundRegistry>();
  EXPECT_TRUE(registry) << "no sound registry";
  // ASSERT macros need a void function, so the missing registry is reported by EXPECT and then
  // handled by an early return.
  if (!registry) return 0;
  for (const auto& s : registry->sounds)
    if (s.name == name) {
      int n = 0;
      // Played sounds are matched by clip and by an object name that begins with the registry
      // object's name, so the same clip played by an unrelated object is not counted.
      for (const auto& p : engine::Audio::Instance()->Played())
        if (p.clip == s.clip.Name() && p.object.find(registry->Object().Name()) == 0) ++n;
      return n;
    }
  ADD_FAILURE() << "the registry has no sound '" << name << "'";
  return 0;
}

bool ShellGame::Playing(const std::string& name) {
  auto registry = engine::Live<game::SoundRegistry>();
  EXPECT_TRUE(registry) << "no sound registry";
  if (!registry) return false;
  for (const auto& s : registry->sounds)
    if (s.name == name) return s.source && s.source->IsPlaying();
  ADD_FAILURE() << "the registry has no sound '" << name << "'";
  return false;
}

void ShellGame::ClearSounds() {
  engine::Audio::Instance()->ClearPlayed();
}

void ShellGame::Back() {
  engine::Input::Instance()->PushKey(engine::Key::Escape);
  Frames(1);
}

void ShellGame::CloseAd() {
  sdk::ads::LocalAdsService* ads = sdk::Services::Find()->LocalAds();
  ASSERT_NE(ads, nullptr);
  // With no ad showing, the loop is skipped and just the final frame runs. Otherwise the close
  // press is repeated after each frame until the card is gone, for at most 600 frames.
  for (int frame = 0; ads->Shown().card != sdk::ads::LocalAdsService::Presentation::Card::None;
       ++frame) {
    ASSERT_LT(frame, 600) << "the ad never closes";
    Frames(1);
    ads->PressClose();
  }
  Frames(1);
}

void ShellGame::UseStandIn(int index) {
  auto standard = engine::SceneLoader::ManagerLoader();
  engine_->Scenes().SetLoader(
      [standard, index](const engine::BuildEntry& entry, int i, std::string& error) {
        if (i != index) return standard(entry, i, error);
        return engine::SceneLoader::LoadText(R"({"name": "StandIn", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 5}]},
        {"name": "Placeholder", "components": [{"type": "BackButton", "backTo": 2}]},
        {"template": "placeholder"},
        {"template": "setting_controller"}]})",
                                             "stand-in", i, error);
      });
}

bool ShellGame::Shown(const std::string& name) const {
  return bool(engine::Find(name));
}

std::vector<nlohmann::json> ShellGame::Records(const std::string& file) const {
  std::vector<nlohmann::json> out;
  std::ifstream in(dataDir_ + "/" + file);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) out.push_back(nlohmann::json::parse(line, nullptr, false));
  return out;
}

int ShellGame::AnalyticsCount(const std::string& event, const std::string& key,
                              const std::string& value) const {
  int n = 0;
  for (auto& r : Records("analytics.jsonl"))
    if (r.value("name", "") == event && r.contains("params") && r["params"].size() == 1 &&
        r["params"].value(key, std::string("\x01")) == value)
      ++n;
  return n;
}

int ShellGame::AdsCount(const std::vector<std::string>& parts) const {
  int n = 0;
  for (auto& r : Records("ads.jsonl")) {
    // dump() writes compact JSON without spaces after colons or commas, so a part that spans a key
    // and its value must be written the same way.
    std::string text = r.dump();
    bool all = true;
    for (auto& p : parts)
      all = all && text.find(p) != std::string::npos;
    n += all;
  }
  return n;
}

std::string ShellGame::SettingsText() const {
  std::ifstream in(dataDir_ + "/settings.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace shell_test
