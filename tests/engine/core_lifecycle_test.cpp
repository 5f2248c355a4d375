// Component lifecycle, deferred destruction, handles and calls by name.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/RunScoped.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Records every hook into a shared journal.
struct Journal {
  // One entry for each hook in the order called, such as "r.Awake"; tests rely on the positions as
  // well as the counts.
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s); }
  size_t Count(const std::string& s) const {
    return size_t(std::count(lines.begin(), lines.end(), s));
  }
};
// Global because AddComponent makes a Recorder without arguments, so there is no way to hand it a
// journal. It is null outside a Lifecycle test, and a Recorder's hooks need it set.
Journal* journal = nullptr;

class Recorder : public Component {
 public:
  // Read when a hook runs: a name given after AddComponent comes too late for the Awake and
  // OnEnable lines.
  std::string tagName = "r";
  int calls = 0;
  int lastArg = -1;
  void Awake() override { journal->Add(tagName + ".Awake"); }
  void OnEnable() override { journal->Add(tagName + ".OnEnable"); }
  void Start() override { journal->Add(tagName + ".Start"); }
  void Update() override { journal->Add(tagName + ".Update"); }
  void OnDisable() override { journal->Add(tagName + ".OnDisable"); }
  void OnDestroy() override { journal->Add(tagName + ".OnDestroy"); }
  void Poke() { ++calls; }
  void PokeWith(int v) { lastArg = v; }
};

}  // namespace

// SendMessage and Invoke find methods by the strings given here, so a method left out cannot be
// called by name.
PELLOWIN_COMPONENT(Recorder) {
  type.Field("tagName", &Recorder::tagName);
  type.Method("Poke", &Recorder::Poke);
  type.Method("PokeWith", &Recorder::PokeWith);
}

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { journal = &j; }
  void TearDown() override {
    // The engine goes first, while the journal pointer is still set, because components that are
    // still alive may run hooks as it closes.
    f.engine.reset();
    journal = nullptr;
  }
  // Declared before the fixture so that it is destroyed after it; hooks write into it through the
  // global pointer.
  Journal j;
  EngineFixture f;
};

TEST_F(Lifecycle, HooksRunInOrderAndStartRunsOnceBeforeTheFirstUpdate) {
  auto o = f.Make("A");
  auto r = o->AddComponent<Recorder>();
  // Both hooks ran inside AddComponent, before any frame. Start waits for the first frame.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  f.Frames(3);
  EXPECT_EQ(j.Count("r.Start"), 1u);
  EXPECT_EQ(j.Count("r.Update"), 3u);
  EXPECT_EQ(j.lines[2], "r.Start");
  EXPECT_EQ(j.lines[3], "r.Update");

  r->SetEnabled(false);
  f.Frames(2);
  // Still 3: the two frames run while it was disabled added none. The frame after enabling makes
  // it 4.
  EXPECT_EQ(j.Count("r.Update"), 3u);
  EXPECT_EQ(j.Count("r.OnDisable"), 1u);
  r->SetEnabled(true);
  f.Frames(1);
  EXPECT_EQ(j.Count("r.Start"), 1u) << "a re-enabled component does not start again";
  EXPECT_EQ(j.Count("r.OnEnable"), 2u);
  EXPECT_EQ(j.Count("r.Update"), 4u);
}

TEST_F(Lifecycle, InactiveObjectsWakeWhenActivatedAndDisabledComponentsStartWhenEnabled) {
  auto parent = f.Make("P");
  // Must come before the Recorder is added, which would otherwise wake at once.
  parent->SetActive(false);
  auto child = parent->CreateChild("C");
  child->AddComponent<Recorder>();
  f.Frames(1);
  EXPECT_TRUE(j.lines.empty()) << "nothing wakes under an inactive parent";
  parent->SetActive(true);
  // Waking happens inside SetActive, with no frame run in between.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(j.lines.back(), "r.OnDisable");
  f.Frames(1);
  EXPECT_EQ(j.Count("r.Start"), 0u) << "a component disabled before its first frame waits";
  parent->SetActive(true);
  f.Frames(1);
  EXPECT_EQ(j.Count("r.Start"), 1u);
}

