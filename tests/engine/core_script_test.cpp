// Headless scripts: parsing, expectations, and the program's exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/Script.h"
#include "engine/render/Camera.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using testing_support::EngineFixture;
using testing_support::TempDir;

namespace {

// Runs the script to its end; whether the pointer was held, and where it was, frame by frame.
std::vector<std::pair<bool, Vec2>> RunToTheEnd(Script& s, EngineFixture& f) {
  std::vector<std::pair<bool, Vec2>> seen;
  // Each pass lets the script set the input first and runs the engine frame after it, so an entry
  // shows what that frame saw. The call that ends the script runs no frame and adds no entry.
  while (s.BeforeFrame(*f.engine) == Script::Status::Running) {
    f.engine->Frame(1 / 60.f);
    seen.push_back({Input::PrimaryHeld(), Input::PointerPosition()});
  }
  return seen;
}

}  // namespace

TEST(Script, BadLinesAreRefusedWithTheirLineNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"wait 1\njump 3 4\n", "script:2: unknown command 'jump'"},
      {"# comment\n\npress 10\n", "script:3:"},
      {"wait soon\n", "script:1:"},
      {"key space\n", "script:1:"},
      {"expect-scene two\n", "script:1:"},
  };
  for (auto& [text, message] : cases) {
    Script s;
    EXPECT_FALSE(s.Parse(text)) << text;
    // The expected text is searched for as a fragment. Four of the cases therefore fix the line
    // number alone and leave the rest of the wording free.
    EXPECT_NE(s.Error().find(message), std::string::npos) << s.Error();
  }
}

TEST(Script, CommandsRunInOrderOnTheGameClock) {
  EngineFixture f;
  Script s;
  // At 1/60 s a frame, the half-second wait takes 30 frames, press and release one each, and the
  // one-second wait 60, which makes 92. The expect-scene line takes no frame of its own. If quit
  // did not end the script, the last wait would add 300 more.
  ASSERT_TRUE(s.Parse("wait 0.5\npress 640 360\nrelease\nexpect-scene 0\nwait 1\nquit\nwait 5\n"));
  int frames = 0;
  Script::Status status;
  while ((status = s.BeforeFrame(*f.engine)) == Script::Status::Running) {
    f.engine->Frame(1 / 60.f);
    ++frames;
    // The counter has already gone up for the frame just run, so 31 is the first frame after the
    // 30 of the wait.
    if (frames == 31) {
      // The press arrives in the frame after the half-second wait, at the screen's centre.
      EXPECT_TRUE(Input::PrimaryHeld());
      EXPECT_NEAR(Input::PointerPosition().x, 640, 1e-3);
      EXPECT_NEAR(Input::PointerPosition().y, 360, 1e-3);
    }
  }
  EXPECT_EQ(status, Script::Status::Finished);
  EXPECT_TRUE(s.QuitAsked());
  EXPECT_EQ(frames, 30 + 1 + 1 + 60);
}

TEST(Script, WaitForGoesOnOnceTheObjectIsThereAndFailsAfterTenSeconds) {
  EngineFixture f;
  Script s;
  ASSERT_TRUE(s.Parse("wait-for Late Comer\nquit\n", "w.txt"));
  int frames = 0;
  Script::Status status;
  while ((status = s.BeforeFrame(*f.engine)) == Script::Status::Running) {
    // The object is made after BeforeFrame has looked for it in this pass. The next call finds it
    // and goes on through quit without asking for another frame, which is why the count stays at
    // 30.
    if (++frames == 30) f.Make("Late Comer");
    f.engine->Frame(1 / 60.f);
  }
  EXPECT_EQ(status, Script::Status::Finished);
  EXPECT_EQ(frames, 30);

  Script never;
  // This script runs on the same engine, whose clock is already 30 frames along, so its waits have
  // to be measured from the moment each line starts.
  ASSERT_TRUE(never.Parse("wait 0.5\nwait-for Nobody\n", "n.txt"));
  frames = 0;
  while ((status = never.BeforeFrame(*f.engine)) == Script::Status::Running) {
    f.engine->Frame(1 / 60.f);
    ++frames;
  }
  EXPECT_EQ(status, Script::Status::Failed);
  EXPECT_NE(never.Error().find("n.txt:2"), std::string::npos) << never.Error();
  // 30 frames for the first line and 600 for ten seconds at 1/60 s. The limit runs from when
  // wait-for is reached: counted from the script's start it would give about 600 in total and miss
  // the tolerance of two frames.
  EXPECT_NEAR(frames, 30 + 600, 2);
}

