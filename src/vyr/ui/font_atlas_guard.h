#pragma once
// Keeps Dear ImGui's dynamic font atlas within its largest texture (TexMaxWidth x
// TexMaxHeight) whatever the texts ask for.
//
// Dear ImGui bakes a glyph when it is first drawn and grows the atlas texture as needed; at
// its largest size a glyph it can't place stops the program on an assertion ("Out of texture
// memory") or, where assertions are off, is dropped for good: a text that comes later in the
// frame loses its letters for as long as the font size is in use. The guard sits in front of
// every font source's loader:
// - Measuring a text never bakes its glyphs, only drawing does (each baked size's
//   LoadNoRenderOnLayout), so a long list that is measured but not all drawn costs nothing.
// - Once the texture has grown to half its largest size either way, before a glyph is
//   rasterised it makes sure the atlas has room for the font's largest glyph (read from the
//   font's glyph headers then), the way Dear ImGui would: growing the texture, dropping sizes
//   not drawn in the last two frames and packing again. Where even that gives no room, the
//   glyph is refused and drawn as the font's fallback glyph, which is baked first while
//   there is room. A smaller texture always grows to take a glyph, so until then the guard
//   costs nothing.
// - A refused glyph is asked for again in the next frames. After a frame that refused
//   glyphs, the next starts from an empty atlas (all sizes dropped and the texture shrunk),
//   so that letters drawn in earlier frames give way to those drawn now, first come first
//   baked. When a frame that started empty still had no room (it draws more than the atlas
//   holds), the next reset waits kFramesBetweenResets frames: baking everything again each
//   frame would change nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <imgui.h>

struct ImFontBaked;
struct ImFontConfig;
struct ImFontLoader;

namespace vyr::ui {

class FontAtlasGuard {
 public:
  // Frames drawn after a reset that did not make room before the next reset.
  static constexpr int kFramesBetweenResets = 60;

  // The atlas's font sources load through the guard once installed: destroy the atlas (its
  // ImGui context) before the guard.
  explicit FontAtlasGuard(ImFontAtlas* atlas);
  ~FontAtlasGuard();
  FontAtlasGuard(const FontAtlasGuard&) = delete;
  FontAtlasGuard& operator=(const FontAtlasGuard&) = delete;

  // Puts the guard in front of the loader of every font source of the atlas; call after the
  // fonts were added, and again after the atlas was cleared and its fonts added anew. Each
  // loader a source had stays in use behind the guard. A source whose font data gives no
  // glyph boxes (not TrueType outlines) is loaded as before.
  void Install();

  // Between frames, before ImGui::NewFrame: glyphs refused in the last frame are asked for
  // again; after a frame that refused glyphs, the atlas starts empty when the last reset is
  // far enough back.
  void BeginFrame();
  // After a frame: true when the next frame would draw what this one could not (the atlas
  // is reset before it), so that one more frame is wanted.
  bool EndFrame();

  // Called on the first refused glyph of the guard's life, with the atlas's largest size.
  void SetFullCallback(std::function<void(int max_width, int max_height)> callback);

  // Glyphs refused so far.
  int64_t refused_glyphs() const { return refused_total_; }

  // The loader put in front of a source's own (internal).
  struct Loader;

 private:
  struct Source;
  struct Refusal {
    uint32_t baked_id;
    ImWchar codepoint;
  };

  Source* FindSource(const ImFontConfig* src);
  // Whether a box of w x h pixels can be packed now, making room as Dear ImGui would.
  bool MakeRoom(int w, int h);
  void PreloadFallback(ImFontBaked* baked, ImWchar codepoint);
  void Refuse(ImFontBaked* baked, ImWchar codepoint);

  static bool FontBakedInit(ImFontAtlas* atlas, ImFontConfig* src, ImFontBaked* baked,
                            void* loader_data);
  static bool FontBakedLoadGlyph(ImFontAtlas* atlas, ImFontConfig* src, ImFontBaked* baked,
                                 void* loader_data, ImWchar codepoint, ImFontGlyph* out_glyph,
                                 float* out_advance_x);

  ImFontAtlas* atlas_;
  std::vector<Source> sources_;
  std::vector<std::unique_ptr<Loader>> loaders_;  // one per loader put behind the guard
  std::vector<Refusal> refused_;                  // in the frame being drawn
  std::function<void(int, int)> full_callback_;
  int64_t refused_total_ = 0;
  int64_t frames_since_reset_ = kFramesBetweenResets;
  bool reset_wanted_ = false;        // before the next frame
  bool started_with_reset_ = false;  // the frame being drawn
  bool last_reset_failed_ = false;   // a frame that started empty had no room either
  bool made_space_this_frame_ = false;
};

}  // namespace vyr::ui