namespace {
// Destroys a target from its own Update, then checks what is still reachable.
class Destroyer : public Component {
 public:
  Handle<SceneObject> target;
  // Tells the two ways of destroying apart: after Destroy the handle is still good within the same
  // Update, after DestroyImmediate it is already empty.
  bool targetPresentAfterDestroy = false;
  bool immediate = false;
  void Update() override {
    // On frames after the target is gone this returns early, so the flag keeps the answer of the
    // frame that destroyed it.
    if (!target) return;
    if (immediate)
      DestroyImmediate(*target);
    else
      Destroy(*target);
    targetPresentAfterDestroy = bool(target);
  }
};
}  // namespace

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndTheTargetGetsNoFurtherHooks) {
  auto killer = f.Make("Killer");
  auto victim = f.Make("Victim");
  auto child = victim->CreateChild("Child");
  auto r = victim->AddComponent<Recorder>();
  auto d = killer->AddComponent<Destroyer>();
  d->target = victim;
  Handle<SceneObject> childHandle = child;
  f.Frames(1);
  EXPECT_TRUE(d->targetPresentAfterDestroy) << "destroy waits for the end of the frame";
  // The victim comes after the killer in the frame: marked objects get no Update.
  EXPECT_EQ(j.Count("r.Update"), 0u);
  // The single frame both marked the victim and removed it, so the hook has run by the time Frames
  // returns.
  EXPECT_EQ(j.Count("r.OnDestroy"), 1u);
  EXPECT_FALSE(victim);
  EXPECT_FALSE(r);
  EXPECT_FALSE(childHandle) << "children go with their parent";
  // Only the killer is left at the root.
  EXPECT_EQ(f.ActiveScene().RootCount(), 1u);
}

TEST_F(Lifecycle, DestroyImmediateWhileIteratingIsSafe) {
  auto killer = f.Make("Killer");
  auto victim = f.Make("Victim");
  victim->AddComponent<Recorder>();
  auto d = killer->AddComponent<Destroyer>();
  d->target = victim;
  d->immediate = true;
  // The target vanishes from the scene while the frame is still walking its objects; the second
  // frame shows that the walk also works afterwards.
  f.Frames(2);  // ASAN would report a use after free here
  EXPECT_FALSE(d->targetPresentAfterDestroy);
  EXPECT_EQ(j.Count("r.Update"), 0u);
  EXPECT_EQ(j.Count("r.OnDestroy"), 1u);
}

TEST_F(Lifecycle, DelayedDestroyRunsInGameTime) {
  auto o = f.Make("Later");
  o->AddComponent<Recorder>();
  Destroy(*o, 1.0f);
  // 0.9 s is short of the delay of 1 s; the next 0.2 s bring it to 1.1 and past it.
  f.engine->RunSeconds(0.9);
  EXPECT_TRUE(o);
  f.engine->RunSeconds(0.2);
  EXPECT_FALSE(o);
}

TEST_F(Lifecycle, RemovedComponentIsReplacedByAFreshOne) {
  auto o = f.Make("Tool");
  auto first = o->AddComponent<Recorder>();
  // Marks the old instance, so the default "r" found at the end proves that the second is a new
  // component and not the first one reused.
  first->tagName = "old";
  // Only marked here: until the frame ends the object holds both components, and the lookup has to
  // skip this one.
  Destroy(*first);
  auto second = o->AddComponent<Recorder>();
  EXPECT_EQ(o->GetComponent<Recorder>(), second) << "a component marked for destroy is not found";
  f.Frames(1);
  EXPECT_FALSE(first);
  EXPECT_EQ(second->tagName, "r");
  EXPECT_EQ(o->ComponentCount(), 1u);
}

