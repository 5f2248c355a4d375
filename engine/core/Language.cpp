/*
 * Turns the system's language settings into an ordered list of codes and picks the first that has
 * a catalogue. NormalLanguageCode brings each spelling to one form, so that the later steps can
 * compare plain strings; its empty result means no language, and callers drop it.
 */
#include "engine/core/Language.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool IsLetters(const std::string& s, size_t lo, size_t hi) {
  return s.size() >= lo && s.size() <= hi && std::all_of(s.begin(), s.end(), [](char c) {
           return std::isalpha(static_cast<unsigned char>(c)) != 0;
         });
}

std::string Case(std::string s, bool upper) {
  for (char& c : s)
    c = char(upper ? std::toupper(static_cast<unsigned char>(c))
                   : std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string NormalLanguageCode(const std::string& value) {
  std::string code = value.substr(0, value.find_first_of(".@"));  // no encoding, no modifier
  std::replace(code.begin(), code.end(), '-', '_');
  size_t cut = code.find('_');
  std::string language = code.substr(0, cut);
  if (!IsLetters(language, 2, 3)) return {};  // also "C" and "POSIX"
  language = Case(language, false);
  if (cut == std::string::npos) return language;
  // A region ("BR", "419") keeps its place; a script or variant after it is left off.
  std::string region = code.substr(cut + 1);
  region = region.substr(0, region.find('_'));
  bool letters = IsLetters(region, 2, 2);
  bool digits = region.size() == 3 && std::all_of(region.begin(), region.end(), [](char c) {
                  return std::isdigit(static_cast<unsigned char>(c)) != 0;
                });
  // Only the part right after the language is tried as a region: "zh-Hant-TW" gives "Hant", which
  // has four letters, so the result is "zh".
  return letters || digits ? language + "_" + Case(region, true) : language;
}

std::vector<std::string> LanguageList(const std::string& list) {
  std::vector<std::string> out;
  size_t start = 0;
  // With "es:" the last pass starts at the end of the text, reads an empty piece and drops it; the
  // next start lies past the end and stops the loop.
  while (start <= list.size()) {
    size_t end = list.find_first_of(":,", start);
    if (end == std::string::npos) end = list.size();
    std::string code = NormalLanguageCode(list.substr(start, end - start));
    if (!code.empty() && std::find(out.begin(), out.end(), code) == out.end()) out.push_back(code);
    start = end + 1;
  }
  return out;
}

std::vector<std::string> LanguagesFromEnvironment(
    const std::function<const char*(const char*)>& getenv) {
  std::string locale;
  bool localeSet = false;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = getenv(name);
    if (v && *v) {
      locale = v;
      localeSet = true;
      break;
    }
  }
  // An empty code alone is ambiguous; localeSet tells a locale such as "C" from no locale at all,
  // where LANGUAGE still counts.
  std::string code = NormalLanguageCode(locale);
  // An explicit C locale means the program's own texts, whatever LANGUAGE says.
  if (localeSet && code.empty()) return {};
  const char* languageVar = getenv("LANGUAGE");
  std::vector<std::string> out = LanguageList(languageVar ? languageVar : "");
  // The locale comes last, as a fallback: LANGUAGE "pt_BR:es" with LANG "de_DE.UTF-8" gives pt_BR,
  // es, de_DE.
  if (!code.empty() && std::find(out.begin(), out.end(), code) == out.end()) out.push_back(code);
  return out;
}

std::string ChooseLanguage(const std::vector<std::string>& wanted,
                           const std::vector<std::string>& available) {
  auto has = [&](const std::string& code) {
    return std::find(available.begin(), available.end(), code) != available.end();
  };
  // Each wanted language is tried in full before the next: for pt_BR then es, with es and pt
  // available, the answer is "pt". Another region is no match, so es_MX does not find es_ES.
  for (const std::string& raw : wanted) {
    std::string code = NormalLanguageCode(raw);
    if (code.empty()) continue;
    if (has(code)) return code;
    std::string bare = code.substr(0, code.find('_'));
    if (has(bare)) return bare;
  }
  return {};
}

}  // namespace engine
