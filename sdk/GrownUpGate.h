#pragma once
// GrownUpGate: the check in front of every way out of the game (store pages, the rate dialog's
// store link, an ad's link). A panel over everything asks for three numbers, written as words,
// in the grown-up's own language, to be tapped in order on a pad of nine; a pre-reader cannot pass it by chance (one try in 729,
// and a wrong tap ends it), a grown-up passes in a few seconds. Only a passed gate opens its
// address; the close button, a wrong number or the back key return to the game with nothing
// opened (the services give it the back key while it is up). Every address opened and every gate
// cancelled or failed is written to the log.
//
// sdk::OpenAddress shows it; the services keep the one gate of a run (Services::Gate()).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Text.h"

namespace sdk {

class GrownUpGate : public engine::Component {
 public:
  static constexpr int kDigits = 3;

  void Awake() override;

  // Shows the gate for url with three new numbers (a gate already up for another address is
  // cancelled first).
  void Ask(const std::string& url, std::function<void()> opened = {});
  bool IsShowing() const;
  const std::string& Address() const { return url_; }
  // How the gate writes a number from 0 to 9: as a word in the run's language.
  static std::string NumberWord(int number);
  // The numbers to tap, in order (for tests and the tour).
  const std::vector<int>& Expected() const { return expected_; }

  // The player's presses: a number of the pad (1 to 9), the close button.
  void PressNumber(int number);
  void Cancel();

 private:
  void Close();
  engine::Handle<engine::SceneObject> panel_;
  engine::Handle<engine::Text> words_;
  std::vector<engine::Handle<engine::SceneObject>> dots_;
  std::vector<int> expected_;
  size_t entered_ = 0;
  std::string url_;
  std::function<void()> opened_;
};

}  // namespace sdk
