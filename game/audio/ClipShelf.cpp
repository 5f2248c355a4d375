#include "game/audio/ClipShelf.h"

#include "engine/core/Reflect.h"
#include "engine/core/RunScoped.h"

namespace game {

void ClipShelf::Awake() {
  engine::Live<ClipShelf>() = engine::Handle<ClipShelf>(this);
}

PELLOWIN_COMPONENT_AS(ClipShelf, "AudioSounds") {
  type.Field("button1", &ClipShelf::button1);
  type.Field("matchcard", &ClipShelf::matchcard);
  type.Field("fountain", &ClipShelf::fountain);
  type.Field("itemdrop", &ClipShelf::itemdrop);
  type.Field("itemdrop1", &ClipShelf::itemdrop1);
  type.Field("cardflip", &ClipShelf::cardflip);
  type.Field("jump", &ClipShelf::jump);
  type.Field("blast", &ClipShelf::blast);
  type.Field("objectchange1", &ClipShelf::objectchange1);
  type.Field("objectchange2", &ClipShelf::objectchange2);
  type.Field("objectchange3", &ClipShelf::objectchange3);
}

}  // namespace game
