/*
 * Drives the waffle recipe from pieces dropped on targets. The component serves several targets,
 * and Dispatch picks the step from the piece's name and the target's own name. Steps are gated by
 * the manager's shared order: TryBegin must accept a step before anything moves, and Finish must
 * follow, or the recipe stays at that step. Long steps finish in a callback or at the end of a
 * tween chain, while Egg and MoveOut are entered from animations.
 */
#include "game/activities/waffle/WaffleCollision.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/activities/common/BatterSteps.h"
#include "game/activities/common/KitchenSteps.h"
#include "game/interaction/DragTool.h"

namespace game {

using engine::Handle;
using engine::SceneObject;
using engine::Tween;
using engine::TweenHandle;
using engine::Vec3;

namespace {

// The names the scene gives its dragged pieces and drop targets (compared exactly).
constexpr const char* kMilk = "Milk";
constexpr const char* kFlour = "flour";
constexpr const char* kButter = "BUTTER";
constexpr const char* kFullEgg = "full egg";
constexpr const char* kSpatula = "spatula";
constexpr const char* kSpoon = "spoon";
constexpr const char* kBowl = "bowl";
constexpr const char* kBatter = "Mixing1";
constexpr const char* kMaker = "Baker";
constexpr Vec3 kEggAt{-2.43f, -0.55f, 0};

}  // namespace

void WaffleCollision::Start() {
  Intro();
}

void WaffleCollision::Intro() {
  WaffleManager& m = *manager;
  // Every drop target starts the intro; it plays once, for the first.
  if (!m.order.TryBegin(WaffleManager::kIntro)) return;
  // The callback holds a handle and tests it, since the manager may be gone by the time the intro
  // ends.
  Handle<WaffleManager> mh = manager;
  kitchen::PlayIntro(Owner(), m.bowl, m.sugar, m.sugarIndicator, [mh] {
    if (mh) mh->order.Finish();
  });
}

void WaffleCollision::OnTriggerEnter2D(engine::Collider2D& other) {
  Dispatch(other, true);
}

void WaffleCollision::OnTriggerStay2D(engine::Collider2D& other) {
  // A piece held over its target while the step before still plays is taken as soon as its
  // step may run, without the child having to lift it off and bring it back.
  Dispatch(other, false);
}

// Shared by the enter and stay callbacks, so it can run many times for one piece; the order is
// what keeps a step from starting on each call. The entered flag limits the log to the first
// contact.
void WaffleCollision::Dispatch(engine::Collider2D& other, bool entered) {
  Handle<SceneObject> piece = other.ObjectHandle();
  if (!piece) return;
  if (entered) engine::Log::Info("check : " + piece->Name());
  // Pieces that tweens carry through a target are not held, so they trigger nothing.
  if (!drag::IsHeld(*piece)) return;
  WaffleManager& m = *manager;
  const std::string& name = piece->Name();
  const std::string& own = Object().Name();
  if (name == kFlour && own == kBowl) Ingredient(WaffleManager::kFlour, piece);
  if (name == kMilk && own == kBowl) Ingredient(WaffleManager::kMilk, piece);
  if (name == kButter && own == kBowl) Ingredient(WaffleManager::kButter, piece);
  // The names are tested before TryBegin because a successful TryBegin opens the step; the other
  // way round, an unrelated piece could open it.
  if (name == kFullEgg && own == kBowl && m.order.TryBegin(WaffleManager::kEgg)) {
    kitchen::CrackEgg(Owner(), piece, ObjectHandle(), kEggAt);
    // Finished at once so that the order is free when Egg asks to begin its own step, kEggCracked.
    m.order.Finish();  // the crack animation ends by calling Egg
  }
  if (name == kSpatula && own == kBowl && m.order.TryBegin(WaffleManager::kStir)) {
    kitchen::StirBatter(*piece, *m.butterLayer, *m.mixing, m.eggLayer, m.flourLayer, m.sugarLayer,
                        0.02f);
    m.order.Finish();  // the mixing animation ends by calling MoveOut
  }
  if (name == kSpoon && own == kBatter) {
    // Paste on the spoon means it is already loaded. This is tested before TryBegin, so that
    // leaving here opens no step.
    if (m.spoonPaste->transform.LocalScale().x > 0) return;
    if (!m.order.TryBegin(WaffleManager::kScoop)) return;
    Handle<WaffleManager> mh = manager;
    kitchen::ScoopBatter(Owner(), m.spoon, m.spoonPaste, m.spoonIndicator, m.spoon2Indicator,
                         m.Baker, m.mixing1, [mh] { mh->order.Finish(); });
  }
  // The paste must be at exactly full size. A spoon that reaches the maker while its paste is
  // still growing is refused, and the stay callback tries again.
  if (name == kSpoon && own == kMaker && m.spoonPaste->transform.LocalScale().x == 1)
    PourIntoMaker(piece);
}

// Fills in one pour description for milk, flour or butter and hands it to the shared kitchen
// routine. The next fields chain the pieces: milk brings on the flour, flour the butter, and
// butter the egg.
void WaffleCollision::Ingredient(int step, const Handle<SceneObject>& piece) {
  WaffleManager& m = *manager;
  if (!m.order.TryBegin(step)) return;
  kitchen::Ingredient pour;
  pour.piece = piece;
  pour.pourAt = {-2.43f, -0.55f, 0};
  switch (step) {
    case WaffleManager::kMilk:
      pour.sound = "water fill";
      // Milk uses the stream and layer fields named after sugar; no separate milk fields are used
      // here.
      pour.stream = m.sugarparticle;
      pour.layer = m.sugarLayer;
      pour.layerScale = {0.87f, 0.87f, 0.87f};
      pour.layerDelay = 0.5f;
      pour.uprightSeconds = 2;
      pour.next = m.flour;
      pour.nextHand = m.flourIndicator;
      break;
    case WaffleManager::kFlour:
      pour.sound = "powder";
      pour.stream = m.flourparticle;
      pour.layer = m.flourLayer;
      pour.layerScale = {0.5f, 0.5f, 0.5f};
      pour.layerDelay = 0.45f;
      pour.next = m.butter;
      pour.nextHand = m.butterIndicator;
      break;
    // Butter, the one other step Dispatch passes in. It has no stream or sound of its own: three
    // cubes with three points are supplied instead, and the pour position set above is replaced.
    default:
      engine::Log::Info("Butter Jumping");
      pour.pourAt = {-2.72f, -0.41f, 0};
      pour.clickWhenPlaced = true;
      pour.cubes = {m.buttercube1, m.buttercube2, m.buttercube3};
      pour.cubePoints = {{-0.41f, 0.66f, 0}, {-0.82f, 0.46f, 0}, {-0.14f, 0.5f, 0}};
      pour.bowl = m.bowl;
      pour.butterLayer = m.butterLayer;
      pour.leavesAlongX = true;
      pour.next = m.egg;
      pour.nextHand = m.eggIndicator;
      break;
  }
  Handle<WaffleManager> mh = manager;
  // The step stays open until the pour reports its end, so the next ingredient has to wait for it.
  kitchen::PourIngredient(Owner(), pour, [mh] { mh->order.Finish(); });
}

void WaffleCollision::Egg() {
  WaffleManager& m = *manager;
  if (!m.order.TryBegin(WaffleManager::kEggCracked)) return;
  Handle<WaffleManager> mh = manager;
  kitchen::EggCracked(Owner(), m.eggLayer, m.egg, m.spatula, m.spatulaIndicator,
                      [mh] { mh->order.Finish(); });
}

// Clears away the mixing stage and brings in the baking stage. The spatula, bowl and maker move
// one after another for 1 s each, so the spoon sets out about 3 s after the call.
void WaffleCollision::MoveOut() {
  WaffleManager& m = *manager;
  if (!m.order.TryBegin(WaffleManager::kMixed)) return;
  services::StopSound("mix");
  m.mixing->SetActive(false);
  m.mixing1->SetActive(true);
  if (m.sugarIndicator) engine::Destroy(*m.sugarIndicator);
  drag::SetAnimator(*m.spatula, false);
  m.spatula->SetActive(false);
  Handle<WaffleManager> mh = manager;
  StepChain(Owner())
      .Then([mh] {
        return Tween::Move(mh->spatula, {-30, 10, 0}, 1);
      })
      .Then([mh] {
        return Tween::Move(mh->bowl, {4.03f, -2.37f, 0}, 1);
      })
      .Then([mh] {
        return Tween::Move(mh->Baker, {-3.61f, -2.39f, 0}, 1);
      })
      .Then([mh] {
        // This tween is not returned, so the chain does not wait for it: the step finishes while
        // the spoon is still on its way.
        Tween::Move(mh->spoon, {4.79f, 3.19f, 0}, 1);
        kitchen::PointAt(mh->spoonIndicator, mh->spoon);
        mh->order.Finish();
        return TweenHandle();
      })
      .Play();
}

void WaffleCollision::PourIntoMaker(const Handle<SceneObject>& spoon) {
  WaffleManager& m = *manager;
  // The stay callback can ask for the pour again while the spoon is over the maker, so everything
  // below depends on this gate.
  if (!m.order.TryBegin(WaffleManager::kPour)) return;
  kitchen::HideHand(m.spoon2Indicator);
  kitchen::Accept(*spoon);
  kitchen::SetSpoonHint(spoon, {});
  kitchen::HideHand(m.spoonIndicator);
  services::PlaySound("Clicked");
  Handle<WaffleManager> mh = manager;
  // The tweens run in turn for 0.5, 0.8, 1, 0.8 and 0.6 s, so the button appears about 3.7 s after
  // the spoon is accepted.
  StepChain(Owner())
      .Then([spoon] {
        return Tween::Move(spoon, {-2.5f, 0.7f, 0}, 0.5f);
      })
      .Then([spoon] {
        return Tween::Rotate(spoon, {0, 0, 45}, 0.8f);
      })
      .Then([mh] {
        services::PlaySound("water fill");
        mh->pasteparticle->Play();
        // The spoon empties while the maker's layer fills. Both take 1 s, so waiting for the
        // returned one covers both.
        Tween::Scale(mh->spoonPaste, 0, 1);
        return Tween::Scale(mh->PasteLayer, 1, 1);
      })
      .Then([mh, spoon] {
        services::StopSound("water fill");
        mh->pasteparticle->Stop();
        return Tween::Rotate(spoon, {0, 0, 0}, 0.8f);
      })
      .Then([spoon] { return Tween::MoveX(spoon, 30, 0.6f); })
      .Then([mh] {
        // The bar and button come on only after the spoon has left, and the order is released with
        // them.
        mh->Bar->SetActive(true);
        mh->On->SetActive(true);
        kitchen::PointAt(mh->buttonIndicator, mh->On);
        mh->order.Finish();
        return TweenHandle();
      })
      .Play();
}

void WaffleCollision::SelectionScene() {
  services::PlaySound("Clicked");
  OpenThroughLoading(scenes::kSelection);
}

// Egg and MoveOut are reached by these registered names from the animations, so renaming one here
// means changing its callers too.
PELLOWIN_COMPONENT(WaffleCollision) {
  type.Field("manager", &WaffleCollision::manager);
  type.Method("Egg", &WaffleCollision::Egg);
  type.Method("MoveOut", &WaffleCollision::MoveOut);
  type.Method("SelectionScene", &WaffleCollision::SelectionScene);
}

}  // namespace game
