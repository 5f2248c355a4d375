#pragma once
// MessageCatalogue: the texts a player reads, in one language, read from a gettext .po file (the
// format translators' tools edit). Each entry maps the English text (msgid) to its translation
// (msgstr); the English text is the key, so a text the catalogue lacks, or leaves empty, or marks
// fuzzy (a guess waiting for a translator) is shown in English, never as an empty label.
// An empty catalogue translates nothing: that is English.
//
// Read: comments, msgctxt, msgid, msgstr, continued strings and the C escapes of the format;
// plural entries are read past (no text of the game has a plural form). The file must be UTF-8.
#include <string>
#include <unordered_map>

namespace engine {

class MessageCatalogue {
 public:
  // The catalogue in `text` (a .po file named `file` for messages), or false with error set
  // ("file:line: what"); `out` is left empty on failure.
  static bool Parse(const std::string& text, const std::string& file, MessageCatalogue& out,
                    std::string& error);
  static bool Load(const std::string& path, MessageCatalogue& out, std::string& error);

  // The translation of an English text, or the text itself when there is none. The reference
  // lives as long as the catalogue and the argument.
  const std::string& Translate(const std::string& english) const;
  // Whether the catalogue has a translation for this English text (a fuzzy or empty one is none).
  bool Has(const std::string& english) const { return entries_.count(english) != 0; }
  const std::unordered_map<std::string, std::string>& Entries() const { return entries_; }
  // Every msgid the file listed without a context, translated or not (for the catalogue tests).
  const std::unordered_map<std::string, std::string>& Listed() const { return listed_; }

  // The language code this catalogue is for ("" for English by default).
  const std::string& Language() const { return language_; }
  void SetLanguage(std::string code) { language_ = std::move(code); }

 private:
  std::unordered_map<std::string, std::string> entries_;  // translated, not fuzzy, no context
  std::unordered_map<std::string, std::string> listed_;
  std::string language_;
};

}  // namespace engine
