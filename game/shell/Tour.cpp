/*
 * Plays the tour's legs one after another in the same engine and turns `shot` lines into pictures
 * and index lines. RunTour drives it: per leg it resets the time scale, closes an ad left showing,
 * loads the start scene, cuts the script with Split and gives each stretch to RunScript before
 * drawing. The legs share one run state, so what one leaves behind is what the next finds.
 * WhyNotATourFolder is a separate check that RunTour does not make itself; the names it accepts
 * must stay in step with those written here.
 */
#include "game/shell/Tour.h"
#include "game/RunState.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/Script.h"
#include "game/shell/LoadingScene.h"
#include "game/shell/SceneFlow.h"
#include "sdk/Services.h"
#include "sdk/ads/LocalAdsService.h"

namespace game {

namespace {

// Turns each run of characters other than letters and digits into one underscore, with none at
// either end: "Main Menu (2)" becomes main_menu_2. IsFrameName accepts only this alphabet, so
// change both together.
std::string Slug(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      out += char(std::tolower(static_cast<unsigned char>(c)));
    else if (!out.empty() && out.back() != '_')
      out += '_';
  }
  while (!out.empty() && out.back() == '_')
    out.pop_back();
  return out.empty() ? "leg" : out;
}

// One stretch of a leg up to a `shot` line (or the end). Earlier lines are kept as blank lines
// so that messages give the line numbers of the whole leg.
struct Segment {
  std::string script;
  std::string shot;  // "" for the stretch after the last shot
  bool hasShot = false;
};

// Returns at least one stretch, and the last never has a shot, even when it holds nothing but
// padding.
std::vector<Segment> Split(const std::string& text) {
  std::vector<Segment> out(1);
  std::istringstream in(text);
  std::string line;
  int number = 0;
  std::string padding;
  while (std::getline(in, line)) {
    ++number;
    size_t first = line.find_first_not_of(" \t");
    std::string body = first == std::string::npos ? "" : line.substr(first);
    if (body.rfind("shot ", 0) == 0 || body == "shot") {
      out.back().shot = body.size() > 5 ? body.substr(5) : std::string("frame");
      out.back().hasShot = true;
      padding.assign(size_t(number), '\n');
      out.push_back({padding, {}, false});
    } else {
      out.back().script += body + "\n";
    }
  }
  return out;
}

bool ReadLeg(const std::string& file, std::string& text) {
  std::ifstream in(engine::SceneLoader::AssetDir() + "/" + file);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Runs a script to its end on the game clock; false with error set when a line failed.
bool RunScript(engine::Engine& e, const std::string& text, const std::string& name,
               const ScreenshotFn& screenshot, std::string& error) {
  engine::Script s;
  s.screenshot = screenshot;
  if (!s.Parse(text, name)) {
    error = s.Error();
    return false;
  }
  // The script acts before each frame, and no extra frame runs once it is done. There is no frame
  // limit here: the loop lasts until the script finishes or fails.
  for (;;) {
    auto status = s.BeforeFrame(e);
    if (status == engine::Script::Status::Failed) {
      error = s.Error();
      return false;
    }
    if (status == engine::Script::Status::Finished) return true;
    e.Frame(1.0f / 60.0f);
  }
}

// A full-screen house ad that an earlier leg left up would cover the next leg: it is waited out
// and closed the way a player closes it (its close button comes after the countdown).
void CloseLeftoverAd(engine::Engine& e) {
  sdk::Services* services = sdk::Services::Find();
  sdk::ads::LocalAdsService* ads = services ? services->LocalAds() : nullptr;
  if (!ads) return;
  using Card = sdk::ads::LocalAdsService::Presentation::Card;
  // At most 600 frames of 1/60 s, ten seconds in all, then it gives up without an error.
  for (int frame = 0; frame < 60 * 10 && ads->Shown().card != Card::None; ++frame) {
    if (ads->Shown().closeAvailable) ads->PressClose();
    e.Frame(1.0f / 60.0f);
  }
}

}  // namespace

std::vector<TourLegRow> TourLegs() {
  std::vector<TourLegRow> legs;
  for (const SceneRow& row : SceneTable())
    legs.insert(legs.end(), row.tour.begin(), row.tour.end());
  // Stable, so legs with equal order numbers keep the order of the scene table.
  std::stable_sort(legs.begin(), legs.end(),
                   [](const TourLegRow& a, const TourLegRow& b) { return a.order < b.order; });
  return legs;
}

namespace {

bool IsFrameName(const std::string& name) {
  // NN_slug.png, as RunTour names its frames.
  size_t digits = 0;
  while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits])))
    ++digits;
  if (digits == 0 || digits >= name.size() || name[digits] != '_') return false;
  // The five further characters are the underscore and ".png". The number of digits is free, so
  // frame 1000 fits as well as 001.
  if (name.size() < digits + 5 || name.compare(name.size() - 4, 4, ".png") != 0) return false;
  for (size_t i = digits + 1; i + 4 < name.size(); ++i) {
    char c = name[i];
    if (!(std::islower(static_cast<unsigned char>(c)) ||
          std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
      return false;
  }
  return true;
}

// The files the game keeps in a data folder, and what saving and rotating leave beside them.
bool IsGameDataName(const std::string& name) {
  static const char* const kFiles[] = {"settings.json",  "ratepopup.json", "ads.jsonl",
                                       "analytics.jsonl", "pellowin.lock"};
  for (const char* file : kFiles) {
    std::string f = file;
    if (name == f) return true;
    // Only certain endings pass after the dot: ads.jsonl.1 does, ads.jsonl.2 does not.
    if (name.rfind(f + ".", 0) == 0) {
      std::string rest = name.substr(f.size() + 1);
      if (rest == "1" || rest.rfind("broken", 0) == 0 || rest.rfind("tmp.", 0) == 0) return true;
    }
  }
  return false;
}

}  // namespace