TEST_F(Lifecycle, CallsByNameWithAndWithoutArgumentAndUnknownNamesAreLogged) {
  LogCapture log;
  auto o = f.Make("Target");
  auto r = o->AddComponent<Recorder>();
  EXPECT_TRUE(o->SendMessage("Poke"));
  EXPECT_TRUE(o->SendMessage("PokeWith", 7));
  EXPECT_EQ(r->calls, 1);
  EXPECT_EQ(r->lastArg, 7);
  EXPECT_FALSE(o->SendMessage("NoSuchMethod"));
  EXPECT_TRUE(log.Contains("NoSuchMethod"));

  // Due at 0.5 s: after 0.4 s the count is still the 1 from SendMessage, after 0.6 s it is 2.
  r->Invoke("Poke", 0.5f);
  r->Invoke("Nothing", 0.1f);
  f.engine->RunSeconds(0.4);
  EXPECT_EQ(r->calls, 1);
  f.engine->RunSeconds(0.2);
  EXPECT_EQ(r->calls, 2);
  EXPECT_TRUE(log.Contains("Nothing"));
}

namespace {
class Thrower : public Component {
 public:
  Handle<SceneObject> missing;
  int updates = 0;
  void Update() override {
    // Counted before the failing call, so three updates in three frames show that an error does
    // not stop the component from being called again.
    ++updates;
    missing->SetActive(false);  // an unset reference: a set-up error
  }
};
}  // namespace

TEST_F(Lifecycle, AnEmptyReferenceIsLoggedNotFatal) {
  LogCapture log;
  auto t = f.Make("Broken")->AddComponent<Thrower>();
  f.Frames(3);
  EXPECT_EQ(t->updates, 3);
  EXPECT_TRUE(log.ContainsError("Broken"));
}

TEST_F(Lifecycle, FindByNameTagAndTypeSeesOnlyActiveObjects) {
  auto a = f.Make("Alpha");
  a->SetTag("Germ");
  auto b = a->CreateChild("Beta");
  b->AddComponent<Recorder>();
  EXPECT_EQ(Find("Beta"), b);
  EXPECT_EQ(Find("Alpha/Beta"), b);
  EXPECT_EQ(FindWithTag("Germ"), a);
  EXPECT_TRUE(FindObjectOfType<Recorder>());
  // Beta itself stays switched on; its parent alone hides it from the searches.
  a->SetActive(false);
  EXPECT_FALSE(Find("Beta"));
  EXPECT_FALSE(FindObjectOfType<Recorder>());
  EXPECT_TRUE(FindObjectOfType<Recorder>(true));
  EXPECT_EQ(a->FindChild("Beta"), b) << "children by path are found while inactive";
}

namespace {

// Holds plain state with no set-up of its own; RunScoped makes one for the current engine at first
// use.
struct Tally : System {
  int count = 0;
};
struct Service : Component {};

}  // namespace

TEST(RunScoped, EachEngineIsANewRunWithItsOwnStateAndLiveInstances) {
  {
    EngineFixture first;
    RunScoped<Tally>().count += 2;
    RunScoped<Tally>().count += 1;
    EXPECT_EQ(RunScoped<Tally>().count, 3) << "one module per run, made once";
    // The module is an ordinary system of the engine, which is why it ends with the engine.
    EXPECT_EQ(first.engine->GetSystem<Tally>(), &RunScoped<Tally>());

    auto holder = first.Make("Holder");
    Live<Service>() = holder->AddComponent<Service>();
    ASSERT_TRUE(Live<Service>());
    Destroy(*holder);
    // Destroy is deferred, so the live instance goes at the end of this frame.
    first.Frames(1);
    EXPECT_FALSE(Live<Service>()) << "a destroyed instance is no longer the live one";
  }
  // Made after the block has closed the first engine, so the two runs do not overlap.
  EngineFixture second;
  EXPECT_EQ(RunScoped<Tally>().count, 0) << "a new engine starts a new run";
  EXPECT_FALSE(Live<Service>());
}
