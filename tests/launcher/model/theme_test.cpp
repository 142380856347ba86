/*
 * Tests the theme reader: GetColor turns a hex string into a packed colour, DeriveThemeColors
 * fills in the colours a theme leaves out from its base colours, and ApplyThemeTable copies a
 * parsed TOML table onto a Theme, wordmark layers included. Colours pack as 0xAABBGGRR, so
 * "#7FE0A0" reads as 0xFFA0E07F, with full alpha when only six digits are given. A value of the
 * wrong type or out of range keeps what was there or takes a default; it never fails the read.
 */
#include "launcher/model/theme.h"

#include <gtest/gtest.h>
#include <toml++/toml.h>

namespace vyr::launcher {
namespace {

// Parses a TOML document under the source name "test", so parse errors in a test point at it.
toml::table Parse(std::string_view document) {
  return toml::parse(document, std::string_view("test"));
}

// Only a string of exactly six or eight hex digits counts, with one optional leading '#' and
// either letter case; a TOML integer or a missing key gives no colour.
TEST(GetColor, ReadsSixOrEightHexDigits) {
  const toml::table t = Parse(R"(
hash = "#7FE0A0"
bare = "7FE0A0"
lower = "7fe0a0"
alpha = "#7FE0A080"
clear = "#00000000"
five = "#7FE0A"
nonhex = "#GG0000"
twohash = "##7FE0A0"
empty = ""
number = 0x7FE0A0
)");
  // With eight digits the last two are alpha, so "#7FE0A080" keeps 0x80 in the top byte, and
  // "#00000000" is a real colour of 0 rather than none.
  const std::pair<const char*, std::optional<uint32_t>> cases[] = {
      {"hash", 0xFFA0E07F},
      {"bare", 0xFFA0E07F},
      {"lower", 0xFFA0E07F},
      {"alpha", 0x80A0E07F},
      {"clear", 0},
      {"five", std::nullopt},
      {"nonhex", std::nullopt},
      {"twohash", std::nullopt},
      {"empty", std::nullopt},
      {"number", std::nullopt},
      {"missing", std::nullopt},
  };
  for (const auto& [key, expected] : cases) {
    EXPECT_EQ(GetColor(t, key), expected) << key;
  }
}

// The default theme's derived colours, including an accent2 that copies the accent.
TEST(DeriveThemeColors, DefaultTheme) {
  const ThemeColors c = DefaultTheme().colors;
  EXPECT_EQ(c.bg2, 0xFF0D0B0Au);          // #0A0B0D
  EXPECT_EQ(c.accent_hi, 0xFFF8A26Cu);    // #6CA2F8
  EXPECT_EQ(c.accent_text, 0xFF110E0Du);  // #0D0E11: the default accent is light
  EXPECT_EQ(c.accent2, c.accent);
  EXPECT_EQ(c.bg, 0xFF181412u);
  EXPECT_EQ(c.text, 0xFFECE8E6u);
  EXPECT_EQ(c.warn, 0xFF6BB8FFu);
  EXPECT_EQ(c.ok, 0xFFA0E07Fu);
}

// The expected values show that alpha is blended along with the colour channels: panel, panel_hot,
// border and dim move toward text's zero alpha, while bg2 and side stay opaque.
TEST(DeriveThemeColors, BlendsFromTheBaseColours) {
  ThemeColors c;
  c.bg = 0xFFFFFFFF;
  c.text = 0x00000000;    // alpha blends too
  // A dark accent turns accent_text white, where the light default accent above gives a dark one.
  c.accent = 0xFF800000;  // dark blue: white text on it
  DeriveThemeColors(nullptr, c);
  const std::pair<uint32_t, uint32_t> cases[] = {
      {c.bg2, 0xFF8C8C8C},       {c.side, 0xFFBFBFBF},        {c.panel, 0xEBEBEBEB},
      {c.panel_hot, 0xDBDBDBDB}, {c.border, 0xCCCCCCCC},      {c.dim, 0x61616161},
      {c.accent_hi, 0xFF972E2E}, {c.accent_text, 0xFFFFFFFF}, {c.accent2, 0xFF800000},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].first, cases[i].second) << i;
  }
}

// A colour the table names is kept as the caller set it even when the table's value is unusable
// ('oops', 5), so derivation only checks which keys are present.
TEST(DeriveThemeColors, KeepsColoursTheTableNames) {
  ThemeColors c;
  c.bg2 = 1;
  c.dim = 2;
  const toml::table t = Parse("bg2 = 'oops'\ndim = 5\nbg = '#FFFFFF'");
  DeriveThemeColors(&t, c);
  EXPECT_EQ(c.bg2, 1u);
  EXPECT_EQ(c.dim, 2u);
  EXPECT_EQ(c.side, DefaultTheme().colors.side);  // bg in the table is not applied here
}

