// The asset registry: sprites and sounds by name, sprites rasterised at the drawn size in cached
// steps, and scene files that name a missing asset refused with file, object and field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Scene.h"
#include "tests/support/TestSupport.h"

using namespace engine;

// Sprites and sounds are looked up by name under the asset root, and the tests check the handle
// returned, the error text, or the pixels of a rasterised sprite. Several tests write their own
// SVG or PNG files to a temporary directory and point PELLOWIN_ASSETS at it after the engine
// fixture exists, which relies on later lookups following the variable. The environment belongs to
// the whole process, so they unset it afterwards. The scene tests send the same lookups through
// component fields, where the error also has to say where the name was used.
TEST(RenderAssets, NamesFindOneSharedAsset) {
  testing_support::EngineFixture f;
  Sprite bed = Sprite::Find("room/bed_1");
  ASSERT_TRUE(bed);
  // The folder prefix and the extension are optional: both spellings must give equal sprites.
  EXPECT_EQ(Sprite::Find("sprites/room/bed_1.svg"), bed);
  EXPECT_EQ(bed.PixelSize(), (Vec2{400, 360}));  // the SVG's declared size
  // World size comes from 72 pixels to the unit, so 400 pixels are about 5.56 units.
  EXPECT_NEAR(bed.WorldSize().x, 400.0f / 72, 1e-5);
  AudioClip click = AudioClip::Find("click");
  ASSERT_TRUE(click);
  EXPECT_EQ(AudioClip::Find("sounds/click"), click);
  EXPECT_EQ(click.Name(), "click");
  // Parent steps, absolute paths and backslashes are refused for sprites and sounds alike, even
  // where the path would lead back inside the folder.
  const char* refused[] = {"../../etc/passwd", "/etc/passwd", "room/../../x", "room\\bed_1", ""};
  for (const char* name : refused) {
    std::string error;
    EXPECT_FALSE(Sprite::Find(name, &error)) << name;
    EXPECT_FALSE(AudioClip::Find(name)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

TEST(RenderAssets, VectorSpritesAreRasterisedAtTheDrawnSizeAndReused) {
  testing_support::EngineFixture f;
  Sprite star = Sprite::Find("ui/particle_star");
  ASSERT_TRUE(star);
  Vec2 size = star.PixelSize();
  BitmapPtr half = star.Raster(0.5f);
  ASSERT_TRUE(half);
  // One pixel of slack leaves room for rounding the scaled width to a whole number.
  EXPECT_NEAR(half->width, size.x * 0.5f, 1);
  // Within a pixel of a bitmap already made reuses it; a larger size makes one at that size.
  EXPECT_EQ(star.Raster(0.5f + 0.5f / size.x), half);
  f.Frames(10);  // a size asked for right after a new bitmap is stepped (a scale tween)
  BitmapPtr big = star.Raster(3);
  ASSERT_TRUE(big);
  EXPECT_NEAR(big->width, size.x * 3, 1);
  EXPECT_NE(big, half);
  // The picture really is drawn: the star's centre is opaque, its corner clear.
  EXPECT_EQ(big->At(big->width / 2, big->height / 2) >> 24, 0xffu);
  EXPECT_EQ(big->At(0, 0) >> 24, 0u);
  // Steps round up, so a bitmap is not smaller than the size it is drawn at, and they overshoot by
  // less than 19 percent, which bounds the wasted pixels. A scale of 1 may become anything from 1
  // up to just under 1.19.
  for (float s : {0.1f, 0.3f, 1.0f, 1.1f, 2.5f}) {
    EXPECT_GE(Sprite::StepScale(s), s);
    EXPECT_LT(Sprite::StepScale(s), s * 1.19f);
  }
}

TEST(RenderAssets, AMissingAssetRefusesTheSceneFile) {
  testing_support::EngineFixture f;
  // Each case is one component's JSON, the field that must be blamed, and a fragment of the
  // reason.
  const struct {
    const char* component;
    const char* field;
    const char* message;
  } cases[] = {
      {R"({"type": "SpriteRenderer", "sprite": "room/bed_99"})", "SpriteRenderer.sprite",
       "no sprite 'room/bed_99'"},
      {R"({"type": "Image", "sprite": "../../secret"})", "Image.sprite", "not a sprite name"},
      {R"({"type": "AudioSource", "clip": "no_such_sound"})", "AudioSource.clip",
       "no sound 'no_such_sound'"},
      {R"({"type": "ParticleSystem", "sprites": ["ui/particle_star", "ui/nope"]})",
       "ParticleSystem.sprites", "no sprite 'ui/nope'"},
      {R"({"type": "Animator", "clips": ["no_such_clip"]})", "Animator.clips",
       "no animation 'no_such_clip'"},
      {R"({"type": "Animator", "clips": [{"curves": [{"property": "sprite", "keys": [[0, "ui/nope"]]}]}]})",
       "Animator.clips", "no sprite 'ui/nope'"},
      {R"({"type": "SpriteRenderer", "sprite": 3})", "SpriteRenderer.sprite",
       "expected a sprite name"},
  };
  for (auto& c : cases) {
    // The bed is nested inside the room so that the error has to give the whole object path, not
    // just the object's own name.
    std::string text =
        std::string(
            R"({"objects": [{"name": "Room", "children": [{"name": "Bed", "components": [)") +
        c.component + "]}]}]}";
    std::string error;
    auto scene = SceneLoader::LoadText(text, "scenes/room.json", 0, error);
    EXPECT_FALSE(scene) << c.component;
    EXPECT_NE(error.find("scenes/room.json"), std::string::npos) << error;
    EXPECT_NE(error.find("object 'Room/Bed'"), std::string::npos) << error;
    EXPECT_NE(error.find(std::string("field '") + c.field + "'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // The counterpart to the refusals: the same loader accepts a scene whose sprite and sound both
  // exist.
  std::string error;
  auto scene = SceneLoader::LoadText(
      R"({"objects": [{"name": "Bed", "components": [{"type": "SpriteRenderer", "sprite": "room/bed_1"},
          {"type": "AudioSource", "clip": "click", "playOnAwake": false}]}]})",
      "scenes/room.json", 0, error);
  EXPECT_TRUE(scene) << error;
}

TEST(RenderAssets, ASpriteCutShortIsRefusedWithItsName) {
  testing_support::EngineFixture f;
  // The real sprite has to be read before PELLOWIN_ASSETS is changed below, since the root is then
  // the temporary directory.
  std::ifstream in(Assets::Root() + "/sprites/room/bed_1.svg", std::ios::binary);
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string svg = whole.str();
  // An unreadable file would give an empty string, and the cuts below would then test nothing, so
  // the test stops here.
  ASSERT_GT(svg.size(), 200u);
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "sprites/cut");
  // Most cases cut or extend the real sprite. "no_end" drops everything from the last closing tag,
  // while "in_value" keeps two characters after the first quote following "<path" and so ends
  // inside an attribute value. "crossed" is a small file of its own with its closing tags in the
  // wrong order.
  const struct {
    const char* name;
    std::string text;
    const char* message;  // empty: accepted
  } cases[] = {
      {"whole", svg, ""},
      {"half", svg.substr(0, svg.size() / 2), "stops inside"},
      {"no_end", svg.substr(0, svg.rfind("</svg>")), "<svg> (it is never closed)"},
      {"in_value", svg.substr(0, svg.find('"', svg.find("<path")) + 3), "a quoted value"},
      {"crossed", R"(<svg width="10" height="10"><g></svg></g>)", "</svg> closes <g>"},
      {"trailing", svg + "<g/>", "markup after the closing </svg>"},
  };
  // Each stream is a temporary that closes at the end of its statement, so the files are fully
  // written before any lookup reads them.
  for (const auto& c : cases)
    std::ofstream(dir.File(std::string("sprites/cut/") + c.name + ".svg"), std::ios::binary)
        << c.text;
  setenv("PELLOWIN_ASSETS", dir.Path().c_str(), 1);
  for (const auto& c : cases) {
    std::string error;
    Sprite sprite = Sprite::Find(std::string("cut/") + c.name, &error);
    if (!*c.message) {
      EXPECT_TRUE(sprite) << error;
      continue;
    }
    EXPECT_FALSE(sprite) << c.name;
    EXPECT_NE(error.find(std::string("sprite 'cut/") + c.name + "'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
  // In a scene file the refusal names the file, object and field, as for a missing sprite.
  std::string error;
  // The variable must still be set here, or "cut/half" would be looked up in the real assets and
  // fail as missing instead of as cut short.
  auto scene = SceneLoader::LoadText(
      R"({"objects": [{"name": "Bed", "components": [{"type": "SpriteRenderer", "sprite": "cut/half"}]}]})",
      "scenes/room.json", 0, error);
  unsetenv("PELLOWIN_ASSETS");
  EXPECT_FALSE(scene);
  EXPECT_NE(error.find("field 'SpriteRenderer.sprite'"), std::string::npos) << error;
  EXPECT_NE(error.find("sprite 'cut/half'"), std::string::npos) << error;
}

// A sprite drawn wider or taller than its own shape (a background stretched to the screen's
// edges) is rasterised at that shape, not at the larger side's scale and squashed when drawn.
TEST(RenderAssets, AStretchedSpriteIsRasterisedAtItsStretchedSize) {
  testing_support::EngineFixture f;
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "sprites/shape");
  // The left half red, the right half clear, declared three ways.
  const struct {
    const char* name;
    const char* root;
  } cases[] = {
      {"sized", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20")"},
      {"view", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20")"},
      {"kept",
       "<svg\n  xmlns='http://www.w3.org/2000/svg' width='20px' height='20px'\n"
       "  preserveAspectRatio='xMidYMid meet' stroke-width='3'"},
  };
  for (const auto& c : cases)
    std::ofstream(dir.File(std::string("sprites/shape/") + c.name + ".svg"))
        << c.root << R"(><rect x="0" y="0" width="10" height="20" fill="#ff0000"/></svg>)";
  setenv("PELLOWIN_ASSETS", dir.Path().c_str(), 1);
  for (const auto& c : cases) {
    Sprite sprite = Sprite::Find(std::string("shape/") + c.name);
    ASSERT_TRUE(sprite) << c.name;
    EXPECT_EQ(sprite.PixelSize(), (Vec2{20, 20})) << c.name;
    // The two scales apply to width and height separately: 20 x 20 becomes 80 x 20, with the red
    // half ending at column 40.
    BitmapPtr wide = sprite.Raster(4, 1);
    ASSERT_TRUE(wide) << c.name;
    EXPECT_EQ(wide->width, 80) << c.name;
    EXPECT_EQ(wide->height, 20) << c.name;
    // If the picture kept its proportions it would sit centred in columns 30 to 50, and column 2
    // would be clear.
    EXPECT_EQ(wide->At(2, 10), 0xffff0000u) << c.name;
    // Columns 37 and 43 lie three pixels either side of the colour edge, away from any blending on
    // it.
    EXPECT_EQ(wide->At(37, 10), 0xffff0000u) << c.name << ": the red half is stretched";
    EXPECT_EQ(wide->At(43, 10) >> 24, 0u) << c.name;
    EXPECT_EQ(wide->At(78, 10) >> 24, 0u) << c.name;
    // The same shape as the file keeps the plain path: a square at twice the size.
    BitmapPtr square = sprite.Raster(2);
    ASSERT_TRUE(square);
    EXPECT_EQ(square->width, 40);
    EXPECT_EQ(square->height, 40);
  }
  unsetenv("PELLOWIN_ASSETS");
}

namespace {

// A PNG file of one row, its image data stored without compression.
std::string Png(int width, uint8_t colourType, const std::string& palette, const std::string& row) {
  // The CRC-32 that PNG puts after each chunk, worked out bit by bit. The term 0u - (c & 1) is all
  // ones when the low bit is set and zero otherwise, so the polynomial is applied without a
  // branch.
  auto crc = [](const std::string& bytes) {
    uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
      c ^= b;
      for (int k = 0; k < 8; ++k)
        c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
    }
    return ~c;
  };
  // PNG stores its integers with the high byte first, and so does the checksum that ends the zlib
  // data.
  auto be32 = [](uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  // The length counts the data alone, but the CRC covers the type as well.
  auto chunk = [&](const std::string& type, const std::string& data) {
    return be32(uint32_t(data.size())) + type + data + be32(crc(type + data));
  };
  std::string raw = std::string(1, '\0') + row;  // filter: none
  // The Adler-32 sums run over the uncompressed bytes, including the filter byte, and end up with
  // b in the high half and a in the low half.
  uint32_t a = 1, b = 0;
  for (unsigned char ch : raw) {
    a = (a + ch) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block has a 16-bit length, so the row plus its filter byte must fit in 65535 bytes.
  // The rows used here make 9 and 3 bytes.
  uint16_t n = uint16_t(raw.size());
  // The zlib header and the mark of a final stored block come first, then the length and its
  // complement, both low byte first, unlike the checksum at the end.
  std::string zlib = std::string{char(0x78),
                                 char(0x01),
                                 char(0x01),
                                 char(n & 0xff),
                                 char(n >> 8),
                                 char(~n & 0xff),
                                 char((~n >> 8) & 0xff)} +
                     raw + be32((b << 16) | a);
  // The image is one row high with 8 bits per sample. The caller must lay the row out to suit the
  // colour type: four bytes a pixel for type 6, one palette index for type 3.
  std::string header = be32(uint32_t(width)) + be32(1) + std::string{8, char(colourType), 0, 0, 0};
  std::string png = "\x89PNG\r\n\x1a\n" + chunk("IHDR", header);
  // The palette has to come before the image data that refers to it.
  if (!palette.empty()) png += chunk("PLTE", palette);
  return png + chunk("IDAT", zlib) + chunk("IEND", "");
}

}  // namespace

// PNG sprites come out as 0xAARRGGBB whether their file holds colours or a palette.
TEST(RenderAssets, PngSpritesDecodeWithOrWithoutAPalette) {
  testing_support::EngineFixture f;
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir.Path() / "sprites/png");
  // Both files describe a red pixel followed by a blue one. The explicit lengths matter because
  // the bytes include zeros, where a plain C string would end.
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"colours", Png(2, 6, "", std::string("\xff\x00\x00\xff\x00\x00\xff\xff", 8))},
      {"palette",
       Png(2, 3, std::string("\xff\x00\x00\x00\x00\xff", 6), std::string("\x00\x01", 2))},
  };
  for (const auto& c : cases)
    std::ofstream(dir.File(std::string("sprites/png/") + c.name + ".png"), std::ios::binary)
        << c.file;
  setenv("PELLOWIN_ASSETS", dir.Path().c_str(), 1);
  for (const auto& c : cases) {
    Sprite sprite = Sprite::Find(std::string("png/") + c.name);
    ASSERT_TRUE(sprite) << c.name;
    BitmapPtr b = sprite.Raster(1);
    ASSERT_TRUE(b) << c.name;
    ASSERT_EQ(b->width, 2) << c.name;
    // Red is stored as ff 00 00 ff in the colour file and must come out with alpha first. The
    // palette entries carry no alpha and must come out opaque.
    EXPECT_EQ(b->At(0, 0), 0xffff0000u) << c.name;
    EXPECT_EQ(b->At(1, 0), 0xff0000ffu) << c.name;
  }
  unsetenv("PELLOWIN_ASSETS");
}
