/*
 * Decides when a dragged germ counts as placed in its slot and when the mini game is complete.
 * Every slot adds to the one MatchCounter in BathManager, so the slot that takes the last germ
 * shows the close button, and CloseMiniGame has the manager set the count back to zero.
 */
#include "game/activities/bath/GermMiniGame.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "game/GameServices.h"
#include "game/interaction/Drag.h"
#include "game/shell/SceneFlow.h"

namespace game {

void GermMiniGame::Start() {
  manager = engine::FindObjectOfType<BathManager>();
}

void GermMiniGame::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::SceneObject& germ = other.Object();
  engine::Log::Info("check : " + germ.Name());
  BathManager& m = *manager;
  if (germ.CompareTag("Germ") && Object().CompareTag("Match")) {
    auto tool = germ.GetComponent<game::Drag>();
    // Both tags can fit and the germ still be refused: a germ with Matcher 2 entering slot 3
    // changes nothing.
    if (tool && tool->Matcher == Matcher) {
      services::PlaySound("wow");
      m.cleaning->FireWorks->Play();
      ++m.MatchCounter;
      // With its collider off, a placed germ cannot trigger a slot and be counted again.
      if (auto box = germ.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
      germ.SetActive(false);
      Object().GetChild(0)->SetActive(true);
      services::PlaySound("selection");
    }
  }
  if (m.MatchCounter == BathManager::kGerms) {
    m.ClosePanelBtn->SetActive(true);
    services::PlaySound("well done");
  }
}

void GermMiniGame::CloseMiniGame() {
  services::PlaySound("Clicked");
  manager->MiniGamePanel->SetActive(false);
  manager->ResetGame();
}

void GermMiniGame::play() {
  OpenThroughLoading(scenes::kFrying);
}

PELLOWIN_COMPONENT(GermMiniGame) {
  type.Field("Matcher", &GermMiniGame::Matcher);
  type.Field("manager", &GermMiniGame::manager);
  type.Method("CloseMiniGame", &GermMiniGame::CloseMiniGame);
  type.Method("play", &GermMiniGame::play);
}

}  // namespace game
