#include "launcher/draw/draw_text.h"

#include <algorithm>
#include <cstring>

#include <imgui_internal.h>

namespace vyr::launcher {
namespace {

// Bytes of the UTF-8 character at `s`, at least 1.
size_t CharBytes(const char* s, const char* end) {
  unsigned int c = 0;
  return static_cast<size_t>(std::max(1, ImTextCharFromUtf8(&c, s, end)));
}

// Where the part of the unwrapped line [s, end) drawn from `x` leaves the clip rectangle
// on the right: Dear ImGui's measure stops before the character that crosses it, which is
// still partly seen.
const char* VisibleEnd(SizedFont f, const char* s, const char* end, float width) {
  if (width <= 0) return s;
  const char* stop = end;
  f.font->CalcTextSizeA(f.size, width, 0, s, end, &stop);
  return stop < end ? stop + CharBytes(stop, end) : end;
}

}  // namespace

ImVec2 MeasureText(SizedFont f, std::string_view text, float wrap_width) {
  const TextRange t(text);
  if (wrap_width > 0) return f.font->CalcTextSizeA(f.size, FLT_MAX, wrap_width, t.begin, t.end);
  const char* end = t.end - t.begin > static_cast<std::ptrdiff_t>(kMaxMeasuredBytes)
                        ? t.begin + kMaxMeasuredBytes
                        : t.end;
  return f.font->CalcTextSizeA(f.size, kMaxTextWidth, 0, t.begin, end);
}

float DrawText(ImDrawList* draw_list, SizedFont f, ImVec2 pos, ImU32 color, std::string_view text,
               float wrap_width) {
  const TextRange t(text);
  const ImVec2 clip_max = draw_list->GetClipRectMax();
  const bool wrap = wrap_width > 0;
  const char* s = t.begin;
  float y = pos.y;
  int lines = 0;
  // Each byte is looked at once for line breaks, not once per line wrapped before it: no
  // break lies in [s, scanned) but `newline`, the first one at or after s found so far.
  const char* scanned = s;
  const char* newline = nullptr;
  while (s < t.end) {
    if (y >= clip_max.y) return y - pos.y + f.size;  // the rest is out of sight
    const char* limit =
        t.end - s > static_cast<std::ptrdiff_t>(kMaxLineBytes) ? s + kMaxLineBytes : t.end;
    if (newline != nullptr && newline < s) newline = nullptr;
    if (newline == nullptr && scanned < limit) {
      const char* from = std::max(s, scanned);
      newline = static_cast<const char*>(std::memchr(from, '\n', limit - from));
      scanned = newline != nullptr ? newline + 1 : limit;
    }
    const char* line_end = newline ? newline : limit;
    const char* next = newline ? newline + 1 : limit;
    bool wrapped = false;
    if (wrap && line_end > s) {
      const char* eol = f.font->CalcWordWrapPosition(f.size, s, line_end, wrap_width);
      // Too narrow for anything: one character per line, as Dear ImGui does.
      if (eol == s) eol = s + CharBytes(s, line_end);
      if (eol < line_end || (!newline && limit < t.end)) {
        line_end = next = eol;
        wrapped = true;
      }
    }
    const char* drawn_end = wrap ? line_end : VisibleEnd(f, s, line_end, clip_max.x - pos.x);
    if (drawn_end > s) draw_list->AddText(f.font, f.size, ImVec2(pos.x, y), color, s, drawn_end);
    ++lines;
    y += f.size;
    // Unwrapped, a line past the byte limit is wider than the clip; what follows it is not
    // looked for.
    if (!wrap && !newline && limit < t.end) break;
    s = next;
    if (wrapped) {
      // A wrap swallows the blanks after it and one line break, as in Dear ImGui.
      while (s < t.end && (*s == ' ' || *s == '\t')) ++s;
      if (s < t.end && *s == '\n') ++s;
    }
  }
  return lines > 0 ? y - pos.y : f.size;
}

}  // namespace vyr::launcher
