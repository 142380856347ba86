/*
 * Turns a description's theme table into a Theme. ApplyThemeTable copies each base colour, font
 * path, tagline and wordmark layer that the table gives, with ReadLayer clamping every layer
 * number into drawing's ranges. DeriveThemeColors then fills the derived colours from the base
 * colours as they stand, so it has to run after the base colours are applied. A table key that is
 * missing or not a colour leaves the field as it was.
 */
#include "launcher/model/theme.h"

#include <algorithm>
#include <cmath>
#include <toml++/toml.h>

#include "launcher/model/color.h"
#include "launcher/model/launcher_config.h"
#include "vyr/core/path.h"

namespace vyr::launcher {

namespace {

// With red in the low byte, alpha is the top byte, so these are black and white at full alpha.
constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

// Hex digits in either case: "#FF8000" gives 0xFF8000, then 0xFF8000FF with alpha added, and the
// swap yields 0xFF0080FF (red FF low, green 80, blue 00, alpha FF).
std::optional<uint32_t> ParseColorText(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  // An empty text or a lone '#' has zero digits and is no colour.
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  uint32_t number = 0;
  for (const char c : text) {
    uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    // At most eight digits reach here, so the number fits 32 bits.
    number = number << 4 | digit;
  }
  if (text.size() == 6) number = number << 8 | 0xFF;  // RRGGBB -> RRGGBBAA
  // RRGGBBAA big-endian -> red in the low byte.
  return (number >> 24) | ((number >> 8) & 0xFF00) | ((number << 8) & 0xFF0000) | (number << 24);
}

// The key's number clamped to [lowest, highest] (before it becomes a float, which can't
// hold every double), else the default.
float GetFloatOr(const toml::table& table, std::string_view key, double fallback, double lowest,
                 double highest) {
  // Every caller passes lowest <= highest, which std::clamp requires.
  return static_cast<float>(std::clamp(GetNumberOr(table, key, fallback), lowest, highest));
}

float GetLengthOr(const toml::table& table, std::string_view key, double fallback) {
  return GetFloatOr(table, key, fallback, -kMaxWordmarkLength, kMaxWordmarkLength);
}

float GetFactorOr(const toml::table& table, std::string_view key, double fallback) {
  return GetFloatOr(table, key, fallback, -kMaxWordmarkFactor, kMaxWordmarkFactor);
}

std::filesystem::path FontPath(const std::filesystem::path& launcher_dir, std::string_view text) {
  return launcher_dir / vyr::to_path(text);
}

WordmarkLayer ReadLayer(const toml::table& t, const std::filesystem::path& launcher_dir) {
  WordmarkLayer layer;
  layer.text = GetStringOr(t, "text", "");
  // Unlike other lengths, a size can't go below 0.
  layer.size = GetFloatOr(t, "size", 28, 0, kMaxWordmarkLength);
  layer.tracking = GetFactorOr(t, "tracking", 0);
  layer.indent = GetLengthOr(t, "indent", 0);
  layer.shear = GetFloatOr(t, "shear", 0, -kMaxWordmarkShear, kMaxWordmarkShear);
  layer.scale_x = GetFactorOr(t, "scale_x", 1);
  // std::remainder maps to [-180, 180]: 370 gives 10 and 270 gives -90.
  layer.rotate = static_cast<float>(std::remainder(GetNumberOr(t, "rotate", 0), 360.0));

  const std::string font = GetStringOr(t, "font", "display");
  // Only "body" picks the body font; a file path also counts as display, with font_path taking
  // over.
  layer.use_display_font = font != "body";
  if (font != "display" && font != "body") layer.font_path = FontPath(launcher_dir, font);

  // A boolean or an integer (nonzero is true) sets it; any other type leaves it false.
  if (const toml::node* same_line = t.get("same_line")) {
    if (const auto* b = same_line->as_boolean()) layer.same_line = b->get();
    if (const auto* i = same_line->as_integer()) layer.same_line = i->get() != 0;
  }
  // A missing or bad colour gives 0, the caller's colour.
  layer.color = GetColor(t, "color").value_or(0);
  // Stops that aren't strings or colours are skipped, so the gradient can be shorter than the
  // array.
  if (const toml::array* gradient = t.get_as<toml::array>("gradient")) {
    for (const toml::node& stop : *gradient) {
      const auto* text = stop.as_string();
      if (!text) continue;
      if (const auto color = ParseColorText(text->get())) layer.gradient.push_back(*color);
    }
  }
  // The table's presence turns the outline on, black and one pixel wide unless it says otherwise.
  if (const toml::table* outline = t.get_as<toml::table>("outline")) {
    layer.outline_color = GetColor(*outline, "color").value_or(kOpaqueBlack);
    layer.outline_width = GetLengthOr(*outline, "width", 1);
  }
  if (const toml::table* shadow = t.get_as<toml::table>("shadow")) {
    layer.shadow_color = GetColor(*shadow, "color").value_or(kOpaqueBlack);
    layer.shadow_y = GetLengthOr(*shadow, "y", 2);
    layer.shadow_x = GetLengthOr(*shadow, "x", 2);
  }
  // Without this table texture_kind stays empty and no texture is drawn; with it the kind defaults
  // to "concrete".
  if (const toml::table* texture = t.get_as<toml::table>("texture")) {
    layer.texture_kind = GetStringOr(*texture, "kind", "concrete");
    layer.texture_color = GetColor(*texture, "color").value_or(kOpaqueBlack);
    // Amount stays 0..1 and scale at least 1, as the header states.
    layer.texture_amount = GetFloatOr(*texture, "amount", 1, 0, 1);
    layer.texture_scale = GetFloatOr(*texture, "scale", 8, 1, kMaxWordmarkLength);
  }
  if (const toml::table* plate = t.get_as<toml::table>("plate")) {
    layer.plate_color = GetColor(*plate, "color").value_or(kOpaqueBlack);
    layer.plate_pad_y = GetLengthOr(*plate, "pad_y", 6);
    layer.plate_pad_x = GetLengthOr(*plate, "pad_x", 12);
  }
  return layer;
}

}  // namespace

Theme DefaultTheme() {
  Theme theme;
  // With no table, all nine derived colours are computed from the defaults.
  DeriveThemeColors(nullptr, theme.colors);
  return theme;
}

std::optional<uint32_t> GetColor(const toml::table& table, std::string_view key) {
  const auto* text = table.get_as<std::string>(key);
  if (!text) return std::nullopt;
  return ParseColorText(text->get());
}

void ApplyThemeTable(const toml::table& theme_table, const std::filesystem::path& launcher_dir,
                     Theme& theme) {
  ThemeColors& c = theme.colors;
  // Key-to-field pairs for the fourteen colours.
  const std::pair<std::string_view, uint32_t*> colors[] = {
      {"bg", &c.bg},
      {"bg2", &c.bg2},
      {"side", &c.side},
      {"panel", &c.panel},
      {"panel_hot", &c.panel_hot},
      {"border", &c.border},
      {"text", &c.text},
      {"dim", &c.dim},
      {"accent", &c.accent},
      {"accent_hi", &c.accent_hi},
      {"accent_text", &c.accent_text},
      {"accent2", &c.accent2},
      {"warn", &c.warn},
      {"ok", &c.ok},
  };
  for (const auto& [key, color] : colors) {
    if (const auto value = GetColor(theme_table, key)) *color = *value;
  }
  if (const auto* body = theme_table.get_as<std::string>("body_font")) {
    theme.body_font = FontPath(launcher_dir, body->get());
  }
  if (const auto* display = theme_table.get_as<std::string>("display_font")) {
    theme.display_font = FontPath(launcher_dir, display->get());
  }
  if (const auto* tagline = theme_table.get_as<std::string>("tagline")) {
    theme.tagline = tagline->get();
  }
  // An array that is present replaces the wordmark, even when it holds no tables.
  if (const toml::array* wordmark = theme_table.get_as<toml::array>("wordmark")) {
    theme.wordmark.clear();
    for (const toml::node& element : *wordmark) {
      // Elements that aren't tables are skipped before this check, so they don't count toward the
      // limit.
      if (theme.wordmark.size() == kMaxWordmarkLayers) break;
      if (const toml::table* layer = element.as_table()) {
        theme.wordmark.push_back(ReadLayer(*layer, launcher_dir));
      }
    }
  }
}

void DeriveThemeColors(const toml::table* theme_table, ThemeColors& c) {
  // A derived colour that the table names, even with a value that is no colour, stays.
  const auto derive = [theme_table](std::string_view key, uint32_t& color, uint32_t value) {
    // contains looks only at the key, so "panel = 5" keeps the panel's current value rather than
    // deriving it.
    if (!theme_table || !theme_table->contains(key)) color = value;
  };
  derive("bg2", c.bg2, MixColor(c.bg, kOpaqueBlack, 0.45f));
  derive("side", c.side, MixColor(c.bg, kOpaqueBlack, 0.25f));
  derive("panel", c.panel, MixColor(c.bg, c.text, 0.08f));
  derive("panel_hot", c.panel_hot, MixColor(c.bg, c.text, 0.14f));
  derive("border", c.border, MixColor(c.bg, c.text, 0.20f));
  derive("dim", c.dim, MixColor(c.text, c.bg, 0.38f));
  derive("accent_hi", c.accent_hi, MixColor(c.accent, kOpaqueWhite, 0.18f));
  // A bright accent (luminance above 0.5) gets text mixed darker from bg; any other accent gets
  // white.
  derive("accent_text", c.accent_text,
         Luminance(c.accent) > 0.5f ? MixColor(c.bg, kOpaqueBlack, 0.30f) : kOpaqueWhite);
  // Without its own key, accent2 equals the accent.
  derive("accent2", c.accent2, c.accent);
}

}  // namespace vyr::launcher
