#pragma once
// TweenSystem: the engine module that runs every tween, in game time, at the tweens' place in
// the frame order. Game code starts tweens through Tween (Tween.h) and LoopTween (LoopTween.h);
// this header is the storage and the stepping behind them.
//
// Tweens live in pooled records (no allocation per frame once they run) and are stepped in the
// order they were started, so the later of two tweens on the same property wins and
// completions of one frame are reported in start order. Completion callbacks run after every
// tween has been stepped, so a callback may start tweens, kill tweens (its own among them) or
// destroy objects. A tween whose target (or owner) is destroyed ends at its next step, quietly.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class SceneObject;
class Transform;

// What a tween writes to.
enum class TweenKind : uint8_t {
  Position,       // world position of a scene object (masked axes)
  LocalPosition,  // position in the parent's space (masked axes)
  Scale,          // local scale (masked axes)
  Rotation,       // world Euler angles, shortest path per axis
  LocalRotation,  // local Euler angles, shortest path per axis
  Jump,           // world position with jumps over the straight line
  LocalJump,
  Accessor,  // up to four floats of a component, through a TweenAccessor
  Callback,  // one float through a getter and a setter
};

// Reads and writes a property of some target type; one static table per property and type.
struct TweenAccessor {
  int count;  // floats, 1 to 4
  void (*get)(void* target, float* out);
  void (*set)(void* target, const float* in);
};

// The setter of a float tween, kept in the tween's own record so that a step calls it without
// reaching for other storage: a trivially copyable callable of one pointer's size (a lambda
// capturing a pointer) is stored inline; anything else is kept by the tween's hooks and called
// through them.
struct FloatSetter {
  static constexpr size_t kInline = sizeof(void*);
  void (*call)(const void* storage, float value);
  alignas(void*) unsigned char storage[kInline];

  template <class F>
  static constexpr bool FitsInline =
      sizeof(F) <= kInline && alignof(F) <= alignof(void*) && std::is_trivially_copyable_v<F>;

  template <class F>
  requires FitsInline<F>
  static FloatSetter Inline(const F& f) {
    FloatSetter s{};
    std::memcpy(s.storage, static_cast<const void*>(&f), sizeof(F));
    s.call = [](const void* storage, float v) {
      (*static_cast<const F*>(storage))(v);  // storage holds an F copied byte for byte
    };
    return s;
  }
};

