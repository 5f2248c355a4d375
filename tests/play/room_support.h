#pragma once
// A room-care scene (the wake-up room, the bath) as a player meets it: the game started at the
// main menu (which makes the sound registry and the advertising controller that live for the
// whole run), then the room opened from its scene file and played through pointer events: taps
// on the panel's buttons and the furniture, and the tools dragged onto the cracks and the dust
// spots of a close-up. Manager is the room's manager component, found in the open scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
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
    if (!viaSelection) OpenDirect(scene);
  }

  Manager& M() const {
    auto m = engine::FindObjectOfType<Manager>();
    EXPECT_TRUE(m) << "the room is not open";
    return *m;
  }
  SceneObject& Hammer() const { return *M().cleaning->hammer; }
  SceneObject& Sponge() const { return *M().cleaning->sponge; }
  SceneObject& Towel() const { return *M().cleaning->towel; }
  // The close-up the panel shows now (null while none is open).
  const SceneObject* OpenCloseUp() const {
    const SceneObject& panel = *M().cleaning->Panel;
    for (size_t i = 0; i < panel.ChildCount(); ++i)
      if (const SceneObject* child = panel.ChildRaw(i);
          child->ActiveSelf() && child->Name().ends_with(" Close Up"))
        return child;
    return nullptr;
  }

  // The tool rubbed on the target `contacts` times (lifted back over its tray in between, so
  // no other target is crossed), then given its 0.6 s to come home.
  void Scrub(SceneObject& tool, const SceneObject& target, int contacts) {
    Rub(tool, target, contacts);
    Seconds(0.6);
  }
  // The hammer laid on a crack; it knocks it away in 2 s and flies home.
  void Knock(const SceneObject& crack) {
    Drag(Hammer(), crack, 1, 4);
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
      Scrub(Sponge(), *spot, 4);
    for (auto& spot : Targets(closeUp, "dust"))
      Scrub(Towel(), *spot, 4);
  }
  // The decoration panel put away, the piece pressed, cleaned, and its close-up closed.
  void OpenCleanAndClose(const std::string& piece, const SceneObject& closeUp) {
    if (M().decoration->SelectionHide->ActiveSelf()) Click("Hide Button");
    Click(piece);
    CleanPiece(closeUp);
    Click("Done Button");
  }

  static float Alpha(const SceneObject& o) { return o.GetComponent<engine::Image>()->color.a; }
};

}  // namespace room_testing
