// The main menu as a child meets it: the title animation, the panels, the back key, the music
// and sound switches, and the privacy panel on a first and a second run.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/RunScoped.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "game/GameServices.h"
#include "game/RunState.h"
#include "game/SceneTable.h"
#include "game/audio/SoundRegistry.h"
#include "game/interaction/RotateLoopHelper.h"
#include "game/interaction/ScaleLoopHelper.h"
#include "game/shell/MainMenu.h"
#include "tests/play/shell_support.h"

using shell_test::ShellGame;

namespace {

// A menu past its first-run privacy panel, title in place.
struct Menu {
  // Declared before the handle so that the game is built first and destroyed last; the constructor
  // body then drives it.
  ShellGame g;
  engine::Handle<game::MainMenu> menu;
  Menu() {
    g.Seconds(0.5);
    g.Click("Accept Button");
    // Outlasts the title, which runs on behind the privacy panel: 0.5 + 4 = 4.5 s against the 3.5
    // s it needs.
    g.Seconds(4);
    menu = engine::FindObjectOfType<game::MainMenu>();
  }
  // A running total, so a test takes a baseline before a press and looks at the difference.
  size_t Clicks() const { return engine::Audio::Instance()->PlayCount("clicked"); }
  // Looks the button up by name on each call, so it still works after another scene has replaced
  // the menu. There is no null check: the button must exist and carry an Image.
  std::string Face(const char* button) const {
    return engine::Find(button)->GetComponent<engine::Image>()->sprite.Name();
  }
};

}  // namespace

TEST(MainMenuPlay, TheTitleDropsIntoPlaceThenLoopsWithTheBunnyOnTheSecondWord) {
  ShellGame g;
  auto menu = engine::FindObjectOfType<game::MainMenu>();
  ASSERT_TRUE(menu);
  g.Seconds(0.5);
  EXPECT_FALSE(menu->TitleDone());
  // The loops are checked while still off, so that finding them on at the end shows the title's
  // end switched them on.
  EXPECT_FALSE(menu->titleWord1->GetComponent<game::ScaleLoopHelper>()->Enabled());
  // 1 s for the board, then 0.5 s for each of the five pieces after it.
  g.Seconds(2.95);
  // 0.5 + 2.95 = 3.45 s have passed, just short of 1 + 5 x 0.5 = 3.5 s. The next 0.1 s leads to
  // 3.55 s, so the two checks hold the end of the title to that short window.
  EXPECT_FALSE(menu->TitleDone());
  g.Seconds(0.1);
  ASSERT_TRUE(menu->TitleDone());
  // Resting places in each piece's parent's space. The rabbit cannot be checked this way: once it
  // hangs under the second word, its local position is measured from that word.
  const std::pair<engine::Handle<engine::SceneObject>, engine::Vec3> places[] = {
      {menu->wood, {-384, 187, 0}},
      {menu->titleWord1, {-398, 246, 0}},
      {menu->titleWord3, {-307, 71, 0}},
      {menu->carrot, {-212, 329, 0}},
  };
  for (auto& [piece, at] : places) {
    engine::Vec3 p = piece->transform.LocalPosition();
    EXPECT_NEAR(p.x, at.x, 0.01) << piece->Name();
    EXPECT_NEAR(p.y, at.y, 0.01) << piece->Name();
  }
  EXPECT_TRUE(menu->titleWord1->GetComponent<game::ScaleLoopHelper>()->Enabled());
  EXPECT_TRUE(menu->titleWord3->GetComponent<game::ScaleLoopHelper>()->Enabled());
  EXPECT_TRUE(menu->carrot->GetComponent<game::RotateLoopHelper>()->Enabled());
  EXPECT_TRUE(menu->titleWord2->GetComponent<game::RotateLoopHelper>()->Enabled());
  // The bunny now turns with the second word, from where it stood.
  EXPECT_EQ(menu->rabbit->Parent().Get(), menu->titleWord2.Get());
  // World position, because the local one stays the same while the parent turns.
  engine::Vec3 before = menu->rabbit->transform.Position();
  g.Seconds(0.8);
  engine::Vec3 after = menu->rabbit->transform.Position();
  EXPECT_GT(engine::Vec3::Distance(before, after), 0.01f) << "the word rocks and carries the bunny";
}

