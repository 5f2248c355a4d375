// A scene file that cannot be opened (damaged on disk) never strands the child on the loading
// screen: the loading screen logs it and leads back to where the child came from, and the card
// that led there, the back key and the overlay keep working.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets/SceneLoader.h"
#include "engine/core/SceneObject.h"
#include "game/SceneTable.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/Selection.h"
#include "tests/play/shell_support.h"

using shell_test::ShellGame;
namespace scenes = game::scenes;

namespace {

// The loader reads the scene at `broken` as its file cut in half, as a damaged copy would be.
void Damage(ShellGame& g, int broken) {
  auto standard = engine::SceneLoader::ManagerLoader();
  g.E().Scenes().SetLoader(
      [standard, broken](const engine::BuildEntry& entry, int i, std::string& error) {
        if (i != broken) return standard(entry, i, error);
        std::ifstream in(engine::SceneLoader::AssetDir() + "/" + entry.file);
        std::stringstream text;
        text << in.rdbuf();
        std::string half = text.str().substr(0, text.str().size() / 2);
        return engine::SceneLoader::LoadText(half, entry.file, i, error);
      });
}

}  // namespace

TEST(BrokenScene, TheLoadingScreenLeadsBackAndTheCardStaysUsable) {
  struct Case {
    const char* name;
    int start;
    const char* card;  // "" opens the target through the loading screen from code
    int broken;
    int back;
  };
  const Case cases[] = {
      {"the wake-up card", scenes::kSelection, "Wake Up Button", scenes::kWakeUp,
       scenes::kSelection},
      {"the pizza kitchen", scenes::kKitchen, "Pizza Button", scenes::kPizza, scenes::kKitchen},
      {"the selection itself", scenes::kMainMenu, "", scenes::kSelection, scenes::kMainMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShellGame g(c.start);
    g.Seconds(1);
    if (g.Shown("Accept Button")) g.Click("Accept Button");
    g.Seconds(1.2);  // the first card has slid in
    Damage(g, c.broken);
    for (int attempt = 0; attempt < 2; ++attempt) {
      SCOPED_TRACE("attempt " + std::to_string(attempt + 1));
      // The selection opens on the card after the one last chosen: the child slides back to it.
      if (auto selection = engine::FindObjectOfType<game::Selection>(); selection && *c.card) {
        while (selection->counter > 0) {
          g.Click("Previous Button");
          g.Seconds(game::Selection::kSlideSeconds + 0.1);
        }
      }
      if (*c.card)
        g.Click(c.card);
      else
        game::OpenThroughLoading(c.broken);
      g.Frames(1);
      EXPECT_EQ(g.Open(), scenes::kLoading);
      g.Seconds(2 * game::LoadingScene::kHalfSeconds + 0.5);
      EXPECT_EQ(g.Open(), c.back) << "attempt " << attempt + 1;
      EXPECT_TRUE(g.log.ContainsError("not a valid scene file"));
      EXPECT_TRUE(g.log.ContainsError("Scene " + std::to_string(c.broken) +
                                      " cannot be opened; going back to " +
                                      std::to_string(c.back)));
      g.Seconds(1.2);  // the way back has come in
    }
    // The scene led back to answers as ever: the gear opens its panel, the back key closes it.
    if (g.Shown("Settings Button")) {
      g.Click("Settings Button");
      EXPECT_TRUE(g.Shown("Setting Panel"));
      g.Back();
      EXPECT_FALSE(g.Shown("Setting Panel"));
    }
  }
}
