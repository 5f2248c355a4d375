// Scene files: fields and references read by their names, broken files refused with a message
// that names file, object and field, and every scene of the game's build list loading cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/sdl/Runtime.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "game/Game.h"
#include "game/SceneTable.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {
enum class FileKind { DECORATE, CLEAN };
// Has one field for each kind of value a scene file can set here: numbers, text, vectors, colours,
// enums, references to objects and components, lists and method calls.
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
  // A file names the object; the loader then looks on it for a component of this type and refuses
  // an object that has none.
  Handle<FileProbe> peer;
  std::vector<Handle<SceneObject>> items;
  Handle<SceneObject> pair[2];  // numbered keys in the file
  MethodRef onClick;
  // Shows that a method bound in the file was called, and on which object.
  int hits = 0;
  void Hit() { ++hits; }
};
// A component whose scene files bind it by another name than its class's.
class RenamedProbe : public Component {
 public:
  int count = 0;
};
}  // namespace

template <>
struct engine::EnumNames<FileKind> {
  // Listed in the order of the enumerators, since a name's position is the value it stands for:
  // CLEAN is at 1.
  static constexpr const char* const values[] = {"DECORATE", "CLEAN"};
  static constexpr const char* const* names = values;
  // Must equal the number of names above.
  static constexpr int count = 2;
};

// The strings are the keys a scene file uses, and a key not given here is refused. A new field
// therefore needs a line here before files can set it.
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
  // The last argument is the index in the array, counted from 0, while the keys count from 1.
  type.Field("pair_1", &FileProbe::pair, 0);
  type.Field("pair_2", &FileProbe::pair, 1);
  type.Field("onClick", &FileProbe::onClick);
  type.Method("Hit", &FileProbe::Hit);
}

PELLOWIN_COMPONENT_AS(RenamedProbe, "OldProbe") {
  type.Field("count", &RenamedProbe::count);
}

TEST(SceneFile, FieldsReferencesAndMethodsAreRead) {
  testing_support::EngineFixture f;
  std::string error;
  // Panel refers to Other, which stands later in the file, so references can be resolved only once
  // the objects exist. The order of the two is part of the test.
  auto scene = SceneLoader::LoadText(R"({"name": "T", "objects": [
    {"name": "Panel", "position": [1, 2], "rotation": 90, "scale": 2, "tag": "Match",
     "children": [{"name": "TARY ", "active": false}],
     "components": [{"type": "FileProbe", "count": 3, "speed": 1.5, "flag": true,
        "label": "hi", "where": [1, 2, 3], "tint": "#FF000080", "kind": "CLEAN",
        "target": "Panel/TARY ", "peer": "Other", "items": ["Other", "Panel"],
        "pair_1": "Other", "pair_2": "Panel",
        "onClick": {"target": "Other", "method": "Hit"}}]},
    {"name": "Other", "components": [{"type": "FileProbe", "enabled": false},
                                     {"type": "OldProbe", "count": 7}]}]})",
                                     "t.json", 0, error);
  ASSERT_TRUE(scene) << error;
  auto panel = scene->FindPath("Panel");
  auto p = panel->GetComponent<FileProbe>();
  EXPECT_EQ(p->count, 3);
  EXPECT_FLOAT_EQ(p->speed, 1.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->where, (Vec3{1, 2, 3}));
  // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(p->kind, FileKind::CLEAN);
  EXPECT_EQ(p->target->Name(), "TARY ") << "names keep their blanks";
  // The file gives only the object's name; the handle holds the FileProbe found on it.
  EXPECT_EQ(p->peer->Object().Name(), "Other");
  ASSERT_EQ(p->items.size(), 2u);
  EXPECT_EQ(p->items[1], panel);
  EXPECT_EQ(p->pair[0]->Name(), "Other") << "numbered keys fill one array";
  EXPECT_EQ(p->pair[1], panel);
  auto renamed = scene->FindPath("Other")->GetComponent<RenamedProbe>();
  ASSERT_TRUE(renamed) << "a class registered under the name its files use";
  EXPECT_EQ(renamed->count, 7);
  EXPECT_EQ(panel->Tag(), "Match");
  EXPECT_NEAR(panel->transform.LocalEulerAngles().z, 90, 1e-4);
  EXPECT_FALSE(p->peer->Enabled());
  // The target's component is disabled, as just checked, yet the bound method runs: being disabled
  // stops frame updates, not direct calls.
  p->onClick.Invoke();
  EXPECT_EQ(p->peer->hits, 1);
}