TEST(MainMenuPlay, TheBackKeyOpensTheExitQuestionClosesPanelsAndWaitsForThePrivacyPanel) {
  Menu m;
  auto& g = m.g;
  ASSERT_FALSE(g.Shown("Exit Panel"));
  g.Back();
  EXPECT_TRUE(g.Shown("Exit Panel")) << "no panel open: the exit question";
  // The run's flag has to follow the panels, so it is checked next to them after both the opening
  // and the closing.
  EXPECT_TRUE(game::Run().mainMenuIsActivePanel);
  // Gives the frame time to finish growing before its scale is measured.
  g.Seconds(0.6);
  EXPECT_NEAR(engine::Find("Exit Frame")->transform.LocalScale().y, 1, 1e-3) << "scaled open";
  g.Back();
  EXPECT_FALSE(g.Shown("Exit Panel")) << "a panel open: both closed";
  EXPECT_FALSE(game::Run().mainMenuIsActivePanel);

  g.Click("Settings Button");
  EXPECT_TRUE(g.Shown("Setting Panel"));
  g.Back();
  EXPECT_FALSE(g.Shown("Setting Panel"));
  // One press does one thing: the press that closed the settings must not open the exit question
  // as well.
  EXPECT_FALSE(g.Shown("Exit Panel"));

  g.Click("Privacy Button");
  ASSERT_TRUE(g.Shown("Privacy Panel"));
  g.Back();
  // A second press shows that the first was not merely swallowed once: the key stays without
  // effect for as long as the policy is up.
  g.Back();
  EXPECT_TRUE(g.Shown("Privacy Panel")) << "the back key waits while the policy is shown";
  EXPECT_FALSE(g.Shown("Exit Panel"));
  g.Click("Accept Button");
  EXPECT_FALSE(g.Shown("Privacy Panel"));
  g.Back();
  g.Seconds(0.6);
  g.Click("Exit No Button");
  EXPECT_FALSE(g.Shown("Exit Panel"));
  // "No" only closes the question. The platform records a quit as a request, so the test can go on
  // and read it after "Yes" too.
  EXPECT_FALSE(g.E().GetPlatform().QuitRequested());
  g.Back();
  g.Seconds(0.6);
  g.Click("Exit Yes Button");
  EXPECT_TRUE(g.E().GetPlatform().QuitRequested());
}

TEST(MainMenuPlay, WhereTheGameCannotQuitTheBackKeyOnlyClosesPanels) {
  Menu m;
  auto& g = m.g;
  // Changed after the menu has started, so the answer has to be looked up when the key is pressed.
  g.E().GetPlatform().SetCanQuit(false);
  g.Back();
  g.Seconds(0.6);
  EXPECT_FALSE(g.Shown("Exit Panel")) << "no exit question where quitting is impossible";
  EXPECT_FALSE(game::Run().mainMenuIsActivePanel);
  g.Click("Settings Button");
  g.Back();
  EXPECT_FALSE(g.Shown("Setting Panel")) << "the back key still closes a panel";
  g.E().GetPlatform().Quit();
  EXPECT_FALSE(g.E().GetPlatform().QuitRequested()) << "a quit asked for anyway is refused";
}

