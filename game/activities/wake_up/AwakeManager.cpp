/*
 * Runs the wake-up room: a tapped bed or side table opens its cleaning close-up, and closing it
 * may wake the bunny and offer the way out. The opened flags, one per bed and side table, decide
 * whether a hint still shows. The exit button is hidden when a close-up opens and returns in
 * Nextbtn once enough pieces have been opened.
 */
#include "game/activities/wake_up/AwakeManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/activities/common/ActivityFinish.h"
#include "game/shell/SceneFlow.h"

namespace game {

void AwakeManager::Start() {
  // The flags are sized from the lists, so flag and piece share an index; this has to run before a
  // piece is tapped or the panel is hidden.
  bedOpened.assign(Beds.size(), false);
  sideTableOpened.assign(SideTables.size(), false);
  ReportSceneStart(scenes::kWakeUp);
}

void AwakeManager::Hide() {
  // Both hints are worked out afresh when the panel closes, since the player may just have stood a
  // piece that has not been opened yet.
  bedHint->SetActive(DecorationPanel::AnyStandingUnopened(Beds, bedOpened));
  sideTableHint->SetActive(DecorationPanel::AnyStandingUnopened(SideTables, sideTableOpened));
  decoration->Hide();
}

void AwakeManager::BedClicked(int index) {
  engine::SceneObject* bed =
      DecorationPanel::OpenVariant(Beds, bedOpened, *bedHint, index, "The room has no bed");
  // A null bed means there is nothing to open. BedCloseUps runs parallel to Beds, and at() throws
  // if it is shorter.
  if (bed) OpenPiece(*bed, BedCloseUps.at(size_t(index)));
}

void AwakeManager::SideTableClicked(int index) {
  engine::SceneObject* table = DecorationPanel::OpenVariant(
      SideTables, sideTableOpened, *sideTableHint, index, "The room has no side table");
  if (table) OpenPiece(*table, SideTableCloseUps.at(size_t(index)));
}

void AwakeManager::OpenPiece(engine::SceneObject& piece, const ObjectRef& closeUp) {
  // The way out (and its hand) would stick out under the close-up, one tap from leaving mid-way.
  NextScenebtn->SetActive(false);
  cleaning->Open(piece, closeUp, piece);
}

void AwakeManager::Nextbtn() {
  cleaning->Close();
  // Below the required count the exit stays hidden, as OpenPiece left it.
  if (cleaning->piecesOpened < kPiecesToLeave) return;
  NextScenebtn->SetActive(true);
  WakeBunny();
}

void AwakeManager::WakeBunny() {
  // Nextbtn gets here again after later close-ups, so the flag keeps the sound and the stretch to
  // a single time.
  if (bunnyAwake) return;
  bunnyAwake = true;
  zzz->SetActive(false);
  bunny->sprite = awakeBunny;
  services::PlaySound("wow");
  // The stretch: up tall and thin, then back with a little bounce.
  engine::Handle<engine::SceneObject> b = bunny->Object().Self();
  // The resting scale is read before the first tween changes it, so the second returns to the size
  // set in the scene. A bunny at scale 2 stretches to 1.8 wide and 2.3 tall, then goes back to 2.
  const engine::Vec3 rest = b->transform.LocalScale();
  engine::Tween::Scale(b, {rest.x * 0.9f, rest.y * 1.15f, rest.z}, kStretchSeconds)
      .OnComplete([b, rest] {
        if (b) engine::Tween::Scale(b, rest, kStretchSeconds).SetEase(engine::Ease::OutBack);
      });
}

void AwakeManager::NextScene() {
  LeaveActivity(scenes::kSelection, true);
}

PELLOWIN_COMPONENT(AwakeManager) {
  DecoratedRoom::RegisterRoom(type);
  type.Field("FrameRenderer", &AwakeManager::FrameRenderer);
  type.Field("Frames", &AwakeManager::Frames);
  type.Field("Racks", &AwakeManager::Racks);
  type.Field("SideTables", &AwakeManager::SideTables);
  type.Field("Beds", &AwakeManager::Beds);
  type.Field("SideTableCloseUps", &AwakeManager::SideTableCloseUps);
  type.Field("BedCloseUps", &AwakeManager::BedCloseUps);
  type.Field("NextScenebtn", &AwakeManager::NextScenebtn);
  type.Field("bunny", &AwakeManager::bunny);
  type.Field("awakeBunny", &AwakeManager::awakeBunny);
  type.Field("zzz", &AwakeManager::zzz);
  // The registered names differ from the members here: "rackind" fills the side table's hint, not
  // one for the racks.
  type.Field("bedind", &AwakeManager::bedHint);
  type.Field("rackind", &AwakeManager::sideTableHint);
  type.Method("Hide", &AwakeManager::Hide);
  type.Method("SideTableClicked", &AwakeManager::SideTableClicked);
  type.Method("BedClicked", &AwakeManager::BedClicked);
  type.Method("Nextbtn", &AwakeManager::Nextbtn);
  type.Method("NextScene", &AwakeManager::NextScene);
}

}  // namespace game
