/*
 * Holds the rows for the game's scenes and answers questions about them by build index. The table
 * is built at the first request and then shared, unchanged, by the lookups here. A row's position
 * is its build index: FindScene picks by position and BuildList passes the rows on in the same
 * order, so neither looks at the row's own index field. ReportSceneStart goes through FindScene to
 * reach the analytics text.
 */
#include "game/SceneTable.h"

#include "game/ads/AnalyticsReporter.h"

namespace game {

namespace {

using K = SceneKind;

// Rows must stand in the order of the constants in scenes, from 0 to 21 without gaps. A row put in
// before kPizza would be found at 14 and push the later ones on by one, so a new scene goes at the
// end with its own constant. Values are given by position, and swapping two neighbouring texts,
// such as name and title, still compiles. The order numbers of tour legs are independent of the
// rows: the wake-up room's 290, in row 11, falls between the selection's 200 and the loading
// screen's 300.
std::vector<SceneRow> MakeTable() {
  using namespace scenes;
  // The loading screen hides the banner on its way to any scene past the selection.
  return {
      {kMainMenu,
       "MainMenu",
       "Main menu",
       "scenes/main_menu.json",
       K::Shell,
       true,
       "Scene1.. Main Menu Start",
       "",
       {{100, "main menu first run", "scenes/tour/main_menu_first_run.script", kMainMenu},
        {110, "main menu title", "scenes/tour/main_menu_title.script", kMainMenu}}},
      {kLoading,
       "Loading",
       "Loading screen",
       "scenes/loading.json",
       K::Shell,
       true,
       "Scene2.. Loading Scene",
       "",
       {{300, "loading screen", "scenes/tour/loading.script", kSelection}}},
      {kSelection,
       "Selection",
       "Activity selection",
       "scenes/selection.json",
       K::Shell,
       true,
       "Scene3.. Selection Start",
       "",
       {{200, "selection", "scenes/tour/selection.script", kMainMenu}}},
      {kKitchen,
       "Kitchen",
       "Kitchen chooser",
       "scenes/kitchen_chooser.json",
       K::Shell,
       false,
       "",
       "Cooking",
       {{400, "kitchen chooser", "scenes/tour/kitchen_chooser.script", kKitchen, true}}},
      {kFrying,
       "Frying",
       "Patty frying and burger",
       "scenes/frying.json",
       K::Activity,
       false,
       "Scene10.. burger making ",
       "",
       {}},
      {kSplash,
       "Splash",
       "Splash screen",
       "scenes/splash.json",
       K::Shell,
       false,
       "",
       "",
       {{500, "splash", "scenes/tour/splash.script", kSplash}}},
      {kDressUp,
       "DressUp",
       "Dress-up",
       "activities/dress_up/scene.json",
       K::Activity,
       false,
       "Scene6.. Dress Scene Start",
       "DressUp",
       {{1600, "dress-up", "activities/dress_up/tour.script", kSelection}}},
      // Restarted by unloading and reloading it by this name.
      {kBurgerStacking,
       "Mini Game 1",
       "Burger stacking",
       "scenes/burger_stacking.json",
       K::MiniGame,
       false,
       "Scene7.. Burger Mini Game",
       "",
       {}},
      {kCardMatching,
       "CardMatching",
       "Card matching",
       "scenes/card_matching.json",
       K::MiniGame,
       false,
       "Scene8.. Math Cards mini game",
       "",
       {}},
      {kCuttingBoard,
       "CuttingBoard",
       "Cutting board",
       "scenes/cutting_board.json",
       K::Activity,
       false,
       "Scene9.. Cutting Salad Scene",
       "",
       {}},
      {kBath,
       "Bath",
       "Bath",
       "activities/bath/scene.json",
       K::Activity,
       false,
       "Scene5.. Bath Scene",
       "BathScene",
       {{1200, "bath", "activities/bath/tour.script", kSelection}}},
      {kWakeUp,
       "WakeUp",
       "Wake-up room",
       "activities/wake_up/scene.json",
       K::Activity,
       false,
       "Scene4.. Awake Scene",
       "AwakeScene",
       {{290, "wake-up room", "activities/wake_up/tour.script", kSelection}}},
      {kAdTest,
       "AdTest",
       "Ad test panel",
       "scenes/ad_test.json",
       K::Demo,
       false,
       "",
       "",
       {{600, "ad test panel", "scenes/tour/ad_test.script", kAdTest}}},
      {kTomatoSlicing,
       "TomatoSlicing",
       "Tomato slicing",
       "scenes/tomato_slicing.json",
       K::MiniGame,
       false,
       "",
       "",
       {}},
      {kPizza,
       "Pizza",
       "Pizza",
       "scenes/pizza.json",
       K::Activity,
       false,
       "Scene12.. Pizza Making",
       "",
       {}},
      {kCupcake,
       "Cupcake",
       "Cupcakes",
       "scenes/cupcake.json",
       K::Activity,
       false,
       "Scene11.. CupCake Making",
       "",
       {}},
      {kWaffle,
       "Waffle",
       "Waffles",
       "scenes/waffle.json",
       K::Activity,
       false,
       "Scene13.. Waffle Making ",
       "",
       {}},
      {kWaffleBatter,
       "WaffleBatter",
       "Second waffle kitchen",
       "activities/waffle_batter/scene.json",
       K::Activity,
       false,
       "",
       "",
       {{1750, "second waffle kitchen", "activities/waffle_batter/tour.script", kKitchen, true}}},
      {kTaco, "Taco", "Taco", "scenes/taco.json", K::Activity, false, "", "", {}},
      {kPozole, "Pozole", "Pozole", "scenes/pozole.json", K::Activity, false, "", "", {}},
      {kTweenDemo,
       "TweenDemo",
       "Tween demo: a ping-pong pulse and an elastic move",
       "scenes/tween_demo.json",
       K::Demo,
       false,
       "",
       "",
       {}},
      {kDemo,
       "Demo",
       "Engine demo: drag the sponge onto the dust, the carrot falls, press the button",
       "scenes/demo.json",
       K::Demo,
       false,
       "",
       "",
       {}},
  };
}

}  // namespace

// The static is filled once, on the first call, and each later call returns the same vector. Being
// const it never grows, so references and row pointers taken from it stay good for the rest of the
// run.
const std::vector<SceneRow>& SceneTable() {
  static const std::vector<SceneRow> table = MakeTable();
  return table;
}

// Takes any int: 10 gives the bath's row, while -1 and 22 give null, as the table has 22 rows. The
// pointer leads into the shared table, so the caller must not delete it.
const SceneRow* FindScene(int buildIndex) {
  const auto& t = SceneTable();
  if (buildIndex < 0 || size_t(buildIndex) >= t.size()) return nullptr;
  return &t[size_t(buildIndex)];
}

// Copies just the name and file of each row into a new list. The build index is not written out,
// the place in the list stands for it: entry 10 is "Bath" with "activities/bath/scene.json".
std::vector<engine::BuildEntry> BuildList() {
  std::vector<engine::BuildEntry> list;
  for (const SceneRow& row : SceneTable())
    list.push_back({row.name, row.file});
  return list;
}

// Called by a scene's manager as it starts, as BathManager::Start does with kBath, which reports
// "Scene5.. Bath Scene". The number inside the text is part of the wording and not the build
// index, which is 10 there. Texts are passed on exactly as the table has them, trailing spaces
// included.
void ReportSceneStart(int buildIndex) {
  const SceneRow* row = FindScene(buildIndex);
  // The row is tested before its text is read, so an index outside the table reports nothing, just
  // like a row with an empty text such as the splash screen's.
  if (row && !row->startText.empty())
    AnalyticsReporter::EventReport(analyticsScenes::GamePlay, analyticsGameEvents::GameStart,
                                   row->startText);
}

}  // namespace game
