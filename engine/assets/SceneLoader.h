#pragma once
// SceneLoader: builds scenes and object templates from their JSON files.
//
// A scene file: {"name": "Menu", "objects": [object...]}. An object:
//   {"name": "Board", "tag": "Untagged", "active": true, "position": [x, y, z],
//    "rotation": z or [x, y, z], "scale": s or [x, y, z],
//    "components": [{"type": "SpriteRenderer", "enabled": true, "<field>": value...}],
//    "children": [object...]}
// or a template instance: {"template": "settings_overlay", "name"?, "active"?, "position"?, ...}
// whose file is assets/templates/<template>.json holding one object. Object paths in a
// template are relative to the instance's root. An instance may also change what the template
// holds, object by object:
//   {"template": "bath_dirt", "name": "dust 2", "position": [70, -20],
//    "overrides": {".":    {"Image.sprite": "bath/dirt_paws", "BoxCollider2D.size": [98, 90]},
//                  "Foam": {"name": "dust 2 foam"}}}
// Keys are object paths inside the template as its file names them ("." is its root, "A/B" a
// child of a child); objects inside the template's own template instances are out of reach.
// Values map object properties ("name", "tag", "active", "position", "rotation", "scale") or
// "Type.field" (also "Type.enabled") of the object's first component of that type to a value.
// An overridden field is read only from the override, in the instance's file: its references
// are paths as that file writes them. References inside the template may name its root by the
// template's name for it; other objects renamed by overrides are found by their new names.
// An override whose object, component or field does not exist is refused. "children" at the
// instance adds objects of the instance's file under its root.
// A file with an unknown component, field, object path or method, or a value of the wrong
// type, is refused with one message naming file, object and field.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Scene;
class SceneObject;

class SceneLoader {
 public:
  // The deepest nesting of JSON objects and arrays a scene or template file may have (each
  // level of children takes two); the shipped scenes use a fraction of it.
  static constexpr int kMaxNesting = 256;
  // The asset folder: PELLOWIN_ASSETS from the environment, else the installed or source tree's
  // assets/ (GameFiles).
  static std::string AssetDir();
  // Reads a scene file (relative to the asset folder); null with error set when refused.
  static std::unique_ptr<Scene> LoadFile(const std::string& file, int buildIndex,
                                         std::string& error);
  // Reads a scene from JSON text (file is only used in messages).
  static std::unique_ptr<Scene> LoadText(const std::string& text, const std::string& file,
                                         int buildIndex, std::string& error);
  // The loader the scene manager uses.
  static SceneManager::Loader ManagerLoader();
  // Builds a template's objects under parent (the active scene's root when empty) and wakes
  // them. Empty when the template is refused (the message is logged).
  static Handle<SceneObject> Instantiate(const std::string& templateName,
                                         const Handle<SceneObject>& parent = {});
};

}  // namespace engine
