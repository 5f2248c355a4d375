// The screenshot tour's leg through the wake-up room, entered as a player does (the selection's
// wake-up card, the loading screen, its interstitial closed once its close button is there):
// the decoration panel with a choice made, the room view, a crack under the hammer, a
// half-foamed and a wiped spot, a finished piece with its fireworks, and the way out after a
// second piece. Coordinates are reference pixels (top
// left); the tools' homes on the tray are the hammer (1117, 205), the sponge (1120, 430) and the
// towel (1120, 597), and a close-up's targets sit at the catalogue's places plus (30, 80).
#include "game/shell/SceneFlow.h"
#include "game/shell/Tour.h"

namespace game {
namespace {

[[maybe_unused]] const bool kWakeUpTourLeg =
    RegisterTourLeg({290, "wake-up room", scenes::kSelection, R"(
    wait 1.2
    click Wake Up Button
    wait 5.3
    click Close
    wait 0.5
    shot the room as it opens: the bunny asleep, the decoration panel and its hint
    click Floor Tab
    click Floor Choice 2
    click Frame Tab
    click Frame Choice 3
    wait 0.4
    shot the decoration panel with a floor and a picture frame chosen
    click Hide Button
    wait 0.6
    shot the room view: arrows at the bed and the side table, the decorate-again button
    click Bed 1
    wait 0.6
    shot the bed's close-up: cracks and dust, the tool tray, the hand on the hammer
    press 1117 205
    move 342 216
    wait 0.7
    shot the hammer knocking a crack away
    release
    wait 2.2
    press 1117 205
    move 612 585
    wait 0.15
    release
    wait 2.7
    press 1120 430
    move 615 234
    wait 0.1
    move 1120 430
    wait 0.1
    move 615 234
    wait 0.1
    move 1120 430
    wait 0.1
    release
    wait 0.6
    shot a half-foamed dust spot, the hand on the sponge gone
    press 1120 430
    move 615 234
    wait 0.1
    move 1120 430
    wait 0.1
    move 615 234
    wait 0.1
    move 1120 430
    wait 0.1
    release
    wait 0.6
    press 1120 430
    move 540 354
    wait 0.1
    move 1120 430
    wait 0.1
    move 540 354
    wait 0.1
    move 1120 430
    wait 0.1
    move 540 354
    wait 0.1
    move 1120 430
    wait 0.1
    move 540 354
    wait 0.1
    move 1120 430
    wait 0.1
    release
    wait 0.6
    press 1120 430
    move 357 498
    wait 0.1
    move 1120 430
    wait 0.1
    move 357 498
    wait 0.1
    move 1120 430
    wait 0.1
    move 357 498
    wait 0.1
    move 1120 430
    wait 0.1
    move 357 498
    wait 0.1
    move 1120 430
    wait 0.1
    release
    wait 0.6
    press 1120 597
    move 615 234
    wait 0.1
    move 1120 597
    wait 0.1
    move 615 234
    wait 0.1
    move 1120 597
    wait 0.1
    move 615 234
    wait 0.1
    move 1120 597
    wait 0.1
    move 615 234
    wait 0.1
    move 1120 597
    wait 0.1
    release
    wait 0.6
    shot a wiped spot beside two foamed ones, the towel pulsing
    press 1120 597
    move 540 354
    wait 0.1
    move 1120 597
    wait 0.1
    move 540 354
    wait 0.1
    move 1120 597
    wait 0.1
    move 540 354
    wait 0.1
    move 1120 597
    wait 0.1
    move 540 354
    wait 0.1
    move 1120 597
    wait 0.1
    release
    wait 0.6
    press 1120 597
    move 357 498
    wait 0.1
    move 1120 597
    wait 0.1
    move 357 498
    wait 0.1
    move 1120 597
    wait 0.1
    move 357 498
    wait 0.1
    move 1120 597
    wait 0.1
    move 357 498
    wait 0.1
    wait 0.4
    shot the finished piece: fireworks, the tools put away, the done button with its hand
    release
    wait 1
    click Done Button
    wait 0.5
    click Side Table 1
    wait 0.5
    press 1117 205
    move 430 418
    wait 0.15
    release
    wait 2.7
    press 1120 430
    move 578 312
    wait 0.1
    move 1120 430
    wait 0.1
    move 578 312
    wait 0.1
    move 1120 430
    wait 0.1
    move 578 312
    wait 0.1
    move 1120 430
    wait 0.1
    move 578 312
    wait 0.1
    move 1120 430
    wait 0.1
    release
    wait 0.6
    press 1120 430
    move 526 523
    wait 0.1
    move 1120 430
    wait 0.1
    move 526 523
    wait 0.1
    move 1120 430
    wait 0.1
    move 526 523
    wait 0.1
    move 1120 430
    wait 0.1
    move 526 523
    wait 0.1
    move 1120 430
    wait 0.1
    release
    wait 0.6
    press 1120 597
    move 578 312
    wait 0.1
    move 1120 597
    wait 0.1
    move 578 312
    wait 0.1
    move 1120 597
    wait 0.1
    move 578 312
    wait 0.1
    move 1120 597
    wait 0.1
    move 578 312
    wait 0.1
    move 1120 597
    wait 0.1
    release
    wait 0.6
    press 1120 597
    move 526 523
    wait 0.1
    move 1120 597
    wait 0.1
    move 526 523
    wait 0.1
    move 1120 597
    wait 0.1
    move 526 523
    wait 0.1
    move 1120 597
    wait 0.1
    move 526 523
    wait 0.1
    move 1120 597
    wait 0.1
    release
    wait 0.6
    click Done Button
    wait 0.6
    shot the room after two pieces: the leave button with its hand
    click Leave Button
    wait 5.3
    expect-scene 2
    click Close
    wait 0.5
    shot the way out: through the loading screen back at the activity selection
)"});

}  // namespace
}  // namespace game
