// The local rate popup: its display conditions, the three answers and its records.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "tests/sdk/SdkTestSupport.h"

using sdk::ratepopup::LocalRatePopup;
using Choice = LocalRatePopup::Choice;

namespace {

constexpr double kDay = 86400;

// The popup's clock reads this fixture's now through the captured pointer, so changing now moves
// time for a running popup, and the popup must not outlive the fixture. Each Launch stands for one
// start of the game on the same file.
struct PopupFixture {
  sdk::RatePopupConfig config{3, 2, 2, "thisGame"};
  testing_support::TempDir dir;
  double now = 1.7e9;
  std::string Path() const { return dir.File("ratepopup.json"); }
  std::unique_ptr<LocalRatePopup> Launch() {
    return std::make_unique<LocalRatePopup>(config, Path(), [this] { return now; });
  }
};

}  // namespace

// The first case meets the limits of 3 events, 2 days and 2 launches exactly, the next three each
// miss one of them, and the last exceeds them all.
TEST(LocalRatePopup, ShowsOnlyWhenEveryConditionHolds) {
  struct Case {
    int events;
    double days;
    int launches;
    bool shown;
  };
  const Case cases[] = {
      {3, 2, 2, true}, {2, 2, 2, false}, {3, 1.9, 2, false}, {3, 2, 1, false}, {5, 9, 4, true}};
  for (const Case& c : cases) {
    PopupFixture f;
    std::unique_ptr<LocalRatePopup> p;
    // The new popup is built before the assignment destroys the old one, so the count grows only
    // if a launch is already saved when the next one reads the file.
    for (int i = 0; i < c.launches; ++i)
      p = f.Launch();  // each start counts
    for (int i = 0; i < c.events; ++i)
      p->IncreaseCustomEvents();
    // Time moves only after the launches: 1.9 days is 164160 seconds, short of the 172800 in 2
    // days.
    f.now += c.days * kDay;
    int closed = 0;
    EXPECT_EQ(p->ShowRatePopup([&] { ++closed; }), c.shown)
        << c.events << " events, " << c.days << " days, " << c.launches << " launches";
    EXPECT_EQ(p->IsShowing(), c.shown);
    p->Choose(Choice::Later);
    EXPECT_EQ(closed, c.shown ? 1 : 0) << "the callback runs only for a popup that was shown";
  }
}

TEST(LocalRatePopup, AnswersAreRememberedAcrossLaunches) {
  PopupFixture f;
  f.config = {1, 0, 1, "thisGame"};
  testing_support::EngineFixture engine;      // the platform that "Rate" opens the store on
  sdk::InstallLocalServices(*engine.engine);  // with the gate in front of it
  sdk_testing::ScopedConfig config(sdk_testing::TestConfig());

  auto p = f.Launch();
  p->IncreaseCustomEvents();
  ASSERT_TRUE(p->ShowRatePopup());
  p->Choose(Choice::Later);  // counting starts again
  EXPECT_FALSE(p->ShowRatePopup());
  // Events are back at 1 while launches stand at 0. The next Launch brings launches to 1, and the
  // event saved here still counts.
  p->IncreaseCustomEvents();
  EXPECT_FALSE(p->ShowRatePopup()) << "Later also restarts the count of launches";
  p = f.Launch();
  EXPECT_TRUE(p->ShowRatePopup());
  p->Choose(Choice::Never);
  p = f.Launch();
  // Five events and a fresh launch pass the limits of 1, so only the saved refusal holds the popup
  // back.
  for (int i = 0; i < 5; ++i)
    p->IncreaseCustomEvents();
  EXPECT_FALSE(p->ShowRatePopup()) << "Never holds after a restart";
  int closed = 0;
  EXPECT_TRUE(p->ForceShowRatePopup([&] { ++closed; }));
  EXPECT_FALSE(p->ForceShowRatePopup()) << "one popup at a time";
  p->SelectStars(9);
  EXPECT_EQ(p->SelectedStars(), 5);
  p->Choose(Choice::Rate);
  p->Choose(Choice::Rate);  // a second press on a closed popup does nothing
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(sdk_testing::PassGate());
  EXPECT_EQ(engine.engine->GetPlatform().Requests(),
            std::vector<std::string>{"open https://store.example/bunny"});
  p = f.Launch();
  EXPECT_TRUE(p->Records().rated);
  EXPECT_EQ(p->Records().stars, 5);
  // Two normal showings and the forced one; the four refused calls add nothing.
  EXPECT_EQ(p->Records().timesShown, 3);
  EXPECT_FALSE(std::filesystem::exists(f.Path() + ".tmp"));
}

