// The shell's legs of the screenshot tour (see Tour.h): the main menu, the selection, the
// loading screen, the pause overlay over a stand-in scene, the kitchen chooser, the splash and
// the ad test panel.
#include "game/shell/SceneFlow.h"
#include "game/shell/Tour.h"

namespace game {
namespace {

// The bool only exists so that the registration runs during static initialization. This leg
// accepts the privacy policy, and the later menu legs rely on that, as they click no Accept
// Button. The music is clicked twice to leave it as it was.
const bool kMenuFirstRun = RegisterTourLeg({100, "main menu first run", scenes::kMainMenu, R"(
  wait 0.5
  shot a first run: the privacy panel is up over the menu while the title drops in
  click Accept Button
  wait 4
  shot the panel closed (consent stored, ads started); the title in place
  click Settings Button
  wait 0.7
  shot the settings panel: music and sound switches, both on
  click Music Button
  wait 0.3
  shot the music switched off
  click Music Button
  click Close Button
  wait 0.3
  key escape
  wait 0.7
  shot the exit question the back key opens
  key escape
  wait 0.3
  click Privacy Button
  wait 0.3
  shot the privacy panel opened from its button
  click Accept Button
  wait 0.3
)"});

// The waits add up: the shots fall about 0.55, 1.75 and 4.25 s into the scene, so a change to the
// title's timing means new waits here.
const bool kMenuTitle = RegisterTourLeg({110, "main menu title", scenes::kMainMenu, R"(
  wait 0.55
  shot the title animation at its start: the wooden board drops in
  wait 1.2
  shot the title half way: the board and "Care" in place, "Bunny" about to drop
  wait 2.5
  shot the title at its end: the words pulse and rock, the bunny turns with "Care"; Play pulses under a pointing hand
)"});

// Starts in the main menu to reach the selection through Play, as a player does. Three clicks on
// Next pass through the four cards.
const bool kSelection = RegisterTourLeg({200, "selection", scenes::kMainMenu, R"(
  wait 0.5
  click Play Button
  wait 1.2
  shot the selection: the wake-up card has slid in, a hand on it
  click Next Button
  wait 0.7
  shot the bath card
  click Next Button
  wait 0.7
  shot the dress-up card, locked until one activity is finished
  click Next Button
  wait 0.7
  shot the cooking card, locked until two activities are finished; Next is off at the end
)"});

// Counted from the click on the card, the shots come at 1.9, 2.3 and 4.5 s and Close at 5.3 s. The
// ad is up by 2.3 s, so its 3 s countdown is still running at 4.5 and over by 5.3.
const bool kLoading = RegisterTourLeg({300, "loading screen", scenes::kSelection, R"(
  wait 1.2
  click Wake Up Button
  wait 1.9
  shot the loading screen at half: banner shown, bar half full
  wait 0.4
  shot the interstitial asked for between the halves; the bar fills on behind it
  wait 2.2
  shot the wake-up room opened behind the interstitial; the ad's close button comes after 3 s
  wait 0.8
  click Close
  wait 0.3
  shot the wake-up room, the banner hidden
)"});

// The final true sends the leg through the loading screen, hence the 5.4 s wait and the Close
// before the first shot. Settings is clicked again after Exit No because that answer closes the
// whole overlay.
const bool kKitchen = RegisterTourLeg({400, "kitchen chooser", scenes::kKitchen, R"(
  wait 5.4
  click Close
  wait 0.3
  shot the kitchen chooser behind the cooking card: one card per dish
  click Pozole Button
  wait 5.4
  click Close
  wait 0.3
  shot a kitchen not built yet: its stand-in with the dish, a sign and a way back
  click Settings Button
  wait 0.5
  shot the pause overlay open over the stand-in (time and sound stopped)
  click Exit Button
  wait 0.3
  shot the exit question inside the overlay
  click Exit No Button
  wait 0.3
  click Settings Button
  wait 0.3
  click Home Button
  wait 5.4
  click Close
  wait 3
  shot Home led through the loading screen back to the main menu
)",
                                       true});

// The first shot falls inside the 2 s fade, the second at 2.3 s just after it. The next 6 s cover
// the rest of the 3 s splash, the loading screen and the ad's countdown.
const bool kSplash = RegisterTourLeg({500, "splash", scenes::kSplash, R"(
  wait 0.3
  shot the splash: the cream cover fading away
  wait 2
  shot the splash picture
  wait 6
  click Close
  wait 0.3
  shot three seconds on, the loading screen led to the last stored target
)"});

// Ends with the interstitial still up; a leg placed after it depends on CloseLeftoverAd.
const bool kAdTest = RegisterTourLeg({600, "ad test panel", scenes::kAdTest, R"(
  wait 0.5
  shot the ad test panel
  click Initialize Button
  wait 1
  click Show Banner Button
  wait 0.6
  shot the banner shown from the panel; the way back moved clear of it
  click Interstitial Button
  wait 0.6
  shot an interstitial from the panel
)"});

}  // namespace
}  // namespace game