TEST(Script, AFailedExpectationNamesItsLine) {
  EngineFixture f;
  Script s;
  ASSERT_TRUE(s.Parse("wait 0.1\nexpect-scene 4\n", "road.txt"));
  Script::Status status;
  while ((status = s.BeforeFrame(*f.engine)) == Script::Status::Running)
    f.engine->Frame(1 / 60.f);
  EXPECT_EQ(status, Script::Status::Failed);
  EXPECT_NE(s.Error().find("road.txt:2"), std::string::npos) << s.Error();
}

TEST(Script, TheProgramExitsNonZeroOnAFailingExpectation) {
  TempDir dir;
  std::string script = dir.File("s.txt");
  // The unnamed stream is closed at the end of this statement, so the whole script is on disk
  // before the program is started.
  std::ofstream(script) << "wait 0.2\nexpect-scene 0\nexpect-scene 7\n";
  std::string out = dir.File("out.txt");
  // The order of the redirections matters: standard output goes to the file first, then standard
  // error is pointed at the same place, so the file holds both.
  std::string cmd = std::string(PELLOWIN_BINARY) + " --headless --data-dir " + dir.File("data") +
                    " --script " + script + " > " + out + " 2>&1";
  // system returns a wait status and not the exit code. WEXITSTATUS means something only once
  // WIFEXITED has shown that the process ended by itself, hence the ASSERT before it.
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_NE(WEXITSTATUS(rc), 0);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("s.txt:3"), std::string::npos) << text;

  // Opening the stream again empties the file, so the same command now runs a script whose
  // expectations hold. The shell likewise empties the output file on each run, so no text from the
  // failing run is left in it.
  std::ofstream(script) << "wait 0.2\nexpect-scene 0\nquit\n";
  rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0);
  // The program logs each scene it opens, which is how a run is followed from outside: in the
  // --log file always, on the console only with --verbose (a plain run shows warnings and
  // errors only).
  auto read = [](const std::string& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  EXPECT_EQ(read(out).find("Scene open: 0 MainMenu"), std::string::npos) << read(out);
  const std::string log = dir.File("run.log");
  rc = std::system((std::string(PELLOWIN_BINARY) + " --headless --data-dir " + dir.File("data") +
                    " --log " + log + " --verbose --script " + script + " > " + out + " 2>&1")
                       .c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0);
  EXPECT_NE(read(out).find("Scene open: 0 MainMenu"), std::string::npos) << read(out);
  EXPECT_NE(read(log).find("Scene open: 0 MainMenu"), std::string::npos) << read(log);
}

// A window run on a machine with no display says so and ends, instead of running unseen.
TEST(Script, AWindowRunWithoutADisplayEndsWithAMessage) {
  TempDir dir;
  std::string out = dir.File("out.txt");
  // The variables are removed for the child process alone, so the result is the same on a machine
  // that does have a display. The frame limit would end the run if a window opened after all.
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                    std::string(PELLOWIN_BINARY) + " --data-dir " + dir.File("data") +
                    " --frames 1 > " + out + " 2>&1";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_NE(WEXITSTATUS(rc), 0);
  std::ifstream in(out);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("there is no display"), std::string::npos) << text;
  EXPECT_NE(text.find("--headless"), std::string::npos) << text;
}