// Good values overwrite the theme; "#010203" lands as 0xFF030201, and a bad string or an integer
// leaves the default in place.
TEST(ApplyThemeTable, SetsWhatTheTableGives) {
  Theme theme = DefaultTheme();
  const toml::table t = Parse(R"(
bg = "#FFFFFF"
panel = "#010203"
text = "nope"
ok = 5
body_font = "fonts/Body.ttf"
display_font = "/abs/title.otf"
tagline = "Fly"
)");
  // Relative font paths resolve against this folder, while an absolute path is kept as given.
  ApplyThemeTable(t, "/game/launcher", theme);
  EXPECT_EQ(theme.colors.bg, 0xFFFFFFFFu);
  EXPECT_EQ(theme.colors.panel, 0xFF030201u);
  EXPECT_EQ(theme.colors.text, 0xFFECE8E6u);
  EXPECT_EQ(theme.colors.ok, 0xFFA0E07Fu);
  EXPECT_EQ(theme.body_font, std::filesystem::path("/game/launcher/fonts/Body.ttf"));
  EXPECT_EQ(theme.display_font, std::filesystem::path("/abs/title.otf"));
  EXPECT_EQ(theme.tagline, "Fly");

  // A second table with wrongly typed values changes nothing, not even the font path under the new
  // folder.
  ApplyThemeTable(Parse("tagline = 1\nbody_font = 2"), "/other", theme);
  EXPECT_EQ(theme.tagline, "Fly");
  EXPECT_EQ(theme.body_font, std::filesystem::path("/game/launcher/fonts/Body.ttf"));
}

// A wordmark array replaces the layers and skips entries that are not tables, so three entries
// give two layers.
TEST(ApplyThemeTable, WordmarkReplacesOrKeepsTheLayers) {
  Theme theme;
  ApplyThemeTable(Parse("wordmark = [{text = 'A'}, 1, {text = 'B'}]"), "/l", theme);
  ASSERT_EQ(theme.wordmark.size(), 2u);
  EXPECT_EQ(theme.wordmark[1].text, "B");
  // A non-array wordmark, or none at all, leaves the earlier layers; only an empty array clears
  // them.
  ApplyThemeTable(Parse("wordmark = 'keep'"), "/l", theme);
  EXPECT_EQ(theme.wordmark.size(), 2u);
  ApplyThemeTable(Parse("bg = '#000000'"), "/l", theme);
  EXPECT_EQ(theme.wordmark.size(), 2u);
  ApplyThemeTable(Parse("wordmark = []"), "/l", theme);
  EXPECT_TRUE(theme.wordmark.empty());
}

// A leading non-table is skipped before counting, and the cap holds however long the array is.
TEST(ApplyThemeTable, KeepsTheFirstSixteenLayers) {
  std::string layers = "wordmark = [1";
  for (int i = 0; i < 100000; ++i) layers += ", {text = 'L" + std::to_string(i) + "'}";
  Theme theme;
  ApplyThemeTable(Parse(layers + "]"), "/l", theme);
  ASSERT_EQ(theme.wordmark.size(), kMaxWordmarkLayers);
  EXPECT_EQ(theme.wordmark.front().text, "L0");
  EXPECT_EQ(theme.wordmark.back().text, "L15");
}

// Reads a body as the only [[wordmark]] table; it returns a default layer when none was read, so
// callers' checks still run instead of indexing an empty vector.
WordmarkLayer OneLayer(const std::string& layer_body) {
  Theme theme;
  ApplyThemeTable(Parse("[[wordmark]]\n" + layer_body), "/l", theme);
  EXPECT_EQ(theme.wordmark.size(), 1u) << layer_body;
  return theme.wordmark.empty() ? WordmarkLayer{} : theme.wordmark[0];
}

// With no effect tables every effect colour and width is zero, unlike an empty effect table, which
// takes the defaults tested further down.
TEST(ApplyThemeTable, EmptyLayerHasTheAbsentValues) {
  const WordmarkLayer layer = OneLayer("");
  EXPECT_EQ(layer.text, "");
  EXPECT_EQ(layer.size, 28);
  EXPECT_EQ(layer.scale_x, 1);
  EXPECT_TRUE(layer.use_display_font);
  EXPECT_TRUE(layer.font_path.empty());
  EXPECT_FALSE(layer.same_line);
  EXPECT_EQ(layer.color, 0u);
  EXPECT_EQ(layer.outline_color, 0u);
  EXPECT_EQ(layer.outline_width, 0);
  EXPECT_EQ(layer.shadow_color, 0u);
  EXPECT_EQ(layer.shadow_x, 0);
  EXPECT_EQ(layer.plate_color, 0u);
  EXPECT_EQ(layer.plate_pad_x, 0);
  EXPECT_EQ(layer.texture_kind, "");
  EXPECT_EQ(layer.texture_amount, 1);
  EXPECT_EQ(layer.texture_scale, 8);
}

