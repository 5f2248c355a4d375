#pragma once
// Which language the player reads: the languages the system asks for, most wanted first, matched
// against the catalogues the game ships. Codes are written as gettext names them ("es",
// "pt_BR"); the system's own spellings ("es_ES.UTF-8@euro", a browser's "pt-BR") are read too.
#include <functional>
#include <string>
#include <vector>

namespace engine {

// "pt-BR", "pt_br.UTF-8" or "PT_BR@euro" as "pt_BR"; "" for what names no language ("C",
// "POSIX", an empty or malformed value).
std::string NormalLanguageCode(const std::string& value);

// The languages asked for by a desktop environment, read the way gettext reads them: the list in
// LANGUAGE (codes separated by ':') first, then the first of LC_ALL, LC_MESSAGES and LANG that is
// set. A locale of "C" or "POSIX" asks for the untranslated texts, so it yields nothing and turns
// LANGUAGE off. `getenv` reads one variable (null when unset).
std::vector<std::string> LanguagesFromEnvironment(
    const std::function<const char*(const char*)>& getenv);

// A list of codes separated by ':' or ',' (LANGUAGE, a browser's navigator.languages joined),
// normalised, in order, without the ones that name no language.
std::vector<std::string> LanguageList(const std::string& list);

// The first wanted language that has a catalogue, trying each one's region first and then the
// bare language ("pt_BR", then "pt"); "" when none has one (the game's own English).
std::string ChooseLanguage(const std::vector<std::string>& wanted,
                           const std::vector<std::string>& available);

}  // namespace engine
