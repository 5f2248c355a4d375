#pragma once
// ParticleSystem: bursts and streams of small sprites (or soft discs) for celebrations and
// effects. A preset picks a look (stars, sparkles, hearts, bubbles, smoke, a liquid stream,
// powder, confetti, fireworks) and any setting given beside it overrides the preset's value.
// Particles live in world space, move with their speed, gravity and drag, and change colour and
// size over their life. Play starts emitting (a system still emitting is left alone), Stop ends
// emitting and lets live particles finish. The random choices come from the engine's seeded
// random source, so a run with the same seed plays the same.
#include <random>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

struct DrawContext;

enum class ParticlePreset {
  Custom,
  Stars,
  Sparkles,
  Hearts,
  Bubbles,
  Smoke,
  Liquid,
  Powder,
  Confetti,
  Fireworks
};
// Where particles start and which way they go: a point or a cone (within shapeAngle of
// direction), a circle's edge or a sphere (outwards), a box or an edge (within shapeAngle).
enum class ParticleShape { Point, Cone, Circle, Sphere, Box, Edge };

struct FloatRange {
  float min = 0, max = 0;
  FloatRange() = default;
  FloatRange(float v) : min(v), max(v) {}
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
  float time = 0;  // seconds after the start of each cycle
  int count = 10;
  int cycles = 1;
  float interval = 0.1f;
};

// Every setting of a particle system, as a preset fills it.
struct ParticleSettings {
  float duration = 1;
  bool loop = false;
  FloatRange lifetime{1, 1};
  FloatRange startSpeed{2, 3};
  FloatRange startSize{0.3f, 0.4f};           // world units
  FloatRange startRotation{0, 0};             // degrees
  FloatRange spin{0, 0};                      // degrees per second
  std::vector<Color> colors{Color::White()};  // start colours, one picked per particle
  bool colorPerBurst = false;                 // one colour for all particles of a burst
  Color endColor = Color::White();            // colour multiplier reached at the end of life
  float endSize = 1;                          // size multiplier reached at the end of life
  float fadeIn = 0, fadeOut = 0.3f;           // fractions of the life spent fading in and out
  Vec2 gravity{0, 0};                         // world units per second squared
  float drag = 0;                             // share of the speed lost per second
  float emissionRate = 0;                     // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float direction = 90;   // degrees, 90 is up (turned with the object)
  float shapeAngle = 25;  // degrees either side of the direction
  float shapeRadius = 0.1f;
  Vec2 shapeBox{1, 1};
  float burstSpread = 0;  // each burst starts around a random point this far from the object
  float wobble = 0;       // sideways sway, world units
  int maxParticles = 300;
  std::vector<Sprite> sprites;  // one picked per particle; none: soft discs

  static ParticleSettings ForPreset(ParticlePreset preset);
};

// A setting given in the scene (or in code) over the preset's value.
template <class T>
struct Override {
  bool set = false;
  T value{};
  Override& operator=(const T& v) {
    set = true;
    value = v;
    return *this;
  }
  void Apply(T& target) const {
    if (set) target = value;
  }
};

class ParticleSystem : public Component {
 public:
  ParticlePreset preset = ParticlePreset::Custom;
  bool playOnAwake = true;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  Override<float> duration;
  Override<bool> loop;
  Override<FloatRange> lifetime, startSpeed, startSize, startRotation, spin;
  Override<std::vector<Color>> colors;
  Override<Color> endColor;
  Override<float> endSize, fadeIn, fadeOut, drag, emissionRate, direction, shapeAngle, shapeRadius,
      burstSpread, wobble;
  Override<Vec2> gravity, shapeBox;
  Override<std::vector<ParticleBurst>> bursts;
  Override<ParticleShape> shape;
  Override<int> maxParticles;
  Override<std::vector<Sprite>> sprites;

  void Play();
  void Stop();   // stops emitting; live particles finish their lives
  void Clear();  // removes every live particle
  void Emit(int count);
  // Emitting, or (until Stop) still showing particles of its last emission.
  bool IsPlaying() const { return emitting_ || (playing_ && !particles_.empty()); }
  bool IsEmitting() const { return emitting_; }
  size_t ParticleCount() const { return particles_.size(); }
  // The preset with the overrides applied.
  ParticleSettings Resolved() const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Draw(DrawContext& ctx) const;
  // Asks for the bitmaps its sprites are drawn from, as Draw does, with no particle out yet.
  void AskRasters(DrawContext& ctx) const;
  // Advances the simulation by dt seconds (Update does this with the frame's game time).
  void Simulate(float dt);

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, life = 1, size = 0.3f, rotation = 0, spin = 0, phase = 0;
    Color color;
    int sprite = -1;
  };
  void EmitAt(int count, Vec2 centre, int colorIndex);
  float Roll(FloatRange r);
  Vec2 EmitterPosition() const;
  float EmitterAngle() const;

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  std::mt19937 rng_{1};
  bool emitting_ = false, playing_ = false, firstStep_ = false;
  float time_ = 0, emitDebt_ = 0;
};

template <>
struct EnumNames<ParticlePreset> {
  static constexpr const char* const values[] = {"custom",   "stars",    "sparkles", "hearts",
                                                 "bubbles",  "smoke",    "liquid",   "powder",
                                                 "confetti", "fireworks"};
  static constexpr const char* const* names = values;
  static constexpr int count = 10;
};
template <>
struct EnumNames<ParticleShape> {
  static constexpr const char* const values[] = {"point",  "cone", "circle",
                                                 "sphere", "box",  "edge"};
  static constexpr const char* const* names = values;
  static constexpr int count = 6;
};
template <>
struct FieldCodec<FloatRange> {
  static void Read(const nlohmann::json& j, FloatRange& out, const LoadContext& ctx);
};
template <>
struct FieldCodec<ParticleBurst> {
  static void Read(const nlohmann::json& j, ParticleBurst& out, const LoadContext& ctx);
};
template <class T>
struct FieldCodec<Override<T>> {
  static void Read(const nlohmann::json& j, Override<T>& out, const LoadContext& ctx) {
    FieldCodec<T>::Read(j, out.value, ctx);
    out.set = true;
  }
};

}  // namespace engine
