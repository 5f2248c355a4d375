#pragma once
// AwakeManager: the wake-up room, the bunny's bedroom. The player decorates the room (floor,
// wall, picture frame, mat, and which rack, side table and bed stand in it), hides the
// decoration panel and presses a bed or a side table: its close-up opens, in which the hammer
// knocks the cracks away, the sponge foams the dust spots and the towel wipes them off (the
// targets carry AwakeCollision). When the piece is done `next` closes it; after two pieces
// NextScenebtn raises "UnlockScene" and leads to the activity selection.
//
// The manager holds the room's objects, its counters and its button handlers. Scene buttons
// (MyButton on the pieces) ignore presses while the decoration panel or the close-up is shown.
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/activities/common/RoomCleaning.h"
#include "game/interaction/ToolRoom.h"

namespace game {

class AwakeManager : public engine::Component, public ToolRoom {
 public:
  template <class T>
  using H = engine::Handle<T>;
  using ObjectRef = engine::Handle<engine::SceneObject>;

  H<engine::SpriteRenderer> FloorRenderer;
  std::vector<engine::Sprite> Floors;
  H<engine::SpriteRenderer> WallRenderer;
  std::vector<engine::Sprite> Walls;
  H<engine::SpriteRenderer> FrameRenderer;  // switched on at the first choice
  std::vector<engine::Sprite> Frames;
  H<engine::SpriteRenderer> MatRenderer;  // switched on at the first choice
  std::vector<engine::Sprite> Mats;
  ObjectRef Rack1, Rack2;
  ObjectRef Sidetable1, Sidetable2;
  ObjectRef Bed1, Bed2, Bed3;
  ObjectRef SelectionHide;          // the decoration panel
  ObjectRef hidebtn;                // hides it
  ObjectRef ComeBack;               // brings it back
  ObjectRef Panel;                  // the cleaning close-up
  ObjectRef hammer, sponge, Kapra;  // the tools; Kapra is the towel ("Towel")
  ObjectRef Parent;                 // where the hammer goes back after each crack
  ObjectRef sideTable1Clicked, sidetable2Clicked, Bed1Clicked, Bed2Clicked,
      Bed3Clicked;                   // close-ups
  ObjectRef next;                    // closes the close-up when the piece is done
  ObjectRef NextScenebtn;            // leaves the room
  std::vector<ObjectRef> PopUps;     // the decoration categories' choice panels
  std::vector<ObjectRef> Colliders;  // room objects whose colliders are off while a close-up is up
  int FinalCount = 0;                // pieces opened for cleaning
  static inline engine::Handle<AwakeManager> instance;
  ObjectRef starttext;                       // the opening hint
  ObjectRef bedind, rackind;                 // hints at the bed and at the side table
  ObjectRef HandInd;                         // the pointing hand of the decoration panel
  ObjectRef hammerInd, SpongeInd, KapraInd;  // hints on the tools
  H<engine::ParticleSystem> FireWorks;       // after each finished step
  int spongeTask = 0;                        // dust spots of the piece foamed so far
  bool Bed1Working = false, Bed2Working = false, Bed3Working = false;
  bool Side1Working = false, Side2Working = false;
  int hammerCount = 0;            // cracks of the piece knocked away so far
  H<engine::Image> GRID1, GRID2;  // the tool tray, shown while a piece is cleaned

  static constexpr int kPiecesToLeave = 2;

  void Start() override;

  void Hide();
  void Comeback();
  void SideTable1Clicked();
  void SideTable2Clicked();
  void Bed1clicked();
  void Bed2clicked();
  void Bed3clicked();
  void Nextbtn();
  void NextScene();

  // The tray and the three tools.
  room::ToolTray Tray() const { return {GRID1, GRID2, hammer, sponge, Kapra}; }

  // ToolRoom
  Kind RoomKind() const override { return Kind::WakeUp; }
  engine::Handle<engine::SceneObject> HammerTool() const override { return hammer; }
  engine::Handle<engine::SceneObject> TowelTool() const override { return Kapra; }

 private:
  // Opens one piece: its flag, its close-up and the hint pointing at its kind.
  void OpenPiece(const ObjectRef& piece, bool& working, const ObjectRef& closeUp,
                 const ObjectRef& hint);
};

}  // namespace game