TEST(MainMenuPlay, TheSoundSwitchIsSilentGoingOffAndClicksComingOn) {
  Menu m;
  auto& g = m.g;
  g.Click("Settings Button");
  g.Seconds(0.6);
  EXPECT_EQ(m.Face("Sound Button"), "ui/toggle_on");
  // Taken after the settings button's press, so only the switch's own clicks count: n before,
  // still n after going off, n + 1 after coming on. The new mute state must therefore be in force
  // before the click is played, both ways.
  size_t clicks = m.Clicks();
  g.Click("Sound Button");
  EXPECT_TRUE(engine::Live<game::SoundRegistry>()->isSoundMute);
  EXPECT_EQ(m.Face("Sound Button"), "ui/toggle_off");
  EXPECT_EQ(m.Clicks(), clicks) << "muted before the click";
  g.Click("Sound Button");
  EXPECT_FALSE(engine::Live<game::SoundRegistry>()->isSoundMute);
  EXPECT_EQ(m.Face("Sound Button"), "ui/toggle_on");
  EXPECT_EQ(m.Clicks(), clicks + 1);
}

TEST(MainMenuPlay, TheMusicSwitchStopsAndRestartsTheMusicAndTheMenuRemembersIt) {
  Menu m;
  auto& g = m.g;
  // The first entry of the registry is the music. The reference stays usable across the scene load
  // below because the registry outlives the scene.
  auto& music = *engine::Live<game::SoundRegistry>()->sounds.at(0).source;
  ASSERT_TRUE(music.IsPlaying());
  g.Click("Settings Button");
  g.Seconds(0.6);
  EXPECT_EQ(m.Face("Music Button"), "ui/toggle_on");
  g.Click("Music Button");
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(m.Face("Music Button"), "ui/toggle_off");
  g.Click("Music Button");
  EXPECT_TRUE(music.IsPlaying());
  // The third press leaves the music off, so the reopened menu must show something other than the
  // face it first started with.
  g.Click("Music Button");

  // The menu opened again reads the switch from the music itself.
  g.E().Scenes().LoadScene(0);
  g.Frames(2);
  g.Click("Settings Button");
  EXPECT_EQ(m.Face("Music Button"), "ui/toggle_off");
  EXPECT_FALSE(music.IsPlaying()) << "the one registry survived, the music still off";
}

// The round music and speaker pictures beside the switches are not dead: each works its
// switch, in the menu's panel and in the pause overlay's.
TEST(MainMenuPlay, TheRoundIconsWorkTheirSwitches) {
  const struct {
    const char* where;
    bool overlay;
  } places[] = {{"the menu", false}, {"the pause overlay", true}};
  for (const auto& p : places) {
    SCOPED_TRACE(p.where);
    // A fresh game for each place, so both begin with music and sound on.
    Menu m;
    auto& g = m.g;
    if (p.overlay) {
      g.UseStandIn(game::scenes::kPizza);
      ASSERT_TRUE(g.E().Scenes().LoadNow(game::scenes::kPizza, false));
      g.Seconds(0.5);
    }
    g.Click("Settings Button");
    g.Seconds(0.6);
    auto& music = *engine::Live<game::SoundRegistry>()->sounds.at(0).source;
    g.Click("Music Icon");
    EXPECT_FALSE(music.IsPlaying());
    // The icon was pressed, but the face read is the switch's: the two must stay in step.
    EXPECT_EQ(m.Face("Music Button"), "ui/toggle_off");
    g.Click("Music Icon");
    EXPECT_TRUE(music.IsPlaying());
    g.Click("Sound Icon");
    EXPECT_TRUE(game::services::SoundMuted());
    EXPECT_EQ(m.Face("Sound Button"), "ui/toggle_off");
    g.Click("Sound Icon");
    EXPECT_FALSE(game::services::SoundMuted());
  }
}

