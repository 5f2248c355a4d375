// Message catalogues as translators' tools write them, and the choice of language from what the
// system asks for.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Language.h"
#include "engine/core/MessageCatalogue.h"

using engine::MessageCatalogue;

namespace {

// Parses text that is expected to be valid. A failure is reported with the parser's message but
// does not stop the test, which goes on with whatever the catalogue holds. The file name serves
// only for messages.
MessageCatalogue Parsed(const std::string& text) {
  MessageCatalogue c;
  std::string error;
  EXPECT_TRUE(MessageCatalogue::Parse(text, "xx.po", c, error)) << error;
  return c;
}

}  // namespace

TEST(MessageCatalogue, ReadsTheFormatAsTheToolsWriteIt) {
  // In a raw string the backslashes reach the parser as they would from a file, so it is the
  // parser that must turn \n, \t and \" into characters. The delimiter lets the text hold brackets
  // and quotes freely.
  MessageCatalogue c = Parsed(R"po(# Translator's notes.
msgid ""
msgstr ""
"Language: es\n"
"Content-Type: text/plain; charset=UTF-8\n"

#. A comment for translators
#: sdk/GrownUpGate.cpp
msgid "For grown-ups"
msgstr "Para los mayores"

msgid ""
"To leave the game, "
"tap these numbers:"
msgstr "Para salir, "
"toca:"

msgid "Say \"hi\"\tnow\\\n"
msgstr "Di \"hola\"\tya\\\n"

#, fuzzy
msgid "Rate"
msgstr "Valorar (a guess)"

msgid "Later"
msgstr ""

msgctxt "menu"
msgid "Never"
msgstr "Jamás"

msgid "one apple"
msgid_plural "%d apples"
msgstr[0] "una manzana"
msgstr[1] "%d manzanas"

#~ msgid "Old"
#~ msgstr "Viejo"
)po");
  EXPECT_EQ(c.Translate("For grown-ups"), "Para los mayores");
  // Strings on following lines are joined with nothing between them; the blank after the comma
  // comes from the first piece.
  EXPECT_EQ(c.Translate("To leave the game, tap these numbers:"), "Para salir, toca:");
  EXPECT_EQ(c.Translate("Say \"hi\"\tnow\\\n"), "Di \"hola\"\tya\\\n");
  // A guess, an empty translation, a text with a context, a plural, an obsolete entry, a text
  // not listed: each shows its English.
  for (const char* english : {"Rate", "Later", "Never", "one apple", "Old", "Not listed"})
    EXPECT_EQ(c.Translate(english), english) << english;
  // The three texts translated above. The header, whose msgid is empty, is not counted as an
  // entry.
  EXPECT_EQ(c.Entries().size(), 3u);
  // The same three with Rate and Later. Texts with a context, plurals and obsolete entries are not
  // listed.
  EXPECT_EQ(c.Listed().size(), 5u) << "fuzzy and empty entries are listed, untranslated";
  EXPECT_EQ(MessageCatalogue{}.Translate("Rate"), "Rate") << "no catalogue: English";
}

TEST(MessageCatalogue, RefusesWhatItCannotReadNamingTheLine) {
  const struct {
    const char* text;
    const char* error;
  } kCases[] = {
      {"msgid \"a\"\nmsgstr \"b\nmsgid \"c\"\n", "xx.po:2: a quoted string expected"},
      {"msgid \"a\"\nmsgstr \"b\\q\"\n", "xx.po:2: unknown escape \\q"},
      {"msgid \"a\"\nmsgstr \"b\"c\"\n", "xx.po:2: a quote inside"},
      {"\"stray\"\n", "xx.po:1: a string that continues nothing"},
      {"msgstr \"b\"\n", "xx.po:1: msgstr without a msgid"},
      {"msgid \"a\"\nmsgstring \"b\"\n", "xx.po:2: unknown keyword msgstring"},
      {"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"\n", "xx.po:4: \"a\" twice"},
      {"msgid \"a\"\nmsgstr \"\xC3(\"\n", "xx.po:1: a string that is not UTF-8"},
      {"msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n",
       "the catalogue must be UTF-8, not iso-8859-1"},
  };
  for (const auto& k : kCases) {
    MessageCatalogue c;
    std::string error;
    EXPECT_FALSE(MessageCatalogue::Parse(k.text, "xx.po", c, error)) << k.text;
    EXPECT_NE(error.find(k.error), std::string::npos) << k.text << " gave: " << error;
    // A refused file leaves nothing behind, not even entries read before the mistake, such as the
    // first "a" of the repeated pair.
    EXPECT_TRUE(c.Entries().empty());
  }
  MessageCatalogue c;
  std::string error;
  // A file that cannot be opened fails in the same way, with its path in the message.
  EXPECT_FALSE(MessageCatalogue::Load("/nonexistent/xx.po", c, error));
  EXPECT_NE(error.find("/nonexistent/xx.po"), std::string::npos);
}

