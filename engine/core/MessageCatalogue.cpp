/*
 * Turns .po text into lookup tables in a single pass over its lines. Load reads a file whole and
 * hands it to Parse, which trims each line, decodes its quoted string with Unquote and gathers the
 * pieces in one Entry. An entry has no end marker, so it is stored only when a later line or the
 * end of the text shows that it is complete. Translate then needs just the finished table of
 * usable translations.
 */
#include "engine/core/MessageCatalogue.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Whether s is well-formed UTF-8 (a broken byte would reach the font library otherwise).
bool IsUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Gives the number of continuation bytes the lead byte calls for; 4 marks a byte that cannot
    // start a character, such as 0x80 or 0xC1.
    size_t more = c < 0x80 ? 0 : c >= 0xC2 && c < 0xE0 ? 1 : c >= 0xE0 && c < 0xF0 ? 2
                : c >= 0xF0 && c < 0xF5 ? 3 : 4;
    // The added 1 for ASCII keeps the length test from ever failing there. A lone 0xC3 at the end
    // has i + 1 equal to the size and is refused before s[i + k] is read.
    if (more > 3 || i + more >= s.size() + (more == 0)) return false;
    for (size_t k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += more + 1;
  }
  return true;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// One quoted string of the format ("..." with C escapes), the whole of `s`.
bool Unquote(const std::string& s, std::string& out, std::string& why) {
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
    why = "a quoted string expected";
    return false;
  }
  out.clear();
  for (size_t i = 1; i + 1 < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      why = "a quote inside a string must be written \\\"";
      return false;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    // The last character is the closing quote, so a backslash just before it has nothing to
    // escape: in "a\" the backslash is at index 2 of 4, and 2 + 2 >= 4.
    if (i + 2 >= s.size()) {
      why = "a string ends in a lone backslash";
      return false;
    }
    switch (char e = s[++i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      default:
        why = std::string("unknown escape \\") + e;
        return false;
    }
  }
  return true;
}

struct Entry {
  bool fuzzy = false, plural = false, hasId = false, hasContext = false;
  std::string context, id, str;
  int line = 0;
};

}  // namespace

// Both tables are built in a local catalogue and moved to `out` only at the end, so an error
// halfway leaves no partial result. The language code is cleared too, even on success, so
// SetLanguage has to come after this call.
bool MessageCatalogue::Parse(const std::string& text, const std::string& file,
                             MessageCatalogue& out, std::string& error) {
  out = MessageCatalogue{};
  MessageCatalogue result;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  Entry entry;
  bool pendingFuzzy = false;
  std::string* target = nullptr;  // the string a continuation line adds to
  auto fail = [&](int line, const std::string& why) {
    error = file + ":" + std::to_string(line) + ": " + why;
    return false;
  };
  // Stores the entry just read; the header (msgid "") is checked for its character set.
  auto finish = [&]() -> bool {
    // Without a msgid the entry is left as it is, not reset, so a msgctxt already read still
    // applies to the msgid that follows.
    if (!entry.hasId) return true;
    if (!IsUtf8(entry.id) || !IsUtf8(entry.str) || !IsUtf8(entry.context))
      return fail(entry.line, "a string that is not UTF-8");
    if (entry.id.empty() && !entry.hasContext) {
      std::string header = entry.str;
      size_t at = header.find("charset=");
      if (at != std::string::npos) {
        // With no newline after it, find gives npos and the huge count makes substr run to the end
        // of the header. For "charset=UTF-8\n" at position 0 the count is 13 - 0 - 8 = 5.
        std::string charset = header.substr(at + 8, header.find('\n', at) - at - 8);
        for (char& c : charset)
          c = char(std::tolower(static_cast<unsigned char>(c)));
        charset = Trim(charset);
        // "charset" is the lower-cased CHARSET placeholder that gettext templates carry until
        // someone fills it in.
        if (charset != "utf-8" && charset != "charset")
          return fail(entry.line, "the catalogue must be UTF-8, not " + charset);
      }
    } else if (!entry.plural && !entry.hasContext) {
      // Duplicates are looked up in listed_ because entries_ lacks the fuzzy and empty ones.
      if (result.listed_.count(entry.id)) return fail(entry.line, "\"" + entry.id + "\" twice");
      result.listed_[entry.id] = entry.str;
      if (!entry.fuzzy && !entry.str.empty()) result.entries_[entry.id] = entry.str;
    }
    entry = Entry{};
    return true;
  };

  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = Trim(raw);
    if (line.empty()) {
      // A blank line ends string continuation but not the entry: a msgstr after it still belongs
      // to the msgid above.
      target = nullptr;
      continue;
    }
    if (line[0] == '#') {
      // "#," lines carry flags; the other comments are for translators.
      if (line.rfind("#,", 0) == 0) {
        // Flags belong to the next msgid, so the entry before them is closed first; the flag waits
        // in pendingFuzzy, which a msgctxt in between does not clear.
        if (!finish()) return false;
        if (line.find("fuzzy") != std::string::npos) pendingFuzzy = true;
      } else if (line.rfind("#~", 0) == 0) {
        // An obsolete entry, kept by the tools for reference.
        if (!finish()) return false;
      }
      target = nullptr;
      continue;
    }
    if (line[0] == '"') {
      if (!target) return fail(lineNo, "a string that continues nothing");
      std::string piece, why;
      if (!Unquote(line, piece, why)) return fail(lineNo, why);
      *target += piece;
      continue;
    }
    size_t space = line.find_first_of(" \t");
    if (space == std::string::npos) return fail(lineNo, "a keyword and a string expected");
    std::string keyword = line.substr(0, space);
    std::string value, why;
    if (!Unquote(Trim(line.substr(space)), value, why)) return fail(lineNo, why);
    if (keyword == "msgctxt") {
      if (!finish()) return false;
      entry.hasContext = true;
      entry.context = value;
      entry.line = lineNo;
      target = &entry.context;
    } else if (keyword == "msgid") {
      // After a msgctxt hasId is still false, so the context and this msgid end up in one entry.
      if (entry.hasId && !finish()) return false;
      if (!entry.hasContext) entry.line = lineNo;
      entry.hasId = true;
      entry.id = value;
      entry.fuzzy = pendingFuzzy;
      pendingFuzzy = false;
      target = &entry.id;
    } else if (keyword == "msgid_plural") {
      if (!entry.hasId) return fail(lineNo, "msgid_plural without a msgid");
      entry.plural = true;
      target = nullptr;
    } else if (keyword == "msgstr") {
      if (!entry.hasId) return fail(lineNo, "msgstr without a msgid");
      entry.str = value;
      target = &entry.str;
    } else if (keyword.rfind("msgstr[", 0) == 0) {
      if (!entry.plural) return fail(lineNo, keyword + " without msgid_plural");
      target = nullptr;
    } else {
      return fail(lineNo, "unknown keyword " + keyword);
    }
  }
  // No further line follows the last entry to trigger its storing.
  if (!finish()) return false;
  out = std::move(result);
  return true;
}

bool MessageCatalogue::Load(const std::string& path, MessageCatalogue& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Parse, which would otherwise empty `out`, is not reached on this path.
    out = MessageCatalogue{};
    error = "cannot read " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, out, error);
}

const std::string& MessageCatalogue::Translate(const std::string& english) const {
  if (entries_.empty()) return english;
  auto it = entries_.find(english);
  return it == entries_.end() ? english : it->second;
}

}  // namespace engine