std::string WhyNotATourFolder(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Links are not followed, so a link to a folder is turned down as not being a folder.
  fs::file_status st = fs::symlink_status(dir, ec);
  if (!fs::exists(st)) return {};
  if (!fs::is_directory(st)) return dir + " is not a folder";
  auto foreign = [&](const fs::path& p) {
    return dir + " holds " + p.string() +
           ", which the tour did not write; give the tour a new or empty folder";
  };
  for (auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    fs::file_status s = entry.symlink_status(ec);
    if (fs::is_regular_file(s) && (name == "tour.txt" || IsFrameName(name))) continue;
    if (name == "data" && fs::is_directory(s)) {
      for (auto& inner : fs::directory_iterator(entry.path(), ec))
        if (!fs::is_regular_file(inner.symlink_status(ec)) ||
            !IsGameDataName(inner.path().filename().string()))
          return foreign(fs::path("data") / inner.path().filename());
      continue;
    }
    return foreign(entry.path().filename());
  }
  // A folder that cannot be opened iterates as if empty, with ec set; without this test it would
  // pass as usable.
  if (ec) return dir + " cannot be listed: " + ec.message();
  return {};
}

TourResult RunTour(engine::Engine& e, const std::string& dir, const ScreenshotFn& screenshot) {
  TourResult result;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::ofstream index(dir + "/tour.txt", std::ios::trunc);
  if (!index) {
    result.ok = false;
    result.error = dir + "/tour.txt: cannot write";
    return result;
  }
  // Logs every failure but keeps only the first in result.error.
  auto fail = [&](const std::string& why) {
    engine::Log::Error("Tour: " + why);
    if (result.ok) result.error = why;
    result.ok = false;
  };
  for (const TourLegRow& leg : TourLegs()) {
    std::string loadError;
    // An earlier leg may have ended with the settings overlay open, which holds the time scale at
    // 0.
    engine::Time::SetTimeScale(1);
    CloseLeftoverAd(e);
    int first = leg.startScene;
    if (leg.throughLoading) {
      // The loading scene goes on to the stored target, so this must be set before it is loaded.
      Run().sceneInd = leg.startScene;
      first = scenes::kLoading;
    }
    if (!e.Scenes().LoadNow(first, false, &loadError)) {
      fail(leg.name + ": cannot open scene " + std::to_string(leg.startScene) + ": " + loadError);
      continue;
    }
    const std::string legFile = leg.script;
    std::string text;
    if (!ReadLeg(leg.script, text)) {
      fail(legFile + ": cannot read the tour leg '" + leg.name + "'");
      continue;
    }
    for (const Segment& seg : Split(text)) {
      std::string error;
      if (!RunScript(e, seg.script, legFile, screenshot, error)) {
        // Later stretches build on the state this one should have reached, so the rest of the leg
        // is dropped.
        fail(error);
        break;
      }
      if (!seg.hasShot) continue;
      char number[16];
      // The count grows only after a picture was written, so the numbers have no gaps: after four
      // frames the leg "Main Menu" writes 005_main_menu.png.
      std::snprintf(number, sizeof number, "%03d", result.frames + 1);
      std::string file = std::string(number) + "_" + Slug(leg.name) + ".png";
      // No later shot could succeed either, so the whole tour ends here instead of just this leg.
      if (!screenshot) {
        fail(legFile + ": this run cannot draw frames");
        return result;
      }
      if (!screenshot(dir + "/" + file, error)) {
        fail(legFile + ": " + file + ": " + error);
        break;
      }
      ++result.frames;
      index << file << "  " << leg.name << ": " << seg.shot << "\n";
      // Flushed per frame, so tour.txt keeps its lines even if a later leg ends the process.
      index.flush();
    }
  }
  return result;
}

}  // namespace game
