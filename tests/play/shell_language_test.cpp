// The grown-ups' words in the parent's language: every catalogue has every text the game shows
// a grown-up, each fits its panel at 1280 x 720 as the font draws it, the grown-up check's number
// words are nine different words, the font draws every character; and a grown-up who reads only
// Spanish passes the check through the pointer by reading its words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/SceneLoader.h"
#include "engine/core/MessageCatalogue.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"
#include "engine/render/TextRasterizer.h"
#include "game/Game.h"
#include "game/GameServices.h"
#include "game/SceneTable.h"
#include "sdk/GrownUpGate.h"
#include "sdk/Services.h"
#include "sdk/ratepopup/LocalRatePopup.h"
#include "tests/play/shell_support.h"

using shell_test::ShellGame;

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kLanguages = {"en", "es", "fr", "de", "pt", "it"};

fs::path LocaleDir() {
  return fs::path(engine::SceneLoader::AssetDir()) / "locale";
}

engine::MessageCatalogue Catalogue(const std::string& file) {
  engine::MessageCatalogue c;
  std::string error;
  EXPECT_TRUE(engine::MessageCatalogue::Load((LocaleDir() / file).string(), c, error)) << error;
  return c;
}

// Every text of a Text component written in the scene files and templates, unless marked as
// not the game's words.
void CollectFromFiles(const nlohmann::json& j, const std::string& file,
                      std::map<std::string, std::string>& out) {
  if (j.is_object()) {
    if (j.value("type", "") == "Text" && j.value("translate", true) &&
        !j.value("text", "").empty())
      out.emplace(j["text"].get<std::string>(), file);
    for (const auto& [key, value] : j.items())
      CollectFromFiles(value, file, out);
  } else if (j.is_array()) {
    for (const auto& value : j)
      CollectFromFiles(value, file, out);
  }
}

// The game in one language with the loading screen and a stand-in activity (the settings
// overlay, the coming-soon sign) opened in turn; `visit` sees every Text there is at each stop
// (the menu's panels, the grown-up check, the rate dialog and the ads are built even while
// hidden).
void VisitTexts(const std::string& language,
                const std::function<void(const engine::Text&)>& visit) {
  ShellGame g(game::scenes::kMainMenu, {}, false, false, 1280, 720, {language});
  auto all = [&] {
    for (const auto& t : engine::FindObjectsOfType<engine::Text>(true))
      visit(*t);
  };
  g.Seconds(0.5);
  all();  // the privacy panel of a first run
  g.Click("Accept Button");
  g.Seconds(1);
  // The services build their screens when first needed.
  sdk::Services& services = *sdk::Services::Find();
  services.Gate();
  services.LocalRatePopup()->ForceShowRatePopup();
  game::services::ShowInterstitial();
  g.Frames(2);
  all();
  ASSERT_TRUE(g.E().Scenes().LoadNow(game::scenes::kLoading, false));
  g.Frames(2);
  all();
  g.UseStandIn(game::scenes::kPizza);
  ASSERT_TRUE(g.E().Scenes().LoadNow(game::scenes::kPizza, false));
  g.Frames(2);
  all();
}

// Why a text does not fit in its rectangle (wrapped to its width, within its height, no word
// wider than the width), or "" when it fits. Measured in the text's own units, which are the
// screen's pixels at 1280 x 720.
std::string Misfit(const std::string& shown, int fontSize, bool bold, engine::Vec2 box) {
  engine::TextRasterizer* raster = engine::TextRasterizer::Installed();
  if (!raster) return "no rasterizer";
  engine::TextStyle style;
  style.pixelSize = fontSize;
  style.bold = bold;
  std::string error;
  std::istringstream words(shown);
  for (std::string word; words >> word;) {
    engine::BitmapPtr b = raster->Render(word, style, error);
    if (!b) return "cannot draw '" + word + "': " + error;
    if (float(b->width) > box.x)
      return "'" + word + "' is " + std::to_string(b->width) + " px wide in a box of " +
             std::to_string(int(box.x));
  }
  style.wrapWidth = int(std::lround(box.x));
  engine::BitmapPtr b = raster->Render(shown, style, error);
  if (!b) return "cannot draw it: " + error;
  if (float(b->height) > box.y)
    return "it is " + std::to_string(b->height) + " px high in a box of " +
           std::to_string(int(box.y));
  return {};
}

std::string Misfit(const engine::Text& t, const std::string& shown) {
  if (!t.Object().GetComponent<engine::RectTransform>()) return {};  // a line of its own size
  engine::Rect r = engine::UiLocalRect(t.Object(), {});
  return Misfit(shown, t.fontSize, t.bold, {r.width, r.height});
}

}  // namespace

