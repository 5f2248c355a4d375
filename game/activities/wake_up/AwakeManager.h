#pragma once
// AwakeManager: the wake-up room, the bunny's bedroom. The player decorates the room (floor,
// wall, picture frame, mat, and which rack, side table and bed stand in it) with the
// DecorationPanel, hides it and presses a bed or a side table: its close-up opens in the
// CleaningCloseUp, in which the hammer knocks the cracks away, the sponge foams the dust spots
// and the towel wipes them off (the targets carry AwakeCollision). When the piece is done the
// done button closes it; after two pieces the bunny wakes up (it stretches, opens its eyes, the
// Zs stop, "wow") and NextScenebtn, which raises "UnlockScene" and leads to the activity
// selection, appears; it is hidden again while a close-up is open.
//
// The manager holds the room's own objects (the renderers and choices the decoration handlers
// change, the furniture variants and their close-ups), which pieces were opened, and its button
// handlers. Scene buttons (MyButton on the pieces) ignore presses while the decoration panel or
// the close-up covers the room.
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/activities/common/DecoratedRoom.h"

namespace game {

class AwakeManager : public DecoratedRoom {
 public:
  H<engine::SpriteRenderer> FrameRenderer;  // switched on at the first choice
  std::vector<engine::Sprite> Frames;
  ObjectList Racks;              // the rack variants; one stands in the room
  ObjectList SideTables;         // the side-table variants, likewise
  ObjectList Beds;               // the bed variants, likewise
  ObjectList SideTableCloseUps;  // the close-ups, index for index with their pieces
  ObjectList BedCloseUps;
  ObjectRef NextScenebtn;            // leaves the room
  H<engine::SpriteRenderer> bunny;   // the sleeping bunny
  engine::Sprite awakeBunny;         // the bunny once awake, sitting up in bed
  ObjectRef zzz;                     // the sleeping Zs
  ObjectRef bedHint, sideTableHint;  // room-view hints at the bed and at the side table
  std::vector<bool> bedOpened, sideTableOpened;  // which pieces were opened for cleaning

  static constexpr int kPiecesToLeave = 2;
  static constexpr float kStretchSeconds = 0.3f;
  bool bunnyAwake = false;

  void Start() override;

  void Hide();
  void SideTableClicked(int index);
  void BedClicked(int index);
  void Nextbtn();
  void NextScene();
  // The end of the room: the bunny stretches and opens its eyes, the Zs stop, "wow". Once.
  void WakeBunny();

  // ToolRoom
  Kind RoomKind() const override { return Kind::WakeUp; }

 private:
  void OpenPiece(engine::SceneObject& piece, const ObjectRef& closeUp);
};

}  // namespace game
