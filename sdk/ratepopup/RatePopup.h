#pragma once
// RatePopup: the rate-the-game popup. The game counts events that speak for asking (a custom
// event), asks to show the popup (it appears only when its display conditions hold) or forces
// it, and may pass a callback that runs when the popup closes.
#include <functional>

namespace sdk::ratepopup {

class RatePopup {
 public:
  virtual ~RatePopup() = default;
  virtual void IncreaseCustomEvents() = 0;
  // Shows the popup if its display conditions hold; returns whether it is now shown. onClosed
  // runs once when this showing closes, and not at all when nothing was shown.
  virtual bool ShowRatePopup(std::function<void()> onClosed = {}) = 0;
  // Shows the popup whatever the conditions say (unless it is already up).
  virtual bool ForceShowRatePopup(std::function<void()> onClosed = {}) = 0;
  virtual bool IsShowing() const = 0;
};

}  // namespace sdk::ratepopup
