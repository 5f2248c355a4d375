/*
 * Drives the main menu from three sources: a chain of title tweens, button handlers registered by
 * name, and the back key polled in Update. TitleStep starts one tween at a time, and its
 * completion calls TitleStep with the next index until the table is used up and the idle loops are
 * switched on. The settings and exit panels share Run().mainMenuIsActivePanel, which tells Update
 * whether the back key closes them or asks about leaving; the privacy panel is kept apart from
 * that flag.
 */
#include "game/shell/MainMenu.h"
#include "game/RunState.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/interaction/RotateLoopHelper.h"
#include "game/interaction/ScaleLoopHelper.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/SoundSwitches.h"

namespace game {

namespace {

// One drop of the title: the handle to move, its local end position, the duration and the two
// elastic-ease parameters. The piece is a pointer to member, so the table stays constant and
// TitleStep picks the object out of its own instance.
struct TitleStepSpec {
  engine::Handle<engine::SceneObject> MainMenu::*piece;
  engine::Vec3 to;
  float seconds;
  float amplitude;
  float period;
};

// Each piece drops to its place when the one before has arrived.
const TitleStepSpec kTitle[] = {
    {&MainMenu::wood, {-384, 187, 0}, 1.0f, 0.5f, 0.5f},
    {&MainMenu::titleWord2, {-351, 118, 0}, 0.5f, 0.25f, 0.25f},
    {&MainMenu::titleWord1, {-398, 246, 0}, 0.5f, 0.25f, 0.25f},
    {&MainMenu::titleWord3, {-307, 71, 0}, 0.5f, 0.25f, 0.25f},
    {&MainMenu::rabbit, {-566, 233, 0}, 0.5f, 0.25f, 0.25f},
    {&MainMenu::carrot, {-212, 329, 0}, 0.5f, 0.25f, 0.25f},
};
// Counted from the table, so a row added there is played without a change here. The six rows take
// 1.0 + 5 * 0.5 = 3.5 s in all.
constexpr int kTitleSteps = int(sizeof kTitle / sizeof kTitle[0]);

constexpr float kPanelOpenSeconds = 0.5f;

}  // namespace

void MainMenu::Start() {
  TitleStep(0);
  auto& platform = engine::Engine::Current().GetPlatform();
  platform.SetScreenNeverSleeps(true);
  platform.SetMultiTouch(false);
  InitItems();
  ReportSceneStart(scenes::kMainMenu);
  services::InitializeAds();
}

void MainMenu::TitleStep(int step) {
  // Reached when the last row's tween completes, at step 6 with the present table; there is no row
  // to read for this step, so it must return before the lookup below.
  if (step == kTitleSteps) {
    titleWord1->GetComponent<ScaleLoopHelper>()->SetEnabled(true);
    titleWord3->GetComponent<ScaleLoopHelper>()->SetEnabled(true);
    carrot->GetComponent<RotateLoopHelper>()->SetEnabled(true);
    // From now on the bunny turns with the second word.
    rabbit->SetParent(titleWord2, true);
    titleWord2->GetComponent<RotateLoopHelper>()->SetEnabled(true);
    titleDone_ = true;
    return;
  }
  const TitleStepSpec& s = kTitle[step];
  engine::Handle<MainMenu> self(this);
  engine::Tween::LocalMove(this->*s.piece, s.to, s.seconds)
      .SetEase(engine::Ease::InOutElastic, s.amplitude, s.period)
      .SetOwner(self)
      .OnComplete([self, step] {
        if (self) self->TitleStep(step + 1);
      });
}

void MainMenu::Update() {
  if (!services::BackPressed()) return;
  // While the privacy panel shows, the back key is ignored here: it neither closes a panel nor
  // opens the exit question.
  if (privacyPanel->ActiveInHierarchy()) return;
  if (Run().mainMenuIsActivePanel)
    ClosePanels();
  else if (engine::Engine::Current().GetPlatform().CanQuit())
    ExitPanelWorking();
}

void MainMenu::InitItems() {
  // The two services answer in opposite senses, playing and muted, so the sprites stand in
  // opposite order on the next line.
  musicBtn->sprite = services::MusicPlaying() ? on : off;
  soundBtn->sprite = services::SoundMuted() ? off : on;
}

// Switches both panels off without asking which one was open, so the same handler serves either
// panel and the back key.
void MainMenu::ClosePanels() {
  services::PlaySound("Clicked");
  Run().mainMenuIsActivePanel = false;
  settingPanel->SetActive(false);
  exitPanel->SetActive(false);
}

void MainMenu::OpenPanel(engine::SceneObject& panel) {
  engine::Handle<engine::SceneObject> frame = panel.GetChild(0);
  // Flat in y and z, to open by growing in y.
  frame->transform.SetLocalScale(engine::Vec3{1, 0, 0});
  Run().mainMenuIsActivePanel = true;
  // Activated only after the frame has been flattened; otherwise a panel opened before would
  // appear with the full height its last opening left, then jump to flat.
  panel.SetActive(true);
  engine::Tween::ScaleY(frame, 1, kPanelOpenSeconds).SetEase(engine::Ease::InOutBack);
  services::PlaySound("Clicked");
}

void MainMenu::ExitPanelWorking() {
  OpenPanel(*exitPanel);
}

void MainMenu::SettingBtnClicked() {
  OpenPanel(*settingPanel);
}

void MainMenu::SoundMusicBtnClicked(int ind) {
  shell::SwitchSoundOrMusic(ind, musicBtn, soundBtn, on, off);
}

void MainMenu::PlayBtnClicked() {
  services::PlaySound("play");
  services::ReportPlayButton("Main Menu Start");
  LoadScene();
}

void MainMenu::LoadScene() {
  // Straight to the selection; the stored 3 waits for the next loading screen.
  Run().sceneInd = scenes::kKitchen;
  OpenScene(scenes::kSelection);
}

void MainMenu::ExitYesBtn() {
  engine::Engine::Current().GetPlatform().Quit();
}

void MainMenu::ExitNoBtn() {
  services::PlaySound("Clicked");
  ClosePanels();
}

void MainMenu::RateBtnClicked() {
  services::PlaySound("Clicked");
  services::OpenThisGamesStorePage();
}

void MainMenu::PolicyBtnClicked() {
  services::PlaySound("Clicked");
  privacyPanel->SetActive(true);
}

PELLOWIN_COMPONENT(MainMenu) {
  type.Field("exitPanel", &MainMenu::exitPanel);
  type.Field("settingPanel", &MainMenu::settingPanel);
  type.Field("privacyPanel", &MainMenu::privacyPanel);
  type.Field("wood", &MainMenu::wood);
  type.Field("titleWord1", &MainMenu::titleWord1);
  type.Field("titleWord2", &MainMenu::titleWord2);
  type.Field("titleWord3", &MainMenu::titleWord3);
  type.Field("rabbit", &MainMenu::rabbit);
  type.Field("carrot", &MainMenu::carrot);
  type.Field("musicBtn", &MainMenu::musicBtn);
  type.Field("soundBtn", &MainMenu::soundBtn);
  type.Field("on", &MainMenu::on);
  type.Field("off", &MainMenu::off);
  type.Method("PlayBtnClicked", &MainMenu::PlayBtnClicked);
  type.Method("SettingBtnClicked", &MainMenu::SettingBtnClicked);
  type.Method("SoundMusicBtnClicked", &MainMenu::SoundMusicBtnClicked);
  type.Method("ClosePanels", &MainMenu::ClosePanels);
  type.Method("ExitYesBtn", &MainMenu::ExitYesBtn);
  type.Method("ExitNoBtn", &MainMenu::ExitNoBtn);
  type.Method("RateBtnClicked", &MainMenu::RateBtnClicked);
  type.Method("PolicyBtnClicked", &MainMenu::PolicyBtnClicked);
  type.Method("LoadScene", &MainMenu::LoadScene);
  type.Method("InitItems", &MainMenu::InitItems);
  type.Method("ExitPanelWorking", &MainMenu::ExitPanelWorking);
}

}  // namespace game