// Options and scripts the program cannot use end it at once with a message and status 2,
// instead of running nothing, never ending or running out of memory.
TEST(Script, UnusableOptionsAndScriptsExitWithStatusTwo) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("folder"));
  std::ofstream(dir.File("long_wait.txt")) << "wait 1e9\nquit\n";
  // Each argument is paired with a piece of the message it must cause. The inputs fail in
  // different ways: /dev/zero never reaches an end when read, nan compares false with every limit,
  // and 12abc begins with a valid number, so a parser that stops at the first bad character would
  // accept it.
  const std::pair<std::string, const char*> cases[] = {
      {"--script " + dir.File("folder"), "not a script file"},
      {"--script /dev/zero", "not a script file"},
      {"--script " + dir.File("long_wait.txt"), "long_wait.txt:1"},
      {"--seconds nan", "--seconds"},
      {"--seconds inf", "--seconds"},
      {"--frames 12abc", "--frames"},
      {"--size 1e9x720", "--size"},
      {"--lang ../x", "--lang"},
  };
  for (auto& [args, message] : cases) {
    std::string out = dir.File("out.txt");
    std::string cmd = std::string(PELLOWIN_BINARY) + " --headless --data-dir " + dir.File("data") +
                      " " + args + " > " + out + " 2>&1";
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc)) << args;
    EXPECT_EQ(WEXITSTATUS(rc), 2) << args;
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find(message), std::string::npos) << args << ": " << text;
  }
}

// The program reads the system's languages (and --lang before them) and says in its log which
// catalogue it took, in English.
TEST(Script, TheProgramShowsTheSystemsLanguageOrTheOneAskedFor) {
  TempDir dir;
  // The rows set out the order of precedence: LANGUAGE comes before LANG, empty LANGUAGE and
  // LC_ALL count as not set so that LC_MESSAGES decides, and --lang comes before them all. A
  // region is dropped, as pt_BR gives pt. A language with no catalogue is no failure: the run
  // still exits with 0.
  const struct {
    const char* env;
    const char* args;
    const char* line;
  } cases[] = {
      {"LANGUAGE=de LANG=fr_FR.UTF-8", "", "Language de: "},
      {"LANGUAGE= LC_ALL= LC_MESSAGES=pt_BR.UTF-8 LANG=fr_FR.UTF-8", "", "Language pt: "},
      {"LANGUAGE=de LANG=fr_FR.UTF-8", " --lang it", "Language it: "},
      {"LANGUAGE=ja LC_ALL=ja_JP.UTF-8", "", "No catalogue for ja: the texts stay in English"},
  };
  for (const auto& [env, args, line] : cases) {
    std::string out = dir.File("out.txt");
    // The shell splits the env text at its blanks into separate assignments. The args text brings
    // its own leading blank, so an empty one adds nothing to the command.
    std::string cmd = std::string("env ") + env + " " + PELLOWIN_BINARY +
                      " --headless --frames 1 --verbose --data-dir " + dir.File("data") + args +
                      " > " + out + " 2>&1";
    int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc)) << env << args;
    EXPECT_EQ(WEXITSTATUS(rc), 0) << env << args;
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find(line), std::string::npos) << env << args << ": " << text;
  }
}

// Parsing alone is tested, so none of the named objects need exist. The stroke count of rub may be
// left out, but a count of 0 is refused, as is anything after it.
TEST(Script, QuotedNamesMayHoldBlanksAndRubTakesNamesOrPointsSwipeOnlyPoints) {
  const std::pair<const char*, bool> cases[] = {
      {"drag \"Bed 1\" \"Bunny Choice 3\"\n", true},
      {"drag \"Bed 1\" 200 300\n", true},
      {"click \"Bed 1\"\n", true},
      {"click Bed 1\n", true},  // unquoted, the rest of the line
      {"rub Sponge \"Dust Spot\"\n", true},
      {"rub 1120 430 615 234 2\n", true},
      {"rub \"Bed 1\" 615 234 4\n", true},
      {"drag \"Bed 1 200 300\n", false},  // a quote left open
      {"rub Sponge\n", false},
      {"rub Sponge Dust 0\n", false},
      {"rub Sponge Dust 2 extra\n", false},
      {"swipe 40 540 1240 540\n", true},
      {"swipe 40 540 1240\n", false},
      {"swipe Bed 540 1240 540\n", false},
  };
  for (auto& [text, ok] : cases) {
    Script s;
    EXPECT_EQ(s.Parse(text), ok) << text << s.Error();
  }
}

