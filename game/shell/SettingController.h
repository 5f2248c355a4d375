#pragma once
// SettingController: the settings overlay of the activity scenes (templates/setting_controller).
// Its gear button pauses the game (time scale 0, listener volume 0) and opens a panel with the
// music and sound toggles, the privacy panel, a rate button, Home (the main menu), the activities
// button (the activity selection) and exit. The panel carries a modal layer: while it is shown,
// nothing under it (drag tools, scene buttons) gets the pointer. Where the platform cannot quit,
// the exit button is hidden and the rest of its row closes up.
#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"

namespace game {

class SettingController : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> settingPanel;  // hidden at start
  engine::Handle<engine::SceneObject> privacyPanel;  // carries PrivacyPolicy
  engine::Handle<engine::SceneObject> exitPanel;     // the exit question, on the panel
  engine::Handle<engine::SceneObject> exitButton;    // hidden where the game cannot quit
  engine::Handle<engine::Image> musicBtn;
  engine::Handle<engine::Image> soundBtn;
  engine::Sprite on;
  engine::Sprite off;

  // True while the overlay is open; starts false.

  // Whether the settings panel of a loaded scene's overlay is shown.
  static bool PanelShown();

  void Start() override;
  void Update() override;

  void SettingBtnClicked();
  void ClosePanels();
  void SoundMusicBtnClicked(int ind);  // 1 music, 2 sound
  void PlayBtnClicked();
  void LoadScene();
  void ExitBtnClicked();  // shows the exit question
  void ExitYesBtn();
  void ExitNoBtn();
  void RateBtnClicked();
  void PolicyBtnClicked();
  void Home();
  void InitItems();
};

}  // namespace game
