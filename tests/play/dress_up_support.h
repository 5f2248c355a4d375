#pragma once
// The dressing room as a player meets it: the real game (build list, scene files, local
// services) run headless with a data folder of its own, played through pointer presses on the
// objects a child would touch.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "game/activities/room/DressUp.h"
#include "game/shell/SceneFlow.h"
#include "tests/support/TestSupport.h"

namespace dress_up_testing {

class DressUpGame {
 public:
  DressUpGame() {
    game::GameOptions options;
    options.engine.dataDir = data_.Path().string();
    options.engine.headless = true;
    game_ = game::CreateGame(options);
    engine::Time::SetTimeScale(1);
  }
  engine::Engine& Engine() { return *game_; }

  // Opens build index i as the game would at the end of a frame.
  void Open(int buildIndex) {
    std::string error;
    ASSERT_TRUE(game_->Scenes().LoadNow(buildIndex, false, &error)) << error;
    Frames(2);
  }
  int OpenScene() { return game_->Scenes().ActiveBuildIndex(); }

  void Frames(int n) { game_->RunFrames(n); }
  void Seconds(double s) { game_->RunSeconds(s); }

  // A press and a release on the centre of the active object at path (or of that name), one
  // frame each, the way a finger taps it.
  void Tap(const std::string& path) {
    engine::Handle<engine::SceneObject> o = engine::Find(path);
    ASSERT_TRUE(o) << "nothing to tap at '" << path << "'";
    TapAt(ScreenPoint(*o));
  }
  void TapAt(engine::Vec2 screen) {
    engine::Input* input = engine::Input::Instance();
    ASSERT_NE(input, nullptr);
    input->PushPointer({engine::PointerPhase::Down, screen, 0});
    Frames(1);
    input->PushPointer({engine::PointerPhase::Up, screen, 0});
    Frames(1);
  }
  static engine::Vec2 ScreenPoint(const engine::SceneObject& o) {
    engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(o.transform.Position());
    return {s.x, s.y};
  }

  std::vector<nlohmann::json> Analytics() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(data_.File("analytics.jsonl"));
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
  }

 private:
  testing_support::TempDir data_;
  std::unique_ptr<engine::Engine> game_;
};

}  // namespace dress_up_testing
