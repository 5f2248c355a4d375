#pragma once
// BathManager: the bath room. The player decorates the bathroom (floor, wall, mat, the towel on
// the rail, the bunny's look, and which tub and which toilet stand in it) with the
// DecorationPanel, hides it and presses a tub or a toilet: its close-up opens in the
// CleaningCloseUp, in which the hammer knocks the cracks away, the sponge foams the dirt and the
// towel wipes it off (the targets carry BathCollision). Closing the first finished piece opens
// the germ mini game (slots carry GermMiniGame); after two pieces NextScenebtn raises
// "UnlockScene" and leads to the activity selection.
//
// The manager holds the room's own objects (the renderers and choices the decoration handlers
// change, the furniture variants and their close-ups, the mini game), which pieces were opened,
// its button handlers and the mini game's reset. Scene buttons (MyButton on the pieces) ignore
// presses while the decoration panel, the close-up or the mini game covers the room.
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/activities/common/DecoratedRoom.h"

namespace game {

class BathManager : public DecoratedRoom {
 public:
  H<engine::SpriteRenderer> TowelRenderer;  // the towel on the rail; on at the first choice
  std::vector<engine::Sprite> Towels;
  H<engine::SpriteRenderer> BunnyRenderer;  // the bunny in the tub; on at the first choice
  std::vector<engine::Sprite> Bunnies;
  ObjectList Toilets;      // the toilet variants, one stands in the room
  ObjectList Tubs;         // the tub variants, likewise
  ObjectList TubDirt;      // per tub: its dirt, hidden when the tub is opened
  ObjectList TubCloseUps;  // the close-ups, index for index with their pieces
  ObjectList ToiletCloseUps;
  ObjectRef NextScenebtn;         // leaves the room
  ObjectRef MiniGamePanel;        // the germ mini game
  ObjectRef ClosePanelBtn;        // closes it; shown when all six germs are placed
  ObjectList Germs;               // the draggable germs
  ObjectList Shadows;             // their slots, index for index; first child: the caught picture
  ObjectRef tubHint, toiletHint;  // room-view hints at the tub and at the toilet
  int MatchCounter = 0;                       // germs placed
  std::vector<bool> tubOpened, toiletOpened;  // which pieces were opened for cleaning

  static constexpr int kPiecesToLeave = 2;
  static constexpr int kGerms = 6;

  void OnEnable() override { MiniGameCounter = 0; }
  void Start() override;

  void Hide();
  void ToiletClicked(int index);
  void TubClicked(int index);
  void Nextbtn();
  void NextScene();
  // Puts the mini game back as it started: germs home and shown, slots empty, close hidden.
  void ResetGame();

  // ToolRoom
  Kind RoomKind() const override { return Kind::Bath; }

 private:
  int MiniGameCounter = 0;           // pieces closed since the manager was enabled
  std::vector<engine::Vec2> objPos;  // each germ's local position at scene start
};

}  // namespace game
