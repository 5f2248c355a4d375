#pragma once
// The dressing room as a player meets it: the game started at the main menu (which makes the
// sound registry and the advertising controller that live for the whole run), then the dressing
// room opened from its scene file, played by tapping the buttons a child would tap.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/activities/dress_up/DressUp.h"
#include "game/shell/SceneFlow.h"
#include "tests/play/shell_support.h"

namespace dress_up_testing {

// Category names as the scene spells them, in category order.
inline const char* const kCategory[game::DressUp::kCategories] = {"Cap", "Glasses", "Lens",
                                                                  "Muffler", "Shoes"};
inline const char* const kFile[game::DressUp::kCategories] = {"cap", "glasses", "lens", "muffler",
                                                              "shoes"};

class DressRoom : public shell_test::ShellGame {
 public:
  // From the main menu straight into the dressing room (or, with viaSelection, the way a
  // player goes: the selection's dress-up card and the loading screen), on a screen of width x
  // height pixels.
  explicit DressRoom(bool viaSelection = false, int width = 1280, int height = 720)
      : ShellGame(game::scenes::kMainMenu, {}, false, false, width, height) {
    Seconds(0.5);
    if (!viaSelection) OpenDirect(game::scenes::kDressUp);
  }

  game::DressUp& Dress() const {
    auto d = engine::FindObjectOfType<game::DressUp>();
    EXPECT_TRUE(d) << "no DressUp in the open scene";
    return *d;
  }

  // Opens the category's grid with its button, then taps choice n (1 to 4) in it.
  void Choose(int category, int n) {
    Click(std::string(kCategory[category]) + " Button");
    Click("Choice " + std::to_string(n));
  }

  // What the bunny wears in the category: "" when nothing, else the sprite's name.
  std::string Worn(int category) const {
    const auto& r = Dress().RendererOf(category);
    return r->Enabled() ? r->sprite.Name() : std::string();
  }
  static std::string Item(int category, int n) {
    return std::string("dress_up/") + kFile[category] + "_" + std::to_string(n);
  }
};

}  // namespace dress_up_testing
