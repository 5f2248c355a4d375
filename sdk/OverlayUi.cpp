/*
 * Assembles the services' screens from engine objects: a root carrying an overlay canvas, child
 * elements with a RectTransform, then an image, text or button added to an element. The three
 * element builders differ in how they place a child: at a fixed spot, pinned to an anchor point,
 * or stretched with the parent. Results are handles, and MakeOverlayRoot's can be empty, so its
 * callers test it before use.
 */
#include "sdk/OverlayUi.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"

namespace sdk::ui {

using engine::Handle;
using engine::SceneObject;

Handle<SceneObject> MakeOverlayRoot(const std::string& name, int sortingOrder) {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  // Without an engine or an active scene the empty handle lets the caller try again later, as
  // Services does on a following frame or call.
  if (!e || !e->Scenes().ActiveScene()) return {};
  Handle<SceneObject> root = engine::CreateObject(name);
  engine::DontDestroyOnLoad(*root);
  auto canvas = root->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::CanvasMode::Overlay;
  canvas->sortingOrder = sortingOrder;
  canvas->Fit();
  return root;
}

Handle<SceneObject> MakeElement(SceneObject& parent, const std::string& name, engine::Vec2 size,
                                engine::Vec2 position) {
  Handle<SceneObject> o = parent.CreateChild(name);
  o->transform.SetLocalPosition({position.x, position.y, 0});
  auto rect = o->AddComponent<engine::RectTransform>();
  rect->size = size;
  // Runs last because the layout needs the position and size set above.
  rect->Layout();
  return o;
}

Handle<SceneObject> MakeAnchored(SceneObject& parent, const std::string& name, engine::Vec2 size,
                                 engine::Vec2 pivot, engine::Vec2 anchor, engine::Vec2 offset) {
  Handle<SceneObject> o = parent.CreateChild(name);
  // Layout moves the element from where it stands by the anchor point.
  o->transform.SetLocalPosition({offset.x, offset.y, 0});
  auto rect = o->AddComponent<engine::RectTransform>();
  rect->size = size;
  rect->pivot = pivot;
  // Equal minimum and maximum anchors pin the element to one point, so it keeps its own size. With
  // pivot and anchor (1, 1) and offset (-10, -10), its top right corner lies 10 units inside the
  // parent's.
  rect->SetAnchors(anchor, anchor);
  return o;
}

Handle<SceneObject> MakeFullScreen(SceneObject& parent, const std::string& name) {
  Handle<SceneObject> o = parent.CreateChild(name);
  auto rect = o->AddComponent<engine::RectTransform>();
  // The anchors span the whole parent and the size adds nothing to it, so the element matches the
  // parent's rectangle.
  rect->size = {0, 0};
  rect->SetAnchors({0, 0}, {1, 1});
  return o;
}

engine::Sprite FindSprite(const std::string& name) {
  // An empty name is a valid request for no picture and logs nothing; the gate uses it for its
  // plain tinted backdrop.
  if (name.empty()) return {};
  std::string error;
  engine::Sprite s = engine::Sprite::Find(name, &error);
  if (!s) engine::Log::Error("Services: " + error);
  return s;
}

Handle<engine::Image> AddImage(SceneObject& element, const std::string& sprite,
                               engine::Color color) {
  auto image = element.AddComponent<engine::Image>();
  image->sprite = FindSprite(sprite);
  image->color = color;
  return image;
}

Handle<engine::Text> AddText(SceneObject& element, const std::string& text, int fontSize, bool bold,
                             engine::Color color) {
  auto t = element.AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->bold = bold;
  t->color = color;
  return t;
}

Handle<engine::Button> AddButton(SceneObject& element, std::function<void()> click) {
  auto b = element.AddComponent<engine::Button>();
  if (click) b->AddListener(std::move(click));
  return b;
}

}  // namespace sdk::ui
