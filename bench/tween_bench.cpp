// Tween engine costs: one step of many running tweens (float tweens through a setter, and
// world moves of scene objects), starting and killing tweens, and allocations per step once the
// tweens run.
//
// Allocations are counted by replacing the global allocation functions in this binary; the
// replacements only add a relaxed counter in front of malloc and free.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return ::operator new(size);
}
// GCC cannot see that these pair with the replacements above.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLong = 1e6f;  // long enough never to finish while measured

// An engine with only the tween module and one scene to hold objects.
struct Rig {
  Rig() {
    Log::SetEcho(false);
    engine = std::make_unique<Engine>(EngineOptions{});
    tweens = &engine->AddSystem(std::make_unique<TweenSystem>());
    scene = std::make_unique<Scene>("Bench", 0);
  }
  std::unique_ptr<Engine> engine;
  TweenSystem* tweens = nullptr;
  std::unique_ptr<Scene> scene;
};

void ReportPerTween(benchmark::State& state, long long tweens, long long allocs) {
  state.counters["per_tween"] = benchmark::Counter(
      double(tweens), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_step"] =
      benchmark::Counter(double(allocs) / double(state.iterations()));
}

// One step of n float tweens, each writing its value through a setter.
void BM_StepFloatTweens(benchmark::State& state) {
  const long long n = state.range(0);
  Rig rig;
  std::vector<float> values(size_t(n), 0.0f);
  for (long long i = 0; i < n; ++i) {
    float* v = &values[size_t(i)];
    Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1, kLong);
  }
  rig.tweens->Advance(kFrame);  // every tween reads its start value here
  long long before = allocations.load();
  for (auto _ : state) {
    rig.tweens->Advance(kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  ReportPerTween(state, n, allocations.load() - before);
}

// One step of n world moves, one per root object.
void BM_StepTransformMoves(benchmark::State& state) {
  const long long n = state.range(0);
  Rig rig;
  for (long long i = 0; i < n; ++i) {
    auto o = rig.scene->CreateRoot("Box");
    o->transform.SetPosition({float(i % 100), float(i / 100), 0});
    Tween::Move(o, {0, 0, 0}, kLong);
  }
  rig.tweens->Advance(kFrame);
  long long before = allocations.load();
  for (auto _ : state)
    rig.tweens->Advance(kFrame);
  ReportPerTween(state, n, allocations.load() - before);
}

// One step of n moves of children whose parents are placed in the world, the common case of
// a scene tree (the world position goes through the parent's matrix).
void BM_StepChildMoves(benchmark::State& state) {
  const long long n = state.range(0);
  Rig rig;
  auto parent = rig.scene->CreateRoot("Panel");
  parent->transform.SetPosition({1, 2, 0});
  parent->transform.SetLocalScale(2);
  for (long long i = 0; i < n; ++i) {
    auto o = parent->CreateChild("Box");
    Tween::Move(o, {5, 5, 0}, kLong);
  }
  rig.tweens->Advance(kFrame);
  long long before = allocations.load();
  for (auto _ : state)
    rig.tweens->Advance(kFrame);
  ReportPerTween(state, n, allocations.load() - before);
}

// Starting n move tweens with an easing and a completion callback, killing each by its handle,
// and the step that recycles their storage.
void BM_StartAndKillMoves(benchmark::State& state) {
  const long long n = state.range(0);
  Rig rig;
  std::vector<Handle<SceneObject>> objects;
  for (long long i = 0; i < n; ++i)
    objects.push_back(rig.scene->CreateRoot("Box"));
  std::vector<TweenHandle> handles(static_cast<size_t>(n));
  int completed = 0;
  for (auto _ : state) {
    for (long long i = 0; i < n; ++i)
      handles[size_t(i)] = Tween::Move(objects[size_t(i)], {1, 1, 0}, 0.5f)
                               .SetEase(Ease::OutBack)
                               .OnComplete([&completed] { ++completed; });
    for (auto& h : handles)
      h.Kill();
    rig.tweens->Advance(kFrame);
  }
  benchmark::DoNotOptimize(completed);
  state.counters["per_tween"] = benchmark::Counter(
      double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Killing the tweens of one object (a drag tool picking its object up) while n others run:
// a scan of the running tweens. The tool's tween is started again (untimed) before every
// kill, so each iteration really kills one, and the system is stepped a frame (untimed) as the
// game steps it between a kill and the next, so it sweeps out what was killed.
void BM_KillOneTarget(benchmark::State& state) {
  const long long n = state.range(0);
  Rig rig;
  for (long long i = 0; i < n; ++i)
    Tween::Move(rig.scene->CreateRoot("Box"), {0, 0, 0}, kLong);
  auto tool = rig.scene->CreateRoot("Tool");
  for (auto _ : state) {
    state.PauseTiming();
    rig.tweens->Advance(1.0f / 60.0f);
    Tween::Move(tool, {1, 1, 0}, 0.5f);
    state.ResumeTiming();
    Tween::Kill(tool);
  }
  if (rig.tweens->ActiveCount() != size_t(n)) state.SkipWithError("a kill missed its tween");
}

}  // namespace

BENCHMARK(BM_StepFloatTweens)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_StepTransformMoves)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_StepChildMoves)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_StartAndKillMoves)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_KillOneTarget)->Arg(1000)->Arg(100000);
