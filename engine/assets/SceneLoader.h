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
// template are relative to the instance's root.
// A file with an unknown component, field, object path or method is refused with one message
// naming file, object and field.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Scene;
class SceneObject;

class SceneLoader {
 public:
  // The asset folder: PELLOWIN_ASSETS from the environment, else the source tree's assets/.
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
