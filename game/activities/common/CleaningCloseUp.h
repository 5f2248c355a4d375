#pragma once
// CleaningCloseUp: cleaning one piece of furniture in a close-up, as the room-care scenes (the
// wake-up room, the bath) do it. It owns the close-up panel, the tool tray and its three tools
// (the hammer, the sponge and the towel, named "Hammer", "Sponge" and "Towel"), the hints on the
// tools, the fireworks, the done button, and the counters of the piece being cleaned. The steps:
// the held hammer resting on a crack, or a tap on a crack while the hammer waits in the tray,
// knocks it away over 2 s; each sponge contact foams a dust
// spot a quarter more and each towel contact wipes a quarter off; the last crack arms the
// sponge, the last foamed spot arms the towel; every finished step bursts the fireworks and
// counts towards the piece; when the count reaches the piece's MaxTask the tools are put away
// and the done button appears.
//
// Scrubbing is counted in small contact parts, so that short strokes over a spot make progress:
// the sponge and the towel touch with a small tip at their middle (a child "<Tool> Tip", made at
// start, counting while the tool's own collider is on), and a dust spot's box is split into a
// grid of kContactParts x kContactParts trigger cells; each cell the tip enters is one contact.
// While held, the sponge and the towel are see-through, so the spot shows under them.
//
// The targets (cracks and dust spots) carry a CleaningTarget component that hands their trigger
// contacts to this component. A crack: an object whose name contains "crack", with an interface
// image and a 2D trigger. A dust spot: an object whose name contains "dust", with an interface
// image (the dirt, starting opaque) whose children are interface images (the foam, starting at
// alpha 0). Foam and dirt finish on exact alphas (1 after four +0.25 steps, 0 after four -0.25
// steps), so the images must start at exactly 0 and 1.
//
// Where the rooms differ, the scene sets an option: how the hammer flies home after a crack, and
// how the sponge is put away, whether a second foaming of a spot can count, and the sound of the
// hammer leaving a crack.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "game/activities/common/StepIndicator.h"

namespace engine {
class Collider2D;
}

namespace game {

class CleaningTarget;

class CleaningCloseUp : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::SceneObject>;

  // The drag tool's return operation the hammer flies home with after each crack.
  enum class HammerReturn {
    OriginalPos,      // lands at its rest scale, collider on
    OriginalPosBath,  // lands with its collider on, even after the last crack put it down
  };

  ObjectRef Panel;                                   // the close-up panel
  engine::Handle<engine::Image> toolTray[2];         // the tool tray's boards, shown while cleaning
  ObjectRef hammer, sponge, towel;                   // the tools
  ObjectRef Parent;                                  // where the hammer goes back after each crack
  ObjectRef next;                                    // closes the close-up when the piece is done
  ObjectRef hammerInd, spongeInd, towelInd;          // rings on the tools, each in its turn
  engine::Handle<StepIndicator> targetHand;          // on the crack or spot to clean next
  engine::Handle<engine::ParticleSystem> FireWorks;  // after each finished step
  std::vector<ObjectRef> colliders;  // room objects whose colliders are off while a piece is open

  // Options.
  HammerReturn hammerReturn = HammerReturn::OriginalPos;
  bool hammerOffAtLastCrack = false;     // the last crack also switches the hammer's collider off
  bool hammerLeavingPlaysSound = false;  // leaving a crack plays "hammer" (else stops "Hammer")
  bool spongeDragOffWhenDone = true;     // the last foam switches the sponge's drag tool off (else
                                         // its collider, which its landing switches on again)
  bool foamOnce = false;  // a spot the towel has started on cannot count its foam a second time

  // The counters of the run of the scene.
  int piecesOpened = 0;
  int taskCounter = 0;  // steps finished in the piece being cleaned
  int hammerCount = 0;  // cracks of the piece knocked away so far
  int spongeTask = 0;   // dust spots of the piece foamed so far

  static constexpr float kStepAlpha = 0.25f;
  static constexpr int kContactParts = 3;    // cells across and down a dust spot
  static constexpr float kTipShare = 0.15f;  // the tip's size, as a share of the tool's box
  static constexpr float kHeldAlpha = 0.6f;  // the sponge and the towel while held
  static constexpr float kCrackFadeSeconds = 2;
  static constexpr float kHammerSettleSeconds = 0.3f;
  // Where the hammer's grip goes on a crack it knocks, in the crack's own units.
  static constexpr engine::Vec3 kHammerOnCrack{-35, -70, 0};

  void Start() override;
  // The hints follow the piece: while a step is next, the ring on its tool (unless the tool is
  // in the hand) and the hand on its target; nothing while a crack is knocked or when done.
  void Update() override;

  // Whether the close-up covers the room.
  bool Shown() const { return Panel->ActiveInHierarchy(); }

  // Opens a piece: the tray and the hammer (its pulse started afresh), the piece's scene button
  // removed so it cannot be opened again (a tap on it then only wobbles it, with a sound),
  // "Clicked", the piece counted, its collider and the room's off, the panel and the piece's
  // close-up shown, and the dirt the room view showed on it (dirt's children) hidden.
  void Open(engine::SceneObject& piece, const ObjectRef& closeUp, engine::SceneObject& dirt);
  // Closes the panel and its close-up; the hammer is armed for the next piece, the sponge and
  // the towel wait for their turn; the room's colliders come back on.
  void Close();

  // The contacts a target hands on.
  void HammerRests(CleaningTarget& crack, engine::Collider2D& other);
  void HammerLeaves(CleaningTarget& crack, engine::Collider2D& other);
  void ToolEnters(CleaningTarget& spot, engine::Collider2D& other);
  // A tap on a target: on a crack while the hammer is free in the tray, the hammer flies over
  // and knocks it as if it had been laid there.
  void TargetTapped(CleaningTarget& target);

 private:
  void Knock(CleaningTarget& crack);
  void CrackGone(CleaningTarget& crack, engine::Vec3 hammerHome);
  void SpongeOn(CleaningTarget& spot);
  void TowelOn(CleaningTarget& spot);
  // The piece is done once its steps are all finished: "well done", the done button, the tray
  // put away (after a tool still in the hand has been let go and has flown home).
  void ItemTaskStatus(const CleaningTarget& target);
  void ShowToolTray(bool shown);
  // The step that is next in the open piece: its tool, the tool's ring and the target (the
  // first crack left, else the first spot still to foam, else the first to wipe); all empty
  // while a crack is being knocked, the piece is done or no piece is open.
  void NextStep(ObjectRef& tool, ObjectRef& ring, ObjectRef& target) const;

  ObjectRef shownCloseUp;  // the close-up of the piece opened last
  ObjectRef spongeNotYet, towelNotYet;  // the tools' answers while they cannot be taken
};

}  // namespace game
