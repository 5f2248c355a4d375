// The screenshot tour's leg through the bath, entered as a player does (the selection's bath
// card, the loading screen, its interstitial closed once its close button is there): the
// decoration panel, the decorated room view, a tub cleaned with the hammer, the sponge and the
// towel, the germ game its close opens, a toilet, and the way out. Coordinates are reference
// pixels (top left): the tools' homes on the tray are the hammer (1117, 205), the sponge
// (1120, 430) and the towel (1120, 597); a close-up's targets sit at the catalogue's places
// (assets/sprites/bath/README.md) plus (30, 80).
#include <string>

#include "game/shell/SceneFlow.h"
#include "game/shell/Tour.h"

namespace game {
namespace {

struct Point {
  int x, y;
};
constexpr Point kHammer{1117, 205}, kSponge{1120, 430}, kTowel{1120, 597};

std::string At(const char* verb, Point p) {
  return std::string(verb) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

// The hammer laid on a crack until it is knocked away and the hammer is home again.
std::string Knock(Point crack) {
  return At("press", kHammer) + At("move", crack) + "wait 0.15\nrelease\nwait 2.7\n";
}

// A tool taken from its home, laid on a spot `contacts` times and brought home.
std::string Rub(Point tool, Point spot, int contacts = 4) {
  std::string s = At("press", tool);
  for (int i = 0; i < contacts; ++i)
    s += At("move", spot) + "wait 0.1\n" + At("move", tool) + "wait 0.1\n";
  return s + "release\nwait 0.6\n";
}

// A germ carried onto a point and let go there.
std::string Carry(Point germ, Point to) {
  return At("press", germ) + At("move", to) + "wait 0.1\nrelease\nwait 0.3\n";
}

// The close-ups the leg cleans, in screen pixels: cracks, then dirt spots.
const Point kTub2Cracks[] = {{290, 370}, {710, 380}};
const Point kTub2Dirt[] = {{450, 360}, {590, 440}, {260, 490}};
const Point kToilet3Cracks[] = {{490, 204}, {480, 348}};
const Point kToilet3Dirt[] = {{410, 520}, {550, 520}};
// Germ n's start and its slot.
const Point kGerms[] = {{200, 236}, {376, 196}, {552, 240}, {728, 196}, {904, 240}, {1080, 200}};
const Point kSlots[] = {{376, 540}, {1080, 540}, {728, 540}, {200, 540}, {904, 540}, {552, 540}};

// An interstitial is closed by a press where its close button is, 3 s after it came: a press
// that meets nothing in the selection or the bath when none is up (an earlier leg may leave
// one up over the selection; the loading screen may or may not show one).
std::string Leg() {
  std::string s = R"(
    wait 3.5
    press 1090 90
    release
    wait 0.3
    click Next Button
    wait 0.7
    click Bath Button
    wait 5.3
    press 1090 90
    release
    wait 0.5
    shot the bath as it opens: an empty tub, dirt on the tub and the toilet, the decoration panel and its hint
    click Bunny Tab
    wait 0.3
    shot the bunny's looks in the choice strip
    click Bunny Choice 3
    click Floor Tab
    click Floor Choice 3
    click Wall Tab
    click Wall Choice 2
    click Mat Tab
    click Mat Choice 1
    click Towel Tab
    click Towel Choice 2
    click Tub Tab
    click Tub Choice 2
    wait 0.4
    shot the tub choices, the bunny with its duck in the second tub, a new floor, wall, mat and towel
    click Toilet Tab
    click Toilet Choice 3
    wait 0.3
    shot the toilet choices with the third toilet in the room
    click Hide Button
    wait 0.6
    shot the room view: arrows at the tub and the toilet, the decorate-again button
    click Tub 2
    wait 0.6
    shot the tub's close-up: cracks and dirt, the tool tray, the hand on the pulsing hammer
  )";
  s += At("press", kHammer) + At("move", kTub2Cracks[0]) + "wait 0.7\n";
  s += "shot the hammer knocking a crack away\n";
  s += "release\nwait 2.2\n";
  s += Knock(kTub2Cracks[1]);
  s += "shot both cracks gone: the sponge's turn, the hand on it\n";
  s += Rub(kSponge, kTub2Dirt[0], 2);
  s += "shot a half-foamed spot\n";
  s += Rub(kSponge, kTub2Dirt[0], 2) + Rub(kSponge, kTub2Dirt[1]) + Rub(kSponge, kTub2Dirt[2]);
  s += "shot all the dirt under foam: the towel's turn\n";
  s += Rub(kTowel, kTub2Dirt[0]) + Rub(kTowel, kTub2Dirt[1], 2);
  s += "shot a spot wiped away and one half wiped\n";
  s += Rub(kTowel, kTub2Dirt[1], 2) + At("press", kTowel);
  for (int i = 0; i < 4; ++i)
    s += At("move", kTub2Dirt[2]) + "wait 0.1\n" + At("move", kTowel) + "wait 0.1\n";
  s += "release\nwait 0.1\n";
  s += "shot the tub clean: fireworks, \"well done\", the tools put away and the button to close\n";
  s += "wait 1\nclick Done Button\nwait 0.4\n";
  s += "shot the germ game the first close opens: six funny germs over their slots in the water\n";
  s += At("press", kGerms[2]) + At("move", {640, 330}) + "wait 0.1\n";
  s += "shot a germ carried towards its slot\n";
  s += At("move", kSlots[2]) + "wait 0.1\nrelease\nwait 0.15\n";
  s += "shot the germ caught in its slot with a burst\n";
  for (int n : {1, 3, 4})
    s += Carry(kGerms[n], kSlots[n]);
  s += At("press", kGerms[0]) + At("move", kSlots[5]) + "wait 0.1\nrelease\nwait 0.2\n";
  s += "shot a germ let go on another slot flies home\n";
  s += "wait 0.5\n" + Carry(kGerms[0], kSlots[0]) + Carry(kGerms[5], kSlots[5]) + "wait 0.5\n";
  s += "shot all six caught: the close button and the button to the patty kitchen\n";
  s += "click Close Mini Game Button\nwait 0.4\n";
  s += "shot back in the room: the tub clean, the arrow at the toilet\n";
  s += "click Toilet 3\nwait 0.6\n";
  s += "shot the toilet's close-up\n";
  for (Point p : kToilet3Cracks)
    s += Knock(p);
  for (Point p : kToilet3Dirt)
    s += Rub(kSponge, p);
  for (Point p : kToilet3Dirt)
    s += Rub(kTowel, p);
  s += "wait 0.5\nclick Done Button\nwait 0.5\n";
  s += "shot two pieces clean: no germ game this time, the button to leave\n";
  s += "click Leave Button\nwait 1\n";
  s += "shot the leave button opened the loading screen, on its way to the selection\n";
  return s;
}

[[maybe_unused]] const bool kBathTourLeg =
    RegisterTourLeg({1200, "bath", scenes::kSelection, Leg()});

}  // namespace
}  // namespace game
