#include "tests/play/shell_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/Script.h"
#include "engine/platform/sdl/Runtime.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "game/RunState.h"
#include "game/ads/RewardedVideo.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/MainMenu.h"
#include "game/shell/PrivacyPolicy.h"
#include "game/shell/SettingController.h"
#include "sdk/Config.h"

namespace shell_test {

ShellGame::ShellGame(int scene, std::string dataDir, bool offline, bool adRule, int width,
                     int height) {
  engine::Log::SetEcho(false);
  {
    std::ifstream in(sdk::Config::DefaultPath());
    nlohmann::json config = nlohmann::json::parse(in);
    if (!adRule)
      for (const char* key : {"interstitialFirstAfterSeconds", "interstitialMinIntervalSeconds"})
        config["ads"]["local"][key] = 0;
    std::ofstream(configDir_.File("game.json")) << config.dump(2);
    sdk::Config::UseFile(configDir_.File("game.json"));
  }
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
  engine_ = game::CreateGame(o, engine::CreatePlatform(o.engine), engine::InstallStandardSystems);
  std::string error;
  EXPECT_TRUE(engine_->Scenes().LoadNow(scene, false, &error)) << error;
}

ShellGame::~ShellGame() {
  // A new engine is a new run (fresh run state and clock), so nothing needs resetting here.
  engine_.reset();
  sdk::Config::UseFile("");
}

int ShellGame::Open() const {
  return engine_->Scenes().ActiveBuildIndex();
}

void ShellGame::Frames(int n) {
  engine_->RunFrames(n);
}

void ShellGame::Seconds(double s) {
  int frames = int(s * 60 + 0.5);
  for (int i = 0; i < frames; ++i)
    engine_->Frame(1.0f / 60.0f);
}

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

void ShellGame::PressAt(float refX, float refY) {
  engine::Vec2 s = engine::Script::ReferenceToScreen(*engine_, {refX, refY});
  engine::Input* in = engine::Input::Instance();
  in->PushPointer({engine::PointerPhase::Down, s, 0});
  Frames(1);
  in->PushPointer({engine::PointerPhase::Up, s, 0});
  Frames(1);
}

void ShellGame::Back() {
  engine::Input::Instance()->PushKey(engine::Key::Escape);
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
