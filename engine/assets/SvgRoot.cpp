/*
 * Finds an SVG's root tag by scanning the text and rewrites the size attributes in it. ReadSvgRoot
 * stores the tag's offsets in SvgRoot, and StretchSvg and SvgBand cut at those offsets, so they
 * must be given the same text that was read. Both go through Rerooted, which copies everything
 * outside the root tag unchanged.
 */
#include "engine/assets/SvgRoot.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace engine {

namespace {

struct Attribute {
  // Views into the scanned text, valid only while that string lives unchanged.
  std::string_view name, value;
  size_t begin = 0, end = 0;  // the text from the blank before the name to after the value
};

bool Blank(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The attributes of the tag text[begin..end), where text[begin] is '<' and text[end] is '>'.
std::vector<Attribute> Attributes(const std::string& text, size_t begin, size_t end) {
  std::vector<Attribute> out;
  size_t at = begin + 1;
  while (at < end && !Blank(text[at]))
    ++at;  // the element's name
  while (at < end) {
    // Starting at the blank lets Rerooted remove an attribute together with the space before it.
    size_t start = at;
    while (at < end && Blank(text[at]))
      ++at;
    size_t nameAt = at;
    while (at < end && text[at] != '=' && !Blank(text[at]) && text[at] != '/')
      ++at;
    if (at == nameAt) {
      ++at;  // a '/' or stray character
      continue;
    }
    Attribute a;
    a.begin = start;
    a.name = std::string_view(text).substr(nameAt, at - nameAt);
    while (at < end && Blank(text[at]))
      ++at;
    // A name without a quoted value is still listed, with an empty value.
    if (at < end && text[at] == '=') {
      ++at;
      while (at < end && Blank(text[at]))
        ++at;
      if (at < end && (text[at] == '"' || text[at] == '\'')) {
        char quote = text[at++];
        size_t valueAt = at;
        while (at < end && text[at] != quote)
          ++at;
        a.value = std::string_view(text).substr(valueAt, at - valueAt);
        if (at < end) ++at;
      }
    }
    a.end = at;
    out.push_back(a);
  }
  return out;
}

// The copy supplies the terminating null that strtof needs. Parsing stops at the first character
// that is not part of the number, so "100px" gives 100, and text without a leading number gives 0.
float Number(std::string_view v) {
  return std::strtof(std::string(v).c_str(), nullptr);
}

}  // namespace

bool ReadSvgRoot(const std::string& text, SvgRoot& out, std::string& error) {
  size_t open = text.find("<svg");
  while (open != std::string::npos && open + 4 < text.size() && !Blank(text[open + 4]) &&
         text[open + 4] != '>')
    open = text.find("<svg", open + 4);  // "<svgfoo" is another element
  size_t close = open == std::string::npos ? open : text.find('>', open);
  if (close == std::string::npos) {
    error = "no <svg> element";
    return false;
  }
  out = SvgRoot{};
  out.tagBegin = open;
  out.tagEnd = close;
  float view[4] = {0, 0, 0, 0};
  for (const Attribute& a : Attributes(text, open, close)) {
    if (a.name == "width") {
      out.width = Number(a.value);
    } else if (a.name == "height") {
      out.height = Number(a.value);
    } else if (a.name == "viewBox") {
      std::string v(a.value);
      const char* p = v.c_str();
      // Accepts blanks or commas between numbers. Where no number is left strtof returns 0 without
      // advancing, so "0 0 24" ends with height 0 and does not count as a viewBox.
      for (float& x : view) {
        char* next = nullptr;
        x = std::strtof(p, &next);
        p = next;
        while (*p == ',' || Blank(*p))
          ++p;
      }
      out.hasViewBox = view[2] > 0 && view[3] > 0;
    }
  }
  // Both sides are replaced even when only one is missing: width 50 without a height and a viewBox
  // of "0 0 24 12" give 24 x 12, which keeps the two consistent.
  if (!(out.width > 0 && out.height > 0) && out.hasViewBox) {
    out.width = view[2];
    out.height = view[3];
  }
  if (!(out.width > 0 && out.height > 0)) {
    error = "the <svg> element declares no size";
    return false;
  }
  // Filled in either case, so SvgBand can use view without asking whether the document had a
  // viewBox.
  if (out.hasViewBox)
    std::copy(std::begin(view), std::end(view), out.view);
  else
    out.view[2] = out.width, out.view[3] = out.height;
  return true;
}

namespace {

// The document with its root's size attributes (and those in `drop`) replaced by `added`.
std::string Rerooted(const std::string& text, const SvgRoot& root, std::string_view drop,
                     const std::string& added) {
  std::string tag = text.substr(root.tagBegin, 4);  // "<svg"
  // Start of the text not yet copied. Each removed attribute copies what lies before it and moves
  // this past its end, so attributes that stay keep their original spelling and order.
  size_t kept = root.tagBegin + 4;
  for (const Attribute& a : Attributes(text, root.tagBegin, root.tagEnd)) {
    if (a.name != "width" && a.name != "height" && a.name != "preserveAspectRatio" &&
        a.name != drop)
      continue;
    tag.append(text, kept, a.begin - kept);
    kept = a.end;
  }
  tag.append(text, kept, root.tagEnd - kept);
  // A self-closing root keeps its slash last.
  while (!tag.empty() && Blank(tag.back()))
    tag.pop_back();
  // The slash is taken off so that the new attributes land before it: <svg width="9" id="a"/>
  // becomes <svg id="a", then the added text, then />. The closing bracket comes from the original
  // text at tagEnd.
  bool selfClosing = !tag.empty() && tag.back() == '/';
  if (selfClosing) tag.pop_back();
  tag += added;
  if (selfClosing) tag += '/';
  return text.substr(0, root.tagBegin) + tag + text.substr(root.tagEnd);
}

std::string SizeAttributes(int width, int height) {
  // With "none" the viewBox is scaled separately across and up, so it fills the new size instead
  // of keeping its shape.
  return " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" preserveAspectRatio=\"none\"";
}

}  // namespace

std::string StretchSvg(const std::string& text, const SvgRoot& root, int width, int height) {
  // Without a viewBox the drawing's own units are its declared size.
  std::string added;
  // A 10 x 20 drawing declared 30 x 20 needs the viewBox "0 0 10 20"; without one its content
  // would keep its size rather than stretch.
  if (!root.hasViewBox)
    added =
        " viewBox=\"0 0 " + std::to_string(root.width) + " " + std::to_string(root.height) + "\"";
  // The empty drop name matches nothing, since Attributes lists no empty names; an existing
  // viewBox therefore stays.
  return Rerooted(text, root, "", added + SizeAttributes(width, height));
}

std::string SvgBand(const std::string& text, const SvgRoot& root, int width, int height, int top,
                    int bottom) {
  // With a view 50 units high drawn 200 pixels high, a row is 0.25 units, so rows 40 to 80 become
  // a viewBox starting 10 units down and 10 units high. Height must not be zero.
  const double unitsPerRow = double(root.view[3]) / double(height);
  char view[160];
  std::snprintf(view, sizeof view, " viewBox=\"%.9g %.9g %.9g %.9g\"", double(root.view[0]),
                double(root.view[1]) + top * unitsPerRow, double(root.view[2]),
                (bottom - top) * unitsPerRow);
  // The old viewBox is dropped because an element may not carry the same attribute twice.
  return Rerooted(text, root, "viewBox", view + SizeAttributes(width, bottom - top));
}

}  // namespace engine
