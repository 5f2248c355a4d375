/*
 * Builds an engine ready to play: message catalogue first, then the caller's systems, the local
 * services and the ad pause, and last the build list and scene loader. The catalogue is chosen
 * from the .po files present in the locale folder when the call is made, and a failed choice or
 * load still gives the caller a catalogue object to install.
 */
#include "game/Game.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Language.h"
#include "engine/core/Log.h"
#include "game/SceneTable.h"
#include "game/ads/AdPause.h"
#include "sdk/Services.h"

namespace game {

namespace {

std::filesystem::path LocaleDir() {
  return std::filesystem::path(engine::SceneLoader::AssetDir()) / "locale";
}

}  // namespace

std::vector<std::string> AvailableLanguages() {
  std::vector<std::string> codes;
  std::error_code ec;
  // With ec passed, a folder that cannot be opened gives an empty loop instead of an exception.
  // The stem is the code: es.po adds "es".
  for (const auto& f : std::filesystem::directory_iterator(LocaleDir(), ec))
    if (f.path().extension() == ".po") codes.push_back(f.path().stem().string());
  // Directory iteration has no fixed order.
  std::sort(codes.begin(), codes.end());
  return codes;
}

engine::MessageCatalogue LoadMessages(const std::vector<std::string>& wanted) {
  engine::MessageCatalogue messages;
  std::string code = engine::ChooseLanguage(wanted, AvailableLanguages());
  if (code.empty()) {
    if (!wanted.empty())
      engine::Log::Info("No catalogue for " + wanted.front() + ": the texts stay in English");
    return messages;
  }
  std::string error;
  if (!engine::MessageCatalogue::Load((LocaleDir() / (code + ".po")).string(), messages, error)) {
    engine::Log::Error("The " + code + " catalogue cannot be used, the texts stay in English: " +
                       error);
    return messages;
  }
  messages.SetLanguage(code);
  engine::Log::Info("Language " + code + ": " + std::to_string(messages.Entries().size()) +
                    " texts");
  return messages;
}

std::unique_ptr<engine::Engine> CreateGame(
    const GameOptions& options, std::unique_ptr<engine::Platform> platform,
    const std::function<void(engine::Engine&)>& installSystems) {
  auto e = std::make_unique<engine::Engine>(options.engine, std::move(platform));
  e->SetMessages(LoadMessages(options.languages));
  // Set before the systems and services go in, so they start with the network already unreachable.
  if (options.offline) e->GetPlatform().SetReachability(engine::NetworkReachability::NotReachable);
  installSystems(*e);
  sdk::InstallLocalServices(*e);
  e->AddSystem(std::make_unique<AdPause>());
  e->Scenes().SetBuildList(BuildList());
  e->Scenes().SetLoader(engine::SceneLoader::ManagerLoader());
  return e;
}

}  // namespace game
