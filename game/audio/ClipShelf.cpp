/*
 * Makes the shelf that wakes the current ClipShelf, replacing the one before. The clips are filled
 * through the registration below and none is played here.
 */
#include "game/audio/ClipShelf.h"

#include "engine/core/Reflect.h"
#include "engine/core/RunScoped.h"

namespace game {

void ClipShelf::Awake() {
  engine::Live<ClipShelf>() = engine::Handle<ClipShelf>(this);
}

// The last argument is the array slot: itemdrop1 fills itemDrops[1], while objectchange1 fills
// objectChanges[0].
PELLOWIN_COMPONENT_AS(ClipShelf, "AudioSounds") {
  type.Field("button1", &ClipShelf::click);
  type.Field("matchcard", &ClipShelf::cardMatch);
  type.Field("fountain", &ClipShelf::fountain);
  type.Field("itemdrop", &ClipShelf::itemDrops, 0);
  type.Field("itemdrop1", &ClipShelf::itemDrops, 1);
  type.Field("cardflip", &ClipShelf::cardFlip);
  type.Field("jump", &ClipShelf::jump);
  type.Field("blast", &ClipShelf::blast);
  type.Field("objectchange1", &ClipShelf::objectChanges, 0);
  type.Field("objectchange2", &ClipShelf::objectChanges, 1);
  type.Field("objectchange3", &ClipShelf::objectChanges, 2);
}

}  // namespace game
