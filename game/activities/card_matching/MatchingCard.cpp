#include "game/activities/card_matching/MatchingCard.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunScoped.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/activities/common/ActivityFinish.h"

namespace game {

MatchingCard::Table& MatchingCard::ForRun() {
  return engine::RunScoped<Table>();
}

bool MatchingCard::IsLead() const {
  return !gameobjects.empty() && gameobjects.front().Get() == &Object();
}

void MatchingCard::Start() {
  if (auto bar = engine::Find("empty"); bar && bar->ChildCount() > 0)
    timeBar_ = bar->GetChild(0)->GetComponent<engine::SpriteRenderer>();
  if (!IsLead()) return;
  // A new table: the state the last visit left is dropped.
  ForRun() = {};
  // The cards are dealt to shuffled places, so each visit lays the pictures out anew.
  std::vector<engine::Vec3> places;
  for (auto& card : gameobjects)
    places.push_back(card->transform.LocalPosition());
  for (int i = int(places.size()) - 1; i > 0; --i)
    std::swap(places[size_t(i)], places[size_t(engine::Random::RangeInclusive(0, i))]);
  for (size_t i = 0; i < gameobjects.size(); ++i)
    gameobjects[i]->transform.SetLocalPosition(places[i]);
  popUp->SetActive(true);
  SetTableColliders(false);
  Invoke("ShowCards", kInstructionSeconds);
  DrawBar();
  ReportSceneStart(scenes::kCardMatching);
}

void MatchingCard::ShowCards() {
  popUp->SetActive(false);
  SetTableColliders(true);
}

void MatchingCard::SetTableColliders(bool on) const {
  for (auto& card : gameobjects)
    if (auto box = card->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(on);
}

void MatchingCard::SetOwnCollider(bool on) const {
  if (auto box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(on);
}

bool MatchingCard::FaceUp() const {
  return GetComponent<engine::SpriteRenderer>()->sortingOrder < 0;
}

std::string MatchingCard::Picture() const {
  return Object().GetChild(0)->GetChild(0)->GetComponent<engine::SpriteRenderer>()->sprite.Name();
}

void MatchingCard::OnPointerDown() {
  auto& t = ForRun();
  // One card turns at a time: a second finger or a quick second tap in the same frame, before
  // the colliders are off, is not a second turn.
  if (t.busy || FaceUp() || t.doCheck >= 2) return;
  t.busy = true;
  SetTableColliders(false);
  services::PlaySound("card flip");
  Turn(-1, [this] { Turned(); });
}

void MatchingCard::Turn(int backOrder, std::function<void()> done) {
  engine::Handle<engine::SceneObject> self = ObjectHandle();
  engine::Handle<engine::SpriteRenderer> back = GetComponent<engine::SpriteRenderer>();
  engine::Tween::ScaleX(self, 0, kTurnSeconds).OnComplete([self, back, backOrder, done] {
    back->sortingOrder = backOrder;
    engine::Tween::ScaleX(self, 1, kTurnSeconds).OnComplete(done);
  });
}

void MatchingCard::Turned() {
  auto& t = ForRun();
  t.gameobjectsNames[t.doCheck] = Object().Name();
  ++t.doCheck;
  if (t.doCheck < 2) {
    SetTableColliders(true);
    SetOwnCollider(false);
    t.busy = false;
    return;
  }
  // The pair is judged the moment its second card is open, so no press can come between the
  // second turn and the answer.
  t.doCheck = 0;
  Compare();
}

engine::Handle<MatchingCard> MatchingCard::CardNamed(const std::string& name) const {
  for (auto& card : gameobjects)
    if (card->Name() == name) return card->GetComponent<MatchingCard>();
  return {};
}

void MatchingCard::Compare() {
  auto& t = ForRun();
  engine::Handle<MatchingCard> a = CardNamed(t.gameobjectsNames[0]);
  engine::Handle<MatchingCard> b = CardNamed(t.gameobjectsNames[1]);
  if (a->Picture() != b->Picture()) {
    SetTableColliders(false);
    Invoke("TurnPairBack", kTurnBackDelay);
    return;
  }
  engine::Log::Info("Match");
  engine::Handle<MatchingCard> pair[2] = {a, b};
  for (size_t i = 0; i < 2; ++i) {
    // A found pair keeps no collider: it stays open and out of play for good.
    if (auto box = pair[i]->GetComponent<engine::BoxCollider2D>()) engine::Destroy(*box);
    if (i < bursts.size() && bursts[i]) {
      bursts[i]->Stop();
      bursts[i]->GetTransform().SetPosition(pair[i]->GetTransform().Position());
      bursts[i]->Play();
    }
  }
  ++t.numberOfMatches;
  SetTableColliders(true);
  t.busy = false;
  if (t.numberOfMatches == kPairs) {
    CelebrateFinish(fireworks, nextButton);
  } else {
    services::PlaySound("card match");
  }
}

void MatchingCard::TurnPairBack() {
  auto& t = ForRun();
  engine::Handle<MatchingCard> cards[2] = {CardNamed(t.gameobjectsNames[0]),
                                           CardNamed(t.gameobjectsNames[1])};
  services::PlaySound("card flip");
  cards[0]->Turn(2, [] {});
  // Both halves take the same time, so the second card's end is the pair's end.
  engine::Handle<MatchingCard> self(this);
  cards[1]->Turn(2, [self] {
    self->SetTableColliders(true);
    ForRun().busy = false;
  });
}

void MatchingCard::Update() {
  if (OneTime) return;
  auto& t = ForRun();
  if (t.barDecrement >= 0) {
    t.barDecrement -= kBarPerCardPerSecond * engine::Time::DeltaTime();
    DrawBar();
  }
  if (t.barDecrement <= 0 && t.numberOfMatches != kPairs && !t.failureScheduled) {
    t.failureScheduled = true;
    Invoke("ShowFailure", kFailureDelay);
  }
  if (t.numberOfMatches == kPairs) OneTime = true;
}

void MatchingCard::DrawBar() const {
  if (!timeBar_) return;
  const float width = std::max(ForRun().barDecrement, 0.0f);
  timeBar_->size.x = width;
  // The bar shrinks towards its left end, where the clock stands.
  engine::Vec3 at = timeBar_->GetTransform().LocalPosition();
  at.x = (width - kFullBar) / 2;
  timeBar_->GetTransform().SetLocalPosition(at);
}

void MatchingCard::ShowFailure() {
  if (ForRun().numberOfMatches == kPairs) return;
  services::PlaySound("time up");
  engine::Vec3 size = fail->transform.LocalScale();
  fail->transform.SetLocalScale(0);
  fail->SetActive(true);
  engine::Tween::Scale(fail, size, kFinishPopSeconds).SetEase(engine::Ease::OutBack);
}

void MatchingCard::BackToSelection() {
  LeaveActivity(scenes::kSelection, /*unlock=*/false, "Clicked");
}

void MatchingCard::PlayAgain() {
  services::PlaySound("Clicked");
  // Straight back to the table, dealt anew: a child who wants another go gets it at once.
  OpenScene(scenes::kCardMatching);
}

void MatchingCard::Finish() {
  OpenThroughLoading(scenes::kSelection);
}

PELLOWIN_COMPONENT_AS(MatchingCard, "Check") {
  type.Field("gameobjects", &MatchingCard::gameobjects);
  type.Field("nextButton", &MatchingCard::nextButton);
  type.Field("popUp", &MatchingCard::popUp);
  type.Field("fail", &MatchingCard::fail);
  type.Field("bursts", &MatchingCard::bursts);
  type.Field("fireworks", &MatchingCard::fireworks);
  type.Method("ShowCards", &MatchingCard::ShowCards);
  type.Method("ShowFailure", &MatchingCard::ShowFailure);
  type.Method("TurnPairBack", &MatchingCard::TurnPairBack);
  type.Method("BackToSelection", &MatchingCard::BackToSelection);
  type.Method("PlayAgain", &MatchingCard::PlayAgain);
  type.Method("Finish", &MatchingCard::Finish);
}

}  // namespace game
