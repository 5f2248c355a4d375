// The demonstration scene (assets/scenes/demo.json) played through the pointer:
// the sponge dragged onto the dust spot bursts sparkles and plays a sound; the carrot falls
// onto the floor and stays there.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets/SceneLoader.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/demo/DemoBurst.h"
#include "game/demo/DemoDrag.h"

using namespace engine;

namespace {

struct DemoScene {
  DemoScene() {
    Log::SetEcho(false);
    engine = std::make_unique<Engine>(EngineOptions{});
    InstallStandardSystems(*engine);
    engine->Scenes().SetBuildList({{"Demo", "scenes/demo.json"}});
    engine->Scenes().SetLoader([](const BuildEntry& e, int index, std::string& error) {
      return SceneLoader::LoadFile(e.file, index, error);
    });
    std::string error;
    loaded = engine->Scenes().LoadNow(0, false, &error);
    EXPECT_TRUE(loaded) << error;
  }
  Vec2 Screen(Vec2 world) { return Camera::Main()->WorldToScreenPoint(Vec3(world)).XY(); }
  void Pointer(PointerPhase phase, Vec2 world) {
    Input::Instance()->PushPointer({phase, Screen(world), 0});
    engine->Frame(1.0f / 60);
  }
  LogCapture log;
  std::unique_ptr<Engine> engine;
  bool loaded = false;
};

}  // namespace

TEST(PhysicsDemoScene, DraggedSpongeBurstsTheDustAndTheCarrotLandsOnTheFloor) {
  DemoScene d;
  ASSERT_TRUE(d.loaded);
  d.engine->RunFrames(1);
  for (const LogLine& l : d.log.Lines())
    EXPECT_NE(l.level, LogLevel::Error) << l.text;
  auto sponge = Find("Sponge");
  auto carrot = Find("Carrot");
  auto dust = Find("Dust")->GetComponent<game::DemoBurst>();
  auto sparkles = Find("Dust/Sparkles")->GetComponent<ParticleSystem>();
  ASSERT_TRUE(sponge && carrot && dust && sparkles);

  // Grab the sponge off-centre and drag it up onto the dust spot.
  d.Pointer(PointerPhase::Down, {-4.6f, 0.2f});
  EXPECT_TRUE(sponge->GetComponent<game::DemoDrag>()->held);
  for (int i = 1; i <= 20; ++i)
    d.Pointer(PointerPhase::Move, {-4.6f + 0.25f * float(i), 0.2f + 0.075f * float(i)});
  d.engine->RunFrames(3);
  EXPECT_NEAR(sponge->transform.Position().x, 0, 1e-3f);
  EXPECT_NEAR(sponge->transform.Position().y, 1.5f, 1e-3f);
  EXPECT_EQ(dust->visits, 1);
  EXPECT_GT(sparkles->ParticleCount(), 0u);
  EXPECT_TRUE(Audio::Instance()->WasPlayed("brush"));

  d.Pointer(PointerPhase::Up, {0.4f, 1.7f});
  EXPECT_FALSE(sponge->GetComponent<game::DemoDrag>()->held);
  // Away and back: a second visit.
  d.Pointer(PointerPhase::Down, {0, 1.5f});
  d.Pointer(PointerPhase::Move, {-4, 1.5f});
  d.engine->RunFrames(2);
  d.Pointer(PointerPhase::Move, {0, 1.5f});
  d.Pointer(PointerPhase::Up, {0, 1.5f});
  d.engine->RunFrames(2);
  EXPECT_EQ(dust->visits, 2);

  d.engine->RunSeconds(3);
  // The floor's top is at y = -1.5; the carrot's box is 1.7 high.
  EXPECT_NEAR(carrot->transform.Position().y, -1.5f + 0.85f, 0.03f);
  EXPECT_NEAR(carrot->transform.Position().x, 5.6f, 1e-3f);
}
