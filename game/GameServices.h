#pragma once
// The one way components reach the game's services: named sounds and the music (the sound
// registry), analytics reports, the advertising controller, store pages and the rate popup; the
// scene flow (SceneFlow.h) comes with it. Each call reaches the live instance of its service
// (engine::Live<T>(), engine/core/RunScoped.h); a service that is not there (a scene opened on
// its own in a test, before the main menu made the survivors) is skipped and logged once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/shell/SceneFlow.h"

namespace game::services {

// Sounds.
void PlaySound(const std::string& name);
void StopSound(const std::string& name);
// Stops the named sound if it loops (the stirring when the stirring ends).
void StopLoop(const std::string& name);
bool MusicPlaying();
void SetMusicPlaying(bool play);
bool SoundMuted();
void SetSoundMuted(bool muted);
// The one listener volume over every sound (0 while the settings overlay pauses the game).
void SetListenerVolume(float volume);

// Analytics: scene kind and event kind by their reported names ("GamePlay", "GameStart").
void ReportPlayButton(const std::string& text);  // MainMenu / PlayButtonClicked / text
void ReportRateGame(const std::string& text);    // GamePlay / rategame / text

// Advertising controller.
void InitializeAds();
bool AdsInitialized();
void ShowBanner();
void HideBanner();
// A panel for grown-ups is up (held) or gone: no banner shows while one is up.
void HoldBanner(const engine::Handle<engine::Component>& panel, bool held);
void ShowInterstitial();

// Store pages, by the purposes of the configuration ("thisGame", "otherGame").
void OpenThisGamesStorePage();
void OpenOtherGamesStorePage();

// The back key this frame, unless a services' screen over the game (the grown-up gate, a
// full-screen ad, the rate dialog) took it: the screen on top answers, never a panel under it.
bool BackPressed();
// Whether a services' screen covers the game now.
bool ServicesCoverGame();

// Rate popup: one custom event, then a chance to show the popup (its own conditions decide).
void OfferRatePopup();

}  // namespace game::services
