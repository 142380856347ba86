#pragma once
// Text in the launcher window: every font is measured and drawn at its own logical size,
// a missing font gives way to the current one.
#include <cfloat>
#include <string_view>

#include <imgui.h>

#include "launcher/fonts.h"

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

// Size of `text`, wrapped at `wrap_width` when it is above 0.
inline ImVec2 MeasureText(SizedFont f, std::string_view text, float wrap_width = 0) {
  return f.font->CalcTextSizeA(f.size, FLT_MAX, wrap_width, text.data(),
                               text.data() + text.size());
}

inline void DrawText(ImDrawList* draw_list, SizedFont f, ImVec2 pos, ImU32 color,
                     std::string_view text, float wrap_width = 0) {
  draw_list->AddText(f.font, f.size, pos, color, text.data(), text.data() + text.size(),
                     wrap_width);
}

}  // namespace vyr::launcher
