#pragma once
// PattyDrag: the drag of every item in the patty kitchen. A press takes the item up (the oil
// bottle's cap flies off at each press), each drag step puts it under the finger, and the moment
// the item enters its drop box it is handed to the PattyKitchen on "FryingPeti", the finger still
// down: the drag removes itself and the item's pointer box, and the kitchen's drop rule for the
// item and the box runs when its condition holds. The release point counts as a last drag step,
// so an item let go inside its box is dropped however briefly it was there. A release anywhere
// else puts the item back where it was pressed (caught as it slid in: where it was sliding to).
// While the settings panel is open (a modal layer) presses and drags do not reach the item, and a
// release leaves it where it is.
//
// The component needs a pointer box on its object; added to an object without one it gives the
// object a box the size of its sprite.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "sdk/Signal.h"

namespace game {

class PattyDrag : public engine::Component, public engine::PointerReceiver {
 public:
  struct Box {
    float minX, maxX, minY, maxY;
    bool Contains(engine::Vec3 p) const {
      return p.x > minX && p.x < maxX && p.y > minY && p.y < maxY;
    }
  };
  static constexpr Box kPanBox{-3.59f, 1.5f, -3.97f, 2.95f};
  static constexpr Box kBunBox{3.07f, 5.37f, -4.0f, -3.27f};
  static constexpr Box kCheeseBox{2.57f, 4.22f, -4.25f, -1.96f};
  static constexpr Box kToppingBox{2.57f, 4.22f, -4.25f, 0.6f};
  // Which box each item is dropped into, and the name the kitchen's drop rules give that box.
  struct DropBox {
    const char* item;
    const char* target;
    Box box;
  };
  static constexpr DropBox kDropBoxes[] = {
      {"oil bottle", "pan", kPanBox},    {"peti", "pan", kPanBox},
      {"fri peti", "bun", kBunBox},      {"cheese1", "burger", kCheeseBox},
      {"onion3", "burger", kToppingBox}, {"tomato3", "burger", kToppingBox},
  };
  static constexpr int kHeldSorting = 50;

  engine::Vec3 originalPosition;  // where it stood or was sliding to at the last press; the
                                  // release goes back there
  int originalSortingOrder = 0;   // the sprite's order when the drag started
  engine::Handle<engine::SceneObject> indicator;  // hidden while held; may be empty

  void Awake() override;
  void Start() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

 private:
  // The drop box of this item's name; null when the name has none.
  const DropBox* FindDropBox() const;
  // Puts the item under the finger and drops it when that is inside its box; true if dropped.
  bool FollowFinger();
  void Drop(const DropBox& box);
  void SetSorting(int order);

  engine::Vec3 screenPoint;  // its z is the pointer's depth; nothing sets it
  engine::Vec3 offset;
  bool taken_ = false;  // dropped: the kitchen has it, this press's later steps do nothing
  sdk::Signal<> ActionDownEvent, ActionMoveEvent, ActionUpEvent;
};

}  // namespace game
