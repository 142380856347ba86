#pragma once
// Text in the launcher window: every font is measured and drawn at its own logical size,
// a missing font gives way to the current one.
#include <cfloat>
#include <string_view>

#include <imgui.h>

#include "launcher/draw/fonts.h"

namespace vyr::launcher {

struct SizedFont {
  ImFont* font;
  float size;
};

// `font` at its loaded size; the current font at the current size when `font` is null.
inline SizedFont FontOrCurrent(ImFont* font) {
  if (font) return {font, FontSize(font)};
  return {ImGui::GetFont(), ImGui::GetFontSize()};
}

// A text's bounds as Dear ImGui takes them. An empty view may carry no pointer, and Dear
// ImGui reads a null end as "up to the terminating zero", so it gets a real empty text.
struct TextRange {
  const char* begin;
  const char* end;
  explicit TextRange(std::string_view text)
      : begin(text.empty() ? "" : text.data()), end(begin + text.size()) {}
};

// Size of `text`, wrapped at `wrap_width` when it is above 0.
inline ImVec2 MeasureText(SizedFont f, std::string_view text, float wrap_width = 0) {
  const TextRange t(text);
  return f.font->CalcTextSizeA(f.size, FLT_MAX, wrap_width, t.begin, t.end);
}

inline void DrawText(ImDrawList* draw_list, SizedFont f, ImVec2 pos, ImU32 color,
                     std::string_view text, float wrap_width = 0) {
  const TextRange t(text);
  draw_list->AddText(f.font, f.size, pos, color, t.begin, t.end, wrap_width);
}

// The same for a font that is loaded, at its own size.
inline ImVec2 MeasureText(ImFont* font, std::string_view text) {
  return MeasureText(SizedFont{font, FontSize(font)}, text);
}

inline void DrawText(ImDrawList* draw_list, ImFont* font, ImVec2 pos, ImU32 color,
                     std::string_view text) {
  DrawText(draw_list, SizedFont{font, FontSize(font)}, pos, color, text);
}

}  // namespace vyr::launcher
