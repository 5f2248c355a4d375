#pragma once
// DecorationPanel: the decoration panel of the room-care scenes (the wake-up room, the bath).
// Its category buttons open one choice panel at a time (the first press also takes the start
// hint and the panel's pointing hand away); its choice buttons show a sprite on a renderer of
// the room (floor, wall, mat ...) or stand one variant of a piece of furniture in the room, and
// from then on a hand points at the hide button (the ✓ that ends decorating). The hide button
// puts the panel away for the room view (the start hint and that hand with it), the come-back
// button brings it back.
// The rooms' handlers (bound to the panel's buttons by name) say which renderer or which
// variants a button changes; the panel does the showing and the sounds.
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class DecorationPanel : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::SceneObject>;
  using ObjectList = std::vector<ObjectRef>;

  ObjectRef SelectionHide;  // the panel
  ObjectRef hidebtn;        // hides it
  ObjectRef doneInd;        // the hand at the hide button, once a choice was made
  ObjectRef ComeBack;       // brings it back
  ObjectList PopUps;        // the categories' choice panels
  ObjectRef starttext;      // the opening hint, shown when the scene starts
  ObjectRef handInd;        // the panel's pointing hand

  void Start() override;

  // Whether the panel covers the room.
  bool Shown() const { return SelectionHide->ActiveInHierarchy(); }

  // The room view: "Clicked", the come-back button shown, the panel, its hide button, the start
  // hint, the hide button's hand and every choice panel hidden.
  void Hide();
  // Back to decorating: "Clicked", the come-back button hidden, the panel and its hide button
  // shown (the choice panel last open is not reopened).
  void Comeback();
  // A category button: "Clicked", the start hint and the hand hidden, only choice panel `index`
  // shown (none when out of range, logged).
  void ShowCategory(int index);

  // A choice button: choice `index` of `choices` on the renderer, which is switched on first
  // when switchOn is set (renderers that start hidden), then "selection", and the hand at the hide
  // button. An index outside the choices is logged and changes nothing but the sound.
  void Choose(engine::SpriteRenderer& renderer, const std::vector<engine::Sprite>& choices,
              int index, bool switchOn);
  // A variant button: variant `index` stands in the room, the others are hidden, "selection",
  // and the hand at the hide button.
  void Stand(const ObjectList& variants, int index);

  // Whether a variant that stands in the room (active in the hierarchy) has not been opened for
  // cleaning: the room view's hint for that kind of piece is shown exactly then.
  static bool AnyStandingUnopened(const ObjectList& variants, const std::vector<bool>& opened);
  // Takes a room-view hint away when the variant of that number has been opened (choosing a
  // cleaned piece); an unopened one leaves it as it is.
  static void HideHintIfOpened(engine::SceneObject& hint, const std::vector<bool>& opened,
                               int index);
  // The variant a piece's button opens for cleaning: marked opened and its room-view hint taken
  // away. Null, with `missing` and the number in the log, for a number the room does not have.
  static engine::SceneObject* OpenVariant(const ObjectList& variants, std::vector<bool>& opened,
                                          engine::SceneObject& hint, int index,
                                          const std::string& missing);
};

}  // namespace game
