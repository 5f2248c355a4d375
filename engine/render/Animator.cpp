/*
 * Turns JSON into checked keyframe clips and plays them on scene objects. Parse does the checking
 * once, so sampling and event firing can rely on ordered times and non-empty key lists; Find adds
 * a cache by name. PlayIndex picks a clip, resolves each curve's target through Bind and poses
 * time 0, and from then on Update drives Advance, which samples the pose and then fires the events
 * the step passed. Event handlers may call back into the animator, so playing_, current_ and
 * firstStep_ are looked at again after events have run.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"

namespace engine {

// The order must match kProps in Parse, which casts an index in that table straight to this enum.
enum class AnimProperty { Position, Rotation, Scale, Sprite, Color, Alpha, FillAmount, Active };
// Same order as kInterp in Parse, for the same reason.
enum class AnimInterpolation { Linear, Smooth, Step };

// One key's value: up to four numbers in v, or a sprite. dims is how many numbers the key gives,
// which later decides the parts of a position, rotation or scale that Sample overwrites.
struct AnimKey {
  float time = 0;
  float v[4] = {0, 0, 0, 0};
  int dims = 1;
  Sprite sprite;
};
// One property of one object over time. An empty path means the animator's own object. After Parse
// the keys are non-empty and in time order, though neighbours may share a time.
struct AnimCurve {
  std::string path;
  AnimProperty property = AnimProperty::Position;
  AnimInterpolation interpolation = AnimInterpolation::Linear;
  std::vector<AnimKey> keys;
};
struct AnimEvent {
  float time = 0;
  std::string method;
  bool hasArgument = false;
  int argument = 0;
};
// The parsed content behind AnimationClip. Copies of a clip share one instance through a pointer
// to const, so it must not change once Parse has returned it.
struct AnimationClipData {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimCurve> curves;
  std::vector<AnimEvent> events;
};

PELLOWIN_COMPONENT(Animator) {
  type.Field("clips", &Animator::clips);
  type.Field("defaultClip", &Animator::defaultClip);
  type.Field("speed", &Animator::speed);
  type.Field("unscaledTime", &Animator::unscaledTime);
  type.Method("PlayIndex", &Animator::PlayIndex);
  type.Method("Stop", &Animator::Stop);
}

namespace {

// Gives Name and CurrentClip something lasting to return by reference when there is no clip.
const std::string kEmpty;

// Fills k's value from j and checks that its shape suits the property. On false, error says why
// and k may be half filled, so the caller must drop it.
bool ReadValue(const nlohmann::json& j, AnimProperty p, AnimKey& k, std::string& error) {
  if (p == AnimProperty::Sprite) {
    if (!j.is_string()) {
      error = "a sprite key needs a sprite name";
      return false;
    }
    k.sprite = Assets::GetSprite(j.get<std::string>(), &error);
    return bool(k.sprite);
  }
  // Only colours may be written as text here; a string for another number property falls through
  // to the error for a malformed key.
  if (p == AnimProperty::Color && j.is_string()) {
    Color c;
    if (!Color::FromHex(j.get<std::string>().c_str(), c)) {
      error = "bad colour '" + j.get<std::string>() + "'";
      return false;
    }
    k.v[0] = c.r, k.v[1] = c.g, k.v[2] = c.b, k.v[3] = c.a;
    k.dims = 4;
    return true;
  }
  auto number = [&](const nlohmann::json& n, float& out) {
    std::optional<float> v = CheckedNumber<float>(n);
    if (!v) error = "key values must be numbers within range";
    out = v.value_or(0.0f);
    return bool(v);
  };
  if (j.is_number()) {
    if (!number(j, k.v[0])) return false;
    k.dims = 1;
  } else if (j.is_array() && !j.empty() && j.size() <= 4) {
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) {
        error = "key values must be numbers";
        return false;
      }
      if (!number(j[i], k.v[i])) return false;
    }
    k.dims = int(j.size());
    // A colour given as three numbers is made opaque: [1, 0, 0] becomes 1, 0, 0, 1 with dims 4, so
    // it passes the check below.
    if (p == AnimProperty::Color && k.dims == 3) {
      k.v[3] = 1;
      k.dims = 4;
    }
  } else {
    error = "a key is [time, value]";
    return false;
  }
  bool ok = true;
  switch (p) {
    case AnimProperty::Position:
      ok = k.dims == 2 || k.dims == 3;
      break;
    case AnimProperty::Rotation:
      ok = k.dims == 1 || k.dims == 3;
      break;
    case AnimProperty::Scale:
      // One number scales all axes alike, two set x and y, three set x, y and z.
      ok = k.dims != 4;
      break;
    case AnimProperty::Color:
      ok = k.dims == 4;
      break;
    // Alpha, fillAmount and active take a single number; sprites have already returned above.
    default:
      ok = k.dims == 1;
      break;
  }
  if (!ok) error = "the value does not fit the property";
  return ok;
}

// Clips loaded by Find, kept until the program ends. Being a local static, the map is built on
// first use, whatever the order in which other globals are initialised.
std::map<std::string, AnimationClip>& Cache() {
  static std::map<std::string, AnimationClip> c;
  return c;
}

// Eases in and out for u from 0 to 1: 0.25 gives 0.15625, 0.5 stays 0.5, and the slope is zero at
// both ends.
float Smooth(float u) {
  return u * u * (3 - 2 * u);
}

}  // namespace

// Builds the data privately and hands it over only at the end, so any failure returns an empty
// clip and never a partial one.
AnimationClip AnimationClip::Parse(const nlohmann::json& doc, const std::string& name,
                                   std::string& error) {
  static const char* const kProps[] = {"position", "rotation", "scale",      "sprite",
                                       "color",    "alpha",    "fillAmount", "active"};
  static const char* const kInterp[] = {"linear", "smooth", "step"};
  auto fail = [&](const std::string& why) {
    error = "animation '" + name + "': " + why;
    return AnimationClip();
  };
  if (!doc.is_object()) return fail("a clip is a JSON object");
  auto d = std::make_shared<AnimationClipData>();
  d->name = name;
  for (auto& [key, value] : doc.items())
    if (key != "length" && key != "loop" && key != "curves" && key != "events" && key != "name")
      return fail("unknown property '" + key + "'");
  if (doc.contains("name") && !doc["name"].is_string()) return fail("name is a text");
  if (doc.contains("loop")) {
    if (!doc["loop"].is_boolean()) return fail("loop is true or false");
    d->loop = doc["loop"].get<bool>();
  }
  // The latest time of any key or event, which becomes the length when the clip gives none: a last
  // key at 0.6 and an event at 1.2 make it 1.2 seconds.
  float last = 0;
  if (doc.contains("curves")) {
    if (!doc["curves"].is_array()) return fail("curves must be an array");
    for (auto& cj : doc["curves"]) {
      if (!cj.is_object() || !cj.contains("property") || !cj["property"].is_string() ||
          !cj.contains("keys") || !cj["keys"].is_array())
        return fail("a curve needs a \"property\" and \"keys\"");
      AnimCurve c;
      if ((cj.contains("path") && !cj["path"].is_string()) ||
          (cj.contains("interpolation") && !cj["interpolation"].is_string()))
        return fail("a curve's path and interpolation are texts");
      c.path = cj.value("path", std::string());
      std::string prop = cj["property"].get<std::string>();
      int pi = -1;
      for (int i = 0; i < 8; ++i)
        if (prop == kProps[i]) pi = i;
      if (pi < 0) return fail("unknown property '" + prop + "'");
      c.property = AnimProperty(pi);
      std::string interp = cj.value("interpolation", std::string("linear"));
      int ii = -1;
      for (int i = 0; i < 3; ++i)
        if (interp == kInterp[i]) ii = i;
      if (ii < 0) return fail("unknown interpolation '" + interp + "'");
      c.interpolation = AnimInterpolation(ii);
      // Sprites and flags have no in-between values, so they step whatever the clip asks for,
      // though the name it gives must still be a known one.
      if (c.property == AnimProperty::Sprite || c.property == AnimProperty::Active)
        c.interpolation = AnimInterpolation::Step;
      for (auto& kj : cj["keys"]) {
        if (!kj.is_array() || kj.size() != 2 || !kj[0].is_number())
          return fail("a key is [time, value]");
        AnimKey k;
        std::optional<float> time = CheckedNumber<float>(kj[0]);
        if (!time) return fail("a key's time is out of range");
        k.time = *time;
        std::string why;
        if (!ReadValue(kj[1], c.property, k, why)) return fail(prop + ": " + why);
        // Equal times are allowed and make a jump: with keys [0, 0], [1, 5], [1, 9] the value
        // climbs towards 5 and is 9 from time 1 on.
        if (!c.keys.empty() && k.time < c.keys.back().time)
          return fail(prop + ": keys must be in time order");
        last = std::max(last, k.time);
        c.keys.push_back(std::move(k));
      }
      // Sample reads the first key without checking, so an empty curve must not get through.
      if (c.keys.empty()) return fail(prop + ": a curve needs keys");
      d->curves.push_back(std::move(c));
    }
  }
  if (doc.contains("events")) {
    if (!doc["events"].is_array()) return fail("events must be an array");
    for (auto& ej : doc["events"]) {
      if (!ej.is_object() || !ej.contains("time") || !ej["time"].is_number() ||
          !ej.contains("method") || !ej["method"].is_string())
        return fail("an event is {\"time\": t, \"method\": name, \"arg\": optional int}");
      AnimEvent e;
      std::optional<float> time = CheckedNumber<float>(ej["time"]);
      if (!time) return fail("an event's time is out of range");
      e.time = *time;
      e.method = ej["method"].get<std::string>();
      if (ej.contains("arg")) {
        if (!ej["arg"].is_number_integer()) return fail("an event's argument is an integer");
        e.hasArgument = true;
        std::optional<int> arg = CheckedNumber<int>(ej["arg"]);
        if (!arg) return fail("an event's argument is out of range");
        e.argument = *arg;
      }
      last = std::max(last, e.time);
      d->events.push_back(std::move(e));
    }
    // The file may list events in any order, but FireEvents calls them as stored. The stable sort
    // keeps events of equal time in the order they were written.
    std::stable_sort(d->events.begin(), d->events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  }
  d->length = last;
  // A given length overrides the derived one and may be shorter; playback then never reaches the
  // keys and events beyond it.
  if (doc.contains("length")) {
    std::optional<float> length = CheckedNumber<float>(doc["length"]);
    if (!length || *length < 0) return fail("length is a number of seconds");
    d->length = *length;
  }
  AnimationClip clip;
  clip.data_ = std::move(d);
  return clip;
}

// Only clips that parsed are cached, so a failed name is read from disk again on the next call.
AnimationClip AnimationClip::Find(const std::string& name, std::string* error) {
  auto it = Cache().find(name);
  if (it != Cache().end()) return it->second;
  std::string why;
  auto fail = [&](const std::string& w) {
    if (error) *error = w;
    return AnimationClip();
  };
  // The name becomes part of a file path, so it is checked before the path is built.
  if (!Assets::IsSafeName(name)) return fail("'" + name + "' is not an animation name");
  std::string path = Assets::Root() + "/animations/" + name + ".json";
  std::ifstream in(path);
  if (!in) return fail("no animation '" + name + "' (animations/" + name + ".json)");
  std::stringstream s;
  s << in.rdbuf();
  // With exceptions turned off, bad JSON comes back as a discarded value, tested on the next line.
  auto doc = nlohmann::json::parse(s.str(), nullptr, false);
  if (doc.is_discarded()) return fail("animations/" + name + ".json is not valid JSON");
  AnimationClip clip = Parse(doc, name, why);
  if (!clip) return fail(why);
  Cache().emplace(name, clip);
  return clip;
}

const std::string& AnimationClip::Name() const {
  return data_ ? data_->name : kEmpty;
}
float AnimationClip::Length() const {
  return data_ ? data_->length : 0;
}
bool AnimationClip::Loops() const {
  return data_ && data_->loop;
}

// A string goes through the shared cache, while an object is parsed for this field alone. An
// inline clip without a name is called after its object's path, and that is the name Play would
// have to be given.
void FieldCodec<AnimationClip>::Read(const nlohmann::json& j, AnimationClip& out,
                                     const LoadContext& ctx) {
  std::string error;
  if (j.is_string())
    out = AnimationClip::Find(j.get<std::string>(), &error);
  else if (j.is_object())
    out = AnimationClip::Parse(j,
                               j.contains("name") && j["name"].is_string()
                                   ? j["name"].get<std::string>()
                                   : ctx.objectPath + " (inline)",
                               error);
  else
    ctx.Fail("expected an animation name or a clip object");
  if (!out) ctx.Fail(error);
}

// Still names the clip after it has ended or been stopped, since neither resets current_.
const std::string& Animator::CurrentClip() const {
  return current_ >= 0 && size_t(current_) < clips.size() ? clips[size_t(current_)].Name() : kEmpty;
}

void Animator::OnEnable() {
  if (clips.empty()) return;
  // A default clip that can't be found is logged by Play, and the first clip runs instead.
  if (defaultClip.empty() || !Play(defaultClip)) PlayIndex(0);
}

// Restarts even if this clip is already playing. Setting firstStep_ makes the next Advance include
// events at the exact start time, and also tells an Advance or FireEvents still running further up
// the stack that a handler has restarted playback.
void Animator::PlayIndex(int index) {
  if (index < 0 || size_t(index) >= clips.size() || !clips[size_t(index)]) {
    Log::Error("Animator on '" + Object().Name() + "' has no clip " + std::to_string(index));
    return;
  }
  current_ = index;
  time_ = 0;
  playing_ = true;
  firstStep_ = true;
  Bind();
  Sample(0);
}

// The first clip of that name wins. PlayIndex poses time 0 before the jump to the asked time;
// events before that time are skipped, while one exactly on it fires with the first step.
bool Animator::Play(const std::string& clip, float time) {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i] && clips[i].Name() == clip) {
      PlayIndex(int(i));
      time_ = time;
      if (time != 0) Sample(time);
      return true;
    }
  Log::Error("Animator on '" + Object().Name() + "' has no clip '" + clip + "'");
  return false;
}

void Animator::Stop() {
  playing_ = false;
}

// Looks the targets up once per start, so an object that appears under a path later is not picked
// up until the next PlayIndex. A missing target still takes its place in the list, because Sample
// pairs curves and targets by index.
void Animator::Bind() {
  targets_.clear();
  const AnimationClipData* d = clips[size_t(current_)].Data();
  for (const AnimCurve& c : d->curves) {
    Handle<SceneObject> t = c.path.empty() ? Object().Self() : Object().FindChild(c.path);
    if (!t)
      Log::Error("Animation " + d->name + " on '" + Object().Path() + "': no object '" + c.path +
                 "'");
    targets_.push_back(t);
  }
}

void Animator::Sample(float t) {
  if (current_ < 0) return;
  const AnimationClipData* d = clips[size_t(current_)].Data();
  for (size_t ci = 0; ci < d->curves.size() && ci < targets_.size(); ++ci) {
    SceneObject* o = targets_[ci].Get();
    // The target was not found or has since gone; the other curves play on.
    if (!o) continue;
    const AnimCurve& c = d->curves[ci];
    const auto& keys = c.keys;
    size_t i = 0;
    // Finds the last key at or before t. Before the first key i stays 0, and past the last key b
    // is a, so the end values hold on both sides.
    while (i + 1 < keys.size() && keys[i + 1].time <= t)
      ++i;
    const AnimKey& a = keys[i];
    const AnimKey& b = i + 1 < keys.size() ? keys[i + 1] : a;
    float u = 0;
    // The share of the way from a to b; the time check avoids dividing by zero. With keys [0.3,
    // 15] and [0.6, 0], t = 0.4 gives u = 1/3 and a linear value of 10.
    if (&a != &b && t > a.time && b.time > a.time) u = (t - a.time) / (b.time - a.time);
    if (c.interpolation == AnimInterpolation::Step) u = 0;
    if (c.interpolation == AnimInterpolation::Smooth) u = Smooth(u);
    float v[4];
    for (int k = 0; k < 4; ++k)
      v[k] = a.v[k] + (b.v[k] - a.v[k]) * u;
    Transform& tr = o->transform;
    switch (c.property) {
      case AnimProperty::Position: {
        Vec3 p = tr.LocalPosition();
        // Keys with two numbers leave the object's own z alone, which keeps its depth.
        tr.SetLocalPosition({v[0], v[1], a.dims == 3 ? v[2] : p.z});
        break;
      }
      case AnimProperty::Rotation: {
        Vec3 e = tr.LocalEulerAngles();
        tr.SetLocalEulerAngles(a.dims == 3 ? Vec3{v[0], v[1], v[2]} : Vec3{e.x, e.y, v[0]});
        break;
      }
      case AnimProperty::Scale: {
        Vec3 s = tr.LocalScale();
        tr.SetLocalScale(a.dims == 1 ? Vec3{v[0], v[0], v[0]}
                                     : Vec3{v[0], v[1], a.dims == 3 ? v[2] : s.z});
        break;
      }
      case AnimProperty::Sprite:
        // The sprite renderer comes first, so an image on the same object is left as it is. The
        // earlier key's sprite is used directly, as sprites are not blended.
        if (auto s = o->GetComponent<SpriteRenderer>())
          s->sprite = a.sprite;
        else if (auto im = o->GetComponent<Image>())
          im->sprite = a.sprite;
        break;
      case AnimProperty::Color:
      case AnimProperty::Alpha: {
        auto apply = [&](Color& col) {
          if (c.property == AnimProperty::Alpha)
            col.a = v[0];
          else
            col = {v[0], v[1], v[2], v[3]};
        };
        if (auto s = o->GetComponent<SpriteRenderer>())
          apply(s->color);
        else if (auto im = o->GetComponent<Image>())
          apply(im->color);
        else if (auto tx = o->GetComponent<Text>())
          apply(tx->color);
        break;
      }
      case AnimProperty::FillAmount:
        if (auto im = o->GetComponent<Image>()) im->fillAmount = v[0];
        break;
      case AnimProperty::Active:
        // Sampling runs every step, so SetActive is called only when the flag really differs.
        if (o->ActiveSelf() != (v[0] >= 0.5f)) o->SetActive(v[0] >= 0.5f);
        break;
    }
  }
}

// Fires events after from and up to and including to; includeFrom also takes those exactly at
// from. For steps 0 to 0.5 and 0.5 to 1, an event at 0.5 fires once, in the first.
void Animator::FireEvents(float from, float to, bool includeFrom) {
  const int clip = current_;
  const AnimationClipData* d = clips[size_t(clip)].Data();
  for (const AnimEvent& e : d->events) {
    if (!(includeFrom ? e.time >= from : e.time > from) || e.time > to) continue;
    if (e.hasArgument)
      Object().SendMessage(e.method, e.argument);
    else
      Object().SendMessage(e.method);
    // A handler may stop, restart or remove this animator, or its object.
    if (IsDestroyed() || Object().IsDestroyed() || !IsActiveAndEnabled() || current_ != clip ||
        !playing_ || firstStep_)
      return;
  }
}

void Animator::Update() {
  Advance(unscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
}

// Poses before firing, so handlers see the objects as they stand at the end of the stretch just
// played.
void Animator::Advance(float dt) {
  if (!playing_ || current_ < 0) return;
  const AnimationClipData* d = clips[size_t(current_)].Data();
  const int clip = current_;
  float from = time_, to = time_ + dt * speed;
  bool include = firstStep_;
  // Cleared before any handler runs, so finding it set afterwards means playback was started
  // again.
  firstStep_ = false;
  float length = d->length;
  // A looping clip of zero length takes the path below, since the loop would never use up its
  // time.
  if (d->loop && length > 0) {
    // Each pass through the end fires the events up to it, then the clip starts over.
    while (to >= length) {
      // With length 1, a step from 0.9 to 1.2 poses 1 and fires events after 0.9 up to 1, then
      // goes on from 0 to 0.2 with events at 0 included. A long step may make several passes.
      Sample(length);
      FireEvents(from, length, include);
      // A handler stopped, switched or restarted the clip, so the rest of this step no longer
      // applies.
      if (!playing_ || current_ != clip || firstStep_ || !IsActiveAndEnabled()) return;
      from = 0;
      to -= length;
      include = true;
      time_ = 0;
    }
    time_ = to;
    Sample(time_);
    FireEvents(from, to, include);
    return;
  }
  bool ends = to >= length;
  // A step from 1.1 to 1.3 in a clip of 1.2 seconds is cut to 1.2, so the objects rest exactly in
  // the end pose.
  if (ends) to = length;
  time_ = to;
  Sample(to);
  if (ends) playing_ = false;
  // The end's events still fire after the clip has stopped.
  bool wasPlaying = playing_;
  // FireEvents gives up when playing_ is false, so it is raised for the call even if the clip has
  // just ended.
  playing_ = true;
  FireEvents(from, to, include);
  // Puts the ended state back unless a handler started a clip, which must keep playing. A
  // handler's Stop also holds, because playing_ is then already false.
  if (current_ == clip && !firstStep_) playing_ = playing_ && wasPlaying;
}

}  // namespace engine
