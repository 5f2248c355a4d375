#pragma once
// A dish hub (taco, pozole) as a player meets it (see room_support.h): its step panels played
// through the pointer (ingredients carried onto their targets, tools rubbed on them, things
// tapped), the shared Next button pressed, and the scene left and entered again.
#include <string>

#include "engine/core/RunScoped.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Button.h"
#include "engine/render/ParticleSystem.h"
#include "game/activities/common/StepPanel.h"
#include "game/audio/CueBoard.h"
#include "game/interaction/Drag.h"
#include "tests/play/room_support.h"

namespace hub_testing {

using engine::SceneObject;
using engine::Vec3;

template <class Hub>
class HubGame : public room_testing::RoomGame<Hub> {
 public:
  using Base = room_testing::RoomGame<Hub>;
  explicit HubGame(int scene) : Base(scene, false), scene_(scene) {}

  // Carried from where it stands onto the target and let go there.
  void Carry(const std::string& item, const std::string& target) {
    this->Drag(item, target, 2, 3);
    this->Seconds(0.6);
  }
  void RubOn(const std::string& tool, const std::string& target, int contacts) {
    this->Scrub(this->Find(tool), this->Find(target), contacts);
  }
  // The tool carried onto the target and moved `strokes` times to and fro there (sideways, half
  // a unit either side of the middle) without ever leaving it, then let go there.
  void StrokeInside(const std::string& tool, const std::string& target, int strokes) {
    const Vec3 middle = this->Middle(this->Find(target));
    this->PressAt(this->Find(tool));
    this->MoveTo(middle);
    this->Frames(3);
    for (int i = 0; i < strokes; ++i)
      for (float side : {-0.5f, 0.5f}) {
        this->MoveTo(middle + Vec3{side, 0, 0});
        this->Frames(3);
      }
    this->ReleaseAt(middle);
    this->Seconds(0.6);
  }
  // Strokes of the tool on its target that never leave it finish the step, and the step's
  // looping sound stops with it.
  void StrokesFinishTheStep(const std::string& tool, const std::string& target,
                            const std::string& sound) {
    ASSERT_FALSE(NextShown());
    StrokeInside(tool, target, 8);
    this->Seconds(0.5);
    EXPECT_TRUE(NextShown()) << "strokes on the target did not finish the step";
    EXPECT_GE(this->Heard(sound), 1);
    EXPECT_FALSE(this->Playing(sound)) << "the loop goes on after its step";
  }
  void Tap(const std::string& name, int times = 1) {
    for (int i = 0; i < times; ++i)
      Base::Tap(name);
    this->Frames(2);
  }
  // Next pressed and its wait run out.
  void Next() {
    this->Click("Next Button");
    this->Seconds(0.8);
  }
  bool NextShown() { return this->Shown("Next Button"); }
  // The hub's counter in the run state.
  virtual int& Counter() = 0;
  // A panel played: Next only once its step is done, and the counter at countAfter after Next.
  template <class Self>
  void Panel(void (Self::*play)(), int countAfter) {
    EXPECT_FALSE(NextShown());
    (static_cast<Self*>(this)->*play)();
    this->Seconds(0.5);
    ASSERT_TRUE(NextShown()) << "the panel before count " << countAfter << " is not finished";
    Next();
    EXPECT_EQ(Counter(), countAfter);
  }
  bool TouchBurst() {
    auto board = engine::Live<game::CueBoard>();
    return board && board->hit && board->hit->IsPlaying();
  }
  // The scene entered again, as the player comes back to it.
  void Enter() { this->OpenDirect(scene_); }
  // In dress-up: something chosen in each of the five categories, then the way on pressed.
  void DressAndGoOn() {
    for (const char* category : {"Cap", "Glasses", "Lens", "Muffler", "Shoes"}) {
      this->Click(std::string(category) + " Button");
      this->Click("Choice 1");
    }
    this->Click("Next Button");
    this->Frames(2);
  }
  // The hand's target now (empty while it is hidden).
  static const SceneObject* HandOn() {
    auto hand = engine::Find("Hand");
    if (!hand) return nullptr;
    return hand->template GetComponent<game::StepIndicator>()->Target().Get();
  }

 private:
  int scene_;
};

}  // namespace hub_testing
