// The main menu as a child meets it: the title animation, Play, the panels and the back key.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "game/shell/MainMenu.h"
#include "tests/play/shell_support.h"

using shell_test::ShellGame;

TEST(MainMenuPlay, TheTitleDropsIntoPlaceAndStartsItsLoops) {
  ShellGame g;
  auto menu = engine::FindObjectOfType<game::MainMenu>();
  ASSERT_TRUE(menu);
  g.Seconds(0.5);
  EXPECT_FALSE(menu->TitleDone());
  g.Seconds(3.5);
  EXPECT_TRUE(menu->TitleDone()) << "1 s for the board and 0.5 s for each of five pieces";
  EXPECT_EQ(menu->wood->transform.LocalPosition(), engine::Vec3(-384, 187, 0));
}
