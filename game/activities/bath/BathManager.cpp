#include "game/activities/bath/BathManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/activities/common/ActivityFinish.h"
#include "game/activities/common/RoomDecor.h"
#include "game/shell/SceneFlow.h"

namespace game {

void BathManager::Start() {
  ReportSceneStart(scenes::kBath);
  instance = engine::Handle<BathManager>(this);
  starttext->SetActive(true);
  objPos.assign(Germs.size(), {});
  for (size_t j = 0; j < Germs.size(); ++j)
    objPos[j] = Germs[j]->transform.LocalPosition().XY();
}

void BathManager::Hide() {
  bedind->SetActive(room::AnyStandingUnopened(
      {{Tub1, Tub1Wroking}, {Tub2, Tub2Wroking}, {Tub3, Tub3Wroking}, {Tub4, Tub4Wroking}}));
  rackind->SetActive(room::AnyStandingUnopened(
      {{toilet1, Toilet1Wroking}, {toilet2, Toilet2Wroking}, {toile3, Toilet3Wroking}}));
  services::PlaySound("Clicked");
  ComeBack->SetActive(true);
  hidebtn->SetActive(false);
  SelectionHide->SetActive(false);
  room::HideAll(PopUps);
}

void BathManager::Comeback() {
  services::PlaySound("Clicked");
  ComeBack->SetActive(false);
  hidebtn->SetActive(true);
  SelectionHide->SetActive(true);
}

void BathManager::OpenPiece(const ObjectRef& piece, bool& working, const ObjectRef& closeUp,
                            const ObjectRef& hint, const ObjectRef& dirt) {
  room::SetColliders(colliders, false);
  room::ShowToolTray(Tray(), true);
  hammerInd->SetActive(true);
  // The hammer's pulse starts with the first piece; once its first crack has stopped it, a
  // helper that is already on starts nothing for the later pieces.
  room::StartPulse(*hammer);
  working = true;
  room::RemoveSceneButton(*piece);
  hint->SetActive(false);
  services::PlaySound("Clicked");
  ++FinalCount;
  drag::SetFirstCollider(*piece, false);
  Panel->SetActive(true);
  closeUp->SetActive(true);
  room::HideChildren(*dirt);
}

void BathManager::Toilet1CLICKED() {
  OpenPiece(toilet1, Toilet1Wroking, Toilet1Clicked, rackind, toilet1);
}
void BathManager::Toilet2CLICKED() {
  OpenPiece(toilet2, Toilet2Wroking, Toilet2Clicked, rackind, toilet2);
}
void BathManager::Toilet3CLICKED() {
  OpenPiece(toile3, Toilet3Wroking, Toilet3Clicked, rackind, toile3);
}
void BathManager::Tub1clicked() {
  OpenPiece(Tub1, Tub1Wroking, Tub1Clicked, bedind, abbu1);
}
void BathManager::Tub2clicked() {
  OpenPiece(Tub2, Tub2Wroking, Tub2Clicked, bedind, abbu2);
}
void BathManager::Tub3clicked() {
  OpenPiece(Tub3, Tub3Wroking, Tub3Clicked, bedind, abbu3);
}
void BathManager::Tub4clicked() {
  OpenPiece(Tub4, Tub4Wroking, Tub4Clicked, bedind, abbu4);
}

void BathManager::Nextbtn() {
  ++MiniGameCounter;
  services::PlaySound("Clicked");
  Panel->SetActive(false);
  next->SetActive(false);
  room::HideAll({Tub1Clicked, Tub2Clicked, Tub3Clicked, Tub4Clicked, Toilet1Clicked, Toilet2Clicked,
                 Toilet3Clicked});
  room::SetDragEnabled(*hammer, true);
  drag::SetFirstCollider(*hammer, true);
  room::DisarmTool(Kapra);
  room::DisarmTool(sponge);
  // Only the first closed piece opens the mini game; nothing opens it again in this scene.
  if (MiniGameCounter == 1) MiniGamePanel->SetActive(true);
  room::SetColliders(colliders, true);
  if (FinalCount >= kPiecesToLeave) NextScenebtn->SetActive(true);
}

void BathManager::NextScene() {
  LeaveActivity(scenes::kSelection, true);
}

void BathManager::ResetGame() {
  MatchCounter = 0;
  room::SetColliders(colliders, true);
  for (size_t j = 0; j < Germs.size(); ++j) {
    engine::SceneObject& germ = *Germs[j];
    germ.transform.SetLocalPosition({objPos[j].x, objPos[j].y, 0});
    germ.SetActive(true);
    drag::SetFirstCollider(germ, true);
    Shadows[j]->GetChild(0)->SetActive(false);
  }
  ClosePanelBtn->SetActive(false);
}

PELLOWIN_COMPONENT(BathManager) {
  type.Field("FloorRenderer", &BathManager::FloorRenderer);
  type.Field("Floors", &BathManager::Floors);
  type.Field("WallRenderer", &BathManager::WallRenderer);
  type.Field("Walls", &BathManager::Walls);
  type.Field("MatsRenderer", &BathManager::MatsRenderer);
  type.Field("Matss", &BathManager::Matss);
  type.Field("TowelRenderer", &BathManager::TowelRenderer);
  type.Field("Towels", &BathManager::Towels);
  type.Field("BunnyRenderer", &BathManager::BunnyRenderer);
  type.Field("Bunnys", &BathManager::Bunnys);
  type.Field("toilet1", &BathManager::toilet1);
  type.Field("toilet2", &BathManager::toilet2);
  type.Field("toile3", &BathManager::toile3);
  type.Field("Tub1", &BathManager::Tub1);
  type.Field("Tub2", &BathManager::Tub2);
  type.Field("Tub3", &BathManager::Tub3);
  type.Field("Tub4", &BathManager::Tub4);
  type.Field("SelectionHide", &BathManager::SelectionHide);
  type.Field("hidebtn", &BathManager::hidebtn);
  type.Field("ComeBack", &BathManager::ComeBack);
  type.Field("Panel", &BathManager::Panel);
  type.Field("hammer", &BathManager::hammer);
  type.Field("sponge", &BathManager::sponge);
  type.Field("Kapra", &BathManager::Kapra);
  type.Field("Parent", &BathManager::Parent);
  type.Field("abbu1", &BathManager::abbu1);
  type.Field("abbu2", &BathManager::abbu2);
  type.Field("abbu3", &BathManager::abbu3);
  type.Field("abbu4", &BathManager::abbu4);
  type.Field("Tub1Clicked", &BathManager::Tub1Clicked);
  type.Field("Tub2Clicked", &BathManager::Tub2Clicked);
  type.Field("Tub3Clicked", &BathManager::Tub3Clicked);
  type.Field("Tub4Clicked", &BathManager::Tub4Clicked);
  type.Field("Toilet1Clicked", &BathManager::Toilet1Clicked);
  type.Field("Toilet2Clicked", &BathManager::Toilet2Clicked);
  type.Field("Toilet3Clicked", &BathManager::Toilet3Clicked);
  type.Field("next", &BathManager::next);
  type.Field("NextScenebtn", &BathManager::NextScenebtn);
  type.Field("MiniGamePanel", &BathManager::MiniGamePanel);
  type.Field("ClosePanelBtn", &BathManager::ClosePanelBtn);
  type.Field("PopUps", &BathManager::PopUps);
  type.Field("Germs", &BathManager::Germs);
  type.Field("Shadows", &BathManager::Shadows);
  type.Field("colliders", &BathManager::colliders);
  type.Field("FireWorks", &BathManager::FireWorks);
  type.Field("starttext", &BathManager::starttext);
  type.Field("bedind", &BathManager::bedind);
  type.Field("rackind", &BathManager::rackind);
  type.Field("handind", &BathManager::handind);
  type.Field("hammerInd", &BathManager::hammerInd);
  type.Field("spongInd", &BathManager::spongInd);
  type.Field("KapraInd", &BathManager::KapraInd);
  type.Field("GRID1", &BathManager::GRID1);
  type.Field("GRID2", &BathManager::GRID2);
  type.Field("FinalCount", &BathManager::FinalCount);
  type.Field("MatchCounter", &BathManager::MatchCounter);
  type.Field("spongeTask", &BathManager::spongeTask);
  type.Field("hammerCount", &BathManager::hammerCount);
  type.Field("Tub1Wroking", &BathManager::Tub1Wroking);
  type.Field("Tub2Wroking", &BathManager::Tub2Wroking);
  type.Field("Tub3Wroking", &BathManager::Tub3Wroking);
  type.Field("Tub4Wroking", &BathManager::Tub4Wroking);
  type.Field("Toilet1Wroking", &BathManager::Toilet1Wroking);
  type.Field("Toilet2Wroking", &BathManager::Toilet2Wroking);
  type.Field("Toilet3Wroking", &BathManager::Toilet3Wroking);
  type.Method("Hide", &BathManager::Hide);
  type.Method("Comeback", &BathManager::Comeback);
  type.Method("Toilet1CLICKED", &BathManager::Toilet1CLICKED);
  type.Method("Toilet2CLICKED", &BathManager::Toilet2CLICKED);
  type.Method("Toilet3CLICKED", &BathManager::Toilet3CLICKED);
  type.Method("Tub1clicked", &BathManager::Tub1clicked);
  type.Method("Tub2clicked", &BathManager::Tub2clicked);
  type.Method("Tub3clicked", &BathManager::Tub3clicked);
  type.Method("Tub4clicked", &BathManager::Tub4clicked);
  type.Method("Nextbtn", &BathManager::Nextbtn);
  type.Method("NextScene", &BathManager::NextScene);
  type.Method("ResetGame", &BathManager::ResetGame);
}

}  // namespace game
