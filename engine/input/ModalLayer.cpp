#include "engine/input/ModalLayer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// The layers that went live and have not gone off since, in the order they went live.
std::vector<ModalLayer*>& LiveLayers() {
  static std::vector<ModalLayer*> layers;
  return layers;
}

bool Inside(const SceneObject& object, const SceneObject& root) {
  for (const SceneObject* o = &object; o; o = o->ParentRaw())
    if (o == &root) return true;
  return false;
}

}  // namespace

PELLOWIN_COMPONENT(ModalLayer) {}

ModalLayer::~ModalLayer() {
  std::erase(LiveLayers(), this);
}

void ModalLayer::OnEnable() {
  auto& layers = LiveLayers();
  if (std::find(layers.begin(), layers.end(), this) == layers.end()) layers.push_back(this);
}

void ModalLayer::OnDisable() {
  std::erase(LiveLayers(), this);
}

bool ModalLayer::Covers(const SceneObject& object) const {
  if (!IsActiveAndEnabled()) return false;
  const SceneObject& own = Object();
  if (Inside(object, own)) return false;
  Input* input = Input::Instance();
  // Without drawing nothing is known to be in front: the layer covers everything outside it.
  if (!input || !input->drawOrderKey) return true;
  return input->drawOrderKey(object) <= input->drawOrderKey(own);
}

bool ModalLayer::AnyCovers(const SceneObject& object) {
  for (ModalLayer* layer : LiveLayers())
    if (layer->Covers(object)) return true;
  return false;
}

bool ModalLayer::AnyLive() {
  for (ModalLayer* layer : LiveLayers())
    if (layer->IsActiveAndEnabled()) return true;
  return false;
}

}  // namespace engine
