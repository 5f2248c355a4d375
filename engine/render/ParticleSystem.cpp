/*
 * Emits, moves and draws short-lived particles from a preset that single fields can override. Play
 * resolves the settings and seeds the random source, then Simulate releases due bursts and the
 * steady stream through EmitAt and ages what is alive. Draw works out colour, fade and size from
 * each particle's age, so only motion and age are stored as they change. Particles live in world
 * space: once emitted they no longer follow the object. Emission and drawing both read settings_,
 * which stays as it was resolved until a later Play or idle Emit replaces it, so a field changed
 * during an emission has no effect on it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"

namespace engine {

PELLOWIN_COMPONENT(ParticleSystem) {
  type.Field("preset", &ParticleSystem::preset);
  type.Field("playOnAwake", &ParticleSystem::playOnAwake);
  type.Field("sortingLayerName", &ParticleSystem::sortingLayerName);
  // A second name for the same field, so scenes may use either spelling.
  type.Field("sortingLayer", &ParticleSystem::sortingLayerName);
  type.Field("sortingOrder", &ParticleSystem::sortingOrder);
  type.Field("duration", &ParticleSystem::duration);
  type.Field("loop", &ParticleSystem::loop);
  type.Field("lifetime", &ParticleSystem::lifetime);
  type.Field("startSpeed", &ParticleSystem::startSpeed);
  type.Field("startSize", &ParticleSystem::startSize);
  type.Field("startRotation", &ParticleSystem::startRotation);
  type.Field("spin", &ParticleSystem::spin);
  type.Field("colors", &ParticleSystem::colors);
  type.Field("endColor", &ParticleSystem::endColor);
  type.Field("endSize", &ParticleSystem::endSize);
  type.Field("fadeIn", &ParticleSystem::fadeIn);
  type.Field("fadeOut", &ParticleSystem::fadeOut);
  type.Field("gravity", &ParticleSystem::gravity);
  type.Field("drag", &ParticleSystem::drag);
  type.Field("emissionRate", &ParticleSystem::emissionRate);
  type.Field("bursts", &ParticleSystem::bursts);
  type.Field("shape", &ParticleSystem::shape);
  type.Field("direction", &ParticleSystem::direction);
  type.Field("shapeAngle", &ParticleSystem::shapeAngle);
  type.Field("shapeRadius", &ParticleSystem::shapeRadius);
  type.Field("shapeBox", &ParticleSystem::shapeBox);
  type.Field("burstSpread", &ParticleSystem::burstSpread);
  type.Field("wobble", &ParticleSystem::wobble);
  type.Field("maxParticles", &ParticleSystem::maxParticles);
  type.Field("sprites", &ParticleSystem::sprites);
  type.Method("Play", &ParticleSystem::Play);
  type.Method("Stop", &ParticleSystem::Stop);
  type.Method("Clear", &ParticleSystem::Clear);
  type.Method("Emit", &ParticleSystem::Emit);
}

void FieldCodec<FloatRange>::Read(const nlohmann::json& j, FloatRange& out,
                                  const LoadContext& ctx) {
  float lo = 0, hi = 0;
  if (j.is_number()) {
    FieldCodec<float>::Read(j, lo, ctx);
    out = FloatRange(lo);
    return;
  }
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    ctx.Fail("expected a number or [min, max]");
  FieldCodec<float>::Read(j[0], lo, ctx);
  FieldCodec<float>::Read(j[1], hi, ctx);
  out = FloatRange(lo, hi);
}

// Keys left out keep the values already in out, while an unknown key fails the load, so a misspelt
// one does not go unnoticed.
void FieldCodec<ParticleBurst>::Read(const nlohmann::json& j, ParticleBurst& out,
                                     const LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail("expected a burst {\"time\", \"count\", \"cycles\", \"interval\"}");
  for (auto& [key, value] : j.items()) {
    if (!value.is_number()) ctx.Fail("burst " + key + ": expected a number");
    if (key == "time")
      FieldCodec<float>::Read(value, out.time, ctx);
    else if (key == "count")
      FieldCodec<decltype(out.count)>::Read(value, out.count, ctx);
    else if (key == "cycles")
      FieldCodec<decltype(out.cycles)>::Read(value, out.cycles, ctx);
    else if (key == "interval")
      FieldCodec<float>::Read(value, out.interval, ctx);
    else
      ctx.Fail("unknown burst property '" + key + "'");
  }
}

namespace {
// The palette of celebrations: butter, pink and sky, with strawberry and mint for variety.
const Color kButter{1.0f, 0.851f, 0.4f}, kPink{1.0f, 0.620f, 0.710f}, kSky{0.561f, 0.827f, 1.0f},
    kStrawberry{0.949f, 0.361f, 0.471f}, kMint{0.620f, 0.902f, 0.769f},
    kLilac{0.776f, 0.659f, 1.0f}, kCream{1.0f, 0.957f, 0.878f};

// Names that are not found are dropped, so the list can come back empty and the particles are then
// drawn as discs. A name given twice stays in twice and is picked twice as often.
std::vector<Sprite> Sprites(std::initializer_list<const char*> names) {
  std::vector<Sprite> out;
  for (const char* n : names)
    if (Sprite s = Sprite::Find(n)) out.push_back(s);
  return out;
}
}  // namespace

ParticleSettings ParticleSettings::ForPreset(ParticlePreset preset) {
  ParticleSettings s;
  switch (preset) {
    case ParticlePreset::Custom:
      s.emissionRate = 10;
      s.loop = true;
      break;
    case ParticlePreset::Stars:
      s.duration = 0.5f;
      s.bursts = {{0, 14, 1, 0.1f}};
      s.shape = ParticleShape::Sphere;
      s.lifetime = {0.8f, 1.2f};
      s.startSpeed = {2.5f, 4.5f};
      s.startSize = {0.35f, 0.6f};
      s.spin = {-180, 180};
      s.gravity = {0, -3};
      s.drag = 0.6f;
      s.colors = {kButter, kPink, kSky};
      s.endSize = 0.5f;
      s.fadeOut = 0.4f;
      // Butter stars, pink hearts and sky sparkles; the sprites carry their own colours.
      s.sprites = Sprites(
          {"ui/particle_star", "ui/particle_star", "ui/particle_heart", "ui/particle_sparkle_sky"});
      // White leaves the sprites' colours unchanged. Without sprites the palette above stays and
      // colours the discs.
      if (!s.sprites.empty()) s.colors = {Color::White()};
      break;
    case ParticlePreset::Sparkles:
      s.duration = 0.5f;
      s.bursts = {{0, 18, 1, 0.1f}};
      s.shape = ParticleShape::Circle;
      s.shapeRadius = 0.4f;
      s.lifetime = {0.5f, 0.9f};
      s.startSpeed = {1, 2.5f};
      s.startSize = {0.25f, 0.45f};
      s.spin = {-90, 90};
      s.endSize = 0;
      s.fadeOut = 0.2f;
      s.sprites = Sprites({"ui/particle_sparkle", "ui/particle_sparkle_sky"});
      break;
    case ParticlePreset::Hearts:
      s.duration = 0.5f;
      s.bursts = {{0, 10, 1, 0.1f}};
      s.shape = ParticleShape::Cone;
      s.shapeAngle = 40;
      s.lifetime = {1.0f, 1.4f};
      s.startSpeed = {1.5f, 3};
      s.startSize = {0.35f, 0.5f};
      s.startRotation = {-15, 15};
      s.gravity = {0, 0.5f};
      s.drag = 1;
      s.fadeOut = 0.4f;
      s.sprites = Sprites({"ui/particle_heart"});
      break;
    case ParticlePreset::Bubbles:
      s.loop = true;
      s.emissionRate = 8;
      s.shape = ParticleShape::Cone;
      s.shapeAngle = 20;
      s.shapeRadius = 0.5f;
      s.lifetime = {1.5f, 2.5f};
      s.startSpeed = {0.6f, 1.2f};
      s.startSize = {0.3f, 0.6f};
      s.gravity = {0, 0.3f};
      s.wobble = 0.15f;
      s.fadeIn = 0.1f;
      s.fadeOut = 0.25f;
      s.sprites = Sprites({"ui/particle_bubble"});
      break;
    case ParticlePreset::Smoke:
      s.loop = true;
      s.emissionRate = 10;
      s.shapeAngle = 15;
      s.shapeRadius = 0.2f;
      s.lifetime = {1.5f, 2.2f};
      s.startSpeed = {0.4f, 0.8f};
      s.startSize = {0.4f, 0.6f};
      s.gravity = {0, 0.2f};
      s.colors = {{0.96f, 0.94f, 0.92f, 0.55f}, {0.88f, 0.86f, 0.84f, 0.5f}};
      s.endSize = 2.5f;
      s.fadeIn = 0.15f;
      s.fadeOut = 0.6f;
      break;
    case ParticlePreset::Liquid:
      s.loop = true;
      s.emissionRate = 60;
      // Directions are degrees counterclockwise from the x axis, so -90 pours downwards as long as
      // the object is not turned.
      s.direction = -90;
      s.shapeAngle = 4;
      s.shapeRadius = 0.05f;
      s.lifetime = {0.6f, 0.8f};
      s.startSpeed = {2, 2.4f};
      s.startSize = {0.16f, 0.22f};
      s.gravity = {0, -9};
      s.colors = {kSky};
      s.endSize = 0.8f;
      s.fadeOut = 0.15f;
      break;
    case ParticlePreset::Powder:
      s.loop = true;
      s.emissionRate = 40;
      s.direction = -90;
      s.shapeAngle = 25;
      s.shapeRadius = 0.15f;
      s.lifetime = {0.6f, 1.0f};
      s.startSpeed = {0.8f, 1.6f};
      s.startSize = {0.06f, 0.12f};
      s.gravity = {0, -4};
      s.drag = 1.5f;
      s.colors = {{kCream.r, kCream.g, kCream.b, 0.9f}, {1, 1, 1, 0.9f}};
      s.fadeOut = 0.5f;
      break;
    case ParticlePreset::Confetti:
      s.duration = 0.5f;
      s.bursts = {{0, 60, 1, 0.1f}};
      s.shapeAngle = 35;
      s.shapeRadius = 0.3f;
      s.lifetime = {2.5f, 3.5f};
      s.startSpeed = {4, 7};
      s.startSize = {0.25f, 0.35f};
      s.startRotation = {0, 360};
      s.spin = {-360, 360};
      s.gravity = {0, -4};
      s.drag = 1.2f;
      s.wobble = 0.1f;
      s.colors = {kButter, kPink, kSky, kMint, kLilac, kStrawberry};
      s.fadeOut = 0.2f;
      s.sprites = Sprites({"ui/confetti_butter", "ui/confetti_pink", "ui/confetti_sky",
                           "ui/confetti_mint", "ui/confetti_lilac", "ui/confetti_curl"});
      // The sprites carry their own colours.
      if (!s.sprites.empty()) s.colors = {Color::White()};
      break;
    case ParticlePreset::Fireworks:
      s.duration = 1;
      s.bursts = {{0, 36, 1, 0.1f}, {0.35f, 36, 1, 0.1f}, {0.7f, 36, 1, 0.1f}};
      s.shape = ParticleShape::Sphere;
      s.burstSpread = 2.5f;
      s.lifetime = {0.9f, 1.3f};
      s.startSpeed = {3, 4};
      s.startSize = {0.18f, 0.28f};
      s.gravity = {0, -2.5f};
      s.drag = 1.2f;
      s.colors = {kButter, kPink, kSky, kMint};
      // Each burst takes one colour for all its particles; without this every particle would pick
      // its own.
      s.colorPerBurst = true;
      s.endSize = 0.4f;
      s.fadeOut = 0.4f;
      s.sprites = Sprites({"ui/particle_sparkle", "ui/particle_sparkle_sky"});
      // The sparkles' own butter and sky show; a light tint per burst keeps bursts apart.
      if (!s.sprites.empty()) s.colors = {Color::White(), {1, 0.85f, 0.9f}, {0.9f, 0.95f, 1}};
      break;
  }
  return s;
}

// The preset comes first and the component's own fields go on top, so the order of these two steps
// matters. colorPerBurst has no field of its own and comes from the preset alone.
ParticleSettings ParticleSystem::Resolved() const {
  ParticleSettings s = ParticleSettings::ForPreset(preset);
  duration.Apply(s.duration);
  loop.Apply(s.loop);
  lifetime.Apply(s.lifetime);
  startSpeed.Apply(s.startSpeed);
  startSize.Apply(s.startSize);
  startRotation.Apply(s.startRotation);
  spin.Apply(s.spin);
  colors.Apply(s.colors);
  endColor.Apply(s.endColor);
  endSize.Apply(s.endSize);
  fadeIn.Apply(s.fadeIn);
  fadeOut.Apply(s.fadeOut);
  gravity.Apply(s.gravity);
  drag.Apply(s.drag);
  emissionRate.Apply(s.emissionRate);
  bursts.Apply(s.bursts);
  shape.Apply(s.shape);
  direction.Apply(s.direction);
  shapeAngle.Apply(s.shapeAngle);
  shapeRadius.Apply(s.shapeRadius);
  shapeBox.Apply(s.shapeBox);
  burstSpread.Apply(s.burstSpread);
  wobble.Apply(s.wobble);
  maxParticles.Apply(s.maxParticles);
  sprites.Apply(s.sprites);
  // EmitAt draws an index up to size - 1 and takes a remainder by the size, so the list must hold
  // at least one colour.
  if (s.colors.empty()) s.colors = {Color::White()};
  // Play reserves this many particles at once and EmitAt stops at it, so the limit bounds both the
  // memory reserved and the work per frame.
  s.maxParticles = std::clamp(s.maxParticles, 1, 5000);
  return s;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  // Clearing emitting_ matters for the next OnEnable: Play returns at once while it is set.
  emitting_ = playing_ = false;
  particles_.clear();
}

void ParticleSystem::Play() {
  // A call during an emission changes nothing. Once emission has ended, a new Play starts over but
  // keeps the particles still in flight, which are from then on drawn with the new settings.
  if (emitting_) return;
  settings_ = Resolved();
  particles_.reserve(size_t(settings_.maxParticles));
  // One draw from the engine's random source seeds this emission.
  rng_.seed(uint32_t(Random::RangeInclusive(0, INT_MAX)));
  emitting_ = playing_ = true;
  time_ = 0;
  emitDebt_ = 0;
  firstStep_ = true;
  // Bursts at time 0 come out at once, so a burst is on screen in the frame it was asked for.
  Simulate(0);
}

void ParticleSystem::Stop() {
  // Only emission ends here. Simulate moves particles whatever these flags say, so those in flight
  // live out their time; Clear removes them at once.
  emitting_ = false;
  playing_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  // An idle system may never have resolved its settings, or may have had fields changed since, so
  // they are taken afresh. A running one keeps its own. The -1 below lets each particle draw its
  // own colour.
  if (!playing_ && !emitting_) settings_ = Resolved();
  EmitAt(count, EmitterPosition(), -1);
}

float ParticleSystem::Roll(FloatRange r) {
  // An empty or reversed range gives min without drawing a number. Widening a fixed range
  // therefore shifts every later draw, and the same seed gives a different picture.
  if (r.max <= r.min) return r.min;
  return r.min + (r.max - r.min) * std::uniform_real_distribution<float>(0, 1)(rng_);
}

Vec2 ParticleSystem::EmitterPosition() const {
  return GetTransform().Position().XY();
}

float ParticleSystem::EmitterAngle() const {
  const Mat4& m = GetTransform().LocalToWorld();
  // Reads the angle from where the object's x axis points in the world, so turns of its parents
  // count too.
  return std::atan2(m.m[1][0], m.m[0][0]) * kRadToDeg;
}

void ParticleSystem::EmitAt(int count, Vec2 centre, int colorIndex) {
  const ParticleSettings& s = settings_;
  float baseAngle = s.direction + EmitterAngle();
  // Particles over the limit are dropped, not kept for later: with 295 alive and a limit of 300, a
  // burst of 14 adds 5.
  for (int n = 0; n < count && int(particles_.size()) < s.maxParticles; ++n) {
    Particle p;
    float angle = baseAngle + Roll({-s.shapeAngle, s.shapeAngle});
    Vec2 offset;
    switch (s.shape) {
      case ParticleShape::Point:
        break;
      case ParticleShape::Cone: {
        // The square root spreads points evenly over the disc's area; a plain 0 to 1 roll would
        // crowd them at the centre. Half of them land beyond about 0.71 of the radius.
        float a = Roll({0, 2 * kPi}), r = s.shapeRadius * std::sqrt(Roll({0, 1}));
        offset = {r * std::cos(a), r * std::sin(a)};
        break;
      }
      case ParticleShape::Circle:
      case ParticleShape::Sphere: {
        float a = Roll({0, 360});
        float r = s.shape == ParticleShape::Circle ? s.shapeRadius
                                                   : s.shapeRadius * std::sqrt(Roll({0, 1}));
        offset = {r * std::cos(a * kDegToRad), r * std::sin(a * kDegToRad)};
        // Particles fly straight out from the centre through the point they start at, so
        // direction, shapeAngle and the object's turn have no effect on these two shapes. Circle
        // starts them on the rim, Sphere anywhere inside it.
        angle = a;
        break;
      }
      case ParticleShape::Box:
        offset = {Roll({-s.shapeBox.x / 2, s.shapeBox.x / 2}),
                  Roll({-s.shapeBox.y / 2, s.shapeBox.y / 2})};
        break;
      case ParticleShape::Edge:
        offset = {Roll({-s.shapeBox.x / 2, s.shapeBox.x / 2}), 0};
        break;
    }
    float speed = Roll(s.startSpeed);
    // The offset is not turned with the object: a Box or Edge stays level in the world, and a
    // turned object only changes the way its particles fly.
    p.position = centre + offset;
    p.velocity = {speed * std::cos(angle * kDegToRad), speed * std::sin(angle * kDegToRad)};
    // The floor keeps life above zero, since Draw divides the age by it.
    p.life = std::max(0.01f, Roll(s.lifetime));
    p.size = Roll(s.startSize);
    p.rotation = Roll(s.startRotation);
    p.spin = Roll(s.spin);
    p.phase = Roll({0, 2 * kPi});
    int ci = colorIndex >= 0
                 ? colorIndex
                 : std::uniform_int_distribution<int>(0, int(s.colors.size()) - 1)(rng_);
    p.color = s.colors[size_t(ci) % s.colors.size()];
    if (!s.sprites.empty())
      p.sprite = std::uniform_int_distribution<int>(0, int(s.sprites.size()) - 1)(rng_);
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() {
  Simulate(Time::DeltaTime());
}

// Emission comes before motion, so particles released in this step are also moved and aged by the
// whole dt. A step of 0 releases what is due and moves nothing.
void ParticleSystem::Simulate(float dt) {
  const ParticleSettings& s = settings_;
  if (emitting_) {
    float before = time_, after = time_ + dt;
    float end = s.loop ? after : std::min(after, s.duration);
    // Bursts whose time falls in (before, end]; the first step of an emission also takes 0.
    auto due = [&](float at) {
      // Leaving out the start of the span keeps a burst on a frame boundary from being taken again
      // by the next step. A burst at 0.35 fires in the step from 0.34 to 0.36. Time 0 has no step
      // before it, hence firstStep_.
      return (firstStep_ ? at >= before : at > before) && at <= end + 1e-6f;
    };
    auto fire = [&](const ParticleBurst& b) {
      Vec2 centre = EmitterPosition();
      // The burst moves as a whole to one random point within burstSpread of the object, so its
      // particles still share a centre.
      if (s.burstSpread > 0) {
        float a = Roll({0, 2 * kPi}), r = s.burstSpread * std::sqrt(Roll({0, 1}));
        centre = centre + Vec2{r * std::cos(a), r * std::sin(a)};
      }
      int ci = s.colorPerBurst
                   ? std::uniform_int_distribution<int>(0, int(s.colors.size()) - 1)(rng_)
                   : -1;
      EmitAt(b.count, centre, ci);
    };
    for (const ParticleBurst& b : s.bursts)
      for (int k = 0; k < std::max(1, b.cycles); ++k) {
        // A burst with time 0.2, interval 0.1 and three cycles fires at 0.2, 0.3 and 0.4.
        float t = b.time + float(k) * b.interval;
        // A loop without a positive duration is handled as a single run, because the rounds below
        // divide by the duration.
        if (!s.loop || s.duration <= 0) {
          if (t <= s.duration + 1e-6f && due(t)) fire(b);
          continue;
        }
        // A repeat at or past the duration would fall into the next round, so a loop leaves it
        // out.
        if (t >= s.duration) continue;
        // c counts rounds, starting with the one that holds the step's beginning. With duration 2
        // and a burst at 0.5, a step from 3.9 to 4.6 tries 2.5, which is past, then 4.5, which
        // fires. A step longer than a round fires in each round it crosses.
        for (float c = std::floor(before / s.duration); c * s.duration + t <= end + 1e-6f; c += 1)
          if (due(c * s.duration + t)) fire(b);
      }
    firstStep_ = false;
    if (s.emissionRate > 0) {
      // The fraction left over is carried to the next step. At a rate of 10 and 60 frames a second
      // each step adds about 0.17, so a particle comes roughly every sixth frame; rounding down
      // without the carry would emit none.
      emitDebt_ += s.emissionRate * (end - before);
      int n = int(emitDebt_);
      emitDebt_ -= float(n);
      if (n > 0) EmitAt(n, EmitterPosition(), -1);
    }
    time_ = after;
    // playing_ stays set here, and the end of this function clears it when the last particle has
    // gone.
    if (!s.loop && time_ >= s.duration) emitting_ = false;
  }
  if (dt <= 0) return;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // The last particle fills the gap, which avoids shifting the rest. i stays where it is,
      // because the particle moved here has not had its step yet. This changes the order of the
      // list, and with it which particles are drawn in front.
      particles_[i] = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = p.velocity + s.gravity * dt;
    // The factor stops at 0, so a long step cannot turn the velocity round: drag 1.5 over a full
    // second would otherwise give -0.5.
    if (s.drag > 0) p.velocity = p.velocity * std::max(0.0f, 1 - s.drag * dt);
    p.position = p.position + p.velocity * dt;
    p.rotation += p.spin * dt;
    ++i;
  }
  if (particles_.empty() && !emitting_) playing_ = false;
}

namespace {

// Round particles are one quad each with a white disc drawn at their diameter in whole pixels,
// made once per diameter and shared, so a disc is copied pixel for pixel.
const BitmapPtr& DiscBitmap(int diameter) {
  constexpr int kLargest = 256;  // larger discs stretch this one
  // One slot per diameter, with slot 0 unused. The vector is never resized, so the references
  // handed out stay valid.
  static std::vector<BitmapPtr> discs(kLargest + 1);
  diameter = std::clamp(diameter, 1, kLargest);
  BitmapPtr& disc = discs[size_t(diameter)];
  if (disc) return disc;
  auto b = std::make_shared<Bitmap>(diameter, diameter);
  float radius = float(diameter) / 2;
  for (int y = 0; y < diameter; ++y)
    for (int x = 0; x < diameter; ++x) {
      // Measured from the pixel's centre. At diameter 4 the corner pixel lies 2.12 from the
      // middle, so its cover is 2 - 2.12 + 0.5 = 0.38 and its alpha 97. The colour bits stay
      // white, leaving the tint to the vertices.
      float dx = float(x) + 0.5f - radius, dy = float(y) + 0.5f - radius;
      // A pixel wide edge, so small discs stay round.
      float cover = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
      b->pixels[size_t(y) * size_t(diameter) + size_t(x)] =
          (uint32_t(std::lround(cover * 255)) << 24) | 0xffffffu;
    }
  disc = std::move(b);
  return disc;
}

}  // namespace

namespace {
// One raster size per sprite for the whole system: the largest a particle gets.
float LargestSize(const ParticleSettings& s) {
  // Size changes evenly from the start size to that size times endSize, so the largest is at one
  // end of the life. Smoke, from 0.6 with endSize 2.5, reaches 1.5.
  return std::max(s.startSize.max, s.startSize.max * s.endSize);
}
}  // namespace

void ParticleSystem::AskRasters(DrawContext& ctx) const {
  const ParticleSettings s = Resolved();  // a system switched off has not resolved its own yet
  for (const Sprite& sprite : s.sprites) {
    Vec2 px = sprite.PixelSize();
    float longest = std::max(px.x, px.y);
    // The bitmap is not used here; the call has it made ahead of drawing. The scale must be worked
    // out as in Draw, or Draw would ask for another size. A sprite 128 pixels long, at size 0.6
    // and 72 pixels per unit, gets 0.6 * 72 / 128 = 0.34.
    if (longest > 0) sprite.Raster(LargestSize(s) * ctx.pixelsPerUnit / longest);
  }
}

void ParticleSystem::Draw(DrawContext& ctx) const {
  const ParticleSettings& s = settings_;
  float largest = LargestSize(s);
  for (const Particle& p : particles_) {
    float t = p.age / p.life;
    Color c = p.color;
    Color tint = Color::Lerp(Color::White(), s.endColor, t);
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    // Both fades are fractions of the life, not seconds. With fadeOut 0.4 the fade begins at t =
    // 0.6 and halves the alpha at t = 0.8. Where the two overlap they multiply.
    if (s.fadeIn > 0 && t < s.fadeIn) c.a *= t / s.fadeIn;
    if (s.fadeOut > 0 && t > 1 - s.fadeOut) c.a *= std::max(0.0f, (1 - t) / s.fadeOut);
    if (c.a <= 0.002f) continue;
    // endSize is a factor on the particle's own size: with 0.5, a particle halfway through its
    // life is at 0.75 of it.
    float size = p.size * (1 + (s.endSize - 1) * t);
    if (size <= 0) continue;
    Vec2 pos = p.position;
    // The sway shifts only the drawn position, so it never builds up in the motion. The random
    // phase keeps particles from swaying in step.
    if (s.wobble > 0) pos.x += s.wobble * std::sin(p.age * 3.0f + p.phase);
    // The index is checked against the present list because a later Play or Emit may have resolved
    // a shorter one while this particle was alive.
    if (p.sprite < 0 || size_t(p.sprite) >= s.sprites.size()) {
      float r = size / 2;
      if (!ctx.list.Visible(ctx.worldToPixel, pos.x - r, pos.y - r, pos.x + r, pos.y + r)) continue;
      int diameter = int(std::lround(size * ctx.pixelsPerUnit));
      ctx.list.Quad(DiscBitmap(diameter), ctx.worldToPixel, pos.x - r, pos.y - r, pos.x + r,
                    pos.y + r, {}, c);
      continue;
    }
    const Sprite& sprite = s.sprites[size_t(p.sprite)];
    Vec2 px = sprite.PixelSize();
    float longest = std::max(px.x, px.y);
    if (longest <= 0) continue;
    // size is the length of the longer side, and the other side follows the picture's shape.
    float w = size * px.x / longest, h = size * px.y / longest;
    float r = p.rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    // Applied from right to left: the particle is turned about its own centre and moved to its
    // place in the world, then mapped to pixels. The quad must therefore be centred on the origin.
    Affine2 m = ctx.worldToPixel * Affine2{cs, -sn, sn, cs, pos.x, pos.y};
    if (!ctx.list.Visible(m, -w / 2, -h / 2, w / 2, h / 2)) continue;
    // In play a sprite with no bitmap in memory (the budget dropped it) is read back off the
    // drawing thread; its particles show from the frame it is in.
    const float scale = largest * ctx.pixelsPerUnit / longest;
    bool later = false;
    BitmapPtr bitmap = sprite.RasterOrLater(scale, scale, later);
    if (later) continue;
    ctx.list.Quad(bitmap, m, -w / 2, -h / 2, w / 2, h / 2, {}, c);
  }
}

}  // namespace engine
