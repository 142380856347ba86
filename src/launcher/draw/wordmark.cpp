/*
 * Draws a stylised title from layers of letter-spaced text, each with optional plate, shadow,
 * outline, gradient, image, stretch, slant and rotation, stacked downward or continuing the
 * previous line. WordmarkChars walks a layer's UTF-8 text one character at a time; DrawTrackedText
 * uses it both to measure and to draw with extra spacing. DrawWordmark measures each layer, emits
 * its parts into the draw list, then moves the emitted vertices in place, using vertex counts
 * taken between the parts to choose which transforms touch which parts.
 */
#include "launcher/draw/wordmark.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "launcher/draw/fonts.h"
#include "launcher/draw/widget_colors.h"

namespace vyr::launcher {
namespace {

constexpr float kPi = 3.1415927f;
// Space between a layer and the one that continues its line.
constexpr float kSameLineGap = 8;

}  // namespace

bool WordmarkChars::Next() {
  // The walk ends at the text's end or before index would reach kMaxWordmarkChars, which caps the
  // characters a layer draws.
  if (end >= text_end_ || index + 1 >= kMaxWordmarkChars) return false;
  const int bytes = ImTextCharFromUtf8(&code, end, text_end_);
  if (bytes <= 0) return false;
  begin = end;
  end += bytes;
  ++index;
  return true;
}

float DrawTrackedText(ImDrawList* draw_list, SizedFont font, ImVec2 pos, ImU32 color,
                      const WordmarkLayer& layer, float spacing, bool draw) {
  if (!font) return 0;
  const float g = font.size;
  float pen = 0;
  for (WordmarkChars c(layer.text); c.Next();) {
    // Tracking goes only between characters: widths 10, 12 and 10 with spacing 2 give 36, not 38.
    if (c.index > 0) pen += spacing;
    if (draw && draw_list) {
      // Only the draw position is floored; pen keeps its fraction, so rounding does not add up
      // along the line.
      draw_list->AddText(font.font, g, ImVec2(pos.x + std::floor(pen), pos.y), color, c.begin,
                         c.end);
    }
    pen += font.font->CalcTextSizeA(g, FLT_MAX, 0, c.begin, c.end).x;
  }
  return pen;
}

float DrawWordmark(ImDrawList* draw_list, ImVec2 origin, std::span<const WordmarkLayer> layers,
                   std::span<const SizedFont> fonts, std::span<const WordmarkImage> images,
                   ImU32 default_color) {
  float y = origin.y;  // the lowest point reached
  bool has_previous = false;
  float previous_right = 0;
  float previous_bottom = 0;
  // Layers without a matching font are ignored, and so are images past the layers drawn.
  const size_t count = std::min(layers.size(), fonts.size());
  for (size_t i = 0; i < count; ++i) {
    const WordmarkLayer& layer = layers[i];
    const SizedFont font = fonts[i];
    // Dear ImGui bakes no font below 1 px or past its largest size.
    if (!font || !(font.size >= 1 && font.size <= MaxFontSize()) || layer.text.empty()) continue;

    const float g = font.size;
    const float spacing = layer.tracking * g;
    // Measured with drawing off, so the plate and same-line placement know the width before
    // anything is emitted.
    const float width = DrawTrackedText(nullptr, font, ImVec2(0, 0), 0, layer, spacing, false);
    const float slant = std::tan(layer.shear * kPi / 180.0f);
    const float line_height = 1.04f * g + 2 * layer.plate_pad_y;

    // Placement: a same-line layer shares the previous one's bottom line.
    float x = origin.x;
    float top = y;
    // A same-line layer starts 8 px right of the previous plate with the bottoms lined up; a
    // skipped layer leaves the previous one as the anchor.
    if (layer.same_line && has_previous) {
      x = previous_right + kSameLineGap;
      top = previous_bottom - line_height;
    }
    x += layer.indent;

    const float X = std::floor(x + layer.plate_pad_x);
    const float Y = std::floor(top + layer.plate_pad_y);
    // right adds the stretched width and the slant's overhang, |tan(shear)| times the font size,
    // so the plate covers slanted letters.
    const float right = X + width * layer.scale_x + std::fabs(slant) * g;

    const int first_vertex = draw_list->VtxBuffer.Size;
    if (layer.plate_color != 0) {
      draw_list->AddRectFilled(ImVec2(x, top), ImVec2(right + layer.plate_pad_x, top + line_height),
                               layer.plate_color);
    }
    const int letters_vertex = draw_list->VtxBuffer.Size;

    auto text_at = [&](float px, float py, ImU32 color) {
      DrawTrackedText(draw_list, font, ImVec2(px, py), color, layer, spacing, true);
    };
    if (layer.shadow_color != 0) {
      text_at(X + layer.shadow_x, Y + layer.shadow_y, layer.shadow_color);
    }
    const float w = layer.outline_width;
    if (layer.outline_color != 0 && w > 0) {
      const ImVec2 offsets[8] = {{-w, 0},  {w, 0},  {0, -w}, {0, w},
                                 {-w, -w}, {w, -w}, {-w, w}, {w, w}};
      for (const ImVec2& o : offsets) text_at(X + o.x, Y + o.y, layer.outline_color);
    }
    // Only vertices from here on, the main letters, get the gradient; shadow and outline keep flat
    // colours.
    const int text_vertex = draw_list->VtxBuffer.Size;
    text_at(X, Y, layer.color != 0 ? layer.color : default_color);

    if (!layer.gradient.empty()) {
      ApplyVerticalGradient(draw_list, text_vertex, draw_list->VtxBuffer.Size, Y + 0.12f * g,
                            Y + 0.9f * g, layer.gradient);
    }
    if (i < images.size() && images[i].texture) {
      const WordmarkImage& image = images[i];
      const ImVec2 corner(X - image.pad, Y - image.pad);
      draw_list->AddImage(image.texture->imgui_texture_id(), corner,
                          ImVec2(corner.x + image.size.x, corner.y + image.size.y), ImVec2(0, 0),
                          ImVec2(1, 1), layer.texture_color);
    }

    // Slant and stretch move everything but the plate; rotation turns the plate too.
    const int end_vertex = draw_list->VtxBuffer.Size;
    ImDrawVert* const v = draw_list->VtxBuffer.Data;
    if (layer.scale_x != 1 || slant != 0) {
      const float baseline = Y + 0.78f * g;
      for (int k = letters_vertex; k < end_vertex; ++k) {
        // Stretch is about X; slant pivots on a baseline 0.78 g below Y: with g 40 and 10 degrees,
        // tan is about 0.176 and a vertex at Y, 31.2 px above the baseline, moves about 5.5 px
        // right.
        v[k].pos.x = X + (v[k].pos.x - X) * layer.scale_x + (baseline - v[k].pos.y) * slant;
      }
    }
    float extra_height = 0;
    if (layer.rotate != 0) {
      // With screen y growing downward, the negated angle turns a positive rotate
      // counter-clockwise, about the plate's left edge at mid-height.
      const float theta = -layer.rotate * kPi / 180.0f;
      const float cos_t = std::cos(theta);
      const float sin_t = std::sin(theta);
      const ImVec2 pivot(x, top + line_height / 2);
      for (int k = first_vertex; k < end_vertex; ++k) {
        const float dx = v[k].pos.x - pivot.x;
        const float dy = v[k].pos.y - pivot.y;
        v[k].pos = ImVec2(pivot.x + dx * cos_t - dy * sin_t, pivot.y + dx * sin_t + dy * cos_t);
      }
      // 200 px wide at 10 degrees adds about 17 px to the height counted below.
      extra_height = (right - x) * std::fabs(sin_t) * 0.5f;
    }

    previous_right = right + layer.plate_pad_x;
    previous_bottom = top + line_height;
    y = std::max(top + line_height + extra_height, y);
    has_previous = true;
  }
  // Height from origin.y to the lowest bottom reached, with rotation counted only by its
  // allowance; 0 when every layer is skipped.
  return y - origin.y;
}

}  // namespace vyr::launcher
