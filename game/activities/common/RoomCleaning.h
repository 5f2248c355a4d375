#pragma once
// Cleaning a piece in a close-up, as the room-care scenes (the wake-up room, the bath) do it:
// the tool tray and its three tools (the hammer, the sponge and the towel, named "Hammer",
// "Sponge" and "Towel"), the hammer knocking a crack away, the sponge foaming a dust spot and the
// towel wiping it off in four contacts each, arming the next tool, and the named sounds these
// steps play. Each room's collision component decides which step a contact runs and what
// follows it; the steps themselves live here, so both rooms behave alike.
//
// A crack: an object whose name contains "crack", with an interface image, a 2D trigger and the
// room's collision component. A dust spot: an object whose name contains "dust", with an
// interface image (the dirt, starting opaque) whose children are interface images (the foam,
// starting at alpha 0). Foam and dirt finish on exact alphas (1 after four +0.25 steps, 0 after
// four -0.25 steps), so the images must start at exactly 0 and 1.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameServices.h"
#include "game/interaction/Drag.h"

namespace engine {
class Collider2D;
}

namespace game::room {

inline constexpr const char* kHammerName = "Hammer";
inline constexpr const char* kSpongeName = "Sponge";
inline constexpr const char* kTowelName = "Towel";

inline constexpr float kStepAlpha = 0.25f;
inline constexpr float kCrackFadeSeconds = 2;
inline constexpr float kHammerSettleSeconds = 0.3f;
// Where the hammer's grip goes on a crack it knocks, in the crack's own units.
inline constexpr engine::Vec3 kHammerOnCrack{-35, -70, 0};

// Whether `other` is the tool of that name and this object's name contains `part`.
bool IsContact(const engine::Collider2D& other, const char* toolName,
               const engine::SceneObject& self, const char* part);
// The held flag of the tool's drag tool (false when it has none).
bool IsHeld(const engine::SceneObject& tool);

// The tool tray while a piece is cleaned: both tray images, the hammer and the sponge shown,
// the towel's image on; all of it away again when the piece is done.
struct ToolTray {
  engine::Handle<engine::Image> grid1, grid2;
  engine::Handle<engine::SceneObject> hammer, sponge, towel;
};
void ShowToolTray(const ToolTray& tray, bool shown);

// A tool's looping attention pulse: started by switching its ScaleLoopHelper on (a loop that
// was stopped once does not come back), stopped by switching its loop off. The pulse may sit on
// the tool's picture rather than on the tool (the hammer's does, so that hanging the hammer on
// a crack, whose scale is the canvas's, does not shrink it), so both look at the whole tool.
void StartPulse(engine::SceneObject& tool);
void StopPulse(engine::SceneObject& tool);

// The 2D collider of each object switched on or off (the room's pieces while a close-up is up).
void SetColliders(const std::vector<engine::Handle<engine::SceneObject>>& objects, bool on);
void HideChildren(engine::SceneObject& object);
// Removes the piece's scene button, so it cannot be pressed again.
void RemoveSceneButton(engine::SceneObject& piece);

// One sponge contact on a dust spot: every foam image 0.25 more opaque. True when this made
// the first one exactly opaque (the fourth contact); a fifth contact goes past 1 and is false.
bool Foam(engine::SceneObject& spot);
// One towel contact: the dirt, then every foam image, 0.25 more transparent. True when the
// dirt became exactly transparent.
bool Wipe(engine::SceneObject& spot);

// The hammer on a crack, up to the knock: the hammer's collider off, its animation on, the
// hammer hung on the crack (world placement kept) and settled at kHammerOnCrack over 0.3 s, its
// drag tool removed (the player's drag ends), and the crack's image faded out over 2 s. When
// the fade is done, gone(home) runs with home = where the hammer's drag tool would have sent
// it, at depth 0.
void KnockCrack(engine::SceneObject& crack, engine::SceneObject& hammer,
                std::function<void(engine::Vec3 home)> gone);

// Gives the hammer a fresh drag tool (every option off) whose return point is home.
engine::Handle<Drag> FreshDragTool(engine::SceneObject& tool, engine::Vec3 home);

// The tool's animation off, left in the pose its clip starts with (the tool at rest).
void StopToolAnimation(engine::SceneObject& tool);
// The tool's drag tool switched on or off (no-op when it has none).
void SetDragEnabled(engine::SceneObject& tool, bool on);
// Switches the tool's drag tool off; a tool still in the player's hand (the sponge at the
// fourth contact on the last spot) is let go first and goes home, since once switched off it
// would hear no release and stay stuck where it was, held, for the next piece.
void RetireTool(engine::SceneObject& tool);
// Disarms a tool when its piece is closed: a tool let go just before the close may still be
// flying home, and its landing would switch its collider back on afterwards, arming it for the
// next piece before its turn (a towel that wipes a spot before it is foamed leaves a piece that
// can never finish). It lands now, then its collider goes off.
void DisarmTool(const engine::Handle<engine::SceneObject>& tool);

// The steps both rooms' collision components run alike. Collision is the room's collision
// component (Counter, the static TaskCounter, MaxTask, its manager) and its manager has the
// towel Kapra with its hint KapraInd, the FireWorks, the close button next and the Tray().

// The piece is done once its steps are all finished: "well done", the close button, the tray
// put away.
template <class Collision>
void FinishPieceWhenDone(Collision& c) {
  if (c.MaxTask != Collision::TaskCounter) return;
  services::PlaySound("well done");
  engine::Log::Info("Task Completed ");
  Collision::TaskCounter = 0;
  c.manager->next->SetActive(true);
  ShowToolTray(c.manager->Tray(), false);
}

// The towel on a foamed spot: one wipe a contact; the fourth clears the spot, bursts the
// fireworks and counts the step.
template <class Collision>
void TowelContact(Collision& c, const engine::Collider2D& other) {
  if (!IsContact(other, kTowelName, c.Object(), "dust")) return;
  auto& m = *c.manager;
  services::PlaySound("brush");
  m.KapraInd->SetActive(false);
  ++c.Counter;
  engine::Log::Info("Collided with:   " + c.Object().Name());
  if (Wipe(c.Object())) {
    StopPulse(*m.Kapra);
    m.FireWorks->Play();
    ++Collision::TaskCounter;
    FinishPieceWhenDone(c);
    c.Object().SetActive(false);
  }
  engine::Log::Info("Counter  " + std::to_string(c.Counter));
}

}  // namespace game::room