// Each text has one mistake, and the message must lead its reader to it. The parts are looked for
// one by one, so the wording around them may change without breaking the test.
TEST(SceneFile, BrokenFilesAreRefusedWithOneMessageNamingFileObjectAndField) {
  struct Case {
    const char* json;
    std::vector<std::string> mustName;
  };
  // The kinds are unknown names, references that lead nowhere or to an object without the
  // component, values of the wrong type, numbers that do not fit and text that is not whole JSON.
  // 9999999999 is a valid JSON number but too large for a 32-bit int; 1e39 is too large for a
  // float.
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
      {R"({"name": 5, "objects": []})", {"broken.json", "name"}},
      {R"({"objects": [{"name": 3}]})", {"broken.json", "name", "expected a string"}},
      {R"({"objects": [{"name": "Bed", "tag": 3}]})", {"broken.json", "Bed", "tag"}},
      {R"({"objects": [{"name": "Bed", "active": "yes"}]})", {"broken.json", "Bed", "active"}},
      {R"({"objects": [{"name": "Bed", "position": [1e39, 0]}]})",
       {"broken.json", "Bed", "position", "out of range"}},
      {R"({"objects": [{"name": "Bed", "components": [{"type": "FileProbe", "count": 1e20}]}]})",
       {"broken.json", "Bed", "count", "out of range"}},
      {R"({"objects": [{"name": "Bed", "components": [{"type": "FileProbe", "count": 9999999999}]}]})",
       {"broken.json", "Bed", "count", "out of range"}},
      {R"({"objects": [{"name": "Bed", "components": [{"type": "FileProbe", "kind": 9999999999}]}]})",
       {"broken.json", "Bed", "kind"}},
      {R"({"objects": [{"name": "Bed", "components": [{"type": "FileProbe",
          "onClick": {"target": 3, "method": "Hit"}}]}]})",
       {"broken.json", "Bed", "onClick"}},
      {R"({"objects": [{"name": "Bed", "components": [{"type": "FileProbe",
          "onClick": {"method": "Hit", "arg": 9999999999}}]}]})",
       {"broken.json", "Bed", "onClick", "out of range"}},
      {R"({"objects": [{"name": "Bed", "children": {"name": "Pillow"}}]})",
       {"broken.json", "Bed", "children"}},
  };
  testing_support::EngineFixture f;
  for (const Case& c : cases) {
    // New for each case, so a message left from the case before cannot satisfy the checks.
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
  // A folder of its own keeps the game's data out of the place a real run would use.
  options.engine.dataDir = dir.Path().string();
  Log::SetEcho(false);
  auto e = game::CreateGame(options, engine::CreatePlatform(options.engine),
                            engine::InstallStandardSystems);
  auto list = game::BuildList();
  ASSERT_FALSE(list.empty());
  for (size_t i = 0; i < list.size(); ++i) {
    std::string error;
    // The scene is built and dropped again at the end of each round; it is not made the active
    // one.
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
  auto e = game::CreateGame(options, engine::CreatePlatform(options.engine),
                            engine::InstallStandardSystems);
  // Index 0 comes first because later scenes look for the objects it leaves alive.
  ASSERT_TRUE(e->Scenes().LoadNow(0, false));
  e->RunSeconds(0.5);
  auto list = game::BuildList();
  for (size_t i = 0; i < list.size(); ++i) {
    // A new capture for each scene, made before the load, so that errors while loading count too
    // and are reported under the right index.
    LogCapture log;
    std::string error;
    ASSERT_TRUE(e->Scenes().LoadNow(int(i), false, &error)) << "build index " << i << ": " << error;
    e->RunSeconds(2);
    // Warnings may appear; only lines at error level fail the test.
    for (const LogLine& line : log.Lines())
      EXPECT_NE(line.level, LogLevel::Error) << "build index " << i << ": " << line.text;
  }
}

namespace {
// A templates folder of its own for the duration of a test.
class TemplateFolder {
 public:
  // Templates are looked up as templates/<name>.json under the folder that this variable names.
  // The last argument replaces a value that is already set.
  TemplateFolder() {
    std::filesystem::create_directories(dir_.Path() / "templates");
    setenv("PELLOWIN_ASSETS", dir_.Path().c_str(), 1);
  }
  // Runs before the member folder is removed, so the variable does not go on naming a folder that
  // is gone.
  ~TemplateFolder() { unsetenv("PELLOWIN_ASSETS"); }
  // Adding a name a second time replaces the earlier file. The stream closes with the statement,
  // so the text is complete before a load reads it.
  void Add(const std::string& name, const std::string& text) {
    std::ofstream(dir_.File("templates/" + name + ".json")) << text;
  }

 private:
  testing_support::TempDir dir_;
};

// Refers to its parts in two ways, by a path from the template's own root, "Card/Back", and by a
// child's name alone, "Face". Both must still work when an instance has another name.
const char* const kCardTemplate = R"({"name": "Card",
  "components": [{"type": "FileProbe", "count": 1, "label": "back", "target": "Card/Back",
                  "items": ["Face"]}],
  "children": [{"name": "Face", "components": [{"type": "FileProbe", "label": "plain"}]},
               {"name": "Back"}]})";
}  // namespace