TEST(Script, RubPressesAtTheStartAndStrokesOverTheTargetAndBack) {
  EngineFixture f;
  f.Make("Main Camera").Get()->AddComponent<Camera>();
  f.Make("Dust Spot");  // at the centre of the screen: reference (640, 360)
  Script s;
  ASSERT_TRUE(s.Parse("rub 100 100 \"Dust Spot\" 3\n"));
  const std::vector<std::pair<bool, Vec2>> seen = RunToTheEnd(s, f);
  ASSERT_EQ(s.Error(), "");
  const Vec2 start = Script::ReferenceToScreen(*f.engine, {100, 100});
  const Vec2 target = Script::ReferenceToScreen(*f.engine, {640, 360});
  // These count arrivals, not frames: a stay of several frames over the target adds one. For the
  // positions start, target, target, start, each counter ends at 1. The opening frames at the
  // start point are not counted as a return, because wasOver is still false.
  int overTarget = 0, backHome = 0;
  bool wasOver = false;
  // The last entry is left out because the pointer is already released there. It is checked after
  // the loop.
  for (size_t i = 0; i + 1 < seen.size(); ++i) {
    EXPECT_TRUE(seen[i].first) << "held through every stroke, frame " << i;
    bool over = (seen[i].second - target).Length() < 1;
    bool home = (seen[i].second - start).Length() < 1;
    // A rub jumps between its two ends, so no frame may show the pointer anywhere between them,
    // unlike a swipe.
    EXPECT_TRUE(over || home) << "frame " << i;
    if (over && !wasOver) ++overTarget;
    if (home && wasOver) ++backHome;
    wasOver = over;
  }
  EXPECT_EQ(overTarget, 3);
  EXPECT_EQ(backHome, 3);
  EXPECT_FALSE(seen.back().first) << "released at the end";
}

TEST(Script, SwipePressesAtOnePointMovesInStepsToTheOtherAndReleases) {
  EngineFixture f;
  f.Make("Main Camera").Get()->AddComponent<Camera>();
  Script s;
  ASSERT_TRUE(s.Parse("swipe 100 360 1180 360\n"));
  const std::vector<std::pair<bool, Vec2>> seen = RunToTheEnd(s, f);
  ASSERT_EQ(s.Error(), "");
  const Vec2 from = Script::ReferenceToScreen(*f.engine, {100, 360});
  const Vec2 to = Script::ReferenceToScreen(*f.engine, {1180, 360});
  // An ASSERT, since front and back below need entries and the loop needs enough of them to show
  // the movement.
  ASSERT_GT(seen.size(), size_t(6));
  EXPECT_LT((seen.front().second - from).Length(), 1);
  for (size_t i = 1; i + 1 < seen.size(); ++i) {
    EXPECT_TRUE(seen[i].first) << "held on the way, frame " << i;
    EXPECT_GT(seen[i].second.x, seen[i - 1].second.x) << "a step further every frame";
    // The swipe covers 1080 reference units, so no step checked here may reach a quarter of that,
    // 270 units in screen pixels. A jump straight to the end would fail.
    EXPECT_LT(seen[i].second.x - seen[i - 1].second.x, (to.x - from.x) / 4) << "in small steps";
  }
  EXPECT_LT((seen.back().second - to).Length(), 1);
  EXPECT_FALSE(seen.back().first) << "released at the end";
}

TEST(Script, ClickIfPressesOnlyAnObjectThatIsThere) {
  EngineFixture f;
  f.Make("Main Camera").Get()->AddComponent<Camera>();
  Script s;
  ASSERT_TRUE(s.Parse("click-if Close\nclick-if Nobody Here\n"));
  // Made after Parse and still found, as names are looked up when their line runs and not while
  // the text is parsed.
  f.Make("Close");
  int presses = 0;
  while (s.BeforeFrame(*f.engine) == Script::Status::Running) {
    f.engine->Frame(1 / 60.f);
    // True only in the frame where a press begins, so a button held for several frames adds 1 to
    // the sum.
    presses += Input::PrimaryPressedThisFrame();
  }
  // A missing object is passed over without an error here, whereas wait-for fails the script when
  // its object does not come.
  EXPECT_EQ(s.Error(), "");
  EXPECT_EQ(presses, 1);
}

