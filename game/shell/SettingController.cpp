#include "game/shell/SettingController.h"
#include "game/RunState.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/GameServices.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/SoundSwitches.h"

namespace game {

bool SettingController::PanelShown() {
  for (auto& c : engine::FindObjectsOfType<SettingController>(true))
    if (c->settingPanel && c->settingPanel->ActiveInHierarchy()) return true;
  return false;
}

void SettingController::Start() {
  auto& platform = engine::Engine::Current().GetPlatform();
  platform.SetScreenNeverSleeps(true);
  platform.SetMultiTouch(false);
  InitItems();
}

void SettingController::InitItems() {
  musicBtn->sprite = services::MusicPlaying() ? on : off;
  soundBtn->sprite = services::SoundMuted() ? off : on;
}

void SettingController::Update() {
  if (services::BackPressed() && !privacyPanel->ActiveInHierarchy() && Run().settingsIsActivePanel)
    ClosePanels();
}

void SettingController::SettingBtnClicked() {
  services::SetListenerVolume(0);
  engine::Time::SetTimeScale(0);
  Run().settingsIsActivePanel = true;
  settingPanel->SetActive(true);
  if (exitPanel) exitPanel->SetActive(false);
  services::PlaySound("Clicked");  // unheard: the listener is at 0
}

void SettingController::ClosePanels() {
  services::PlaySound("Clicked");
  services::SetListenerVolume(1);
  engine::Time::SetTimeScale(1);
  Run().settingsIsActivePanel = false;
  settingPanel->SetActive(false);
}

void SettingController::SoundMusicBtnClicked(int ind) {
  shell::SwitchSoundOrMusic(ind, musicBtn, soundBtn, on, off);
}

void SettingController::PlayBtnClicked() {
  // The loading screen's tweens need time running, and the next scene must be heard.
  engine::Time::SetTimeScale(1);
  services::SetListenerVolume(1);
  services::PlaySound("play");
  LoadScene();
}

void SettingController::LoadScene() {
  OpenThroughLoading(scenes::kSelection);
}

void SettingController::ExitBtnClicked() {
  services::PlaySound("Clicked");
  exitPanel->SetActive(true);
}

void SettingController::ExitYesBtn() {
  engine::Engine::Current().GetPlatform().Quit();
}

void SettingController::ExitNoBtn() {
  services::PlaySound("Clicked");
  engine::Time::SetTimeScale(1);
  ClosePanels();
}

void SettingController::RateBtnClicked() {
  services::PlaySound("Clicked");
  services::OpenOtherGamesStorePage();
}

void SettingController::PolicyBtnClicked() {
  services::PlaySound("Clicked");
  privacyPanel->SetActive(true);
}

void SettingController::Home() {
  engine::Time::SetTimeScale(1);
  services::SetListenerVolume(1);
  services::PlaySound("Clicked");
  OpenThroughLoading(scenes::kMainMenu);
}

PELLOWIN_COMPONENT(SettingController) {
  type.Field("settingPanel", &SettingController::settingPanel);
  type.Field("privacyPanel", &SettingController::privacyPanel);
  type.Field("exitPanel", &SettingController::exitPanel);
  type.Field("musicBtn", &SettingController::musicBtn);
  type.Field("soundBtn", &SettingController::soundBtn);
  type.Field("on", &SettingController::on);
  type.Field("off", &SettingController::off);
  type.Method("SettingBtnClicked", &SettingController::SettingBtnClicked);
  type.Method("ClosePanels", &SettingController::ClosePanels);
  type.Method("SoundMusicBtnClicked", &SettingController::SoundMusicBtnClicked);
  type.Method("PlayBtnClicked", &SettingController::PlayBtnClicked);
  type.Method("LoadScene", &SettingController::LoadScene);
  type.Method("ExitBtnClicked", &SettingController::ExitBtnClicked);
  type.Method("ExitYesBtn", &SettingController::ExitYesBtn);
  type.Method("ExitNoBtn", &SettingController::ExitNoBtn);
  type.Method("RateBtnClicked", &SettingController::RateBtnClicked);
  type.Method("PolicyBtnClicked", &SettingController::PolicyBtnClicked);
  type.Method("Home", &SettingController::Home);
  type.Method("InitItems", &SettingController::InitItems);
}

}  // namespace game