class TweenSystem : public System {
 public:
  TweenSystem();
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The most recently created system still alive (the current engine's).
  static TweenSystem* Current();

  void UpdateTweens() override;
  // Steps every tween by dt game seconds (UpdateTweens passes the frame's game delta).
  void Advance(float dt);

  // Starts a tween of a scene object's transform: `to` holds 3 floats (Jump: x, y, z, power,
  // jumps); mask selects the axes written (1 x, 2 y, 4 z).
  TweenHandle StartTransform(TweenKind kind, SceneObject& object, const float* to, uint8_t mask,
                             float duration);
  // Starts a tween of a property reached through an accessor; life is the target's.
  TweenHandle StartAccessor(const TweenAccessor& accessor, const Lifetime& life, void* target,
                            const float* to, float duration);
  // Starts a tween of one float through a getter and a setter (no target until SetOwner).
  TweenHandle StartCallback(std::function<float()> getter, FloatSetter setter, float to,
                            float duration);
  TweenHandle StartCallback(std::function<float()> getter, std::function<void(float)> setter,
                            float to, float duration);

  // Ends every tween whose target (or owner, when it has one) is key; with complete, each
  // jumps to its end value and its completion callback runs, in start order.
  void Kill(const Lifetime* key, bool complete);
  // Tweens not yet finished whose target (or owner) is key.
  int Count(const Lifetime* key) const;
  // Tweens not yet finished.
  size_t ActiveCount() const;

 private:
  friend class TweenHandle;

  enum class State : uint8_t { Free, Running, Completed, Dead };

  struct ObjectTarget {
    void* target;
    const TweenAccessor* accessor;
  };
  // Everything a step reads. A float tween's step reads only the first cache line.
  struct alignas(64) Record {
    // Seconds into the current run, negative while waiting for a delay. Summed in double, as
    // the engine's clocks are, so that a tween of d seconds ends in the frame in which game
    // time has advanced by d.
    double elapsed = 0;
    float duration = 0;
    TweenKind kind = TweenKind::Position;
    Ease ease = kDefaultEase;
    uint8_t mask = 7;
    uint8_t count = 3;
    State state = State::Free;
    bool started = false;
    bool hasFrom = false;
    bool yoyo = false;
    float invDuration = 0;           // 1 / duration: steps multiply rather than divide
    LifeToken* life = nullptr;       // null: nothing to outlive
    LifeToken* ownerLife = nullptr;  // null: the owner is the target
    union {
      ObjectTarget object{};  // transform and accessor tweens
      FloatSetter setter;     // float tweens
    };
    // Start and end values in pairs (from x, to x, from y, to y ...), so that a float tween's
    // pair shares the first cache line. Jump: the fourth pair holds power and jump count.
    float pairs[8] = {};
    const Lifetime* key = nullptr;  // what Kill(target) matches
    uint32_t generation = 1;
    int32_t loops = 0;  // runs still to come; -1 forever

    float& From(int i) { return pairs[2 * i]; }
    float& To(int i) { return pairs[2 * i + 1]; }
    float From(int i) const { return pairs[2 * i]; }
    float To(int i) const { return pairs[2 * i + 1]; }
    void* Target() const { return object.target; }
  };
  // What a step reads only now and then (easing parameters, a run's end) or through a call.
  struct Hooks {
    std::shared_ptr<LifeToken> life, ownerLife;  // keep the raw token pointers valid
    std::function<void()> onComplete;
    std::function<float()> getter;
    std::function<void(float)> setter;  // when too big to sit in the record
    EaseParams params;
    float loopDelay = 0;
  };

  // Records and hooks sit in fixed-size chunks so that their addresses survive growth: a
  // setter or callback may start tweens while its own record is in use.
  static constexpr uint32_t kChunkBits = 10;
  static constexpr uint32_t kChunk = 1u << kChunkBits;
  Record& Rec(uint32_t slot) { return recordChunks_[slot >> kChunkBits][slot & (kChunk - 1)]; }
  const Record& Rec(uint32_t slot) const {
    return recordChunks_[slot >> kChunkBits][slot & (kChunk - 1)];
  }
  Hooks& Hook(uint32_t slot) { return hookChunks_[slot >> kChunkBits][slot & (kChunk - 1)]; }

  uint32_t Allocate();
  TweenHandle HandleOf(uint32_t slot) const;
  Record* Lookup(const TweenHandle& h);
  const Record* Lookup(const TweenHandle& h) const;
  static bool Alive(const Record& r) {
    return (!r.life || r.life->alive) && (!r.ownerLife || r.ownerLife->alive);
  }
  void Capture(uint32_t slot, Record& r);
  static void SetDuration(Record& r, float duration);
  // Eased progress of the current run (0 < elapsed < duration).
  float Progress(uint32_t slot, const Record& r);
  // Writes the tween's value at progress e (exactly its end value when atEnd).
  void Write(const Record& r, float e, bool atEnd);
  // Transform::SetPosition, sharing the parent's inverse between siblings.
  void SetWorldPosition(Transform& t, Vec3 p);
  void Finish(uint32_t slot, bool complete);
  void RunCompletion(uint32_t slot);
  void Compact();

  uint32_t id_;
  std::vector<std::unique_ptr<Record[]>> recordChunks_;
  std::vector<std::unique_ptr<Hooks[]>> hookChunks_;
  uint32_t slots_ = 0;              // slots made so far
  std::vector<uint32_t> free_;      // slots to reuse
  std::vector<uint32_t> active_;    // slots in start order
  std::vector<uint32_t> finished_;  // completed during this step, in start order
  std::vector<Hooks> releasing_;    // hooks of freed slots, destroyed after compaction
  size_t dead_ = 0;                 // entries of active_ waiting to be compacted away
  bool stepping_ = false;
  Mat4 parentWorld_{};  // the last parent's world matrix, and its inverse
  Mat4 parentInverse_{};
};

}  // namespace engine
