/*
 * Runs the bath room from decorating to leaving. Hide puts the decoration panel away and sets the
 * hints, a press on a tub or toilet opens its close-up through the shared cleaning object, and
 * Nextbtn closes that and decides whether the mini game or the exit appears. The furniture, opened
 * flags and close-ups are tied together by index, so their lists must stay in the same order and
 * length.
 */
#include "game/activities/bath/BathManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/activities/common/ActivityFinish.h"
#include "game/interaction/DragTool.h"
#include "game/shell/SceneFlow.h"

namespace game {

void BathManager::Start() {
  ReportSceneStart(scenes::kBath);
  // Sized from the furniture list, so an index valid for Tubs is valid for its flags too.
  tubOpened.assign(Tubs.size(), false);
  toiletOpened.assign(Toilets.size(), false);
  objPos.assign(Germs.size(), {});
  // Taken before any germ is dragged; ResetGame sends the germs back to these places and needs one
  // entry per germ.
  for (size_t j = 0; j < Germs.size(); ++j)
    objPos[j] = Germs[j]->transform.LocalPosition().XY();
}

void BathManager::Hide() {
  // Worked out afresh each time the panel is hidden, since another tub may stand there now: the
  // hint shows only if the standing one has not been opened.
  tubHint->SetActive(DecorationPanel::AnyStandingUnopened(Tubs, tubOpened));
  toiletHint->SetActive(DecorationPanel::AnyStandingUnopened(Toilets, toiletOpened));
  decoration->Hide();
}

void BathManager::ToiletClicked(int index) {
  engine::SceneObject* toilet = DecorationPanel::OpenVariant(Toilets, toiletOpened, *toiletHint,
                                                             index, "The bath has no toilet");
  // The toilet itself goes in the third place, where TubClicked passes the tub's separate dirt
  // object. A close-up list that is too short makes at() throw.
  if (toilet) cleaning->Open(*toilet, ToiletCloseUps.at(size_t(index)), *toilet);
}

void BathManager::TubClicked(int index) {
  engine::SceneObject* tub =
      DecorationPanel::OpenVariant(Tubs, tubOpened, *tubHint, index, "The bath has no tub");
  if (tub) cleaning->Open(*tub, TubCloseUps.at(size_t(index)), *TubDirt.at(size_t(index)));
}

void BathManager::Nextbtn() {
  ++MiniGameCounter;
  cleaning->Close();
  // Only the first closed piece opens the mini game; nothing opens it again in this scene.
  if (MiniGameCounter == 1) MiniGamePanel->SetActive(true);
  // Uses the cleaning object's count of opened pieces, not MiniGameCounter, which counts closings.
  // With kPiecesToLeave at 2, the exit appears on a closing once two pieces have been opened.
  if (cleaning->piecesOpened >= kPiecesToLeave) NextScenebtn->SetActive(true);
}

void BathManager::NextScene() {
  LeaveActivity(scenes::kSelection, true);
}

void BathManager::ResetGame() {
  MatchCounter = 0;
  // The cleaning pieces' colliders are switched back on as well, not only those of the germs.
  for (auto& piece : cleaning->colliders)
    drag::SetFirstCollider(*piece, true);
  for (size_t j = 0; j < Germs.size(); ++j) {
    engine::SceneObject& germ = *Germs[j];
    germ.transform.SetLocalPosition({objPos[j].x, objPos[j].y, 0});
    germ.SetActive(true);
    // Placing a germ switches its box collider off, so without this it could not enter a slot in
    // the next round.
    drag::SetFirstCollider(germ, true);
    Shadows[j]->GetChild(0)->SetActive(false);
  }
  ClosePanelBtn->SetActive(false);
}

PELLOWIN_COMPONENT(BathManager) {
  DecoratedRoom::RegisterRoom(type);
  type.Field("TowelRenderer", &BathManager::TowelRenderer);
  type.Field("Towels", &BathManager::Towels);
  type.Field("BunnyRenderer", &BathManager::BunnyRenderer);
  type.Field("Bunnies", &BathManager::Bunnies);
  type.Field("Toilets", &BathManager::Toilets);
  type.Field("Tubs", &BathManager::Tubs);
  type.Field("TubDirt", &BathManager::TubDirt);
  type.Field("TubCloseUps", &BathManager::TubCloseUps);
  type.Field("ToiletCloseUps", &BathManager::ToiletCloseUps);
  type.Field("NextScenebtn", &BathManager::NextScenebtn);
  type.Field("MiniGamePanel", &BathManager::MiniGamePanel);
  type.Field("ClosePanelBtn", &BathManager::ClosePanelBtn);
  type.Field("Germs", &BathManager::Germs);
  type.Field("Shadows", &BathManager::Shadows);
  // The registered names differ from the members: tubHint is reached as "bedind" and toiletHint as
  // "rackind".
  type.Field("bedind", &BathManager::tubHint);
  type.Field("rackind", &BathManager::toiletHint);
  type.Method("Hide", &BathManager::Hide);
  type.Method("ToiletClicked", &BathManager::ToiletClicked);
  type.Method("TubClicked", &BathManager::TubClicked);
  type.Method("Nextbtn", &BathManager::Nextbtn);
  type.Method("NextScene", &BathManager::NextScene);
  type.Method("ResetGame", &BathManager::ResetGame);
}

}  // namespace game
