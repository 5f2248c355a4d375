#pragma once
// A small world for the drag tools: a main camera (size 5, so 72 screen pixels make a world
// unit and the screen's centre is the origin), a settings overlay whose panel (a modal layer, as
// in the scenes) can be shown, and
// tools made of a box collider, a sprite (on a child too) and the drag component, played by
// pointer events in screen pixels.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ModalLayer.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shell/SettingController.h"
#include "tests/support/TestSupport.h"

namespace drag_testing {

using engine::Handle;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

struct DragWorld : testing_support::EngineFixture {
  Handle<SceneObject> panel;

  DragWorld() {
    auto cam = Make("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform.SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    auto overlay = Make("Setting Controller");
    overlay->AddComponent<engine::Canvas>()->renderMode = engine::CanvasMode::Overlay;
    panel = overlay->CreateChild("Setting Panel");
    panel->AddComponent<engine::ModalLayer>();
    panel->SetActive(false);
    auto settings = overlay->AddComponent<game::SettingController>();
    settings->settingPanel = panel;
    settings->privacyPanel = overlay->CreateChild("Privacy Panel");
    settings->musicBtn = overlay->CreateChild("Music")->AddComponent<engine::Image>();
    settings->soundBtn = overlay->CreateChild("Sound")->AddComponent<engine::Image>();
    Frames(1);
  }

  // A tool of one world unit at `at`, under a parent with a sibling after it (so bringing it to
  // the front shows), with a sprite on itself and one on a child.
  template <class Tool>
  Handle<Tool> MakeTool(Vec3 at, const char* name = "Tool") {
    auto parent = Make("Tray");
    auto o = parent->CreateChild(name);
    parent->CreateChild("Sibling");
    o->transform.SetPosition(at);
    o->AddComponent<engine::BoxCollider2D>();
    o->AddComponent<engine::SpriteRenderer>()->color = {0.5f, 0.5f, 0.5f, 1};
    o->CreateChild("Shine")->AddComponent<engine::SpriteRenderer>()->color = {1, 0, 0, 1};
    auto tool = o->AddComponent<Tool>();
    Frames(1);  // start-up
    return tool;
  }

  static Vec2 Screen(Vec3 world) { return {world.x * 72 + 640, world.y * 72 + 360}; }
  void Push(engine::PointerPhase phase, Vec3 world) {
    engine::Input::Instance()->PushPointer({phase, Screen(world), 0});
    Frames(1);
  }
  void Press(Vec3 world) { Push(engine::PointerPhase::Down, world); }
  void Move(Vec3 world) { Push(engine::PointerPhase::Move, world); }
  void Release(Vec3 world) { Push(engine::PointerPhase::Up, world); }
  // Press at from, drag to to in a few steps, release there.
  void DragTo(Vec3 from, Vec3 to) {
    Press(from);
    for (int i = 1; i <= 4; ++i)
      Move(from + (to - from) * (float(i) / 4));
    Release(to);
  }
  void Seconds(double s) { engine->RunFrames(int(s * 60 + 0.5)); }
  void ShowPanel(bool shown) { panel->SetActive(shown); }

  static bool ColliderOn(const SceneObject& o) {
    return o.GetComponent<engine::Collider2D>()->Enabled();
  }
  static std::string Layer(const SceneObject& o) {
    return o.GetComponent<engine::SpriteRenderer>()->sortingLayerName;
  }
  static std::string ChildLayer(const SceneObject& o) {
    return o.GetChild(0)->GetComponent<engine::SpriteRenderer>()->sortingLayerName;
  }
};

inline void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace drag_testing