// One template instanced many times, each with its own name, child names and fields; what an
// instance does not override stays as the template has it, and references it overrides are
// paths of the scene file.
TEST(SceneFile, TemplateInstancesOverrideNamesAndFieldsObjectByObject) {
  TemplateFolder folder;
  folder.Add("card", kCardTemplate);
  testing_support::EngineFixture f;
  // A target outside the cards: an overridden reference must be able to reach any object of the
  // scene, not just the template's own.
  nlohmann::json objects = nlohmann::json::array({{{"name", "Deck"}}});
  // Instance 3 becomes "Card 3" with count 3, and its child "Face 3" with the label "face_3". The
  // key "." means the template's root; other keys are paths in the template's names, so "Face"
  // finds the child although the same override renames it.
  for (int i = 1; i <= 12; ++i)
    objects.push_back({{"template", "card"},
                       {"name", "Card " + std::to_string(i)},
                       {"position", {i, 0}},
                       {"overrides",
                        {{".", {{"FileProbe.count", i}, {"FileProbe.items", {"Deck"}}}},
                         {"Face",
                          {{"name", "Face " + std::to_string(i)},
                           {"FileProbe.label", "face_" + std::to_string(i)}}}}}});
  // Overrides nothing but its name and adds a child, so it shows what the template gives when left
  // alone.
  objects.push_back({{"template", "card"},
                     {"name", "Spare"},
                     {"children", {{{"name", "Sticker"}, {"tag", "Extra"}}}}});
  std::string error;
  auto scene =
      SceneLoader::LoadText(nlohmann::json{{"objects", objects}}.dump(), "deck.json", 0, error);
  ASSERT_TRUE(scene) << error;
  for (int i = 1; i <= 12; ++i) {
    std::string n = std::to_string(i);
    auto card = scene->FindPath("Card " + n);
    ASSERT_TRUE(card) << n;
    auto p = card->GetComponent<FileProbe>();
    EXPECT_EQ(p->count, i);
    EXPECT_EQ(p->label, "back") << "a field not overridden keeps the template's value";
    EXPECT_FLOAT_EQ(card->transform.LocalPosition().x, float(i));
    // Found by its new name, since the override applies to the child object itself and not only to
    // its component.
    auto face = scene->FindPath("Card " + n + "/Face " + n);
    ASSERT_TRUE(face) << n;
    EXPECT_EQ(face->GetComponent<FileProbe>()->label, "face_" + n);
    // The template says "Card/Back", but this root is called "Card 3", for example; the path has
    // to follow the instance.
    EXPECT_EQ(p->target, scene->FindPath("Card " + n + "/Back"))
        << "the template's own reference names the root as the template does";
    // One item means the override replaced the template's list; adding to it would give Face and
    // Deck.
    ASSERT_EQ(p->items.size(), 1u);
    EXPECT_EQ(p->items[0], scene->FindPath("Deck")) << "an overridden list is read once";
  }
  auto spare = scene->FindPath("Spare");
  ASSERT_TRUE(spare);
  // Leads to the Face of this instance, not to that of one of the twelve cards built before it.
  EXPECT_EQ(spare->GetComponent<FileProbe>()->items[0], scene->FindPath("Spare/Face"));
  auto sticker = scene->FindPath("Spare/Sticker");
  ASSERT_TRUE(sticker) << "children given at the instance join the template's";
  EXPECT_EQ(sticker->Tag(), "Extra");
}

