#pragma once
// GameFiles: where the game's own read-only files (assets/ and config/) are. An installed program
// finds them beside itself, at the data folder its installation put them in relative to the
// executable, so a copy installed under any prefix (or moved with its folders) starts; a program
// run from its build tree reads the source tree's folders.
#include <string>

namespace engine {

class GameFiles {
 public:
  // The installation's data folder (holding assets/ and config/) when this program runs from
  // one, else "". Looked up once, from the executable's own path.
  static const std::string& InstalledFolder();
  // $PELLOWIN_ASSETS when set, else the installation's assets/, else the source tree's.
  static std::string AssetDir();
  // The installation's config/, else the source tree's.
  static std::string ConfigDir();
};

}  // namespace engine
