// One fixed physics step with about 200 colliders, in the two shapes the game's scenes take:
// an activity (dragged tools over many standing triggers, no bodies) and a mixed scene (falling
// bodies, resting piles, triggers and tools moved by their transforms). Also counts heap
// allocations per step: a steady scene should step without allocating.
//
// The allocation functions of this binary are already replaced (tween_bench.cpp), so the count
// is taken one level lower, at malloc, which also sees the physics library's own blocks.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/sdl/Runtime.h"

namespace {
std::atomic<long long> mallocs{0};
std::atomic<bool> counting{false};
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
// glibc's own entry point; the sanitizer builds bring their own malloc and count nothing.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* malloc(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) mallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
#endif

using namespace engine;

namespace {

// Counts objects carrying a trigger hook, so delivery is part of what is measured.
class Counter : public Component {
 public:
  long long events = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++events; }
  void OnTriggerStay2D(Collider2D&) override { ++events; }
  void OnTriggerExit2D(Collider2D&) override { ++events; }
};

struct Bench {
  Bench() {
    Log::SetEcho(false);
    engine = std::make_unique<Engine>(EngineOptions{});
    InstallStandardSystems(*engine);
    engine->Scenes().SetBuildList({{"Bench", "bench.json"}});
    engine->Scenes().SetLoader([](const BuildEntry& e, int index, std::string&) {
      return std::make_unique<Scene>(e.name, index);
    });
    engine->Scenes().LoadNow(0, false);
    scene = engine->Scenes().ActiveScene();
    physics = engine->GetSystem<PhysicsSystem>();
  }
  Handle<SceneObject> Add(const std::string& name, float x, float y) {
    auto o = scene->CreateRoot(name);
    o->transform.SetPosition({x, y, 0});
    return o;
  }
  // Tools circle over the field so that pairs begin and end all the time; falling pieces that
  // reach the bottom start again from the top; sweepers turn round now and then.
  void Animate(long long step) {
    for (size_t i = 0; i < tools.size(); ++i) {
      float t = float(step) * 0.02f + float(i);
      tools[i]->transform.SetPosition(
          {toolHome[i].x + 1.5f * std::cos(t), toolHome[i].y + 1.5f * std::sin(t), 0});
    }
    for (auto& f : fallers)
      if (f->GetTransform().Position().y < -4) {
        f->GetTransform().SetPosition({f->GetTransform().Position().x, 9, 0});
        f->SetVelocity({0, 0});
      }
    if (step % 100 == 0)
      for (auto& s : sweepers)
        s->SetVelocity(s->Velocity() * -1.0f);
  }
  std::unique_ptr<Engine> engine;
  Scene* scene = nullptr;
  PhysicsSystem* physics = nullptr;
  std::vector<Handle<SceneObject>> tools;
  std::vector<Vec2> toolHome;
  std::vector<Handle<Rigidbody2D>> fallers, sweepers;
};

void Run(benchmark::State& state, Bench& b) {
  long long step = 0;
  for (int i = 0; i < 300; ++i) {  // settle: piles come to rest, pair lists reach their size
    b.Animate(step++);
    b.physics->Step();
  }
  mallocs = 0;
  long long steps = 0;
  counting = true;
  for (auto _ : state) {
    b.Animate(step++);
    b.physics->Step();
    ++steps;
  }
  counting = false;
  state.counters["colliders"] = b.physics->ColliderCount();
  state.counters["mallocs/step"] = double(mallocs.load()) / double(steps);
}

// 20 dragged tools (no bodies) over a grid of 180 standing triggers.
void BM_StepActivityScene(benchmark::State& state) {
  Bench b;
  for (int i = 0; i < 180; ++i) {
    auto t = b.Add("target", -9 + float(i % 18), -5 + float(i / 18));
    auto box = t->AddComponent<BoxCollider2D>();
    box->size = {0.6f, 0.6f};
    box->isTrigger = true;
    t->AddComponent<Counter>();
  }
  for (int i = 0; i < 20; ++i) {
    Vec2 home{-7.5f + 0.8f * float(i), -0.5f + float(i % 3)};
    auto tool = b.Add("tool", home.x, home.y);
    tool->AddComponent<CircleCollider2D>()->radius = 0.4f;
    b.tools.push_back(tool);
    b.toolHome.push_back(home);
  }
  Run(state, b);
}
BENCHMARK(BM_StepActivityScene);

// Ground, 60 boxes and circles falling through the field again and again, 60 kinematic
// sweepers going to and fro, 40 standing triggers and 39 tools moved by their transforms.
void BM_StepMixedScene(benchmark::State& state) {
  Bench b;
  auto ground = b.Add("ground", 0, -6);
  ground->AddComponent<BoxCollider2D>()->size = {40, 1};
  for (int i = 0; i < 60; ++i) {
    auto o = b.Add("body", -12 + 0.4f * float(i), -3 + 0.2f * float(i % 30));
    if (i % 2)
      o->AddComponent<BoxCollider2D>()->size = {0.3f, 0.3f};
    else
      o->AddComponent<CircleCollider2D>()->radius = 0.15f;
    b.fallers.push_back(o->AddComponent<Rigidbody2D>());
  }
  for (int i = 0; i < 60; ++i) {
    auto o = b.Add("sweeper", -12 + 0.4f * float(i), 6 + float(i % 3));
    o->AddComponent<CircleCollider2D>()->radius = 0.2f;
    auto rb = o->AddComponent<Rigidbody2D>();
    rb->bodyType = BodyType::Kinematic;
    rb->SetVelocity({i % 2 ? 1.0f : -1.0f, 0});
    b.sweepers.push_back(rb);
  }
  for (int i = 0; i < 40; ++i) {
    auto t = b.Add("target", -10 + float(i % 20), 2 + float(i / 20) * 2);
    auto box = t->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    t->AddComponent<Counter>();
  }
  for (int i = 0; i < 39; ++i) {
    Vec2 home{-10 + 0.5f * float(i), 3};
    auto tool = b.Add("tool", home.x, home.y);
    tool->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    b.tools.push_back(tool);
    b.toolHome.push_back(home);
  }
  Run(state, b);
}
BENCHMARK(BM_StepMixedScene);

}  // namespace
