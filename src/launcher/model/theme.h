#pragma once
// The launcher's look: fourteen colours, two font files, the tagline and the title
// wordmark. Colours are packed RGBA with red in the low byte (Dear ImGui's packing).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/model/toml_forward.h"

namespace vyr::launcher {

struct ThemeColors {
  uint32_t bg = 0xFF181412;
  uint32_t bg2 = 0;
  uint32_t side = 0;
  uint32_t panel = 0;
  uint32_t panel_hot = 0;
  uint32_t border = 0;
  uint32_t text = 0xFFECE8E6;
  uint32_t dim = 0;
  uint32_t accent = 0xFFF68D4C;
  uint32_t accent_hi = 0;
  uint32_t accent_text = 0;
  uint32_t accent2 = 0;
  uint32_t warn = 0xFF6BB8FF;
  uint32_t ok = 0xFFA0E07F;
};

// One styled run of title text. Colours of 0 mean "the caller's colour" (color) or
// "effect off" (outline, shadow, plate).
struct WordmarkLayer {
  std::string text;
  float size = 28;
  float tracking = 0;  // fraction of size
  float indent = 0;
  float shear = 0;  // degrees
  float scale_x = 1;
  bool use_display_font = true;
  std::filesystem::path font_path;
  bool same_line = false;
  std::vector<uint32_t> gradient;
  uint32_t color = 0;
  uint32_t outline_color = 0;
  float outline_width = 0;
  uint32_t shadow_color = 0;
  float shadow_x = 0;
  float shadow_y = 0;
  uint32_t plate_color = 0;
  float plate_pad_x = 0;
  float plate_pad_y = 0;
  float rotate = 0;          // degrees
  std::string texture_kind;  // "" = no texture image
  uint32_t texture_color = 0;
  float texture_amount = 1;
  float texture_scale = 8;
};

// A layer's numbers are finite and within what drawing handles: one that is not finite
// counts as absent, a finite one past its range stops at the range's end. Lengths (size,
// indent, outline width, shadow offsets, plate padding) are logical pixels; tracking and
// scale_x are factors; the rotation is taken modulo 360 degrees; beyond 85 degrees the
// shear would lay the letters flat. The texture amount is 0..1, its scale (a length) at
// least 1.
inline constexpr float kMaxWordmarkLength = 1000;
inline constexpr float kMaxWordmarkFactor = 100;
inline constexpr float kMaxWordmarkShear = 85;

// A title is a few styled runs; each layer costs a font, a texture and drawing every frame,
// so the layers past this many are ignored.
inline constexpr size_t kMaxWordmarkLayers = 16;

struct Theme {
  ThemeColors colors;
  std::filesystem::path body_font;
  std::filesystem::path display_font;
  std::vector<WordmarkLayer> wordmark;
  std::string tagline = "Razeriiled";
};

// The default theme with every derived colour filled.
Theme DefaultTheme();

// A colour from the text #RRGGBB or #RRGGBBAA ('#' optional); none when the key is
// missing, not a string or not a colour.
std::optional<uint32_t> GetColor(const toml::table& table, std::string_view key);

// Sets what one description file's `theme` table gives; font paths are joined to the
// launcher folder. Keeps the first kMaxWordmarkLayers wordmark layers.
void ApplyThemeTable(const toml::table& theme_table, const std::filesystem::path& launcher_dir,
                     Theme& theme);

// Fills the nine derived colours from the base ones, except those whose key `theme_table`
// holds. With no table every derived colour is computed.
void DeriveThemeColors(const toml::table* theme_table, ThemeColors& colors);

}  // namespace vyr::launcher
