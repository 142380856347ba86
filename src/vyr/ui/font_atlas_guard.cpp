#include "vyr/ui/font_atlas_guard.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>

#include <imgui_internal.h>
// The packer's context is Dear ImGui's private copy of stb_rect_pack's; its layout is the
// header's (declarations only: the code is Dear ImGui's own).
#include <imstb_rectpack.h>

#include "vyr/ui/largest_glyph_box.h"

namespace vyr::ui {

struct FontAtlasGuard::Loader : ImFontLoader {
  FontAtlasGuard* guard = nullptr;
  const ImFontLoader* inner = nullptr;
};

struct FontAtlasGuard::Source {
  const ImFontConfig* src = nullptr;
  // Read from the glyph headers when first needed: the walk touches the whole font file.
  bool bound_read = false;
  std::optional<GlyphBoxBound> bound;

  const std::optional<GlyphBoxBound>& Bound() {
    if (!bound_read && src->FontData && src->FontDataSize > 0) {
      bound = LargestGlyphBox(std::span(static_cast<const uint8_t*>(src->FontData),
                                        static_cast<size_t>(src->FontDataSize)),
                              src->FontNo);
    }
    bound_read = true;
    return bound;
  }
};

namespace {

// A baked size's index entry for a character not looked up yet, and for one its loaders did
// not give (Dear ImGui's values, private to imgui_draw.cpp).
constexpr ImU16 kGlyphNotLookedUp = 0xFFFF;
constexpr ImU16 kGlyphNotFound = 0xFFFE;

const ImFontLoader& InnerOf(const ImFontConfig* src) {
  return *static_cast<const FontAtlasGuard::Loader*>(src->FontLoader)->inner;
}

bool FontSrcInit(ImFontAtlas* atlas, ImFontConfig* src) {
  const ImFontLoader& inner = InnerOf(src);
  return !inner.FontSrcInit || inner.FontSrcInit(atlas, src);
}

void FontSrcDestroy(ImFontAtlas* atlas, ImFontConfig* src) {
  const ImFontLoader& inner = InnerOf(src);
  if (inner.FontSrcDestroy) inner.FontSrcDestroy(atlas, src);
}

bool FontSrcContainsGlyph(ImFontAtlas* atlas, ImFontConfig* src, ImWchar codepoint) {
  const ImFontLoader& inner = InnerOf(src);
  return inner.FontSrcContainsGlyph && inner.FontSrcContainsGlyph(atlas, src, codepoint);
}

void FontBakedDestroy(ImFontAtlas* atlas, ImFontConfig* src, ImFontBaked* baked,
                      void* loader_data) {
  const ImFontLoader& inner = InnerOf(src);
  if (inner.FontBakedDestroy) inner.FontBakedDestroy(atlas, src, baked, loader_data);
}

// Whether stb_rect_pack's skyline packer places a w x h box (padding included) in `c`: it
// tries the left edge of every skyline node and takes the highest node under the box.
bool SkylineFits(const stbrp_context& c, int w, int h) {
  if (c.align > 1) w = (w + c.align - 1) / c.align * c.align;
  if (w > c.width || h > c.height || !c.free_head) return false;
  for (const stbrp_node* node = c.active_head; node && node->x + w <= c.width; node = node->next) {
    int y = 0;
    for (const stbrp_node* n = node; n && n->x < node->x + w; n = n->next) y = std::max(y, n->y);
    if (y + h <= c.height) return true;
  }
  return false;
}

bool AtLargestSize(const ImFontAtlas* atlas) {
  return atlas->TexData->Width >= atlas->TexMaxWidth &&
         atlas->TexData->Height >= atlas->TexMaxHeight;
}

// Below half its largest size each way, a texture that has no room for a glyph of at most
// half that size grows to take it, as Dear ImGui grows it, without reaching its limit.
bool NearLargestSize(const ImFontAtlas* atlas) {
  return atlas->TexData->Width * 2 >= atlas->TexMaxWidth ||
         atlas->TexData->Height * 2 >= atlas->TexMaxHeight;
}

}  // namespace

FontAtlasGuard::FontAtlasGuard(ImFontAtlas* atlas) : atlas_(atlas) {}

FontAtlasGuard::~FontAtlasGuard() = default;

void FontAtlasGuard::Install() {
  sources_.clear();
  for (ImFontConfig& src : atlas_->Sources) {
    const ImFontLoader* current = src.FontLoader ? src.FontLoader : atlas_->FontLoader;
    if (!current) continue;
    const bool guarded = std::any_of(loaders_.begin(), loaders_.end(),
                                     [&](const auto& loader) { return loader.get() == current; });
    if (!guarded) {
      auto it = std::find_if(loaders_.begin(), loaders_.end(),
                             [&](const auto& loader) { return loader->inner == current; });
      if (it == loaders_.end()) {
        auto loader = std::make_unique<Loader>();
        loader->Name = "guarded";
        loader->FontSrcInit = FontSrcInit;
        loader->FontSrcDestroy = FontSrcDestroy;
        loader->FontSrcContainsGlyph = FontSrcContainsGlyph;
        loader->FontBakedInit = FontBakedInit;
        loader->FontBakedDestroy = FontBakedDestroy;
        loader->FontBakedLoadGlyph = FontBakedLoadGlyph;
        loader->FontBakedSrcLoaderDataSize = current->FontBakedSrcLoaderDataSize;
        loader->guard = this;
        loader->inner = current;
        it = loaders_.insert(loaders_.end(), std::move(loader));
      }
      src.FontLoader = it->get();
    }
    Source source;
    source.src = &src;
    sources_.push_back(source);
  }
}

void FontAtlasGuard::SetFullCallback(std::function<void(int, int)> callback) {
  full_callback_ = std::move(callback);
}

void FontAtlasGuard::BeginFrame() {
  made_space_this_frame_ = false;
  started_with_reset_ = false;
  ImFontAtlasBuilder* builder = atlas_->Builder;
  if (reset_wanted_ && builder) {
    // Everything is baked anew in the order the frame draws it, in a texture only as large
    // as that needs.
    reset_wanted_ = false;
    started_with_reset_ = true;
    frames_since_reset_ = 0;
    refused_.clear();
    ImFontAtlasBuildDiscardBakes(atlas_, 0);
    atlas_->CompactCache();
    return;
  }
  // Dear ImGui remembers a glyph its loader refused as missing from the font; this one only
  // lacked room, so it is asked for again.
  for (const Refusal& refusal : refused_) {
    if (!builder) break;
    auto* baked = static_cast<ImFontBaked*>(builder->BakedMap.GetVoidPtr(refusal.baked_id));
    const int c = refusal.codepoint;
    if (!baked || c >= baked->IndexLookup.Size || baked->IndexLookup[c] != kGlyphNotFound) {
      continue;
    }
    baked->IndexLookup[c] = kGlyphNotLookedUp;
    baked->IndexAdvanceX[c] = -1.0f;
  }
  refused_.clear();
}

bool FontAtlasGuard::EndFrame() {
  ++frames_since_reset_;
  if (refused_.empty()) {
    last_reset_failed_ = false;
    return false;
  }
  // A frame that started empty and still had no room draws more than the atlas holds:
  // baking it all again each frame would change nothing, so that waits.
  if (started_with_reset_) last_reset_failed_ = true;
  reset_wanted_ =
      !started_with_reset_ && (!last_reset_failed_ || frames_since_reset_ >= kFramesBetweenResets);
  return reset_wanted_;
}

FontAtlasGuard::Source* FontAtlasGuard::FindSource(const ImFontConfig* src) {
  for (Source& source : sources_) {
    if (source.src == src) return &source;
  }
  return nullptr;
}

bool FontAtlasGuard::MakeRoom(int w, int h) {
  ImFontAtlasBuilder* builder = atlas_->Builder;
  const auto& pack = *reinterpret_cast<const stbrp_context*>(&builder->PackContext);
  const int pad = atlas_->TexGlyphPadding;
  w += pad;
  h += pad;
  // Each pass grows the texture or packs it again; both stop at the largest size.
  for (int pass = 0; pass < 32; ++pass) {
    // Every skyline node lies at or below the highest packed box.
    if (builder->MaxRectBounds.y + h <= pack.height && w <= pack.width && pack.free_head) {
      return true;
    }
    if (SkylineFits(pack, w, h)) return true;
    if (!AtLargestSize(atlas_)) {
      ImFontAtlasTextureMakeSpace(atlas_);
      continue;
    }
    // At the largest size: sizes not drawn lately go, and the rest is packed again, once a
    // frame (it copies the whole texture).
    if (made_space_this_frame_) return false;
    made_space_this_frame_ = true;
    ImFontAtlasBuildDiscardBakes(atlas_, 2);
    if (builder->RectsDiscardedSurface == 0) return false;
    ImFontAtlasTextureRepack(atlas_, atlas_->TexData->Width, atlas_->TexData->Height);
  }
  return false;
}

void FontAtlasGuard::PreloadFallback(ImFontBaked* baked, ImWchar codepoint) {
  const ImWchar fallback = baked->ContainerFont->FallbackChar;
  if (fallback == 0 || codepoint == fallback || baked->FallbackGlyphIndex != -1 ||
      baked->IsGlyphLoaded(fallback)) {
    return;
  }
  const bool no_fallback = baked->LoadNoFallback;
  baked->FindGlyphNoFallback(fallback);
  baked->LoadNoFallback = no_fallback;
}

void FontAtlasGuard::Refuse(ImFontBaked* baked, ImWchar codepoint) {
  refused_.push_back({baked->BakedId, codepoint});
  if (++refused_total_ == 1 && full_callback_) {
    full_callback_(atlas_->TexMaxWidth, atlas_->TexMaxHeight);
  }
}

bool FontAtlasGuard::FontBakedInit(ImFontAtlas* atlas, ImFontConfig* src, ImFontBaked* baked,
                                   void* loader_data) {
  baked->LoadNoRenderOnLayout = true;
  const ImFontLoader& inner = InnerOf(src);
  return !inner.FontBakedInit || inner.FontBakedInit(atlas, src, baked, loader_data);
}

bool FontAtlasGuard::FontBakedLoadGlyph(ImFontAtlas* atlas, ImFontConfig* src, ImFontBaked* baked,
                                        void* loader_data, ImWchar codepoint,
                                        ImFontGlyph* out_glyph, float* out_advance_x) {
  const auto& loader = *static_cast<const Loader*>(src->FontLoader);
  FontAtlasGuard& guard = *loader.guard;
  const ImFontLoader& inner = *loader.inner;
  auto load = [&] {
    return inner.FontBakedLoadGlyph(atlas, src, baked, loader_data, codepoint, out_glyph,
                                    out_advance_x);
  };
  // Only rasterising packs, and far from its largest size the texture always has room.
  if (!out_glyph || !NearLargestSize(atlas)) return load();
  // A source whose font data gives no glyph boxes (not TrueType outlines) loads as before.
  Source* source = guard.FindSource(src);
  if (!source || !source->Bound()) return load();
  // A glyph the font lacks packs nothing.
  if (inner.FontSrcContainsGlyph && !inner.FontSrcContainsGlyph(atlas, src, codepoint)) {
    return load();
  }
  // The largest glyph's box at this size, as the loader rounds it: at most one pixel more
  // each way than the scaled box, and the oversampling's extra columns and rows.
  const GlyphBoxBound& bound = *source->Bound();
  const int units = src->SizePixels > 0 ? bound.line_height : bound.units_per_em;
  if (units <= 0) return load();
  int oversample_h = 1, oversample_v = 1;
  ImFontAtlasBuildGetOversampleFactors(src, baked, &oversample_h, &oversample_v);
  const double scale =
      static_cast<double>(baked->Size) * src->RasterizerDensity * baked->RasterizerDensity / units;
  const double w = std::ceil(bound.width * scale * oversample_h) + oversample_h + 1;
  const double h = std::ceil(bound.height * scale * oversample_v) + oversample_v + 1;
  // A font with a glyph that large at this size is not held back: no room could be promised.
  if (w > atlas->TexMaxWidth / 2 || h > atlas->TexMaxHeight / 2) return load();

  // Baked only now: any earlier would cost each size its index up to U+FFFD at once, a few
  // hundred kB of fresh memory per size at start.
  guard.PreloadFallback(baked, codepoint);
  if (!guard.MakeRoom(static_cast<int>(w), static_cast<int>(h))) {
    guard.Refuse(baked, codepoint);
    return false;
  }
  return load();
}

}  // namespace vyr::ui