TEST(Language, SystemSpellingsAreNormalised) {
  // Encoding and modifier are cut off, a hyphen becomes an underscore, the language goes to lower
  // case and the region to upper. With a script in the middle only the language is kept. C, POSIX
  // and whatever is not shaped like a code, such as "e" or "english", give an empty string.
  const std::map<std::string, std::string> kCodes = {
      {"es", "es"},          {"es_ES.UTF-8", "es_ES"}, {"de_DE@euro", "de_DE"},
      {"pt-BR", "pt_BR"},    {"PT_br", "pt_BR"},       {"es-419", "es_419"},
      {"zh-Hant-TW", "zh"},  {"fil", "fil"},           {"C", ""},
      {"C.UTF-8", ""},       {"POSIX", ""},            {"", ""},
      {"../../etc", ""},     {"e", ""},                {"english", ""},
  };
  for (const auto& [value, code] : kCodes)
    EXPECT_EQ(engine::NormalLanguageCode(value), code) << value;
  // Each item is normalised and the order kept, since it is the order of preference; the empty
  // item and C drop out.
  EXPECT_EQ(engine::LanguageList("fr-CA,fr,en-US,en,,C"),
            (std::vector<std::string>{"fr_CA", "fr", "en_US", "en"}));
}

TEST(Language, TheEnvironmentIsReadAsGettextReadsIt) {
  using Env = std::map<std::string, std::string>;
  // LC_ALL goes before LC_MESSAGES, and that before LANG. LANGUAGE is a list with colons put in
  // front of the locale so chosen: "pt_BR:es" with fr_FR gives three languages in that order.
  const struct {
    Env env;
    std::vector<std::string> wanted;
  } kCases[] = {
      {{}, {}},
      {{{"LANG", "fr_FR.UTF-8"}}, {"fr_FR"}},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, {"de_DE"}},
      {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "it_IT"}}, {"it_IT"}},
      {{{"LANG", "fr_FR"}, {"LC_ALL", ""}}, {"fr_FR"}},  // set but empty counts as unset
      {{{"LANGUAGE", "pt_BR:es"}, {"LANG", "fr_FR"}}, {"pt_BR", "es", "fr_FR"}},
      {{{"LANGUAGE", "es"}}, {"es"}},
      // The C locale asks for the program's own texts; LANGUAGE does not apply then.
      {{{"LANGUAGE", "es"}, {"LANG", "C"}}, {}},
      {{{"LANGUAGE", "es"}, {"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, {}},
  };
  for (const auto& k : kCases) {
    // Stands in for getenv: null for a variable that is not set, which differs from one set to an
    // empty text. The pointers belong to the case's own map and so outlast the call.
    auto get = [&](const char* name) -> const char* {
      auto it = k.env.find(name);
      return it == k.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(engine::LanguagesFromEnvironment(get), k.wanted)
        << testing::PrintToString(k.env);
  }
}

TEST(Language, TheFirstWantedLanguageWithACatalogueWins) {
  // Holds both pt and pt_BR, so that an exact match can be told from a fall back to the bare
  // language.
  const std::vector<std::string> kAvailable = {"de", "en", "es", "pt", "pt_BR"};
  // Each wanted language is tried whole and then without its region before the next one is looked
  // at. So en_GB followed by es gives en, although es matches exactly. No match gives an empty
  // string.
  const struct {
    std::vector<std::string> wanted;
    std::string chosen;
  } kCases[] = {
      {{"es_MX"}, "es"},        {{"pt_BR"}, "pt_BR"},     {{"pt_PT"}, "pt"},
      {{"ja", "de_AT"}, "de"},  {{"ja", "ko"}, ""},       {{}, ""},
      {{"en_GB", "es"}, "en"},  {{"C", "es-419"}, "es"},
  };
  for (const auto& k : kCases)
    EXPECT_EQ(engine::ChooseLanguage(k.wanted, kAvailable), k.chosen)
        << testing::PrintToString(k.wanted);
}
