#pragma once
// MainMenu: build index 0. Plays the title animation (the wooden board and the title pieces drop
// into place one after another, then start their idle loops), offers Play, the settings panel
// with the music and sound toggles, the exit question on the back key (where the platform can
// quit), the rate button and the privacy panel; at start it keeps the screen awake, switches
// multi-touch off, reports the scene and initialises advertising.
#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"

namespace game {

class MainMenu : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> exitPanel;     // first child: the frame scaled open
  engine::Handle<engine::SceneObject> settingPanel;  // first child: the frame scaled open
  engine::Handle<engine::SceneObject> privacyPanel;
  engine::Handle<engine::SceneObject> wood;
  engine::Handle<engine::SceneObject> titleWord1;
  engine::Handle<engine::SceneObject> titleWord2;
  engine::Handle<engine::SceneObject> titleWord3;
  engine::Handle<engine::SceneObject> rabbit;
  engine::Handle<engine::SceneObject> carrot;
  engine::Handle<engine::Image> musicBtn;
  engine::Handle<engine::Image> soundBtn;
  engine::Sprite on;
  engine::Sprite off;

  // True while the settings panel or the exit panel is open; kept across scene changes.

  void Start() override;
  void Update() override;

  void PlayBtnClicked();
  void SettingBtnClicked();
  void SoundMusicBtnClicked(int ind);  // 1 music, 2 sound
  void ClosePanels();
  void ExitYesBtn();
  void ExitNoBtn();
  void RateBtnClicked();
  void PolicyBtnClicked();
  void LoadScene();
  void InitItems();
  void ExitPanelWorking();

  // Whether the last step of the title animation has finished (the loops are on).
  bool TitleDone() const { return titleDone_; }

 private:
  void TitleStep(int step);
  void OpenPanel(engine::SceneObject& panel);
  bool titleDone_ = false;
};

}  // namespace game