TEST(Languages, EveryCatalogueHasEveryTextOfTheTemplateAndNothingElse) {
  engine::MessageCatalogue pot = Catalogue("pellowin.pot");
  ASSERT_FALSE(pot.Listed().empty());
  EXPECT_TRUE(pot.Entries().empty()) << "the template holds the English texts only";
  std::vector<std::string> found = game::AvailableLanguages();
  EXPECT_EQ(std::set<std::string>(found.begin(), found.end()),
            std::set<std::string>(kLanguages.begin(), kLanguages.end()));
  for (const std::string& language : kLanguages) {
    engine::MessageCatalogue c = Catalogue(language + ".po");
    for (const auto& [english, unused] : pot.Listed()) {
      ASSERT_TRUE(c.Has(english)) << language << ".po has no translation of \"" << english << "\"";
      if (language == "en") {
        EXPECT_EQ(c.Translate(english), english) << "English is written in the game's files";
      }
    }
    for (const auto& [english, unused] : c.Listed())
      EXPECT_TRUE(pot.Listed().count(english))
          << language << ".po has \"" << english << "\", which the game no longer shows";
  }
}

TEST(Languages, TheTemplateListsEveryTextTheGameShows) {
  std::map<std::string, std::string> shown;  // English text, where it is written
  for (const auto& f : fs::recursive_directory_iterator(engine::SceneLoader::AssetDir())) {
    if (f.path().extension() != ".json") continue;
    std::ifstream in(f.path());
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << f.path();
    CollectFromFiles(j, f.path().string(), shown);
  }
  VisitTexts("en", [&](const engine::Text& t) {
    if (t.translate && !t.text.empty()) shown.emplace(t.text, t.Object().Path());
  });
  for (int n = 1; n <= 9; ++n)
    shown.emplace(sdk::GrownUpGate::NumberWord(n), "the grown-up check's number words");

  engine::MessageCatalogue pot = Catalogue("pellowin.pot");
  std::string missing;
  for (const auto& [english, where] : shown)
    if (!pot.Listed().count(english)) {
      missing += "#: " + where + "\nmsgid \"" + english + "\"\nmsgstr \"\"\n\n";
    }
  EXPECT_EQ(missing, "") << "texts the template (and every catalogue) must list:\n" << missing;
  for (const auto& [english, unused] : pot.Listed())
    EXPECT_TRUE(shown.count(english)) << "the template lists \"" << english
                                      << "\", which nothing shows";
}

TEST(Languages, EveryTextFitsItsPanelInEveryLanguage) {
  for (const std::string& language : kLanguages) {
    int measured = 0, gateWords = 0;
    std::set<std::string> seen;  // the overlays stay from stop to stop
    VisitTexts(language, [&](const engine::Text& t) {
      if (!seen.insert(t.Object().Path() + "|" + t.Shown()).second) return;
      if (t.Shown().empty() && t.Object().Name() != "Gate Words") return;
      ++measured;
      if (t.Object().Name() == "Gate Words") {
        // Put together when the check is asked for: each word three times in a row.
        for (int n = 1; n <= 9; ++n) {
          std::string w = sdk::GrownUpGate::NumberWord(n);
          std::string three = w + ", " + w + ", " + w;
          EXPECT_EQ(Misfit(t, three), "") << language << ": " << three;
        }
        ++gateWords;
      }
      if (t.Shown().empty()) return;
      EXPECT_EQ(Misfit(t, t.Shown()), "") << language << ": \"" << t.Shown() << "\" at " << t.Object().Path();
    });
    EXPECT_GE(measured, 20) << language;
    EXPECT_GT(gateWords, 0) << language;
  }
}

TEST(Languages, TheCheckWritesItsNineNumbersAsNineDifferentWords) {
  for (const std::string& language : kLanguages) {
    engine::MessageCatalogue c = Catalogue(language + ".po");
    std::set<std::string> words;
    for (const char* english :
         {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"}) {
      const std::string& word = c.Translate(english);
      EXPECT_TRUE(c.Has(english)) << language << ": " << english;
      EXPECT_FALSE(word.empty()) << language << ": " << english;
      EXPECT_TRUE(std::none_of(word.begin(), word.end(),
                               [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); }))
          << language << ": " << word << " must be a word, never digits";
      words.insert(word);
    }
    EXPECT_EQ(words.size(), 9u) << language;
  }
}

