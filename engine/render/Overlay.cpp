/*
 * Records overlay drawing as a list of commands and hands it out sorted by depth. All calls share
 * one static state: BeginPass resets it, drawing calls append to it, and SortedCommands sorts only
 * if something changed since the last request.
 */
#include "engine/render/Overlay.h"

#include <algorithm>

namespace engine {

namespace {
struct OverlayState {
  Color color = Color::White();
  int depth = 0;
  int sequence = 0;
  std::vector<Overlay::Command> commands;
  std::vector<Overlay::Command> sorted;
  bool dirty = false;
};
OverlayState& S() {
  static OverlayState s;
  return s;
}
}  // namespace

Color Overlay::GetColor() {
  return S().color;
}
void Overlay::SetColor(Color c) {
  S().color = c;
}
int Overlay::GetDepth() {
  return S().depth;
}
void Overlay::SetDepth(int depth) {
  S().depth = depth;
}

void Overlay::DrawTexture(Rect screen, const Sprite& sprite) {
  OverlayState& s = S();
  // Colour and depth are stored with the command, so setting them later affects only later
  // drawing.
  s.commands.push_back({screen, sprite, s.color, s.depth, s.sequence++});
  s.dirty = true;
}

void Overlay::DrawRect(Rect screen, Color color) {
  OverlayState& s = S();
  // Uses the given colour and ignores the drawing colour, but the current depth still applies.
  s.commands.push_back({screen, Sprite(), color, s.depth, s.sequence++});
  s.dirty = true;
}

void Overlay::BeginPass() {
  OverlayState& s = S();
  s.color = Color::White();
  s.depth = 0;
  s.sequence = 0;
  s.commands.clear();
  s.dirty = true;
}

const std::vector<Overlay::Command>& Overlay::SortedCommands() {
  OverlayState& s = S();
  if (s.dirty) {
    s.sorted = s.commands;
    // Deeper first, so that lower depths end up in front; equal depths in call order.
    std::stable_sort(s.sorted.begin(), s.sorted.end(),
                     [](const Command& a, const Command& b) { return a.depth > b.depth; });
    s.dirty = false;
  }
  // The reference points into the shared state, so its contents change when a later call sorts
  // again.
  return s.sorted;
}

}  // namespace engine