TEST(LocalRatePopup, BrokenRecordsAreSetAsideAndCountingStartsAgain) {
  // The text below is valid JSON with a string where a number belongs. The temporary stream closes
  // at the end of its statement, so the file is complete before Launch reads it.
  PopupFixture f;
  { std::ofstream(f.Path()) << R"({"firstRun": "yesterday"})"; }
  engine::Log::SetEcho(false);
  engine::LogCapture log;
  auto p = f.Launch();
  EXPECT_TRUE(log.ContainsError("ratepopup.json"));
  EXPECT_TRUE(std::filesystem::exists(f.Path() + ".broken"));
  EXPECT_EQ(p->Records().launches, 1);
  EXPECT_EQ(p->Records().firstRun, f.now);
  p = f.Launch();
  EXPECT_EQ(p->Records().launches, 2);
  // A second broken file goes beside the first copy, which is kept as it was.
  { std::ofstream(f.Path()) << "{ cut short"; }
  p = f.Launch();
  EXPECT_EQ(p->Records().launches, 1);
  std::ifstream first(f.Path() + ".broken"), second(f.Path() + ".broken.2");
  std::string firstText, secondText;
  std::getline(first, firstText);
  std::getline(second, secondText);
  EXPECT_EQ(firstText, R"({"firstRun": "yesterday"})");
  EXPECT_EQ(secondText, "{ cut short");
}

// Counters at their largest value stay there across launches and events; numbers beyond what a
// count can hold are a broken record, set aside, never an undefined conversion.
TEST(LocalRatePopup, CountersStopAtTheirLargestValueAndHugeNumbersAreBrokenRecords) {
  {
    // The launch, the event and the forced popup would each add one to a counter already at
    // 2147483647. The file has no stars field, which alone does not make it broken.
    PopupFixture f;
    std::ofstream(f.Path()) << R"({"firstRun": 1, "countingSince": 1, "launches": 2147483647,
        "customEvents": 2147483647, "rated": false, "declined": false, "timesShown": 2147483647})";
    auto p = f.Launch();
    p->IncreaseCustomEvents();
    p->ForceShowRatePopup();
    EXPECT_EQ(p->Records().launches, INT_MAX);
    EXPECT_EQ(p->Records().customEvents, INT_MAX);
    EXPECT_EQ(p->Records().timesShown, INT_MAX);
    p = f.Launch();
    EXPECT_EQ(p->Records().launches, INT_MAX);
  }
  const char* huge[] = {R"("launches": 1e300)", R"("launches": 9999999999)",
                        R"("launches": 2.5e9)", R"("customEvents": -1)",
                        R"("stars": 1e20)",     R"("timesShown": 18446744073709551615)"};
  // Some fields end up in the text twice, as with launches; the appended one comes last, and the
  // test relies on that value being the one read.
  for (const char* field : huge) {
    PopupFixture f;
    std::ofstream(f.Path()) << R"({"firstRun": 1, "countingSince": 1, "launches": 1,
        "customEvents": 1, "rated": false, "declined": false, )"
                            << field << "}";
    engine::Log::SetEcho(false);
    engine::LogCapture log;
    auto p = f.Launch();
    EXPECT_TRUE(log.ContainsError("ratepopup.json")) << field;
    // Had the file been accepted with its first launches value of 1, this start would have made it
    // 2.
    EXPECT_EQ(p->Records().launches, 1) << field;
  }
}

// The game counts its launch on disk after the first frame rather than before it: the count
// still lands, at the end of that frame, or when the game ends before drawing anything.
TEST(LocalRatePopup, ALaunchCountedLaterStillReachesTheFile) {
  auto launchesOnDisk = [](const std::string& path) {
    std::ifstream in(path);
    if (!in) return -1;
    return nlohmann::json::parse(in).value("launches", -1);
  };
  {
    sdk_testing::ServicesFixture game;
    const std::string path = game.data.File("ratepopup.json");
    EXPECT_EQ(launchesOnDisk(path), -1) << "written before the first frame";
    game.Frames(1);
    EXPECT_EQ(launchesOnDisk(path), 1) << "not written at the end of the first frame";
  }
  PopupFixture f;
  {
    LocalRatePopup p(f.config, f.Path(), [&] { return f.now; }, true);
    EXPECT_EQ(launchesOnDisk(f.Path()), -1);
  }
  EXPECT_EQ(launchesOnDisk(f.Path()), 1) << "lost when the game ends before its first frame";
  auto next = f.Launch();
  EXPECT_EQ(next->Records().launches, 2);
  EXPECT_EQ(launchesOnDisk(f.Path()), 2) << "a launch counted at once is written at once";
}
