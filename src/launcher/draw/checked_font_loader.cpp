#include "launcher/draw/checked_font_loader.h"

#include <imgui_internal.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

#include "launcher/draw/font_file_check.h"

namespace vyr::launcher {
namespace {

// The rasterizer's time grows with a glyph's points, about 80 ns each at text sizes. Glyphs
// of up to kFreeGlyphPoints load freely: real fonts hold few larger ones (DejaVu Sans: 22 of
// its 6253 glyphs, 7540 points together, the largest 904; Droid Sans Fallback: 3 of 49382).
// Larger ones, up to the check's 4096, draw from the font source's allowance, so that a font
// whose every glyph is heavy costs the first frame that shows 2000 of them at most about
// 2000 x 256 + 2^20 points (some 0.13 s of rasterizing) rather than seconds; past the
// allowance they are missing.
constexpr uint32_t kFreeGlyphPoints = 256;
constexpr uint64_t kHeavyGlyphAllowance = uint64_t{1} << 20;

const ImFontLoader& Reader() { return *ImFontAtlasGetFontLoaderForStbTruetype(); }

// One font source's check, beside the reader's own data for that source.
struct SourceData {
  CheckedFont font;
  void* reader_data;
  uint64_t heavy_points_left = kHeavyGlyphAllowance;
};

SourceData* Data(ImFontConfig* src) { return static_cast<SourceData*>(src->FontLoaderData); }

// What the loader keeps for one baked size, after the reader's own data for it: the heavy
// points charged to the size, which go back to its source's allowance when Dear ImGui
// discards the size (the atlas guard empties a full atlas), so that the same glyphs bake
// again. The source is kept too: a size may be discarded while the reader's data stands in
// the source's place (ReaderDataIn).
struct SizeCharge {
  SourceData* source = nullptr;
  uint64_t heavy_points = 0;
};

// Dear ImGui lays the sources' data for a size end to end, so this one may be unaligned.
char* ChargeIn(void* baked_data) {
  return static_cast<char*>(baked_data) + Reader().FontBakedSrcLoaderDataSize;
}
SizeCharge LoadCharge(void* baked_data) {
  SizeCharge charge;
  std::memcpy(&charge, ChargeIn(baked_data), sizeof charge);
  return charge;
}
void StoreCharge(void* baked_data, const SizeCharge& charge) {
  std::memcpy(ChargeIn(baked_data), &charge, sizeof charge);
}

// The reader finds its own data in the source while it runs. Of this loader's functions, only
// FontBakedDestroy can be reached for the same source meanwhile (loading a glyph may discard
// other baked sizes), and it finds the source through the size's own data; the reader has
// no FontBakedDestroy.
class ReaderDataIn {
 public:
  explicit ReaderDataIn(ImFontConfig* src) : src_(src), ours_(src->FontLoaderData) {
    src_->FontLoaderData = Data(src)->reader_data;
  }
  ~ReaderDataIn() { src_->FontLoaderData = ours_; }
  ReaderDataIn(const ReaderDataIn&) = delete;
  ReaderDataIn& operator=(const ReaderDataIn&) = delete;

 private:
  ImFontConfig* src_;
  void* ours_;
};

bool FontSrcInit(ImFontAtlas* atlas, ImFontConfig* src) {
  if (!src->FontData || src->FontDataSize <= 0) return false;
  const std::span<const uint8_t> bytes(static_cast<const uint8_t*>(src->FontData),
                                       static_cast<size_t>(src->FontDataSize));
  std::optional<CheckedFont> font = CheckedFont::Open(bytes);
  if (!font || !Reader().FontSrcInit(atlas, src)) return false;
  src->FontLoaderData = IM_NEW(SourceData){std::move(*font), src->FontLoaderData};
  return true;
}

void FontSrcDestroy(ImFontAtlas* atlas, ImFontConfig* src) {
  SourceData* data = Data(src);
  if (!data) return;
  src->FontLoaderData = data->reader_data;
  Reader().FontSrcDestroy(atlas, src);
  IM_DELETE(data);
  src->FontLoaderData = nullptr;
}

// The check looks the character up as the reader does, so the reader need not.
bool FontSrcContainsGlyph(ImFontAtlas*, ImFontConfig* src, ImWchar codepoint) {
  return Data(src)->font.GlyphIndex(codepoint) != 0;
}

bool FontBakedInit(ImFontAtlas* atlas, ImFontConfig* src, ImFontBaked* baked, void* baked_data) {
  StoreCharge(baked_data, SizeCharge{Data(src), 0});
  ReaderDataIn reader(src);
  return Reader().FontBakedInit(atlas, src, baked, baked_data);
}

void FontBakedDestroy(ImFontAtlas*, ImFontConfig*, ImFontBaked*, void* baked_data) {
  const SizeCharge charge = LoadCharge(baked_data);
  if (charge.source) charge.source->heavy_points_left += charge.heavy_points;
}

// A font without an ellipsis gets one made from three copies of its '.' glyph's pixels (or
// those of U+FF0E), and Dear ImGui reads outside its rectangle list when that glyph has
// none. A blank dot draws as the fallback instead, and the ellipsis as three of those.
bool IsDot(ImWchar codepoint) { return codepoint == '.' || codepoint == 0xFF0E; }
bool Blank(const GlyphBox& box) { return box.x0 >= box.x1 || box.y0 >= box.y1; }

// Also when only the advance is asked for (large sizes): the reader reads the glyph's box.
// A heavy glyph is charged to the allowance when it is rasterized.
bool FontBakedLoadGlyph(ImFontAtlas* atlas, ImFontConfig* src, ImFontBaked* baked, void* baked_data,
                        ImWchar codepoint, ImFontGlyph* out_glyph, float* out_advance_x) {
  SourceData& data = *Data(src);
  const uint16_t glyph = data.font.GlyphIndex(codepoint);
  if (glyph == 0) return false;
  const std::optional<CheckedGlyph> checked = data.font.CheckGlyph(glyph);
  if (!checked) return false;
  if (IsDot(codepoint) && Blank(checked->box)) return false;
  if (checked->points > kFreeGlyphPoints) {
    if (checked->points > data.heavy_points_left) return false;
    if (out_glyph) {
      data.heavy_points_left -= checked->points;
      SizeCharge charge = LoadCharge(baked_data);
      charge.heavy_points += checked->points;
      StoreCharge(baked_data, charge);
    }
  }
  ReaderDataIn reader(src);
  return Reader().FontBakedLoadGlyph(atlas, src, baked, baked_data, codepoint, out_glyph,
                                     out_advance_x);
}

ImFontLoader MakeLoader() {
  ImFontLoader loader = Reader();
  loader.Name = "stb_truetype, checked";
  loader.FontSrcInit = FontSrcInit;
  loader.FontSrcDestroy = FontSrcDestroy;
  loader.FontSrcContainsGlyph = FontSrcContainsGlyph;
  loader.FontBakedInit = FontBakedInit;
  IM_ASSERT(!loader.FontBakedDestroy && "the reader's data would not be in place for it");
  loader.FontBakedDestroy = FontBakedDestroy;
  loader.FontBakedLoadGlyph = FontBakedLoadGlyph;
  loader.FontBakedSrcLoaderDataSize += sizeof(SizeCharge);
  return loader;
}

}  // namespace

const ImFontLoader* CheckedFontLoader() {
  static const ImFontLoader loader = MakeLoader();
  return &loader;
}

}  // namespace vyr::launcher
