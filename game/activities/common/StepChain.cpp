/*
 * Gates the steps of an activity and plays their links in sequence. Play hands the links to a
 * shared Run, and PlayFrom starts them and resumes from a tween's completion. StepOrder is
 * separate: callers pair TryBegin with Finish, and a step left unfinished blocks the later ones.
 */
#include "game/activities/common/StepChain.h"

#include <memory>

#include "engine/tween/Tween.h"

namespace game {

bool StepOrder::TryBegin(int step) {
  if (playing_ || step != current_) return false;
  playing_ = true;
  return true;
}

void StepOrder::Finish() {
  if (!playing_) return;
  playing_ = false;
  ++current_;
}

StepChain& StepChain::Then(Link link) {
  links_.push_back(std::move(link));
  return *this;
}

StepChain& StepChain::Wait(float seconds) {
  // Copied to a local so the link holds the handle itself, not a pointer to a StepChain that may
  // be gone by then.
  engine::Handle<engine::Component> owner = owner_;
  return Then([owner, seconds] {
    auto clock = std::make_shared<float>(0.0f);
    return engine::Tween::To([clock] { return *clock; }, [clock](float v) { *clock = v; }, 1.0f,
                             seconds)
        .SetEase(engine::Ease::Linear)
        .SetOwner(owner);
  });
}

namespace {

struct Run {
  engine::Handle<engine::Component> owner;
  std::vector<StepChain::Link> links;
  std::function<void()> done;
};

void PlayFrom(const std::shared_ptr<Run>& run, size_t next) {
  // Links without an active tween are run through in this loop; an active one leaves it and
  // re-enters at next + 1.
  for (; next < run->links.size(); ++next) {
    if (!run->owner) return;
    engine::TweenHandle tween = run->links[next]();
    if (tween.IsActive()) {
      tween.OnComplete([run, next] { PlayFrom(run, next + 1); });
      return;
    }
  }
  if (run->owner && run->done) run->done();
}

}  // namespace

void StepChain::Play(std::function<void()> done) {
  auto run = std::make_shared<Run>(Run{owner_, std::move(links_), std::move(done)});
  links_.clear();
  PlayFrom(run, 0);
}

}  // namespace game
