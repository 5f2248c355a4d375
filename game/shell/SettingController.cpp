/*
 * Pauses and resumes the game around a settings panel and leads out of the scene from it. Opening
 * sets the listener volume and the time scale to 0 and raises a flag in the run state; ClosePanels
 * undoes all three, and Update reads the flag to let the back key close the panel. The ways to
 * another scene do not pass through ClosePanels, so they set time and volume back themselves. The
 * switch sprites are read from the services at start and rewritten on a press.
 */
#include "game/shell/SettingController.h"
#include "game/RunState.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/GameServices.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/SoundSwitches.h"

namespace game {

namespace {

// Hides a button and spreads the other buttons of its row (same height, same parent) over the
// middle of the row's old span, with the row's spacing.
void HideFromRow(engine::SceneObject& button) {
  button.SetActive(false);
  engine::Handle<engine::SceneObject> parent = button.Parent();
  if (!parent) return;
  float y = button.transform.LocalPosition().y;
  // The span starts from the hidden button itself, so hiding the one at an end still counts its
  // place. With x at 0, 100, 200, 300 and the last hidden, the span stays 0 to 300.
  float left = button.transform.LocalPosition().x, right = left;
  std::vector<engine::SceneObject*> row;
  for (size_t i = 0; i < parent->ChildCount(); ++i) {
    engine::SceneObject* c = parent->GetChild(i).Get();
    // Positions are local to the shared parent; a height difference of up to 0.5 still counts as
    // the same row.
    if (!c || std::abs(c->transform.LocalPosition().y - y) > 0.5f) continue;
    left = std::min(left, c->transform.LocalPosition().x);
    right = std::max(right, c->transform.LocalPosition().x);
    if (c != &button && c->ActiveSelf()) row.push_back(c);
  }
  // Also guards the division by row.size() below.
  if (row.empty()) return;
  std::sort(row.begin(), row.end(), [](engine::SceneObject* a, engine::SceneObject* b) {
    return a->transform.LocalPosition().x < b->transform.LocalPosition().x;
  });
  // The old row had one button more than is left, so its gaps number row.size(). In the example:
  // 300 / 3 = 100, and the first x is 150 - 100 * 2 / 2 = 50, which gives 50, 150, 250.
  float spacing = (right - left) / float(row.size());
  float x = (left + right) / 2 - spacing * float(row.size() - 1) / 2;
  for (engine::SceneObject* c : row) {
    engine::Vec3 p = c->transform.LocalPosition();
    c->transform.SetLocalPosition({x, p.y, p.z});
    x += spacing;
  }
}

}  // namespace

// A panel that is active itself but sits under an inactive parent does not count as shown.
bool SettingController::PanelShown() {
  for (auto& c : engine::FindObjectsOfType<SettingController>(true))
    if (c->settingPanel && c->settingPanel->ActiveInHierarchy()) return true;
  return false;
}

void SettingController::Start() {
  auto& platform = engine::Engine::Current().GetPlatform();
  platform.SetScreenNeverSleeps(true);
  platform.SetMultiTouch(false);
  if (!platform.CanQuit() && exitButton) HideFromRow(*exitButton);
  InitItems();
}

// Sets both sprites from the services' state. The tests run opposite ways: the music reports
// playing, the sound reports muted.
void SettingController::InitItems() {
  musicBtn->sprite = services::MusicPlaying() ? on : off;
  soundBtn->sprite = services::SoundMuted() ? off : on;
}

// While the privacy panel is up, the back key leaves the settings open under it. privacyPanel has
// to be set, since it is used without a test.
void SettingController::Update() {
  if (services::BackPressed() && !privacyPanel->ActiveInHierarchy() && Run().settingsIsActivePanel)
    ClosePanels();
}

void SettingController::SettingBtnClicked() {
  services::SetListenerVolume(0);
  engine::Time::SetTimeScale(0);
  Run().settingsIsActivePanel = true;
  settingPanel->SetActive(true);
  // ExitNoBtn leaves the question active inside the closed panel; hiding it here keeps it from
  // reappearing at the next opening.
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

// Time and volume come back before the sound and the load; LoadScene by itself restores neither.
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

// Closes the whole overlay and not just the question, so the game resumes.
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

// Start and Update are overrides and PanelShown is a static for C++ callers, so none of them is
// listed.
PELLOWIN_COMPONENT(SettingController) {
  type.Field("settingPanel", &SettingController::settingPanel);
  type.Field("privacyPanel", &SettingController::privacyPanel);
  type.Field("exitPanel", &SettingController::exitPanel);
  type.Field("exitButton", &SettingController::exitButton);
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