TEST(Languages, TheFontDrawsEveryCharacterOfEveryCatalogue) {
  ShellGame g;  // installs the game's font
  engine::TextRasterizer* raster = engine::TextRasterizer::Installed();
  ASSERT_NE(raster, nullptr);
  for (const std::string& language : kLanguages) {
    engine::MessageCatalogue c = Catalogue(language + ".po");
    for (const auto& [english, shown] : c.Entries())
      for (bool bold : {false, true}) {
        std::vector<char32_t> missing;
        std::string error;
        ASSERT_TRUE(raster->MissingCharacters(shown, bold, missing, error)) << error;
        std::string codes;
        for (char32_t ch : missing)
          codes += " U+" + std::to_string(unsigned(ch));
        EXPECT_TRUE(missing.empty())
            << language << (bold ? " (bold)" : "") << ": \"" << shown << "\" lacks" << codes;
      }
  }
  // And the check itself is not blind: a character the font has no drawing for is reported.
  std::vector<char32_t> missing;
  std::string error;
  ASSERT_TRUE(raster->MissingCharacters("a\xE4\xB8\xAD", false, missing, error)) << error;
  EXPECT_EQ(missing, std::vector<char32_t>{U'\u4E2D'});
}

TEST(Languages, TheSystemsLanguageIsUsedWhenTheGameHasIt) {
  EXPECT_EQ(game::LoadMessages({"xx", "pt_BR"}).Language(), "pt") << "the bare language serves";
  EXPECT_EQ(game::LoadMessages({"ja"}).Entries().size(), 0u) << "none: English";
  EXPECT_EQ(game::LoadMessages({}).Entries().size(), 0u);

  // A catalogue that cannot be read leaves the game in English and says why.
  testing_support::TempDir assets;
  fs::create_directories(assets.Path() / "locale");
  std::ofstream(assets.Path() / "locale" / "es.po") << "msgid \"Privacy\"\nmsgstr Privacidad\n";
  setenv("PELLOWIN_ASSETS", assets.Path().c_str(), 1);
  engine::LogCapture log;
  engine::MessageCatalogue c = game::LoadMessages({"es"});
  unsetenv("PELLOWIN_ASSETS");
  EXPECT_EQ(c.Translate("Privacy"), "Privacy");
  EXPECT_TRUE(log.ContainsError("es.po:2: a quoted string expected"));
}

TEST(LanguagesPlay, AGrownUpWhoReadsSpanishPassesTheCheckByItsWords) {
  // The test's own reading of the words, not the catalogue's.
  const std::map<std::string, int> kSpanish = {{"uno", 1},   {"dos", 2},   {"tres", 3},
                                               {"cuatro", 4}, {"cinco", 5}, {"seis", 6},
                                               {"siete", 7},  {"ocho", 8},  {"nueve", 9}};
  ShellGame g(game::scenes::kMainMenu, {}, false, false, 1280, 720, {"es_ES", "en"});
  auto shown = [](const std::string& name) {
    auto o = engine::Find(name);
    auto t = o ? o->GetComponentInChildren<engine::Text>() : engine::Handle<engine::Text>();
    return t ? t->Shown() : std::string("(nothing named " + name + ")");
  };
  g.Seconds(1);
  EXPECT_EQ(shown("Privacy Title"), "Privacidad");
  EXPECT_EQ(shown("Accept Label"), "Aceptar");
  g.Click("Accept Button");
  g.Seconds(4);
  g.Click("Rate Button");
  g.Frames(1);
  ASSERT_TRUE(sdk::Services::Find()->Gate()->IsShowing());
  EXPECT_EQ(shown("Gate Title"), "Para los mayores");
  EXPECT_EQ(shown("Gate Hint"), "Para salir del juego, toca estos números en orden:");

  std::string words = shown("Gate Words");
  std::vector<int> numbers;
  std::istringstream in(words);
  for (std::string word; std::getline(in >> std::ws, word, ',');) {
    auto it = kSpanish.find(word);
    ASSERT_NE(it, kSpanish.end()) << "'" << word << "' in \"" << words << "\" is no Spanish number";
    numbers.push_back(it->second);
  }
  ASSERT_EQ(numbers.size(), 3u) << words;
  for (int n : numbers)
    g.Click("Gate Number " + std::to_string(n));
  EXPECT_FALSE(sdk::Services::Find()->Gate()->IsShowing());
  const auto& requests = g.E().GetPlatform().Requests();
  EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                          [](const std::string& r) { return r.rfind("open ", 0) == 0; }),
            1)
      << "the store page opened once the words were read and tapped";
  EXPECT_TRUE(g.log.Contains("Grown-up gate shown for")) << "the log stays in English";
}
