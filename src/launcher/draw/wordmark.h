#pragma once
// The sidebar's title wordmark, drawn every frame from the theme's layers: each layer a run
// of text in its own font with letter spacing, an optional plate, a drop shadow, an
// eight-way outline, a colour or vertical gradient, a texture image over the letters, a
// slant, a horizontal stretch and a rotation. Layers stack downwards or continue on the
// same line. The texture images are made once per window (wordmark_raster.h).
#include <span>
#include <string>

#include <imgui.h>

#include "launcher/draw/fonts.h"
#include "launcher/model/theme.h"
#include "vyr/ui/immediate_drawer.h"

namespace vyr::launcher {

// What the window keeps per layer between making the textures and drawing.
struct WordmarkImage {
  ui::ImmediateTexture* texture = nullptr;  // not owned; null: the layer has no image
  ImVec2 size{0, 0};                        // logical pixels: pixel size / UI scale
  float pad = 0;  // the image's corner lies this far left of and above the text origin
};

// A layer never draws or measures more characters than this: past it a hostile title
// would fill the draw list with millions of vertices every frame.
inline constexpr int kMaxWordmarkChars = 256;

// Steps through a layer's text one UTF-8 character at a time, at most kMaxWordmarkChars,
// ending early at a character that decodes to no bytes:
//   for (WordmarkChars c(layer.text); c.Next();) use(c.index, c.begin, c.end);
class WordmarkChars {
 public:
  explicit WordmarkChars(const std::string& text)
      : end(text.data()), text_end_(text.data() + text.size()) {}
  bool Next();  // false when there is no further character

  int index = -1;               // of the current character, from 0
  unsigned int code = 0;        // its code point
  const char* begin = nullptr;  // its bytes
  const char* end;

 private:
  const char* text_end_;
};

// Draws the layer's text one character at a time at `pos` in `font` at its size, with
// `spacing` added between neighbouring characters, and returns its width (the advances plus
// the spacings). With `draw` false (the draw list may then be null) it only measures.
float DrawTrackedText(ImDrawList* draw_list, SizedFont font, ImVec2 pos, ImU32 color,
                      const WordmarkLayer& layer, float spacing, bool draw);

// Draws every layer that has a font and a text into `draw_list` with the block's top-left
// corner at `origin`, each in its font at that font's size; returns the block's height.
// `fonts` and `images` go index for index with `layers`; layers past the end of `fonts`, or
// whose font size Dear ImGui can't draw, are not drawn; a missing image is no image.
// `default_color` stands in for a layer colour of 0.
float DrawWordmark(ImDrawList* draw_list, ImVec2 origin, std::span<const WordmarkLayer> layers,
                   std::span<const SizedFont> fonts, std::span<const WordmarkImage> images,
                   ImU32 default_color);

}  // namespace vyr::launcher