// Scripts are written against the 1280 x 720 design, which stands whole and centred on every
// screen shape: a point of it, or a name, lands where the layout drew it, and a name the layout
// left off the screen fails its line instead of pressing nowhere.
TEST(Script, PointsAndNamesFollowTheLayoutAtEveryShapeAndOffScreenNamesFail) {
  // The design is scaled by the tighter side and centred. For 1024 x 768 the scale is 1024 / 1280
  // = 0.8, the height 576 and each band (768 - 576) / 2 = 96. For 2520 x 1080 it is 1.5, the width
  // 1920 and each band 300. Reference y runs down from the top while screen y runs up, so the
  // corner has a large y.
  const struct {
    int width, height;
    Vec2 designTopLeft;  // where reference (0, 0) lands, pixels from the bottom left
  } shapes[] = {
      {1280, 720, {0, 720}},
      {1024, 768, {0, 768 - 96}},  // 4:3: a band above and below the design
      {2520, 1080, {300, 1080}},   // 21:9: a band left and right
  };
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.width);
    EngineOptions o;
    o.width = shape.width;
    o.height = shape.height;
    EngineFixture f(o);
    f.Make("Main Camera").Get()->AddComponent<Camera>();
    Vec2 corner = Script::ReferenceToScreen(*f.engine, {0, 0});
    EXPECT_NEAR(corner.x, shape.designTopLeft.x, 0.5f);
    EXPECT_NEAR(corner.y, shape.designTopLeft.y, 0.5f);
    // The centre would come out right at any scale, so it is the corner above that shows a wrong
    // one.
    Vec2 centre = Script::ReferenceToScreen(*f.engine, {640, 360});
    EXPECT_NEAR(centre.x, shape.width / 2.0f, 0.5f);
    EXPECT_NEAR(centre.y, shape.height / 2.0f, 0.5f);

    auto tool = f.Make("Tool");
    tool->transform.SetPosition({2, 1, 0});
    f.Make("Far Away")->transform.SetPosition({40, 0, 0});
    Script s;
    ASSERT_TRUE(s.Parse("press Tool\nmove \"Far Away\"\n", "far.script"));
    // The press uses up this frame, so the move to the object off the screen is not tried until
    // the next BeforeFrame, which is the call that fails.
    ASSERT_EQ(s.BeforeFrame(*f.engine), Script::Status::Running);
    f.engine->Frame(1 / 60.f);
    Vec3 want = Camera::Main()->WorldToScreenPoint({2, 1, 0});
    EXPECT_TRUE(Input::PrimaryHeld());
    EXPECT_NEAR(Input::PointerPosition().x, want.x, 1e-3);
    EXPECT_NEAR(Input::PointerPosition().y, want.y, 1e-3);
    EXPECT_EQ(s.BeforeFrame(*f.engine), Script::Status::Failed);
    // The message quotes the command as it was written, quotes included, and then gives the bare
    // name of the object.
    EXPECT_NE(s.Error().find("far.script:2: 'move \"Far Away\"': 'Far Away' is off the screen"),
              std::string::npos)
        << s.Error();
  }
}

TEST(Script, ExpectQuietFailsWhileAnEffectPlaysAndNamesIt) {
  EngineFixture f;
  auto stove = f.Make("Stove");
  auto fire = stove->AddComponent<AudioSource>();
  // Keeps the effect silent until Play is called, as the first case needs.
  fire->playOnAwake = false;
  fire->clip = AudioClip::Find("fire");
  fire->loop = true;
  auto music = f.Make("Music")->AddComponent<AudioSource>();
  music->clip = AudioClip::Find("music_loop");
  // The music flag is what sets this source apart from the effect, which loops as well:
  // expect-quiet leaves music out of its check.
  music->loop = music->music = true;
  // The silent case has to come first, because the looping fire goes on playing once it has been
  // started and both cases share one engine.
  const struct {
    bool firePlaying;
    Script::Status want;
  } cases[] = {{false, Script::Status::Finished}, {true, Script::Status::Failed}};
  for (const auto& c : cases) {
    if (c.firePlaying) fire->Play();
    Script s;
    ASSERT_TRUE(s.Parse("wait 0.1\nexpect-quiet\n", "quiet.txt"));
    Script::Status status;
    while ((status = s.BeforeFrame(*f.engine)) == Script::Status::Running)
      f.engine->Frame(1 / 60.f);
    EXPECT_EQ(status, c.want) << s.Error();
    if (c.firePlaying) {
      EXPECT_NE(s.Error().find("quiet.txt:2"), std::string::npos) << s.Error();
      EXPECT_NE(s.Error().find("no sound but the music, playing: fire on Stove"), std::string::npos)
          << s.Error();
    }
  }
}
