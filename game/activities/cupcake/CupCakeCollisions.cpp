/*
 * Runs the cupcake kitchen from the first ingredient to the baked tray going on to decoration. The
 * component sits on several drop targets, and Dispatch picks the action from the names of the held
 * piece and of its own object. They share the manager's StepOrder, so a piece brought out of turn
 * does nothing. Egg, MoveOut and AfterBake are entered by name, from animations or a timed Invoke,
 * and check the same order. Filling the molds differs: Scoop and FillMold repeat within one step,
 * which only the last mold claims.
 */
#include "game/activities/cupcake/CupCakeCollisions.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/activities/common/BatterSteps.h"
#include "game/activities/common/KitchenSteps.h"
#include "game/interaction/CupCakeDrag.h"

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
constexpr const char* kTray = "tray";
constexpr const char* kBowl = "bowl";
constexpr const char* kMixing = "Mixing";
constexpr const char* kOvenTarget = "trayCollider";
constexpr Vec3 kEggAt{-2.43f, -0.55f, 0};

void SetCollider(const Handle<SceneObject>& object, bool on) {
  drag::SetFirstCollider(*object, on);
}

void SetRenderer(const Handle<SceneObject>& object, bool on) {
  object->GetComponent<engine::SpriteRenderer>()->SetEnabled(on);
}

}  // namespace

void CupCakeCollisions::Start() {
  Intro();
}

void CupCakeCollisions::Intro() {
  CupCakeManagers& m = *manager;
  // Every drop target starts the intro; it plays once, for the first.
  if (!m.order.TryBegin(CupCakeManagers::kIntro)) return;
  Handle<CupCakeManagers> mh = manager;
  // The intro step stays playing until this callback, so ingredients brought early are refused; a
  // stay event can take them afterwards if they are still held.
  kitchen::PlayIntro(Owner(), m.bowl, m.sugar, m.sugarIndicator, [mh] {
    if (mh) mh->order.Finish();
  });
}

void CupCakeCollisions::OnTriggerEnter2D(engine::Collider2D& other) {
  Dispatch(other, true);
}

void CupCakeCollisions::OnTriggerStay2D(engine::Collider2D& other) {
  // A piece held over its target while the step before still plays is taken as soon as its
  // step may run, without the child having to lift it off and bring it back.
  Dispatch(other, false);
}

void CupCakeCollisions::Dispatch(engine::Collider2D& other, bool entered) {
  Handle<SceneObject> piece = other.ObjectHandle();
  if (!piece) return;
  if (entered) engine::Log::Info("check : " + piece->Name());
  // A piece that only slides across a target on a tween is ignored.
  if (!drag::IsHeld(*piece)) return;
  const std::string& name = piece->Name();
  const std::string& own = Object().Name();
  if (name == kFlour && own == kBowl) Ingredient(CupCakeManagers::kFlour, piece);
  if (name == kMilk && own == kBowl) Ingredient(CupCakeManagers::kMilk, piece);
  if (name == kButter && own == kBowl) Ingredient(CupCakeManagers::kButter, piece);
  // TryBegin stands last in the condition because it claims the step: evaluated for another pair
  // of names, it would leave the step playing with nothing to finish it.
  if (name == kFullEgg && own == kBowl && manager->order.TryBegin(CupCakeManagers::kEgg)) {
    kitchen::CrackEgg(Owner(), piece, ObjectHandle(), kEggAt);
    // Finished at once, since Egg's own TryBegin is refused while this step still counts as
    // playing.
    manager->order.Finish();  // the crack animation ends by calling Egg
  }
  if (name == kSpatula && own == kBowl && manager->order.TryBegin(CupCakeManagers::kStir)) {
    CupCakeManagers& m = *manager;
    kitchen::StirBatter(*piece, *m.butterLayer, *m.mixing, m.eggLayer, m.flourLayer, m.sugarLayer,
                        0.01f);
    m.order.Finish();  // the mixing animation ends by calling MoveOut
  }
  if (name == kSpoon && own == kMixing) {
    Scoop();
    return;
  }
  // A substring test, so "mold 2", "mold 3" and "mold 4" all pass; FillMold tells them apart by
  // full name.
  if (name == kSpoon && own.find("mold") != std::string::npos) FillMold(ObjectHandle());
  if (name == kTray && own == kOvenTarget) Bake(piece);
}

