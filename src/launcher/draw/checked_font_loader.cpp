#include "launcher/draw/checked_font_loader.h"

#include <imgui_internal.h>

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "launcher/draw/font_file_check.h"

namespace vyr::launcher {
namespace {

const ImFontLoader& Reader() { return *ImFontAtlasGetFontLoaderForStbTruetype(); }

// One font source's check, beside the reader's own data for that source.
struct SourceData {
  CheckedFont font;
  void* reader_data;
};

SourceData* Data(ImFontConfig* src) { return static_cast<SourceData*>(src->FontLoaderData); }

// The reader finds its own data in the source while it runs. Nothing it calls back into the
// atlas reaches this loader's functions for the same source meanwhile: loading a glyph may
// discard other baked sizes, which calls FontBakedDestroy, and the reader has none.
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
  ReaderDataIn reader(src);
  return Reader().FontBakedInit(atlas, src, baked, baked_data);
}

// Also when only the advance is asked for (large sizes): the reader reads the glyph's box.
bool FontBakedLoadGlyph(ImFontAtlas* atlas, ImFontConfig* src, ImFontBaked* baked, void* baked_data,
                        ImWchar codepoint, ImFontGlyph* out_glyph, float* out_advance_x) {
  CheckedFont& font = Data(src)->font;
  const uint16_t glyph = font.GlyphIndex(codepoint);
  if (glyph == 0 || !font.CheckGlyph(glyph)) return false;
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
  loader.FontBakedLoadGlyph = FontBakedLoadGlyph;
  return loader;
}

}  // namespace

const ImFontLoader* CheckedFontLoader() {
  static const ImFontLoader loader = MakeLoader();
  return &loader;
}

}  // namespace vyr::launcher
