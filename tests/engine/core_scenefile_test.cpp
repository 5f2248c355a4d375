// Scene files: fields and references read by their names, broken files refused with a message
// that names file, object and field, and every scene of the game's build list loading cleanly.
#include <gtest/gtest.h>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "game/SceneTable.h"
#include "game/Game.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {
enum class FileKind { DECORATE, CLEAN };
class FileProbe : public Component {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  Vec3 where;
  Color tint;
  FileKind kind = FileKind::DECORATE;
  Handle<SceneObject> target;
  Handle<FileProbe> peer;
  std::vector<Handle<SceneObject>> items;
  MethodRef onClick;
  int hits = 0;
  void Hit() { ++hits; }
};
}  // namespace

template <>
struct engine::EnumNames<FileKind> {
  static constexpr const char* const values[] = {"DECORATE", "CLEAN"};
  static constexpr const char* const* names = values;
  static constexpr int count = 2;
};

PELLOWIN_COMPONENT(FileProbe) {
  type.Field("count", &FileProbe::count);
  type.Field("speed", &FileProbe::speed);
  type.Field("flag", &FileProbe::flag);
  type.Field("label", &FileProbe::label);
  type.Field("where", &FileProbe::where);
  type.Field("tint", &FileProbe::tint);
  type.Field("kind", &FileProbe::kind);
  type.Field("target", &FileProbe::target);
  type.Field("peer", &FileProbe::peer);
  type.Field("items", &FileProbe::items);
  type.Field("onClick", &FileProbe::onClick);
  type.Method("Hit", &FileProbe::Hit);
}

TEST(SceneFile, FieldsReferencesAndMethodsAreRead) {
  testing_support::EngineFixture f;
  std::string error;
  auto scene = SceneLoader::LoadText(R"({"name": "T", "objects": [
    {"name": "Panel", "position": [1, 2], "rotation": 90, "scale": 2, "tag": "Match",
     "children": [{"name": "TARY ", "active": false}],
     "components": [{"type": "FileProbe", "count": 3, "speed": 1.5, "flag": true,
        "label": "hi", "where": [1, 2, 3], "tint": "#FF000080", "kind": "CLEAN",
        "target": "Panel/TARY ", "peer": "Other", "items": ["Other", "Panel"],
        "onClick": {"target": "Other", "method": "Hit"}}]},
    {"name": "Other", "components": [{"type": "FileProbe", "enabled": false}]}]})",
                                     "t.json", 0, error);
  ASSERT_TRUE(scene) << error;
  auto panel = scene->FindPath("Panel");
  auto p = panel->GetComponent<FileProbe>();
  EXPECT_EQ(p->count, 3);
  EXPECT_FLOAT_EQ(p->speed, 1.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->where, (Vec3{1, 2, 3}));
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(p->kind, FileKind::CLEAN);
  EXPECT_EQ(p->target->Name(), "TARY ") << "names keep their blanks";
  EXPECT_EQ(p->peer->Object().Name(), "Other");
  ASSERT_EQ(p->items.size(), 2u);
  EXPECT_EQ(p->items[1], panel);
  EXPECT_EQ(panel->Tag(), "Match");
  EXPECT_NEAR(panel->transform.LocalEulerAngles().z, 90, 1e-4);
  EXPECT_FALSE(p->peer->Enabled());
  p->onClick.Invoke();
  EXPECT_EQ(p->peer->hits, 1);
}

TEST(SceneFile, BrokenFilesAreRefusedWithOneMessageNamingFileObjectAndField) {
  struct Case {
    const char* json;
    std::vector<std::string> mustName;
  };
  const Case cases[] = {
      {R"({"objects": [{"name": "Bed", "components": [{"type": "Nope"}]}]})",
       {"broken.json", "Bed", "Nope"}},
      {R"({"objects": [{"name": "Bed", "components": [{"type": "FileProbe", "cuont": 1}]}]})",
       {"broken.json", "Bed", "cuont"}},
      {R"({"objects": [{"name": "Bed", "components": [{"type": "FileProbe", "target": "Nowhere/X"}]}]})",
       {"broken.json", "Bed", "target", "Nowhere/X"}},
      {R"({"objects": [{"name": "Bed", "components": [{"type": "FileProbe",
          "onClick": {"target": "Bed", "method": "Missing"}}]}]})",
       {"broken.json", "Bed", "onClick", "Missing"}},
      {R"({"objects": [{"name": "Bed", "components": [{"type": "FileProbe", "count": "three"}]}]})",
       {"broken.json", "Bed", "count"}},
      {R"({"objects": [{"name": "Bed", "components": [{"type": "FileProbe", "peer": "Bed/Child"}],
           "children": [{"name": "Child"}]}]})",
       {"broken.json", "Bed", "peer"}},
      {R"({"objects": [{"name": "Bed", "colour": 1}]})", {"broken.json", "Bed", "colour"}},
      {R"({"objects": [{"template": "no_such_template"}]})", {"broken.json", "no_such_template"}},
      {R"({"objects": [)", {"broken.json"}},
  };
  testing_support::EngineFixture f;
  for (const Case& c : cases) {
    std::string error;
    auto scene = SceneLoader::LoadText(c.json, "broken.json", 0, error);
    EXPECT_FALSE(scene) << c.json;
    for (auto& part : c.mustName)
      EXPECT_NE(error.find(part), std::string::npos) << error;
  }
}

// Every scene of the game's build list must load without a single refusal.
TEST(SceneFile, EverySceneOfTheBuildListLoads) {
  testing_support::TempDir dir;
  game::GameOptions options;
  options.engine.dataDir = dir.Path().string();
  Log::SetEcho(false);
  auto e = game::CreateGame(options);
  auto list = game::BuildList();
  ASSERT_FALSE(list.empty());
  for (size_t i = 0; i < list.size(); ++i) {
    std::string error;
    auto scene = SceneLoader::LoadFile(list[i].file, int(i), error);
    ASSERT_TRUE(scene) << "build index " << i << ": " << error;
  }
}

// Every scene of the build list also runs: opened after the main menu (which makes the objects
// that live for the whole run), played for two seconds with nobody touching it, without a single
// error in the log (a missing reference, a failed hook or tween completion all log one).
TEST(SceneFile, EverySceneOfTheBuildListRunsWithoutErrors) {
  testing_support::TempDir dir;
  game::GameOptions options;
  options.engine.dataDir = dir.Path().string();
  Log::SetEcho(false);
  auto e = game::CreateGame(options);
  ASSERT_TRUE(e->Scenes().LoadNow(0, false));
  e->RunSeconds(0.5);
  auto list = game::BuildList();
  for (size_t i = 0; i < list.size(); ++i) {
    LogCapture log;
    std::string error;
    ASSERT_TRUE(e->Scenes().LoadNow(int(i), false, &error)) << "build index " << i << ": " << error;
    e->RunSeconds(2);
    for (const LogLine& line : log.Lines())
      EXPECT_NE(line.level, LogLevel::Error) << "build index " << i << ": " << line.text;
  }
}
