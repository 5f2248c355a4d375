#pragma once
// The decoration panel of the room-care scenes (the wake-up room, the bath): the category panels
// (`PopUps`), the choices of a sprite renderer (floor, wall, frame, mat, towel ...), the
// variants of a piece of furniture of which one stands in the room, and the room-view hints that
// point at the pieces not cleaned yet. The managers and their collision components keep their
// own fields; these operations only take what they act on.
#include <initializer_list>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game::room {

using ObjectList = std::vector<engine::Handle<engine::SceneObject>>;

// Shows choice `index` of `choices` on the renderer, switching the renderer on first when
// switchOn is set (choices that start hidden). An index outside the choices is logged and
// changes nothing.
void ShowChoice(engine::SpriteRenderer& renderer, const std::vector<engine::Sprite>& choices,
                int index, bool switchOn);

// Hides every panel of the list, then shows panel `index` (none when out of range, logged).
void ShowOnlyPanel(const ObjectList& panels, int index);
void HideAll(const ObjectList& objects);

// Shows `shown` and hides each of `hidden`: one variant of a piece stands in the room.
void ShowVariant(engine::SceneObject& shown, std::initializer_list<engine::SceneObject*> hidden);

// A piece of furniture and whether it has been opened for cleaning.
struct Piece {
  const engine::Handle<engine::SceneObject>& object;
  bool opened;
};
// Whether a piece that stands in the room (active in the hierarchy) has not been opened yet:
// the room-view hint for that kind of piece is shown exactly then.
bool AnyStandingUnopened(std::initializer_list<Piece> pieces);

}  // namespace game::room
