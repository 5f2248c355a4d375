#pragma once
// BathManager: the bath room. The player decorates the bathroom (floor, wall, mat, the towel on
// the rail, the bunny's look, and which tub and which toilet stand in it), hides the decoration
// panel and presses a tub or a toilet: its close-up opens, in which the hammer knocks the cracks
// away, the sponge foams the dirt and the towel wipes it off (the targets carry BathCollision).
// Closing the first finished piece opens the germ mini game (slots carry GermMiniGame); after
// two pieces NextScenebtn raises "UnlockScene" and leads to the activity selection.
//
// The manager holds the room's objects, its counters, its button handlers and the mini game's
// reset. Scene buttons (MyButton on the pieces) ignore presses while the decoration panel, the
// close-up or the mini game covers the room.
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/activities/common/RoomCleaning.h"
#include "game/interaction/ToolRoom.h"

namespace game {

class BathManager : public engine::Component, public ToolRoom {
 public:
  template <class T>
  using H = engine::Handle<T>;
  using ObjectRef = engine::Handle<engine::SceneObject>;

  H<engine::SpriteRenderer> FloorRenderer;
  std::vector<engine::Sprite> Floors;
  H<engine::SpriteRenderer> WallRenderer;
  std::vector<engine::Sprite> Walls;
  H<engine::SpriteRenderer> MatsRenderer;  // switched on at the first choice
  std::vector<engine::Sprite> Matss;
  H<engine::SpriteRenderer> TowelRenderer;  // the towel on the rail; on at the first choice
  std::vector<engine::Sprite> Towels;
  H<engine::SpriteRenderer> BunnyRenderer;  // the bunny in the tub; on at the first choice
  std::vector<engine::Sprite> Bunnys;
  ObjectRef toilet1, toilet2, toile3;    // the toilet variants, one stands in the room
  ObjectRef Tub1, Tub2, Tub3, Tub4;      // the tub variants, likewise
  ObjectRef SelectionHide;               // the decoration panel
  ObjectRef hidebtn;                     // hides it
  ObjectRef ComeBack;                    // brings it back
  ObjectRef Panel;                       // the cleaning close-up
  ObjectRef hammer, sponge, Kapra;       // the tools; Kapra is the towel ("Towel")
  ObjectRef Parent;                      // where the hammer goes back after each crack
  ObjectRef abbu1, abbu2, abbu3, abbu4;  // per tub: its dirt, hidden when the tub is opened
  ObjectRef Tub1Clicked, Tub2Clicked, Tub3Clicked, Tub4Clicked;  // close-ups
  ObjectRef Toilet1Clicked, Toilet2Clicked, Toilet3Clicked;
  ObjectRef next;                  // closes the close-up when the piece is done
  ObjectRef NextScenebtn;          // leaves the room
  ObjectRef MiniGamePanel;         // the germ mini game
  ObjectRef ClosePanelBtn;         // closes it; shown when all six germs are placed
  std::vector<ObjectRef> PopUps;   // the decoration categories' choice panels
  std::vector<ObjectRef> Germs;    // the draggable germs
  std::vector<ObjectRef> Shadows;  // their slots, index for index; first child: the caught picture
  std::vector<ObjectRef> colliders;  // room objects whose colliders are off while a close-up is up
  H<engine::ParticleSystem> FireWorks;      // after each finished step and each placed germ
  ObjectRef starttext;                      // the opening hint
  ObjectRef bedind, rackind;                // hints at the tub and at the toilet
  ObjectRef handind;                        // the pointing hand of the decoration panel
  ObjectRef hammerInd, spongInd, KapraInd;  // hints on the tools
  H<engine::Image> GRID1, GRID2;            // the tool tray, shown while a piece is cleaned
  int FinalCount = 0;                       // pieces opened for cleaning
  int MatchCounter = 0;                     // germs placed
  int spongeTask = 0;                       // dirt spots of the piece foamed so far
  int hammerCount = 0;                      // cracks of the piece knocked away so far
  static inline engine::Handle<BathManager> instance;
  bool Tub1Wroking = false, Tub2Wroking = false, Tub3Wroking = false, Tub4Wroking = false;
  bool Toilet1Wroking = false, Toilet2Wroking = false, Toilet3Wroking = false;

  static constexpr int kPiecesToLeave = 2;
  static constexpr int kGerms = 6;

  void OnEnable() override { MiniGameCounter = 0; }
  void Start() override;

  void Hide();
  void Comeback();
  void Toilet1CLICKED();
  void Toilet2CLICKED();
  void Toilet3CLICKED();
  void Tub1clicked();
  void Tub2clicked();
  void Tub3clicked();
  void Tub4clicked();
  void Nextbtn();
  void NextScene();
  // Puts the mini game back as it started: germs home and shown, slots empty, close hidden.
  void ResetGame();

  // The tray and the three tools.
  room::ToolTray Tray() const { return {GRID1, GRID2, hammer, sponge, Kapra}; }

  // ToolRoom
  Kind RoomKind() const override { return Kind::Bath; }
  engine::Handle<engine::SceneObject> HammerTool() const override { return hammer; }
  engine::Handle<engine::SceneObject> TowelTool() const override { return Kapra; }

 private:
  // Opens one piece: its flag, its close-up, the hint pointing at its kind, and the dirt
  // (`dirt`'s children) the room view showed on it.
  void OpenPiece(const ObjectRef& piece, bool& working, const ObjectRef& closeUp,
                 const ObjectRef& hint, const ObjectRef& dirt);

  int MiniGameCounter = 0;           // pieces closed since the manager was enabled
  std::vector<engine::Vec2> objPos;  // each germ's local position at scene start
};

}  // namespace game