TEST(ApplyThemeTable, ReadsLayerNumbersAndFonts) {
  const WordmarkLayer layer = OneLayer(R"(
text = "KESTREL"
size = 30
tracking = 0.1
indent = 4
shear = -8
scale_x = 1.5
rotate = 2.5
color = "#FF000080"
gradient = ["#FFFFFF", 3, "bad", "00FF00"]
)");
  EXPECT_EQ(layer.text, "KESTREL");
  EXPECT_EQ(layer.size, 30);
  EXPECT_FLOAT_EQ(layer.tracking, 0.1f);
  EXPECT_EQ(layer.indent, 4);
  EXPECT_EQ(layer.shear, -8);
  EXPECT_EQ(layer.scale_x, 1.5);
  EXPECT_EQ(layer.rotate, 2.5);
  // "#FF000080" packs as alpha 0x80 over red, giving 0x800000FF.
  EXPECT_EQ(layer.color, 0x800000FFu);
  // The gradient keeps only entries that read as colours, here dropping the integer and "bad".
  EXPECT_EQ(layer.gradient, (std::vector<uint32_t>{0xFFFFFFFF, 0xFF00FF00}));

  // A float size is taken as a number, but a string size falls back to 28.
  EXPECT_EQ(OneLayer("size = 30.0").size, 30);
  EXPECT_EQ(OneLayer("size = '30'").size, 28);

  struct FontCase {
    const char* font;
    bool display;
    const char* path;
  };
  // Only the exact words 'display' and 'body' pick a built-in font; any other string, 'Body'
  // included, is a path under the launcher folder that keeps use_display_font, and a non-string is
  // ignored.
  const FontCase fonts[] = {
      {"font = 'display'", true, ""},
      {"font = 'body'", false, ""},
      {"font = 'Body'", true, "/l/Body"},
      {"font = 'fonts/x.ttf'", true, "/l/fonts/x.ttf"},
      {"font = 1", true, ""},
  };
  for (const FontCase& f : fonts) {
    const WordmarkLayer l = OneLayer(f.font);
    EXPECT_EQ(l.use_display_font, f.display) << f.font;
    EXPECT_EQ(l.font_path, std::filesystem::path(f.path)) << f.font;
  }

  // Integers count by being non-zero, while a string never turns same_line on.
  const std::pair<const char*, bool> same_line[] = {
      {"true", true}, {"2", true}, {"0", false}, {"false", false}, {"'yes'", false}};
  for (const auto& [value, expected] : same_line) {
    EXPECT_EQ(OneLayer(std::string("same_line = ") + value).same_line, expected) << value;
  }
}

// Every number of a layer reaches the drawing finite and within what it handles: nan and
// the infinities count as absent, huge finite numbers stop at the range's end.
TEST(ApplyThemeTable, LayerNumbersAreFiniteAndBounded) {
  // Each row reads its float through a member pointer, so one loop covers every field.
  struct Field {
    const char* key;  // `name = value`, or `table = { name = value }`
    float WordmarkLayer::*member;
    float absent;
    float lowest;
    float highest;
  };
  const Field fields[] = {
      {"size", &WordmarkLayer::size, 28, 0, kMaxWordmarkLength},
      {"tracking", &WordmarkLayer::tracking, 0, -kMaxWordmarkFactor, kMaxWordmarkFactor},
      {"indent", &WordmarkLayer::indent, 0, -kMaxWordmarkLength, kMaxWordmarkLength},
      {"shear", &WordmarkLayer::shear, 0, -kMaxWordmarkShear, kMaxWordmarkShear},
      {"scale_x", &WordmarkLayer::scale_x, 1, -kMaxWordmarkFactor, kMaxWordmarkFactor},
      {"outline.width", &WordmarkLayer::outline_width, 1, -kMaxWordmarkLength, kMaxWordmarkLength},
      {"shadow.x", &WordmarkLayer::shadow_x, 2, -kMaxWordmarkLength, kMaxWordmarkLength},
      {"shadow.y", &WordmarkLayer::shadow_y, 2, -kMaxWordmarkLength, kMaxWordmarkLength},
      {"plate.pad_x", &WordmarkLayer::plate_pad_x, 12, -kMaxWordmarkLength, kMaxWordmarkLength},
      {"plate.pad_y", &WordmarkLayer::plate_pad_y, 6, -kMaxWordmarkLength, kMaxWordmarkLength},
      {"texture.amount", &WordmarkLayer::texture_amount, 1, 0, 1},
      {"texture.scale", &WordmarkLayer::texture_scale, 8, 1, kMaxWordmarkLength},
  };
  // ±1e308 is finite for TOML yet far beyond every bound, so it shows clamping at each end.
  const std::pair<const char*, int> values[] = {
      // -1: lowest, 0: absent, 1: highest
      {"nan", 0}, {"+nan", 0}, {"-nan", 0}, {"inf", 0}, {"-inf", 0}, {"1e308", 1}, {"-1e308", -1}};
  for (const Field& field : fields) {
    // A dotted key in a layer table puts the number into its effect's table.
    for (const auto& [value, end] : values) {
      const std::string body = std::string(field.key) + " = " + value;
      const float got = OneLayer(body).*field.member;
      // Maps each end marker to the value expected: 0 to absent, -1 to lowest, 1 to highest.
      EXPECT_EQ(got, end == 0 ? field.absent : end < 0 ? field.lowest : field.highest) << body;
    }
  }
  // Any finite rotation keeps its meaning, as an angle from -180 to 180 degrees.
  for (const auto& [value, end] : values) {
    const float rotate = OneLayer(std::string("rotate = ") + value).rotate;
    if (end == 0) {
      EXPECT_EQ(rotate, 0) << value;
    } else {
      // Rotation is wrapped instead of clamped, so only the range is checked for the huge values.
      EXPECT_TRUE(rotate >= -180 && rotate <= 180) << value << ": " << rotate;
    }
  }
  // 370 degrees wraps a full turn down to 10.
  EXPECT_EQ(OneLayer("rotate = 370").rotate, 10);
  EXPECT_EQ(OneLayer("rotate = -6").rotate, -6);
}

