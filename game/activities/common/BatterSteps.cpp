/*
 * Plays the timed steps of batter making on scene objects handed in by the caller. A sequence is a
 * StepChain whose links start tweens and return the one the next link waits for; an empty handle
 * gives it nothing to wait for. Some functions build and play a chain of their own under the
 * owner, and those that take done report through it. CrackEggByHand, BeatBatter and DipSpoon only
 * append links to the caller's chain and leave playing it to the caller. Progress is kept in the
 * objects themselves: the scale of the spoon's paste, for one, tells ScoopBatter whether the spoon
 * is full.
 */
#include "game/activities/common/BatterSteps.h"

#include <memory>

#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/activities/common/KitchenSteps.h"
#include "game/activities/common/StepChain.h"
#include "game/interaction/DragTool.h"

namespace game::kitchen {

using engine::Handle;
using engine::SceneObject;
using engine::Tween;
using engine::TweenHandle;
using engine::Vec3;

namespace {

constexpr Vec3 kTilt{0, 0, -60};
constexpr float kTiltSeconds = 1.5f;
constexpr float kPourSeconds = 1.5f;
// Each cube starts when the one before has landed, so four cubes take 2 s.
constexpr float kCubeSeconds = 0.5f;
constexpr float kEggBreakAfter = 1.1f;

// The butter cubes jump into the bowl one after another; done when the last has landed.
void JumpCubes(const Handle<engine::Component>& owner, const Ingredient& step, size_t i,
               std::function<void()> done) {
  if (i >= step.cubes.size()) {
    done();
    return;
  }
  const Handle<SceneObject>& cube = step.cubes[i];
  // Reparented first, because the jump's target is local: cubePoints are places inside the bowl.
  // There must be a point for each cube, as at() throws when the list is shorter.
  cube->SetParent(step.bowl, true);
  Tween::LocalJump(cube, step.cubePoints.at(i), 1, 1, kCubeSeconds).SetOwner(owner);
  // Lasts as long as the jump, so its completion stands for the landing and starts the next cube.
  Tween::LocalRotate(cube, {0, 0, 0}, kCubeSeconds)
      .SetOwner(owner)
      .OnComplete([owner, step, i, done] {
        // If the owner is gone by now, the remaining cubes stay put and done is not called.
        if (owner) JumpCubes(owner, step, i + 1, done);
      });
}

}  // namespace

namespace {

// With sound false only the streams stop and the sound plays out, as StreamsBeforeTurn asks.
void Quieten(const Pouring& pour, bool sound) {
  for (auto& stream : pour.streams)
    stream->Stop();
  if (sound) services::StopSound(pour.sound);
}

}  // namespace

void PourOut(const Handle<engine::Component>& owner, const Pouring& pour,
             std::function<void()> done) {
  using Quiet = Pouring::Quiet;
  Handle<SceneObject> piece = pour.piece;
  StepChain chain(owner);
  if (pour.tipWhileMoving) {
    // Only the turn is returned, so tiltSeconds alone times this link: with a move of 1 s and a
    // tilt of 0.5 s, the pour starts halfway through the carry.
    chain.Then([pour] {
      Tween::Move(pour.piece, pour.pourAt, pour.moveSeconds);
      return Tween::Rotate(pour.piece, pour.tilt, pour.tiltSeconds);
    });
  } else {
    chain.Then([pour] { return Tween::Move(pour.piece, pour.pourAt, pour.moveSeconds); })
        .Then([pour] { return Tween::Rotate(pour.piece, pour.tilt, pour.tiltSeconds); });
  }
  chain
      .Then([pour] {
        services::PlaySound(pour.sound);
        for (auto& stream : pour.streams)
          stream->Play();
        for (auto& stream : pour.endAtPour)
          stream->Stop();
        // The wait follows the last layer in the list, not the longest. A layer with delay 0.5 and
        // seconds 1 ends at 1.5 s, so the layer that finishes latest belongs at the end. With no
        // layers the handle stays empty.
        TweenHandle last;
        for (const Pouring::Layer& layer : pour.layers)
          last = Tween::Scale(layer.object, layer.scale, layer.seconds).SetDelay(layer.delay);
        return last;
      })
      .Then([pour] {
        if (pour.quiet != Quiet::AfterTurn) Quieten(pour, pour.quiet == Quiet::BeforeTurn);
        return Tween::Rotate(pour.piece, pour.turnTo, pour.turnSeconds);
      })
      .Then([pour] {
        // This link starts when the turn has finished, which is what makes the stop fall after it.
        if (pour.quiet == Quiet::AfterTurn) Quieten(pour, true);
        return Tween::MoveX(pour.piece, pour.offX, pour.offSeconds);
      })
      .Then([pour, done] {
        if (pour.hideWhenOff) pour.piece->SetActive(false);
        TweenHandle slide = Tween::MoveX(pour.next, pour.nextX, pour.nextSeconds);
        // done has two places to run, here or in Play's callback, and waitForNext picks exactly
        // one of them.
        if (pour.waitForNext) return slide;
        done();
        return TweenHandle();
      })
      .Play([pour, done] {
        if (pour.waitForNext) done();
      });
}

void PlayIntro(const Handle<engine::Component>& owner, const Handle<SceneObject>& bowl,
               const Handle<SceneObject>& sugar, const Handle<SceneObject>& sugarHand,
               std::function<void()> done) {
  StepChain(owner)
      .Then([bowl] {
        return Tween::Move(bowl, {0, -1.95f, 0}, 1);
      })
      .Then([sugar, sugarHand, done = std::move(done)] {
        // The slide is not returned, so done does not wait for it. Here done may be empty, while
        // PourOut and PourIngredient call theirs untested.
        Tween::Move(sugar, kIngredientInReach, 1);
        PointAt(sugarHand, sugar);
        if (done) done();
        return TweenHandle();
      })
      .Play();
}

void PourIngredient(const Handle<engine::Component>& owner, const Ingredient& step,
                    std::function<void()> done) {
  Handle<SceneObject> piece = step.piece;
  Accept(*piece, /*retireTool=*/true);
  piece->transform.SetPosition(step.pourAt);
  if (step.clickWhenPlaced) services::PlaySound("Clicked");
  // A piece without a DragTool has no pick-up point, so it leaves from pourAt instead.
  auto home = std::make_shared<Vec3>(step.pourAt);
  if (auto tool = piece->GetComponent<DragTool>()) *home = tool->originalPosition;

  StepChain(owner)
      .Then([piece] { return Tween::Rotate(piece, kTilt, kTiltSeconds); })
      .Then([owner, step] {
        // An empty cubes list is what marks a poured ingredient, which needs stream and layer;
        // with cubes, bowl, cubePoints and butterLayer are needed instead. The link after this one
        // repeats the test and must agree with it.
        if (step.cubes.empty()) {
          services::PlaySound(step.sound);
          step.stream->Play();
          return Tween::Scale(step.layer, step.layerScale, kPourSeconds).SetDelay(step.layerDelay);
        }
        // The cubes time the pour: a clock that ends when the last has landed.
        auto clock = std::make_shared<float>(0.0f);
        auto landed = std::make_shared<bool>(false);
        // The 3600 s are only a ceiling: with three cubes the clock is ended after about 1.5 s.
        TweenHandle wait =
            Tween::To([clock] { return *clock; }, [clock](float v) { *clock = v; }, 1.0f, 3600)
                .SetOwner(owner);
        // Kill(true) completes the clock rather than dropping it, so the chain moves on. The list
        // is not empty in this branch, so this cannot happen before the clock has been returned to
        // the chain.
        JumpCubes(owner, step, 0, [wait]() mutable { wait.Kill(true); });
        return wait;
      })
      .Then([piece, step] {
        if (step.cubes.empty()) {
          step.stream->Stop();
          services::StopSound(step.sound);
        } else {
          // The cubes are children of the bowl by now and would stay visible in it beside the
          // melted layer.
          for (auto& cube : step.cubes)
            cube->SetActive(false);
          step.butterLayer->SetActive(true);
        }
        return Tween::Rotate(piece, {0, 0, 0}, step.uprightSeconds);
      })
      .Then([piece, home, step] {
        piece->transform.SetPosition(*home);
        // MoveX keeps the height of the pick-up point; the other exit also drifts to height 1.
        if (step.leavesAlongX) return Tween::MoveX(piece, -30, 1);
        return Tween::Move(piece, {-30, 1, 0}, 1);
      })
      .Then([piece, step, done] {
        piece->SetActive(false);
        Tween::Move(step.next, kIngredientInReach, 1);
        PointAt(step.nextHand, step.next);
        done();
        return TweenHandle();
      })
      .Play();
}

void CrackEgg(const Handle<engine::Component>& owner, const Handle<SceneObject>& egg,
              const Handle<SceneObject>& bowl, Vec3 at) {
  egg->SetParent(bowl, true);
  Accept(*egg);
  egg->transform.SetPosition(at);
  drag::SetAnimator(*egg, true);
  StepChain(owner)
      .Wait(kEggBreakAfter)
      .Then([] {
        services::PlaySound("egg break");
        return TweenHandle();
      })
      .Play();
}

void EggCracked(const Handle<engine::Component>& owner, const Handle<SceneObject>& eggLayer,
                const Handle<SceneObject>& egg, const Handle<SceneObject>& spatula,
                const Handle<SceneObject>& spatulaHand, std::function<void()> done) {
  eggLayer->GetComponent<engine::SpriteRenderer>()->SetEnabled(true);
  // Timed apart from the spatula, which is the player's to pick up as soon as it shows.
  Tween::Move(spatula, {-4.86f, 1.35f, 0}, 1).SetDelay(2);
  // The 3 s are the spatula's 2 s delay plus its 1 s slide, so the hand appears as it arrives.
  // Change these numbers together.
  StepChain(owner)
      .Wait(3)
      .Then([egg, spatula, spatulaHand, done] {
        egg->SetActive(false);
        PointAt(spatulaHand, spatula);
        done();
        return TweenHandle();
      })
      .Play();
}

void StirBatter(SceneObject& spatula, SceneObject& butterLayer, SceneObject& mixing,
                const Handle<SceneObject>& eggLayer, const Handle<SceneObject>& flourLayer,
                const Handle<SceneObject>& sugarLayer, float layersSeconds) {
  Accept(spatula);
  drag::SetAnimator(spatula, true);
  butterLayer.SetActive(false);
  services::PlaySound("mix");
  ToDefaultLayer(spatula);
  drag::SetAnimator(mixing, true);
  // The egg layer is gone almost at once, while flour and sugar sink over layersSeconds.
  Tween::Scale(eggLayer, 0, 0.03f);
  Tween::Scale(flourLayer, 0, layersSeconds);
  Tween::Scale(sugarLayer, 0, layersSeconds);
}

void SetSpoonHint(const Handle<SceneObject>& spoon, const Handle<SceneObject>& hand) {
  auto tool = spoon->GetComponent<DragTool>();
  if (!tool) return;
  tool->ind = hand;
  // An empty hand clears the hint and the flag together, so the tool is not left showing a hand it
  // lacks.
  tool->showIndicator = bool(hand);
}

bool ScoopBatter(const Handle<engine::Component>& owner, const Handle<SceneObject>& spoon,
                 const Handle<SceneObject>& spoonPaste, const Handle<SceneObject>& emptyHand,
                 const Handle<SceneObject>& fullHand, const Handle<SceneObject>& fullTarget,
                 const Handle<SceneObject>& batter, std::function<void()> done) {
  // The paste's x scale is the record of a full spoon: FillSpoon brings it to 1, and whoever
  // empties the spoon must bring it back to 0 before the next scoop.
  if (spoonPaste->transform.LocalScale().x > 0) return false;
  SetSpoonHint(spoon, {});
  HideHand(emptyHand);
  services::PlaySound("Clicked");
  // Off before the batter is scaled, since a running clip could write its own scale over the
  // tween.
  drag::SetAnimator(*batter, false);
  // The target scale is worked out now, from the batter's present size: 0.1 less on each axis, so
  // a batter at 1 goes to 0.9 and the next scoop takes it to 0.8.
  StepChain(owner)
      .Then(FillSpoon(owner, spoonPaste, batter,
                      batter->transform.LocalScale() - Vec3{0.1f, 0.1f, 0.1f}))
      .Then([fullHand, fullTarget, done] {
        // Not the spoon's drop hint: the hand stays on the target while the spoon is carried.
        PointAt(fullHand, fullTarget);
        done();
        return TweenHandle();
      })
      .Play();
  // Returned at once, while the spoon is still filling; done follows about 0.5 s later.
  return true;
}

StepChain& CrackEggByHand(StepChain& chain, const EggByHand& step) {
  return chain.Then([step] { return Tween::Move(step.egg, step.over, 0.5f); })
      .Then([step] {
        step.egg->SetActive(false);
        services::PlaySound("egg");
        step.brokenShell->SetActive(true);
        step.yolk->SetActive(true);
        // Not waited for: the yolk is full-grown at 1.5 s and falls for another 0.5 s.
        Tween::Scale(step.yolk, 1.6f, 1.5f);
        // The landing place is read when this link runs, so it is where the bowl's egg stands at
        // that moment.
        return Tween::Move(step.yolk, step.bowlEgg->transform.Position(), 2);
      })
      .Then([step] {
        step.yolk->SetActive(false);
        // Shown by scale and not by SetActive, so the bowl's egg has to be active already, at
        // scale 0 until now.
        return Tween::Scale(step.bowlEgg, 1, 0);
      })
      .Wait(2)
      .Then([step] { return Tween::LocalMoveX(step.brokenShell, step.shellOffX, 2); });
}

StepChain& BeatBatter(StepChain& chain, const Beating& step) {
  return chain.Then([step] { return Tween::Move(step.beater, step.beatAt, 1); })
      .Then([step] {
        step.beater->SetActive(false);
        step.beaterAtWork->SetActive(true);
        step.batter->SetActive(true);
        // The clip is optional: the fixed wait below times the beating, not the clip's length.
        if (auto anim = step.bowl->GetComponent<engine::Animator>()) {
          anim->SetEnabled(true);
          anim->Play("beat");
        }
        services::PlaySound("eggBeating");
        return TweenHandle();
      })
      .Wait(2)
      .Then([step] { return Tween::MoveX(step.beaterAtWork, step.offX, 1); })
      .Then([step] {
        // Runs after the beater's 1 s exit, so the sound lasts about 3 s in all.
        services::StopSound("eggBeating");
        return Tween::MoveX(step.bowl, step.offX, 1);
      });
}

StepChain::Link FillSpoon(const Handle<engine::Component>& owner,
                          const Handle<SceneObject>& spoonPaste, const Handle<SceneObject>& batter,
                          Vec3 batterTo) {
  return [owner, spoonPaste, batter, batterTo] {
    // The chain waits only for the paste's tween. This one has the same length and is tied to the
    // owner directly.
    Tween::Scale(batter, batterTo, 0.5f).SetOwner(owner);
    return Tween::Scale(spoonPaste, 1, 0.5f);
  };
}

StepChain& DipSpoon(StepChain& chain, const Handle<engine::Component>& owner,
                    const Handle<SceneObject>& spoon, Vec3 dipAt,
                    const Handle<SceneObject>& spoonPaste, const Handle<SceneObject>& batter,
                    Vec3 batterTo) {
  // batterTo is a final scale, not a step down as in ScoopBatter, so repeated dips need a smaller
  // value each time. One dip takes 0.3 s plus 0.5 s of filling.
  return chain.Then([spoon, dipAt] { return Tween::Move(spoon, dipAt, 0.3f); })
      .Then(FillSpoon(owner, spoonPaste, batter, batterTo));
}

}  // namespace game::kitchen
