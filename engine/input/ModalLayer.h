#pragma once
// ModalLayer: put on an open panel, a dialog or a full-screen ad so that, while it is live
// (component enabled, object active in the hierarchy), it takes the whole screen's pointer for
// itself and what is drawn in front of it.
//
// The rule the router applies with every live layer:
// - A press reaches only objects that lie inside the layer's object (the object itself or one
//   of its descendants) or are drawn in front of it (a larger draw order key; UI and world
//   objects compare by the same key). A press on anything else, or on nothing, is swallowed.
// - A press that began on something the layer now covers (the layer opened while the finger
//   was down) gets no drag steps and no release while the layer stays live; moves after the
//   layer closes reach it again. A receiver that must follow its finger anyway says so with
//   PointerReceiver::DragsThroughModalLayers.
// With several live layers an object must pass each of them.
#include "engine/core/Component.h"

namespace engine {

class SceneObject;

class ModalLayer : public Component {
 public:
  ~ModalLayer() override;

  void OnEnable() override;
  void OnDisable() override;

  // Whether this layer, while live, keeps the pointer from `object`.
  bool Covers(const SceneObject& object) const;
  // Whether some live layer keeps the pointer from `object`.
  static bool AnyCovers(const SceneObject& object);
  // Whether some layer is live now.
  static bool AnyLive();
};

}  // namespace engine
