#pragma once
// A baking kitchen (pizza, cupcakes, waffles) as a player meets it: the game started at the main
// menu (which makes the sound registry and the advertising controller that live for the whole run)
// with the privacy panel answered, then the kitchen chooser, and a dish's card pressed there; the
// loading screen and its full-screen ad are waited out and closed as a player closes them. Pieces
// are dragged onto their targets through pointer events; what the player hears is read from the
// audio module's record.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/RunScoped.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/RunState.h"
#include "game/activities/common/StepIndicator.h"
#include "game/audio/AudioManager.h"
#include "game/interaction/DragTool.h"
#include "game/shell/SceneFlow.h"
#include "sdk/Services.h"
#include "sdk/ads/LocalAdsService.h"
#include "tests/play/shell_support.h"

namespace baking_testing {

using engine::SceneObject;
using engine::Vec3;

class KitchenGame : public shell_test::ShellGame {
 public:
  KitchenGame() : ShellGame(game::scenes::kMainMenu) {
    Seconds(0.5);
    if (Shown("Accept Button")) Click("Accept Button");
    std::string error;
    EXPECT_TRUE(E().Scenes().LoadNow(game::scenes::kKitchen, false, &error)) << error;
    Frames(2);
  }

  // Presses the dish's card in the chooser, waits out the loading screen and closes its ad.
  void OpenFromChooser(const std::string& card, int scene) {
    Click(card);
    EXPECT_EQ(game::Run().sceneInd, scene);
    Seconds(4.2);
    CloseAd();
    ASSERT_EQ(Open(), scene);
    ClearSounds();
  }
  // The kitchen opened straight from its scene file.
  void OpenDirect(int scene) {
    std::string error;
    EXPECT_TRUE(E().Scenes().LoadNow(scene, false, &error)) << error;
    Frames(2);
    ClearSounds();
  }
  void CloseAd() {
    sdk::ads::LocalAdsService* ads = sdk::Services::Find()->LocalAds();
    ASSERT_NE(ads, nullptr);
    while (ads->Shown().card != sdk::ads::LocalAdsService::Presentation::Card::None) {
      ASSERT_LT(engine::Time::RealTime(), 60.0) << "the ad never closes";
      Frames(1);
      ads->PressClose();
    }
    Frames(1);
  }

  // Pointer events at world points, one frame each.
  void Push(engine::PointerPhase phase, Vec3 world) {
    Vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
    engine::Input::Instance()->PushPointer({phase, {s.x, s.y}, 0});
    Frames(1);
  }
  // The middle of an object's collider (where a finger presses a piece), else its position.
  static Vec3 Middle(const SceneObject& o) {
    auto box = o.GetComponent<engine::BoxCollider2D>();
    return o.transform.TransformPoint(box ? Vec3(box->offset) : Vec3{});
  }
  // Presses the piece, drags it in small steps to `to`, rests there and lets go.
  void DragTo(const SceneObject& piece, Vec3 to, int rest = 4) {
    const Vec3 from = Middle(piece);
    Push(engine::PointerPhase::Down, from);
    const int steps = 12;
    for (int i = 1; i <= steps; ++i)
      Push(engine::PointerPhase::Move, from + (to - from) * (float(i) / steps));
    Frames(rest);
    Push(engine::PointerPhase::Up, to);
  }
  void DragOnto(const SceneObject& piece, const SceneObject& target) {
    DragTo(piece, Middle(target));
  }

  static bool Held(const SceneObject& piece) {
    auto tool = piece.GetComponent<game::DragTool>();
    return tool && tool->isColide;
  }
  static bool ColliderOn(const SceneObject& o) {
    auto c = o.GetComponent<engine::Collider2D>();
    return c && c->Enabled();
  }
  // What the indicator object's hand points at (empty when it is hidden).
  static engine::Handle<SceneObject> PointsAt(const engine::Handle<SceneObject>& hand) {
    if (!hand->ActiveInHierarchy()) return {};
    return hand->GetComponent<game::StepIndicator>()->Target();
  }

  // Times the named sound was started since the last ClearSounds.
  static int Heard(const std::string& name) {
    auto registry = engine::Live<game::AudioManager>();
    EXPECT_TRUE(registry) << "no sound registry";
    if (!registry) return 0;
    for (const auto& s : registry->sounds)
      if (s.name == name) {
        int n = 0;
        for (const auto& p : engine::Audio::Instance()->Played())
          if (p.clip == s.clip.Name() && p.object.find(registry->Object().Name()) == 0) ++n;
        return n;
      }
    ADD_FAILURE() << "the registry has no sound '" << name << "'";
    return 0;
  }
  static void ClearSounds() { engine::Audio::Instance()->ClearPlayed(); }
};

}  // namespace baking_testing
