#include "game/activities/wake_up/AwakeManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "game/activities/common/ActivityFinish.h"
#include "game/activities/common/RoomDecor.h"
#include "game/shell/SceneFlow.h"

namespace game {

void AwakeManager::Start() {
  instance = engine::Handle<AwakeManager>(this);
  starttext->SetActive(true);
  ReportSceneStart(scenes::kWakeUp);
}

void AwakeManager::Hide() {
  bedind->SetActive(
      room::AnyStandingUnopened({{Bed1, Bed1Working}, {Bed2, Bed2Working}, {Bed3, Bed3Working}}));
  rackind->SetActive(
      room::AnyStandingUnopened({{Sidetable1, Side1Working}, {Sidetable2, Side2Working}}));
  services::PlaySound("Clicked");
  ComeBack->SetActive(true);
  hidebtn->SetActive(false);
  SelectionHide->SetActive(false);
  room::HideAll(PopUps);
}

void AwakeManager::Comeback() {
  services::PlaySound("Clicked");
  ComeBack->SetActive(false);
  hidebtn->SetActive(true);
  SelectionHide->SetActive(true);
}

void AwakeManager::OpenPiece(const ObjectRef& piece, bool& working, const ObjectRef& closeUp,
                             const ObjectRef& hint) {
  room::ShowToolTray(Tray(), true);
  hammerInd->SetActive(true);
  working = true;
  hint->SetActive(false);
  room::RemoveSceneButton(*piece);
  services::PlaySound("Clicked");
  ++FinalCount;
  drag::SetFirstCollider(*piece, false);
  Panel->SetActive(true);
  closeUp->SetActive(true);
  room::HideChildren(*piece);
  room::SetColliders(Colliders, false);
}

void AwakeManager::Bed1clicked() {
  OpenPiece(Bed1, Bed1Working, Bed1Clicked, bedind);
}
void AwakeManager::Bed2clicked() {
  OpenPiece(Bed2, Bed2Working, Bed2Clicked, bedind);
}
void AwakeManager::Bed3clicked() {
  OpenPiece(Bed3, Bed3Working, Bed3Clicked, bedind);
}
void AwakeManager::SideTable1Clicked() {
  OpenPiece(Sidetable1, Side1Working, sideTable1Clicked, rackind);
}
void AwakeManager::SideTable2Clicked() {
  OpenPiece(Sidetable2, Side2Working, sidetable2Clicked, rackind);
}

void AwakeManager::Nextbtn() {
  services::PlaySound("Clicked");
  Panel->SetActive(false);
  next->SetActive(false);
  room::HideAll({sideTable1Clicked, sidetable2Clicked, Bed1Clicked, Bed2Clicked, Bed3Clicked});
  room::DisarmTool(Kapra);
  room::DisarmTool(sponge);
  room::SetDragEnabled(*hammer, true);
  drag::SetFirstCollider(*hammer, true);
  room::SetDragEnabled(*sponge, true);
  if (FinalCount >= kPiecesToLeave) NextScenebtn->SetActive(true);
  room::SetColliders(Colliders, true);
}

void AwakeManager::NextScene() {
  LeaveActivity(scenes::kSelection, true);
}

PELLOWIN_COMPONENT(AwakeManager) {
  type.Field("FloorRenderer", &AwakeManager::FloorRenderer);
  type.Field("Floors", &AwakeManager::Floors);
  type.Field("WallRenderer", &AwakeManager::WallRenderer);
  type.Field("Walls", &AwakeManager::Walls);
  type.Field("FrameRenderer", &AwakeManager::FrameRenderer);
  type.Field("Frames", &AwakeManager::Frames);
  type.Field("MatRenderer", &AwakeManager::MatRenderer);
  type.Field("Mats", &AwakeManager::Mats);
  type.Field("Rack1", &AwakeManager::Rack1);
  type.Field("Rack2", &AwakeManager::Rack2);
  type.Field("Sidetable1", &AwakeManager::Sidetable1);
  type.Field("Sidetable2", &AwakeManager::Sidetable2);
  type.Field("Bed1", &AwakeManager::Bed1);
  type.Field("Bed2", &AwakeManager::Bed2);
  type.Field("Bed3", &AwakeManager::Bed3);
  type.Field("SelectionHide", &AwakeManager::SelectionHide);
  type.Field("hidebtn", &AwakeManager::hidebtn);
  type.Field("ComeBack", &AwakeManager::ComeBack);
  type.Field("Panel", &AwakeManager::Panel);
  type.Field("hammer", &AwakeManager::hammer);
  type.Field("sponge", &AwakeManager::sponge);
  type.Field("Kapra", &AwakeManager::Kapra);
  type.Field("Parent", &AwakeManager::Parent);
  type.Field("sideTable1Clicked", &AwakeManager::sideTable1Clicked);
  type.Field("sidetable2Clicked", &AwakeManager::sidetable2Clicked);
  type.Field("Bed1Clicked", &AwakeManager::Bed1Clicked);
  type.Field("Bed2Clicked", &AwakeManager::Bed2Clicked);
  type.Field("Bed3Clicked", &AwakeManager::Bed3Clicked);
  type.Field("next", &AwakeManager::next);
  type.Field("NextScenebtn", &AwakeManager::NextScenebtn);
  type.Field("PopUps", &AwakeManager::PopUps);
  type.Field("Colliders", &AwakeManager::Colliders);
  type.Field("FinalCount", &AwakeManager::FinalCount);
  type.Field("starttext", &AwakeManager::starttext);
  type.Field("bedind", &AwakeManager::bedind);
  type.Field("rackind", &AwakeManager::rackind);
  type.Field("HandInd", &AwakeManager::HandInd);
  type.Field("hammerInd", &AwakeManager::hammerInd);
  type.Field("SpongeInd", &AwakeManager::SpongeInd);
  type.Field("KapraInd", &AwakeManager::KapraInd);
  type.Field("FireWorks", &AwakeManager::FireWorks);
  type.Field("spongeTask", &AwakeManager::spongeTask);
  type.Field("Bed1Working", &AwakeManager::Bed1Working);
  type.Field("Bed2Working", &AwakeManager::Bed2Working);
  type.Field("Bed3Working", &AwakeManager::Bed3Working);
  type.Field("Side1Working", &AwakeManager::Side1Working);
  type.Field("Side2Working", &AwakeManager::Side2Working);
  type.Field("hammerCount", &AwakeManager::hammerCount);
  type.Field("GRID1", &AwakeManager::GRID1);
  type.Field("GRID2", &AwakeManager::GRID2);
  type.Method("Hide", &AwakeManager::Hide);
  type.Method("Comeback", &AwakeManager::Comeback);
  type.Method("SideTable1Clicked", &AwakeManager::SideTable1Clicked);
  type.Method("SideTable2Clicked", &AwakeManager::SideTable2Clicked);
  type.Method("Bed1clicked", &AwakeManager::Bed1clicked);
  type.Method("Bed2clicked", &AwakeManager::Bed2clicked);
  type.Method("Bed3clicked", &AwakeManager::Bed3clicked);
  type.Method("Nextbtn", &AwakeManager::Nextbtn);
  type.Method("NextScene", &AwakeManager::NextScene);
}

}  // namespace game
