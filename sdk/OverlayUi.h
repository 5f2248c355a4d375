#pragma once
// Small builders for the services' own screens (the house ads, the rate dialog): UI elements
// made in code under an overlay canvas that survives scene changes and draws above the game's
// own canvases.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

namespace sdk::ui {

// Above every canvas a scene is likely to use.
constexpr int kServicesSortingOrder = 30000;

// A root object with an overlay canvas, kept across scene loads; empty while no scene is loaded.
engine::Handle<engine::SceneObject> MakeOverlayRoot(const std::string& name, int sortingOrder);
// A child element of size `size` (reference pixels) at `position` from the parent's centre.
engine::Handle<engine::SceneObject> MakeElement(engine::SceneObject& parent,
                                                const std::string& name, engine::Vec2 size,
                                                engine::Vec2 position);
// A child element pinned by its pivot to an anchor point of the parent (fractions of its
// rectangle, (1, 1) the top right corner), moved from there by offset.
engine::Handle<engine::SceneObject> MakeAnchored(engine::SceneObject& parent,
                                                 const std::string& name, engine::Vec2 size,
                                                 engine::Vec2 pivot, engine::Vec2 anchor,
                                                 engine::Vec2 offset);
// A child element stretched over the whole parent.
engine::Handle<engine::SceneObject> MakeFullScreen(engine::SceneObject& parent,
                                                   const std::string& name);
engine::Handle<engine::Image> AddImage(engine::SceneObject& element, const std::string& sprite,
                                       engine::Color color = engine::Color::White());
engine::Handle<engine::Text> AddText(engine::SceneObject& element, const std::string& text,
                                     int fontSize, bool bold,
                                     engine::Color color = {0.353f, 0.227f, 0.169f, 1});
engine::Handle<engine::Button> AddButton(engine::SceneObject& element, std::function<void()> click);
// A sprite by name, or empty (logged once) when the file is missing.
engine::Sprite FindSprite(const std::string& name);

}  // namespace sdk::ui