void CupCakeCollisions::Ingredient(int step, const Handle<SceneObject>& piece) {
  CupCakeManagers& m = *manager;
  // Stay events call this repeatedly while the piece is held here; the first accepted call claims
  // the step and the others are refused.
  if (!m.order.TryBegin(step)) return;
  kitchen::Ingredient pour;
  pour.piece = piece;
  pour.pourAt = {-2.43f, -0.55f, 0};
  pour.leavesAlongX = false;
  switch (step) {
    case CupCakeManagers::kMilk:
      pour.sound = "water fill";
      pour.stream = m.sugarparticle;
      pour.layer = m.sugarLayer;
      pour.layerScale = {0.95f, 0.9f, 0.9f};
      pour.layerDelay = 0.55f;
      pour.uprightSeconds = 2;
      pour.next = m.flour;
      pour.nextHand = m.flourIndicator;
      break;
    case CupCakeManagers::kFlour:
      pour.sound = "powder";
      pour.stream = m.flourparticle;
      pour.layer = m.flourLayer;
      pour.layerScale = {0.5f, 0.5f, 0.5f};
      pour.layerDelay = 0.3f;
      pour.next = m.butter;
      pour.nextHand = m.butterIndicator;
      break;
    // Butter, the one other step Dispatch passes in. It sets cubes and their points where milk and
    // flour set a stream and a layer scale.
    default:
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
  Handle<CupCakeManagers> mh = manager;
  kitchen::PourIngredient(Owner(), pour, [mh] { mh->order.Finish(); });
}

void CupCakeCollisions::Egg() {
  CupCakeManagers& m = *manager;
  if (!m.order.TryBegin(CupCakeManagers::kEggCracked)) return;
  Handle<CupCakeManagers> mh = manager;
  kitchen::EggCracked(Owner(), m.eggLayer, m.egg, m.spatula, m.spatulaIndicator,
                      [mh] { mh->order.Finish(); });
}

void CupCakeCollisions::MoveOut() {
  CupCakeManagers& m = *manager;
  if (!m.order.TryBegin(CupCakeManagers::kMixed)) return;
  services::StopSound("mix");
  drag::SetAnimator(*m.spatula, false);
  m.spatula->SetActive(false);
  Handle<CupCakeManagers> mh = manager;
  // Each returned Move makes the next link wait, so spatula, bowl and tray go one after another, 1
  // second each.
  StepChain(Owner())
      .Then([mh] {
        return Tween::Move(mh->spatula, {-30, 10, 0}, 1);
      })
      .Then([mh] {
        return Tween::Move(mh->bowl, {-4.03f, -2.37f, 0}, 1);
      })
      .Then([mh] {
        return Tween::Move(mh->tray, {2.61f, -2.39f, 0}, 1);
      })
      .Then([mh] {
        // The spoon's tween is not returned and the empty handle ends the link at once, so the
        // spoon step opens while the spoon is still sliding in.
        Tween::Move(mh->spoon, {-4.79f, 3.19f, 0}, 1);
        kitchen::PointAt(mh->spoonIndicator, mh->spoon);
        mh->order.Finish();
        return TweenHandle();
      })
      .Play();
}

void CupCakeCollisions::Scoop() {
  CupCakeManagers& m = *manager;
  // Looks at the order without claiming it, because one spoon step covers the scoops for three
  // molds; a claim here would shut out FillMold, which needs the step idle.
  if (m.order.Current() != CupCakeManagers::kSpoon || m.order.Playing()) return;
  // The next mold open for batter is where the full spoon's hand points.
  Handle<SceneObject> nextMold = m.mold2;
  // FillMold closes a filled mold's collider and opens the next, so the first enabled one is the
  // target: with mold 2 off and mold 3 on, the hand goes to mold 3. If none is on, mold2 stays the
  // choice.
  for (auto* mold : {&m.mold2, &m.mold3, &m.mold4})
    if (auto c = (*mold)->GetComponent<engine::Collider2D>(); c && c->Enabled()) {
      nextMold = *mold;
      break;
    }
  kitchen::ScoopBatter(Owner(), m.spoon, m.spoonPaste, m.spoonIndicator, m.spoon2Indicator,
                       nextMold, m.mixing, [] {});
}

void CupCakeCollisions::FillMold(const Handle<SceneObject>& target) {
  CupCakeManagers& m = *manager;
  if (m.order.Current() != CupCakeManagers::kSpoon || m.order.Playing()) return;
  // Scale 1 means a full spoon: paste at scale 0 is about 1.73 away and is refused. Once the chain
  // has begun to shrink it, further stay events are refused too.
  if (engine::Vec3::Distance(m.spoonPaste->transform.LocalScale(), {1, 1, 1}) >= 0.00001f) return;
  kitchen::HideHand(m.spoon2Indicator);
  kitchen::SetSpoonHint(m.spoon, {});
  const std::string& name = target->Name();
  Handle<CupCakeManagers> mh = manager;
  Handle<CupCakeCollisions> self(this);
  const bool last = name == "mold 4";
  // The result can be ignored, as the test above already found kSpoon current and idle. Only mold
  // 4 claims the step, which then stays playing until ToOven's last link calls Finish.
  if (last) m.order.TryBegin(CupCakeManagers::kSpoon);
  // After each of the first two molds the spoon's hand comes back for the next spoonful.
  auto again = [mh] {
    kitchen::SetSpoonHint(mh->spoon, mh->spoonIndicator);
    kitchen::PointAt(mh->spoonIndicator, mh->spoon);
  };
  // The links capture name as a copied string, so they do not depend on the target object when
  // they run later.
  StepChain(Owner())
      .Then([mh] { return Tween::Scale(mh->spoonPaste, 0, 0.3f); })
      .Then([mh, name] {
        CupCakeManagers& k = *mh;
        if (name == "mold 2") {
          services::PlaySound("Clicked");
          SetCollider(k.mold2, false);
          return Tween::Scale(k.moldPaste2, 1, 1);
        }
        if (name == "mold 3") {
          services::PlaySound("Clicked");
          return Tween::Scale(k.moldPaste3, 1, 1);
        }
        if (name == "mold 4") {
          if (auto c = k.spoon->GetComponent<engine::Collider2D>()) c->isTrigger = false;
          kitchen::HideHand(k.spoon2Indicator);
          kitchen::HideHand(k.spoonIndicator);
          services::PlaySound("Clicked");
          SetCollider(k.bowl, false);
          return Tween::Scale(k.moldPaste4, 1, 0.5f);
        }
        return TweenHandle();
      })
      .Then([mh, self, name, again] {
        CupCakeManagers& k = *mh;
        if (name == "mold 2") {
          SetCollider(k.mold2, false);
          // Opened only once mold 2 is full, which lets Scoop find mold 3 as the next target.
          SetCollider(k.mold3, true);
          again();
        } else if (name == "mold 3") {
          SetCollider(k.mold3, false);
          SetCollider(k.mold4, true);
          again();
        } else if (name == "mold 4") {
          self->ToOven();
        } else {
          // A mold the scene does not know: the spoonful is lost, the hand back on the spoon.
          again();
        }
        return TweenHandle();
      })
      .Play();
}

// Swaps the kitchen for the oven behind the cutScene image: fade it in, move things while it is
// up, fade it out. FillMold enters with the spoon step still playing, which keeps other steps out
// until the tray can be dragged.
void CupCakeCollisions::ToOven() {
  CupCakeManagers& m = *manager;
  SetCollider(m.mold4, false);
  SetCollider(m.spoon, false);
  if (auto tool = m.spoon->GetComponent<DragTool>()) {
    tool->LetGo();
    tool->SetEnabled(false);
  }
  m.cutScene->SetActive(true);
  auto cover = m.cutScene->GetComponent<engine::Image>();
  Handle<CupCakeManagers> mh = manager;
  StepChain(Owner())
      .Then([cover] { return Tween::Fade(cover, 1, 0.5f).SetDelay(1); })
      .Then([mh] {
        return Tween::Move(mh->bowl, {-30, 0, 0}, 0.1f);
      })
      .Then([mh] {
        mh->bowl->SetActive(false);
        // Both moves take 0.1 seconds, so waiting on the spoon's covers the tray's too. That
        // matters because a later link moves the tray again.
        Tween::Move(mh->tray, {20, 0, 0}, 0.1f);
        mh->spoon->SetActive(false);
        return Tween::Move(mh->spoon, {-20, 6, 0}, 0.1f);
      })
      .Then([mh] {
        return Tween::Move(mh->oven, {1.26f, -0.76f, 0}, 0.1f);
      })
      .Then([mh] {
        return Tween::Move(mh->tray, {4.17f, -4.19f, 0}, 0.1f);
      })
      .Then([mh, cover] {
        // Not returned, so the tray gets its drag tool and the bake step opens while the cover is
        // still clearing.
        Tween::Fade(cover, 0, 1);
        kitchen::PointAt(mh->trayIndicator, mh->tray);
        engine::Log::Info("agya");
        auto tool = mh->tray->AddComponent<CupCakeDrag>();
        tool->ind = mh->trayIndicator;
        tool->showIndicator = true;
        SetCollider(mh->tray, true);
        mh->order.Finish();
        return TweenHandle();
      })
      .Play();
}

void CupCakeCollisions::Bake(const Handle<SceneObject>& tray) {
  CupCakeManagers& m = *manager;
  // The step claimed here is finished by AfterBake's chain, not by this one; AfterBake does
  // nothing unless it is still playing.
  if (!m.order.TryBegin(CupCakeManagers::kBake)) return;
  services::PlaySound("Clicked");
  kitchen::HideHand(m.trayIndicator);
  SetCollider(m.tray, false);
  if (auto tool = tray->GetComponent<DragTool>()) {
    tool->isColide = false;
    tool->SetEnabled(false);
    engine::Destroy(*tool);
  }
  kitchen::ToDefaultLayer(*tray);
  for (SceneObject* o : {&*m.mold2, &*m.mold3, &*m.mold4, &*m.bakeCake2, &*m.bakeCake3,
                         &*m.bakeCake4, &*m.moldPaste2, &*m.moldPaste3, &*m.moldPaste4})
    kitchen::ToDefaultLayer(*o);
  Handle<CupCakeManagers> mh = manager;
  Handle<CupCakeCollisions> self(this);
  StepChain(Owner())
      .Then([tray] {
        // All three tweens last 1 second, so returning the last one makes the door close when the
        // tray has come to rest.
        Tween::Move(tray, {0, -1.5f, 0}, 1);
        Tween::Rotate(tray, {-40.6f, 0, 0}, 1);
        return Tween::Scale(tray, 0.94f, 1);
      })
      .Then([mh, self] {
        CupCakeManagers& k = *mh;
        services::PlaySound("oven");
        SetRenderer(k.ovenClosedDoor, true);
        SetRenderer(k.ovenOpenDoor, false);
        SetRenderer(k.ovenLight, true);
        SetRenderer(k.off, false);
        SetRenderer(k.on, true);
        // The cakes grow for 3.5 of the 5 seconds before AfterBake, leaving 1.5 at full size.
        for (auto* cake : {&k.bakeCake2, &k.bakeCake3, &k.bakeCake4})
          Tween::Scale(*cake, 1.4f, 3.5f);
        self->Invoke("AfterBake", 5);
        return TweenHandle();
      })
      .Play();
}

void CupCakeCollisions::AfterBake() {
  CupCakeManagers& m = *manager;
  // Takes out the tray the oven holds: only while the bake step plays.
  if (m.order.Current() != CupCakeManagers::kBake || !m.order.Playing()) return;
  services::StopSound("oven");
  services::PlaySound("ding");
  SetRenderer(m.ovenClosedDoor, false);
  SetRenderer(m.ovenLight, false);
  SetRenderer(m.ovenOpenDoor, true);
  SetRenderer(m.on, false);
  SetRenderer(m.off, true);
  auto cover = m.cutScene->GetComponent<engine::Image>();
  Handle<CupCakeManagers> mh = manager;
  // The oven and tray are moved away only after the cover has faded in, and the cover clears only
  // when finalTray and the panel are in place.
  StepChain(Owner())
      .Then([mh] {
        Tween::Scale(mh->tray, 1.398902f, 1);
        Tween::Move(mh->tray, {3.97f, -4.28f, 0.070736f}, 1);
        return Tween::Rotate(mh->tray, {0, 0, 0}, 1);
      })
      .Then([mh, cover] {
        mh->cutScene->SetActive(true);
        return Tween::Fade(cover, 1, 0.5f);
      })
      .Then([mh] {
        return Tween::Move(mh->oven, {20, 10, 0}, 0.1f);
      })
      .Then([mh] {
        mh->oven->SetActive(false);
        return Tween::Move(mh->tray, {20, 10, 0}, 0.1f);
      })
      .Then([mh] {
        return Tween::Move(mh->finalTray, {0, -2.3201f, 0}, 0.1f);
      })
      .Then([mh] {
        // Child 0 is sent off without being waited for; child 1 starts 0.5 seconds later with the
        // same 0.1 length, so its end marks both as arrived.
        Tween::LocalMoveY(mh->panel->GetChild(0), 58, 0.1f);
        kitchen::PointAt(mh->decorationIndicator, mh->panel->GetChild(0));
        return Tween::LocalMoveY(mh->panel->GetChild(1), -36, 0.1f).SetDelay(0.5f);
      })
      .Then([cover] { return Tween::Fade(cover, 0, 0.7f); })
      .Then([mh] {
        mh->cutScene->SetActive(false);
        // Closes the bake step that Bake claimed.
        mh->order.Finish();
        return TweenHandle();
      })
      .Play();
}

void CupCakeCollisions::SelectionScene() {
  services::PlaySound("Clicked");
  OpenThroughLoading(scenes::kSelection);
}

PELLOWIN_COMPONENT(CupCakeCollisions) {
  type.Field("manager", &CupCakeCollisions::manager);
  // Callers use these strings, not the C++ names: Bake's Invoke asks for "AfterBake", so a renamed
  // entry must be renamed there too.
  type.Method("Egg", &CupCakeCollisions::Egg);
  type.Method("MoveOut", &CupCakeCollisions::MoveOut);
  type.Method("AfterBake", &CupCakeCollisions::AfterBake);
  type.Method("CupCakeMake", &CupCakeCollisions::CupCakeMake);
  type.Method("SelectionScene", &CupCakeCollisions::SelectionScene);
}

}  // namespace game