// The switches are the child's (or the parent's) choice: a new start over the same data folder
// begins with them as they were left, and a settings file without them starts with both on.
TEST(MainMenuPlay, TheSwitchesHoldAtTheNextStart) {
  // Outlives both games, and the inner block ends the first before the second starts on the same
  // folder.
  testing_support::TempDir data;
  {
    ShellGame first(0, data.Path().string());
    first.Seconds(0.5);
    first.Click("Accept Button");
    first.Seconds(1);
    first.Click("Settings Button");
    first.Seconds(0.6);
    first.Click("Music Button");
    first.Click("Sound Button");
  }
  ShellGame g(0, data.Path().string());
  g.Seconds(1);
  auto& music = *engine::Live<game::SoundRegistry>()->sounds.at(0).source;
  EXPECT_FALSE(music.IsPlaying()) << "the music stays off";
  EXPECT_TRUE(engine::Audio::Instance()->EffectsMuted()) << "the sound stays off";
  const size_t clicks = engine::Audio::Instance()->PlayCount("clicked");
  g.Click("Settings Button");
  g.Seconds(0.6);
  auto face = [](const char* button) {
    return engine::Find(button)->GetComponent<engine::Image>()->sprite.Name();
  };
  EXPECT_EQ(face("Music Button"), "ui/toggle_off");
  EXPECT_EQ(face("Sound Button"), "ui/toggle_off");
  EXPECT_EQ(engine::Audio::Instance()->PlayCount("clicked"), clicks) << "the panel opened silently";
  g.Click("Music Button");
  EXPECT_TRUE(music.IsPlaying());
  // The default of -1 tells a missing key from a stored 0, which means the music is on.
  EXPECT_EQ(nlohmann::json::parse(g.SettingsText()).value("MusicOff", -1), 0) << g.SettingsText();
}

TEST(MainMenuPlay, ThePrivacyPanelMeetsTheFirstRunOnlyAndStoresTheConsent) {
  testing_support::TempDir dir;
  {
    ShellGame g(0, dir.Path().string());
    g.Frames(2);
    EXPECT_TRUE(g.Shown("Privacy Panel")) << "first run";
    EXPECT_NE(g.SettingsText().find("\"StartPolicy\""), std::string::npos);
    // Showing the panel already writes StartPolicy; the consent must stay absent until the panel
    // is accepted.
    EXPECT_FALSE(g.E().GetSettings().HasKey("ConsentSet"));
    g.Back();
    EXPECT_FALSE(g.Shown("Exit Panel"));
    g.Seconds(1);
    g.Click("Accept Button");
    EXPECT_FALSE(g.Shown("Privacy Panel"));
    // Consent is stored as 0, so the default has to be another number to show that the key exists.
    EXPECT_EQ(g.E().GetSettings().GetInt("ConsentSet", -1), 0);
    EXPECT_EQ(g.E().GetSettings().GetInt("StartPolicy", -1), 100);
    EXPECT_GE(g.AdsCount({"\"call\":\"Initialize\""}), 1);
    // A second close in the same run stores nothing again.
    g.E().GetSettings().SetInt("ConsentSet", 5);
    g.Click("Privacy Button");
    g.Click("Accept Button");
    // The 5 is a marker: storing the consent again would have turned it back into 0.
    EXPECT_EQ(g.E().GetSettings().GetInt("ConsentSet", -1), 5);
    // Puts back what the first close stored, so the second run starts from a real first run's
    // data.
    g.E().GetSettings().SetInt("ConsentSet", 0);
  }
  ShellGame again(0, dir.Path().string());
  again.Frames(2);
  EXPECT_FALSE(again.Shown("Privacy Panel")) << "the second run: closed at start";
  EXPECT_TRUE(again.Shown("Play Button"));
  // Closing itself as its scene starts is silent: no click when nothing was pressed, in the
  // menu and in every scene whose settings overlay holds the panel.
  EXPECT_EQ(engine::Audio::Instance()->PlayCount("clicked"), 0u);
  again.E().Scenes().LoadScene(game::scenes::kSelection);
  again.Frames(3);
  // Still zero counted from the start of this second run, so the check covers the menu and the
  // selection together.
  EXPECT_EQ(engine::Audio::Instance()->PlayCount("clicked"), 0u);
}
