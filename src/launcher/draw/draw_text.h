#pragma once
// Text in the launcher window: every font is measured and drawn at the logical size it goes
// with (SizedFont), a missing font gives way to the current one. Texts come from files of any
// size, so both measuring and drawing take only what can be seen.
#include <cfloat>
#include <string_view>

#include <imgui.h>

#include "launcher/draw/fonts.h"

namespace vyr::launcher {

// `f`; the current font at the current size when `f` has no font.
inline SizedFont FontOrCurrent(SizedFont f) {
  if (f) return f;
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

// Widths are measured up to this many pixels, wider than any display: a text that goes on
// past it measures about this wide.
inline constexpr float kMaxTextWidth = 16384;
// One line is laid out and drawn from at most this many bytes: more than any line of
// visible characters holds on a display, and few enough that a line's vertices stay far
// below the 65 536 one draw command of 16-bit indices can address.
inline constexpr size_t kMaxLineBytes = 4096;
// MeasureText reads no further than this.
inline constexpr size_t kMaxMeasuredBytes = 16 * kMaxLineBytes;

// Size of `text`, wrapped at `wrap_width` when it is above 0. Unwrapped, the width stops
// growing at kMaxTextWidth and only the first lines of a text whose line reaches it count.
ImVec2 MeasureText(SizedFont f, std::string_view text, float wrap_width = 0);

// Draws `text` with its top-left corner at `pos`, wrapped at `wrap_width` when it is above
// 0, as Dear ImGui lays it out, but line by line and only the lines that start above the
// bottom of the draw list's clip rectangle; of an unwrapped line only what reaches the clip
// rectangle's right edge. A line longer than kMaxLineBytes wraps there when wrapping, and
// ends the text when not. Returns the height of what was laid out: the text's height, or,
// when it goes on past the clip rectangle, a height that reaches past its bottom.
float DrawText(ImDrawList* draw_list, SizedFont f, ImVec2 pos, ImU32 color, std::string_view text,
               float wrap_width = 0);

}  // namespace vyr::launcher
