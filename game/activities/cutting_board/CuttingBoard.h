#pragma once
// CuttingBoard: the cutting board. The board, the tomato and the knife slide in; the player drags
// the knife onto the board and each time it gets there a stroke plays by itself: the knife runs
// down its path, one piece of the item slides away, and the knife springs back to its rest. When
// the item's last stroke is done it flies off and the next item springs on (tomato, onion,
// cheese); after the cheese the knife leaves and only Next (straight on to the patty kitchen) and
// Home remain. The knife is armed by a KnifeDrag, which the board adds whenever a stroke may be
// made and which removes itself the moment one starts. Its table is the items in their order:
// each item's knife paths, where its pieces slide, and where the next item springs to.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/SceneTable.h"
#include "game/activities/common/Kitchen.h"

namespace game {

// The items in the order they are cut.
enum class ITEMTOCUT { tomato = 0, onion = 1, cheese = 2 };

class CuttingBoard : public Kitchen {
 public:
  CuttingBoard() : Kitchen(scenes::kCuttingBoard) {}
  using Points = std::vector<engine::Vec3>;

  static constexpr engine::Vec3 kKnifeRest{5, -2, 0};
  static constexpr int kFirstSorting = 11;
  static constexpr int kHeldSorting = 50;
  static constexpr int kRestSorting = 6;
  static constexpr int kReturnSorting = 15;

  ObjectRef knife;   // "knife"; its sprite's sorting order changes with each stroke
  ObjectRef tomato;  // the items: their children, in order, are the pieces cut off stroke by stroke
  ObjectRef onion;
  ObjectRef cheese;
  ObjectRef cuttingBoard;
  ObjectRef nextButton;      // hidden until the cheese is done
  ObjectRef knifeIndicator;  // the pointing hand on the knife
  // Knife path of stroke k, per item (the tomato's arrays have the plain names); the number of
  // strokes of an item is the length of its start array.
  Points knifeCheeseStart, knifeCheeseEnd;
  Points knifeOnionStart, knifeOnionEnd;
  Points knifeStartPosition, knifeEndPosition;
  // Where piece k of each item slides after stroke k.
  Points endTomatoPosition, endOnionPosition, endCheesePosition;
  ITEMTOCUT itemToCut = ITEMTOCUT::tomato;
  int sorting = kFirstSorting;  // the knife's order at the next stroke, before it is lowered
  engine::Handle<engine::ParticleSystem> sparkles;   // a piece that comes off
  engine::Handle<engine::ParticleSystem> fireworks;  // the last item done

  // Index of the current stroke within the current item; the intro resets it.
  int knifeCounter = 0;

  // One stroke of the current item; called by the knife's drag only.
  void KnifeCut();
  void NextScene();

 protected:
  void Intro() override;

 private:
  struct Pass {
    const Points& start;
    const Points& end;
    const Points& pieceEnd;
    ObjectRef item;
  };
  Pass CurrentPass() const;
  // Gives the knife a drag again; armed false ignores the pointer until the next press.
  void ArmKnife(bool ignoreUntilPress);
  void ItemDone();
  void ShowKnifeHand();
  void SetKnifeSorting(int order);
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::ITEMTOCUT> {
  static constexpr const char* const values[] = {"tomato", "onion", "cheese"};
  static constexpr const char* const* names = values;
  static constexpr int count = 3;
};
}  // namespace engine
