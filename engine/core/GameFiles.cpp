/*
 * Chooses the assets and config folders: for assets a non-empty environment variable wins, then
 * both look for an installation found from the executable's path, and last come the folders
 * compiled in.
 */
#include "engine/core/GameFiles.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

std::string FindInstalledFolder() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  std::filesystem::path folder =
      (exe.parent_path() / PELLOWIN_INSTALLED_DATA).lexically_normal();
  // Only a folder that holds the game's files counts: a build tree's program has none beside it.
  if (std::filesystem::is_directory(folder / "assets" / "scenes", ec)) {
    std::string s = folder.string();
    // A relative path ending in a slash keeps it through lexically_normal; it is cut here so that
    // adding "/assets" gives no double slash.
    if (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
  }
#endif
  return "";
}

}  // namespace

const std::string& GameFiles::InstalledFolder() {
  static const std::string folder = FindInstalledFolder();
  return folder;
}

std::string GameFiles::AssetDir() {
  if (const char* env = std::getenv("PELLOWIN_ASSETS"); env && *env) return env;
  if (!InstalledFolder().empty()) return InstalledFolder() + "/assets";
  return PELLOWIN_ASSET_DIR;
}

std::string GameFiles::ConfigDir() {
  if (!InstalledFolder().empty()) return InstalledFolder() + "/config";
  return PELLOWIN_CONFIG_DIR;
}

}  // namespace engine
