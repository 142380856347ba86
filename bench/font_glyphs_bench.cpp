// What the font check and the glyphs cost: checking a font file's structure (what start-up
// pays per file) against checking every character's look-up and every glyph's outline too
// (what it paid before they were checked one by one as they bake), and baking new glyphs at
// 15 px, as a frame that first shows them does: real glyphs, and glyphs holding as many
// points as load freely (256, as the check counts them) or as the check lets them hold at all
// (4096). Arguments: the number of different characters baked.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "launcher/draw/font_file_check.h"
#include "launcher/draw/fonts.h"
#include "support/star_font.h"

namespace vyr::launcher {
namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<uint8_t> ReadBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_CheckFontStructure(benchmark::State& state) {
  const std::vector<uint8_t> bytes = ReadBytes(kDejaVu);
  for (auto _ : state) benchmark::DoNotOptimize(CheckedFont::Open(bytes).has_value());
}
BENCHMARK(BM_CheckFontStructure)->Unit(benchmark::kMillisecond);

void BM_CheckFontFileWithEveryGlyph(benchmark::State& state) {
  const std::vector<uint8_t> bytes = ReadBytes(kDejaVu);
  for (auto _ : state) benchmark::DoNotOptimize(CheckFontFile(bytes));
}
BENCHMARK(BM_CheckFontFileWithEveryGlyph)->Unit(benchmark::kMillisecond);

// The first `count` characters the font maps, from U+0021 up.
std::vector<ImWchar> MappedCharacters(const std::vector<uint8_t>& bytes, int64_t count) {
  std::optional<CheckedFont> font = CheckedFont::Open(bytes);
  std::vector<ImWchar> characters;
  for (uint32_t c = 0x21; c <= 0xFFFF && static_cast<int64_t>(characters.size()) < count; ++c) {
    if (font && font->GlyphIndex(c) != 0) characters.push_back(static_cast<ImWchar>(c));
  }
  return characters;
}

// A fresh atlas each time, so every glyph is new.
void BakeGlyphs(benchmark::State& state, const std::vector<uint8_t>& bytes) {
  const std::vector<ImWchar> characters = MappedCharacters(bytes, state.range(0));
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  GlyphRangeList ranges;
  for (auto _ : state) {
    state.PauseTiming();
    auto atlas = std::make_unique<ImFontAtlas>();
    ImFont* font = AddFontFromBytes(atlas.get(), text, "font.ttf", 15, 1, ranges);
    ImFontBaked* baked = font->GetFontBaked(15);
    state.ResumeTiming();
    for (const ImWchar c : characters) benchmark::DoNotOptimize(baked->FindGlyph(c));
    state.PauseTiming();
    atlas.reset();
    state.ResumeTiming();
  }
  state.counters["glyphs"] = static_cast<double>(characters.size());
}

void BM_BakeDejaVuGlyphs(benchmark::State& state) { BakeGlyphs(state, ReadBytes(kDejaVu)); }
BENCHMARK(BM_BakeDejaVuGlyphs)->Arg(400)->Arg(2000)->Unit(benchmark::kMillisecond);

// Glyphs of 256 points, the most that load without drawing from the font's allowance.
void BM_BakeGlyphsAtTheFreeBound(benchmark::State& state) {
  BakeGlyphs(state, testing::MakeStarFont(ReadBytes(kDejaVu), 256, 1, 1));
}
BENCHMARK(BM_BakeGlyphsAtTheFreeBound)->Arg(400)->Arg(2000)->Unit(benchmark::kMillisecond);

// Glyphs of 4096 points: those past the font's allowance are missing.
void BM_BakeGlyphsAtThePointBound(benchmark::State& state) {
  BakeGlyphs(state, testing::MakeStarFont(ReadBytes(kDejaVu), 4096, 1, 1));
}
BENCHMARK(BM_BakeGlyphsAtThePointBound)->Arg(400)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vyr::launcher
