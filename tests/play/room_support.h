#pragma once
// A room-care scene (the wake-up room, the bath) as a player meets it: the game started at the
// main menu (which makes the sound registry and the advertising controller that live for the
// whole run), then the room opened from its scene file and played through pointer events: taps
// on the panel's buttons and the furniture, and the tools dragged onto the cracks and the dust
// spots of a close-up. What the player hears is read from the audio module's record of every
// sound started. Manager is the room's manager component, found in the open scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/RunScoped.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "game/audio/AudioManager.h"
#include "game/interaction/Drag.h"
#include "game/shell/SceneFlow.h"
#include "tests/play/shell_support.h"

namespace room_testing {

using engine::Handle;
using engine::SceneObject;
using engine::Vec3;

template <class Manager>
class RoomGame : public shell_test::ShellGame {
 public:
  // From the main menu straight into the room's scene (or, with viaSelection, left at the main
  // menu for the test to walk the player's way there), on a screen of width x height pixels.
  RoomGame(int scene, bool viaSelection, int width = 1280, int height = 720)
      : ShellGame(game::scenes::kMainMenu, {}, false, false, width, height) {
    Seconds(0.5);
    if (viaSelection) return;
    std::string error;
    EXPECT_TRUE(E().Scenes().LoadNow(scene, false, &error)) << error;
    Frames(2);
    ClearSounds();
  }

  Manager& M() const {
    auto m = engine::FindObjectOfType<Manager>();
    EXPECT_TRUE(m) << "the room is not open";
    return *m;
  }
  SceneObject& Hammer() const { return *M().cleaning->hammer; }
  SceneObject& Sponge() const { return *M().cleaning->sponge; }
  SceneObject& Towel() const { return *M().cleaning->towel; }

  // Pointer events at world points, one frame each.
  void Push(engine::PointerPhase phase, Vec3 world) {
    Vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
    engine::Input::Instance()->PushPointer({phase, {s.x, s.y}, 0});
    Frames(1);
  }
  void PressAt(Vec3 w) { Push(engine::PointerPhase::Down, w); }
  void MoveTo(Vec3 w) { Push(engine::PointerPhase::Move, w); }
  void ReleaseAt(Vec3 w) { Push(engine::PointerPhase::Up, w); }

  // The middle of an object's collider: where a finger presses a tool or a tool lands.
  static Vec3 Middle(const SceneObject& o) {
    auto box = o.GetComponent<engine::BoxCollider2D>();
    return o.transform.TransformPoint(box ? Vec3(box->offset) : Vec3{});
  }

  // Picks the tool up, lays it on the target `contacts` times (lifting it back over its tray in
  // between, one pointer step each way, so no other target is crossed) and lets go over the tray.
  void Rub(SceneObject& tool, const SceneObject& target, int contacts) {
    Vec3 home = Middle(tool);
    PressAt(home);
    for (int i = 0; i < contacts; ++i) {
      MoveTo(Middle(target));
      Frames(3);  // at least two physics steps
      MoveTo(home);
      Frames(3);
    }
    ReleaseAt(home);
    Seconds(0.6);  // home again
  }
  // The hammer laid on a crack; it knocks it away in 2 s and flies home.
  void Knock(const SceneObject& crack) {
    Vec3 home = Middle(Hammer());
    PressAt(home);
    MoveTo(Middle(crack));
    Frames(4);
    ReleaseAt(Middle(crack));
    Seconds(2.7);
  }

  // The close-up's targets whose names hold `part`, in order.
  static std::vector<Handle<SceneObject>> Targets(const SceneObject& closeUp,
                                                  const std::string& part) {
    std::vector<Handle<SceneObject>> out;
    for (size_t i = 0; i < closeUp.ChildCount(); ++i)
      if (closeUp.ChildRaw(i)->Name().find(part) != std::string::npos)
        out.push_back(closeUp.GetChild(i));
    return out;
  }
  // Cleans the open piece as a child would: every crack, then every spot foamed, then wiped.
  void CleanPiece(const SceneObject& closeUp) {
    for (auto& crack : Targets(closeUp, "crack"))
      Knock(*crack);
    for (auto& spot : Targets(closeUp, "dust"))
      Rub(Sponge(), *spot, 4);
    for (auto& spot : Targets(closeUp, "dust"))
      Rub(Towel(), *spot, 4);
  }
  // The decoration panel put away, the piece pressed, cleaned, and its close-up closed.
  void OpenCleanAndClose(const std::string& piece, const SceneObject& closeUp) {
    if (M().decoration->SelectionHide->ActiveSelf()) Click("Hide Button");
    Click(piece);
    CleanPiece(closeUp);
    Click("Done Button");
  }

  static float Alpha(const SceneObject& o) { return o.GetComponent<engine::Image>()->color.a; }
  static bool ColliderOn(const SceneObject& o) {
    auto c = o.GetComponent<engine::Collider2D>();
    return c && c->Enabled();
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

}  // namespace room_testing