TEST(SceneFile, OverridesThatReachNothingOrHoldWrongValuesAreRefused) {
  TemplateFolder folder;
  folder.Add("card", kCardTemplate);
  testing_support::EngineFixture f;
  struct Case {
    const char* overrides;
    std::vector<std::string> mustName;
  };
  // The first five keys reach nothing: no such child, a component the object lacks, a misspelt
  // field, an unknown type, an unknown property. The next three reach a field but bring a wrong
  // value, and in the last two the overrides themselves have the wrong shape.
  const Case cases[] = {
      {R"({"Lid": {"name": "X"}})", {"Lid"}},
      {R"({"Face": {"Image.sprite": "x"}})", {"Face", "Image"}},
      {R"({".": {"FileProbe.cuont": 2}})", {"FileProbe.cuont"}},
      {R"({".": {"Nope.x": 2}})", {"Nope"}},
      {R"({".": {"colour": 2}})", {"colour"}},
      {R"({".": {"FileProbe.count": "two"}})", {"FileProbe.count", "expected a number"}},
      {R"({"Face": {"name": 3}})", {"Face", "name", "expected a string"}},
      {R"({".": {"FileProbe.target": "Nowhere"}})", {"FileProbe.target", "Nowhere"}},
      {R"({".": 1})", {"overrides"}},
      {R"([1])", {"overrides"}},
  };
  for (const Case& c : cases) {
    // The instance sits below another object so that the message has to give its whole path,
    // "Table/Card 7", and not just its name.
    std::string text = std::string(R"({"objects": [{"name": "Table", "children": [
        {"template": "card", "name": "Card 7", "overrides": )") +
                       c.overrides + "}]}]}";
    std::string error;
    EXPECT_FALSE(SceneLoader::LoadText(text, "deck.json", 0, error)) << c.overrides;
    for (std::string part : {"deck.json", "Table/Card 7"})
      EXPECT_NE(error.find(part), std::string::npos) << error;
    for (auto& part : c.mustName)
      EXPECT_NE(error.find(part), std::string::npos) << error;
  }
}

// A template is read as strictly as a scene: a wrong type anywhere in it is a refusal naming
// the template's file.
TEST(SceneFile, TemplatesWithWrongTypesAreRefusedNamingTheTemplate) {
  TemplateFolder folder;
  // Wrong types at the root and in a child, and children that are not a list: the check must go
  // down through the whole template.
  const char* bodies[] = {R"({"name": "Card", "tag": 5})", R"({"name": 5})",
                          R"({"name": "Card", "children": [{"name": "Face", "tag": []}]})",
                          R"({"name": "Card", "children": 1})"};
  testing_support::EngineFixture f;
  for (const char* body : bodies) {
    // The same name each time, so each body takes the place of the one before.
    folder.Add("card", body);
    std::string error;
    EXPECT_FALSE(
        SceneLoader::LoadText(R"({"objects": [{"template": "card"}]})", "deck.json", 0, error))
        << body;
    // The scene file itself is in order, so naming it alone would send the reader to the wrong
    // file.
    EXPECT_NE(error.find("templates/card.json"), std::string::npos) << error;
  }
}

// Objects are built by recursion, so nesting has a limit: a file far past it is refused with a
// message (before, 6,000 levels of children overflowed the stack), one within it loads whole.
TEST(SceneFile, DeeplyNestedFilesAreRefusedBeforeTheyExhaustTheStack) {
  // Each level opens an object and its list, and the second loop closes them in the same number.
  // One level gives an object "a" with the leaf as its child. In brackets, 100 levels come to 203,
  // with the outer two and the leaf.
  auto children = [](int levels) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < levels; ++i)
      s += R"({"name": "a", "children": [)";
    s += R"({"name": "leaf"})";
    for (int i = 0; i < levels; ++i)
      s += "]}";
    return s + "]}";
  };
  // Here the depth lies in the value of one field and no object has children, so a limit that
  // counted only nested objects would miss it.
  auto list = [](int levels) {
    return R"({"objects": [{"components": [{"type": "FileProbe", "items": )" +
           std::string(size_t(levels), '[') + std::string(size_t(levels), ']') + "}]}]}";
  };
  struct Case {
    const char* name;
    std::string text;
    bool loads;
  };
  // The case of 100 levels guards the other side: the limit must leave room for files that are
  // deep but reasonable.
  const Case cases[] = {
      {"100 levels of children", children(100), true},
      {"6,000 levels of children", children(6000), false},
      {"100,000 levels of children", children(100000), false},
      {"a field nested 100,000 lists deep", list(100000), false},
  };
  for (const Case& c : cases) {
    std::string error;
    auto scene = SceneLoader::LoadText(c.text, "deep.json", 0, error);
    EXPECT_EQ(scene != nullptr, c.loads) << c.name << ": " << error;
    // The whole message is compared, with the number taken from the loader's constant, so changing
    // the limit does not mean changing this text.
    if (!c.loads)
      EXPECT_EQ(error, "deep.json: not a valid scene file (it nests more than " +
                           std::to_string(SceneLoader::kMaxNesting) + " levels deep)")
          << c.name;
  }
  // The scene is shallow and names a template that is deep, so the limit has to hold for template
  // files as well as for the scene's own text.
  TemplateFolder folder;
  std::string deep = R"({"name": "Deep")";
  // Each round leaves its object open, so the next list of children belongs to it; the second loop
  // closes 5000 objects and lists, and the last brace closes the root.
  for (int i = 0; i < 5000; ++i)
    deep += R"(, "children": [{"name": "a")";
  for (int i = 0; i < 5000; ++i)
    deep += "}]";
  folder.Add("deep", deep + "}");
  std::string error;
  EXPECT_EQ(SceneLoader::LoadText(R"({"objects": [{"template": "deep"}]})", "t.json", 0, error),
            nullptr);
  // Names the template, because the depth is in its file and not in the scene's.
  EXPECT_NE(error.find("template 'deep' nests more than"), std::string::npos) << error;
}
