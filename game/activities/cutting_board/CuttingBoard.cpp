/*
 * Runs the cutting of three items as timed chains of tweens, the player supplying only the drag
 * that starts a stroke. Intro arms the knife; its KnifeDrag calls KnifeCut, which plays the stroke
 * and then either arms the knife again or hands over to ItemDone to bring on the next item.
 * itemToCut and knifeCounter together select the stroke's points and piece. The knife is not armed
 * again until the stroke or the change of item is over, which keeps two strokes from overlapping.
 */
#include "game/activities/cutting_board/CuttingBoard.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/GameServices.h"
#include "game/activities/common/ActivityFinish.h"
#include "game/activities/common/StepChain.h"
#include "game/activities/common/StepIndicator.h"
#include "game/activities/cutting_board/KnifeDrag.h"
#include "game/shell/SceneFlow.h"

namespace game {

using engine::Ease;
using engine::Tween;
using engine::TweenHandle;
using engine::Vec3;

namespace {

// The board and the tomato land here during the intro, the onion and the cheese when ItemDone
// brings them on.
constexpr Vec3 kBoardAt{0, -2.4f, 0};
constexpr Vec3 kTomatoAt{0, 0.5f, 0};
constexpr Vec3 kOnionAt{-1, -0.5f, 0};
constexpr Vec3 kCheeseAt{-2.13f, -0.4118261f, 0};
// Finished items are moved far to the right and stay active; only the knife is also switched off
// once it gets there.
constexpr Vec3 kItemGone{50, 0, 0};
constexpr Vec3 kKnifeGone{50, -2, 0};

}  // namespace

// The slides run one after another, 1 + 1 + 1.5 = 3.5 seconds in all, and the knife gets its drag
// only after the last, so it cannot be grabbed while it is still being moved in.
void CuttingBoard::Intro() {
  knifeCounter = 0;
  StepChain(Self())
      .Then([this] {
        return Tween::Move(cuttingBoard, kBoardAt, 1).SetEase(Ease::InOutElastic, 0.5f, 0.5f);
      })
      .Then([this] {
        return Tween::Move(tomato, kTomatoAt, 1).SetEase(Ease::InOutElastic, 0.5f, 0.5f);
      })
      .Then([this] {
        return Tween::Move(knife, kKnifeRest, 1.5f).SetEase(Ease::InOutElastic, 0.75f, 0.75f);
      })
      .Play([this] {
        ShowKnifeHand();
        ArmKnife(false);
      });
}

// The returned Pass refers to the board's own point arrays rather than copying them, so it is
// meant for immediate use and not for keeping in a callback.
CuttingBoard::Pass CuttingBoard::CurrentPass() const {
  switch (itemToCut) {
    case ITEMTOCUT::onion:
      return {knifeOnionStart, knifeOnionEnd, endOnionPosition, onion};
    case ITEMTOCUT::cheese:
      return {knifeCheeseStart, knifeCheeseEnd, endCheesePosition, cheese};
    case ITEMTOCUT::tomato:
      break;
  }
  return {knifeStartPosition, knifeEndPosition, endTomatoPosition, tomato};
}

void CuttingBoard::SetKnifeSorting(int order) {
  knife->GetComponent<engine::SpriteRenderer>()->sortingOrder = order;
}

void CuttingBoard::ShowKnifeHand() {
  ShowHintOn(knifeIndicator, knife);
}

// With true, a new drag ignores drag steps until OnPointerDown clears didAction, so a finger still
// down from the last stroke cannot start another one. The intro passes false because no stroke
// came before it.
void CuttingBoard::ArmKnife(bool ignoreUntilPress) {
  auto drag = knife->GetComponent<KnifeDrag>();
  if (!drag) drag = knife->AddComponent<KnifeDrag>();
  drag->didAction = ignoreUntilPress;
  drag->showIndicator = true;  // the hand goes while the knife is held, back if it misses
  drag->ind = knifeIndicator;
}

// Needs entry k in all three point arrays and a child k on the item; at() throws if an array is
// too short.
void CuttingBoard::KnifeCut() {
  // Lowered before use: from 11, an item's strokes are drawn at 9, 7, 5 and so on, until ItemDone
  // resets the value for the next item.
  sorting -= 2;
  SetKnifeSorting(sorting);
  const Pass pass = CurrentPass();
  const size_t k = size_t(knifeCounter);
  const bool isTomato = itemToCut == ITEMTOCUT::tomato;
  if (itemToCut == ITEMTOCUT::onion) engine::Log::Info("Onion");
  if (itemToCut == ITEMTOCUT::cheese) engine::Log::Info("Cheese");
  knifeIndicator->SetActive(false);
  services::PlaySound("cut");
  // Copied out here because the steps below run later, when pass no longer exists.
  const Vec3 start = pass.start.at(k), end = pass.end.at(k), pieceEnd = pass.pieceEnd.at(k);
  const ObjectRef piece = pass.item->GetChild(k);
  const size_t strokes = pass.start.size();
  StepChain(Self())
      .Then([this, start, end] {
        // Stops any move still running on the knife, which would otherwise pull it off the cutting
        // path, then jumps it from the finger to the start of the stroke.
        Tween::Kill(knife);
        knife->transform.SetPosition(start);
        return Tween::Move(knife, end, 0.5f).SetEase(Ease::Linear);
      })
      .Then([this, piece, pieceEnd] {
        SetKnifeSorting(kReturnSorting);
        // This move is not returned, so the chain waits for the piece's one second while the knife
        // springs back alongside it in half that time.
        Tween::Move(knife, kKnifeRest, 0.5f).SetEase(Ease::InOutElastic, 0.25f, 0.25f);
        if (sparkles) {
          sparkles->Object().transform.SetPosition(piece->transform.Position());
          sparkles->Play();
        }
        return Tween::Move(piece, pieceEnd, 1).SetEase(Ease::Linear);
      })
      .Then([this, isTomato] {
        SetKnifeSorting(kReturnSorting);
        // The tomato counts its stroke here and the other items in the final callback; either way
        // the counter is already raised when it is compared with the number of strokes.
        if (isTomato) ++knifeCounter;
        return Tween::Move(knife, kKnifeRest, 0.5f).SetEase(Ease::InOutElastic, 0.25f, 0.25f);
      })
      .Play([this, isTomato, strokes] {
        if (!isTomato) ++knifeCounter;
        engine::Log::Info(std::to_string(knifeCounter));
        // With 3 strokes the counter reads 1, 2, 3 here: 1 and 2 are at most 2 and arm the knife
        // again, 3 ends the item.
        const bool more = size_t(knifeCounter) <= strokes - 1;
        if (isTomato) engine::Log::Info(more ? "Counter Not Complerted Yet" : "Counter Completed");
        if (more) {
          ArmKnife(true);
          ShowKnifeHand();
        } else {
          ItemDone();
        }
      });
}

// Reached once per item, after its last stroke. itemToCut still names the finished item here and
// moves on only when the next one has landed.
void CuttingBoard::ItemDone() {
  switch (itemToCut) {
    case ITEMTOCUT::tomato:
    case ITEMTOCUT::onion: {
      const bool tomatoDone = itemToCut == ITEMTOCUT::tomato;
      const ObjectRef done = tomatoDone ? tomato : onion;
      const ObjectRef next = tomatoDone ? onion : cheese;
      const Vec3 nextAt = tomatoDone ? kOnionAt : kCheeseAt;
      services::PlaySound("selection");
      Tween::Move(done, kItemGone, 1).SetEase(Ease::InOutElastic, 0.5f, 0.5f);
      Tween::Move(next, nextAt, 2)
          .SetEase(Ease::InOutElastic, 1, 1)
          .OnComplete([this, tomatoDone] {
            ShowKnifeHand();
            // The item, the counter and the sorting order must change together: a counter left
            // from the old item would index past or into the middle of the new item's arrays.
            itemToCut = tomatoDone ? ITEMTOCUT::onion : ITEMTOCUT::cheese;
            ArmKnife(true);
            knifeCounter = 0;
            sorting = kFirstSorting;
          })
          .SetOwner(ObjectHandle());
      return;
    }
    case ITEMTOCUT::cheese:
      if (auto drag = knife->GetComponent<KnifeDrag>()) engine::DestroyImmediate(*drag);
      // The celebration and the hint wait until the knife has left. The next button's first child
      // serves as its pointing hand, so that child must stay first.
      Tween::Move(knife, kKnifeGone, 0.5f).OnComplete([this] {
        knife->SetActive(false);
        CelebrateFinish(fireworks, nextButton);
        ShowHintBeside(nextButton->GetChild(0), nextButton);
      });
      return;
  }
}

void CuttingBoard::NextScene() {
  services::PlaySound("play");
  OpenScene(scenes::kFrying);
}

// Some registered names differ from the members, such as "Onion", "nextbutton" and the type's own
// "CuttingScene". Home is inherited from Kitchen.
PELLOWIN_COMPONENT_AS(CuttingBoard, "CuttingScene") {
  type.Field("knife", &CuttingBoard::knife);
  type.Field("tomato", &CuttingBoard::tomato);
  type.Field("Onion", &CuttingBoard::onion);
  type.Field("cheese", &CuttingBoard::cheese);
  type.Field("cuttingBoard", &CuttingBoard::cuttingBoard);
  type.Field("nextbutton", &CuttingBoard::nextButton);
  type.Field("knifeindicator", &CuttingBoard::knifeIndicator);
  type.Field("knifeCheeseStart", &CuttingBoard::knifeCheeseStart);
  type.Field("knifeCheeseEnd", &CuttingBoard::knifeCheeseEnd);
  type.Field("knifeOnionStart", &CuttingBoard::knifeOnionStart);
  type.Field("knifeOnionEnd", &CuttingBoard::knifeOnionEnd);
  type.Field("knifeStartPosition", &CuttingBoard::knifeStartPosition);
  type.Field("knifeEndPosition", &CuttingBoard::knifeEndPosition);
  type.Field("endTomatoPosition", &CuttingBoard::endTomatoPosition);
  type.Field("endOnionPosition", &CuttingBoard::endOnionPosition);
  type.Field("endCheesePosition", &CuttingBoard::endCheesePosition);
  type.Field("itemToCut", &CuttingBoard::itemToCut);
  type.Field("sorting", &CuttingBoard::sorting);
  type.Field("sparkles", &CuttingBoard::sparkles);
  type.Field("fireworks", &CuttingBoard::fireworks);
  type.Method("KnifeCut", &CuttingBoard::KnifeCut);
  type.Method("Home", &CuttingBoard::Home);
  type.Method("NextScene", &CuttingBoard::NextScene);
}

}  // namespace game