// An empty effect table turns the effect on with its defaults: opaque black, width 1, shadow
// offset 2 by 2, "concrete" texture, pads 12 and 6.
TEST(ApplyThemeTable, EffectTablesTakeTheirDefaults) {
  const WordmarkLayer empty = OneLayer("outline = {}\nshadow = {}\ntexture = {}\nplate = {}");
  EXPECT_EQ(empty.outline_color, 0xFF000000u);
  EXPECT_EQ(empty.outline_width, 1);
  EXPECT_EQ(empty.shadow_color, 0xFF000000u);
  EXPECT_EQ(empty.shadow_x, 2);
  EXPECT_EQ(empty.shadow_y, 2);
  EXPECT_EQ(empty.texture_kind, "concrete");
  EXPECT_EQ(empty.texture_color, 0xFF000000u);
  EXPECT_EQ(empty.texture_amount, 1);
  EXPECT_EQ(empty.texture_scale, 8);
  EXPECT_EQ(empty.plate_color, 0xFF000000u);
  EXPECT_EQ(empty.plate_pad_x, 12);
  EXPECT_EQ(empty.plate_pad_y, 6);

  const WordmarkLayer set = OneLayer(R"(
outline = { color = "#00000000", width = 3 }
shadow = { color = "#102030", x = -1, y = 4 }
texture = { kind = "noise", color = "#FFFFFF", amount = 3, scale = 0.5 }
plate = { color = "#00000000", pad_x = 1, pad_y = 2 }
)");
  EXPECT_EQ(set.outline_color, 0u);  // #00000000 switches the outline off
  EXPECT_EQ(set.outline_width, 3);
  // "#102030" packs with its bytes reversed under full alpha: 0xFF302010.
  EXPECT_EQ(set.shadow_color, 0xFF302010u);
  EXPECT_EQ(set.shadow_x, -1);
  EXPECT_EQ(set.shadow_y, 4);
  EXPECT_EQ(set.texture_kind, "noise");
  // Texture amount stays within 0 to 1 and scale is at least 1, so 3 becomes 1 and 0.5 becomes 1.
  EXPECT_EQ(set.texture_amount, 1);
  EXPECT_EQ(set.texture_scale, 1);
  EXPECT_EQ(set.plate_color, 0u);
  EXPECT_EQ(set.plate_pad_x, 1);
  EXPECT_EQ(OneLayer("texture = { amount = -1 }").texture_amount, 0);

  // An effect key that is not a table counts as absent, leaving the effect off with zero values.
  const WordmarkLayer not_tables = OneLayer("outline = 1\nshadow = 'x'\ntexture = []\nplate = 2");
  EXPECT_EQ(not_tables.outline_width, 0);
  EXPECT_EQ(not_tables.shadow_color, 0u);
  EXPECT_EQ(not_tables.texture_kind, "");
  EXPECT_EQ(not_tables.plate_pad_y, 0);
}

}  // namespace
}  // namespace vyr::launcher
