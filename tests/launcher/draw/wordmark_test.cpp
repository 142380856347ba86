#include "launcher/draw/wordmark.h"

#include <gtest/gtest.h>
#include <toml++/toml.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "launcher/draw/widget_colors.h"
#include "wordmark_fixture.h"

namespace vyr::launcher {
namespace {

constexpr ImU32 kRed = IM_COL32(255, 0, 0, 255);
constexpr ImU32 kInk = IM_COL32(20, 22, 27, 255);
constexpr ImU32 kDefault = IM_COL32(230, 232, 236, 255);
// Where text is drawn only to be counted: well inside the window's clip rectangle.
const ImVec2 kAway(100, 100);

struct FakeTexture : ui::ImmediateTexture {
  FakeTexture() : ImmediateTexture(1, 1) {}
};

class WordmarkDrawTest : public testing::WordmarkFontsTest {
 protected:
  void SetUp() override {
    const std::vector<SizedFont> fonts = LoadFonts({28, 20});
    font28_ = fonts[0];
    font20_ = fonts[1];
  }

  struct Drawn {
    std::vector<ImDrawVert> vertices;
    std::vector<ImTextureID> textures;  // of the draw commands, in order
    float height = 0;
  };
  // What one DrawWordmark call adds to a window's draw list.
  Drawn Draw(const std::vector<WordmarkLayer>& layers, const std::vector<SizedFont>& fonts,
             const std::vector<WordmarkImage>& images = {}, ImVec2 origin = ImVec2(22, 26)) {
    Drawn drawn;
    imgui_.BeginFrame();
    ImDrawList* draw_list = ImGui::GetWindowDrawList();
    const int first = draw_list->VtxBuffer.Size;
    const int first_cmd = draw_list->CmdBuffer.Size;
    drawn.height = DrawWordmark(draw_list, origin, layers, fonts, images, kDefault);
    drawn.vertices.assign(draw_list->VtxBuffer.begin() + first, draw_list->VtxBuffer.end());
    for (int c = std::max(0, first_cmd - 1); c < draw_list->CmdBuffer.Size; ++c) {
      drawn.textures.push_back(draw_list->CmdBuffer[c].TexRef.GetTexID());
    }
    imgui_.EndFrame();
    return drawn;
  }
  // The vertices of the layer's text drawn plainly at `pos` in `color`.
  std::vector<ImDrawVert> Text(SizedFont font, const WordmarkLayer& layer, ImVec2 pos,
                               ImU32 color = kDefault) {
    imgui_.BeginFrame();
    ImDrawList* draw_list = ImGui::GetWindowDrawList();
    const int first = draw_list->VtxBuffer.Size;
    DrawTrackedText(draw_list, font, pos, color, layer, layer.tracking * font.size, true);
    std::vector<ImDrawVert> v(draw_list->VtxBuffer.begin() + first, draw_list->VtxBuffer.end());
    imgui_.EndFrame();
    return v;
  }
  static float Width(SizedFont font, const WordmarkLayer& layer) {
    return DrawTrackedText(nullptr, font, {}, 0, layer, layer.tracking * font.size, false);
  }
  static WordmarkLayer Plated(std::string text, float pad_x, float pad_y) {
    WordmarkLayer layer = Layer(std::move(text));
    layer.plate_color = kRed;
    layer.plate_pad_x = pad_x;
    layer.plate_pad_y = pad_y;
    return layer;
  }
  static void ExpectAt(const ImDrawVert& v, float x, float y, const char* what) {
    EXPECT_NEAR(v.pos.x, x, 1e-3f) << what;
    EXPECT_NEAR(v.pos.y, y, 1e-3f) << what;
  }

  SizedFont font28_;
  SizedFont font20_;
};

TEST_F(WordmarkDrawTest, TrackedTextWidthsAreAdvancesPlusSpacing) {
  auto advance = [this](const char* s) {
    return font28_.font->CalcTextSizeA(28, FLT_MAX, 0, s, s + std::strlen(s)).x;
  };
  const struct {
    const char* text;
    float spacing;
    float width;
  } cases[] = {
      {"", 5, 0},
      {"A", 5, advance("A")},
      {"Ж", 5, advance("Ж")},
      {"AB", 3.5f, advance("A") + advance("B") + 3.5f},
      {"AB", -4, advance("A") + advance("B") - 4},
      {"ABC", 2, advance("A") + advance("B") + advance("C") + 4},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(DrawTrackedText(nullptr, font28_, {}, 0, Layer(c.text), c.spacing, false),
                    c.width)
        << c.text;
  }
  EXPECT_EQ(DrawTrackedText(nullptr, SizedFont{}, {}, 0, Layer("A"), 0, false), 0.0f);

  // Each character is drawn at its own pen position, floored; measuring draws nothing.
  WordmarkLayer ab = Layer("AB");
  ab.tracking = 3.5f / 28;
  imgui_.BeginFrame();
  ImDrawList* draw_list = ImGui::GetWindowDrawList();
  const int first = draw_list->VtxBuffer.Size;
  DrawTrackedText(draw_list, font28_, ImVec2(10.5f, 20), kDefault, ab, 3.5f, false);
  EXPECT_EQ(draw_list->VtxBuffer.Size, first);
  imgui_.EndFrame();
  const std::vector<ImDrawVert> both = Text(font28_, ab, ImVec2(10.5f, 20));
  const std::vector<ImDrawVert> b =
      Text(font28_, Layer("B"), ImVec2(10.5f + std::floor(advance("A") + 3.5f), 20));
  ASSERT_EQ(both.size(), 8u);
  ASSERT_EQ(b.size(), 4u);
  for (int i = 0; i < 4; ++i) ExpectAt(both[4 + i], b[i].pos.x, b[i].pos.y, "B");
}

// Plate from (x, top) to (right + pad_x, top + line height); text at the floored origin
// inside the pads; the block is one line high.
TEST_F(WordmarkDrawTest, PlacesPlateAndTextFromTheOriginIndentAndPads) {
  WordmarkLayer layer = Plated("KES", 12, 6);
  layer.indent = 5;
  const Drawn drawn = Draw({layer}, {font28_}, {}, ImVec2(22.5f, 26.5f));
  const float line = 1.04f * 28 + 12;
  const float X = std::floor(22.5f + 5 + 12);  // 39
  const float Y = std::floor(26.5f + 6);       // 32
  const float right = X + Width(font28_, layer);
  ASSERT_GE(drawn.vertices.size(), 4u);
  ExpectAt(drawn.vertices[0], 27.5f, 26.5f, "plate top-left");
  ExpectAt(drawn.vertices[2], right + 12, 26.5f + line, "plate bottom-right");
  EXPECT_EQ(drawn.vertices[0].col, kRed);
  const std::vector<ImDrawVert> text = Text(font28_, layer, ImVec2(X, Y));
  ASSERT_EQ(drawn.vertices.size(), 4 + text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    ExpectAt(drawn.vertices[4 + i], text[i].pos.x, text[i].pos.y, "text");
    EXPECT_EQ(drawn.vertices[4 + i].col, kDefault);  // colour 0: the caller's colour
  }
  EXPECT_FLOAT_EQ(drawn.height, line);
}

// A same-line layer starts 8 right of the previous plate's edge and shares its bottom; the
// next plain layer goes below the line; a first layer marked same-line starts at the origin.
TEST_F(WordmarkDrawTest, SameLineLayersShareTheBottomLine) {
  WordmarkLayer first = Plated("KES", 12, 6);
  WordmarkLayer second = Plated("II", 8, 2);
  second.same_line = true;
  second.indent = 6;
  WordmarkLayer third = Plated("RISING", 0, 0);
  const Drawn drawn = Draw({first, second, third}, {font28_, font20_, font20_});
  const float line1 = 1.04f * 28 + 12;
  const float line2 = 1.04f * 20 + 4;
  const float right1 = std::floor(22 + 12) + Width(font28_, first);
  const size_t second_plate = 4 + Text(font28_, first, kAway).size();
  const size_t third_plate = second_plate + 4 + Text(font20_, second, kAway).size();
  ASSERT_GT(drawn.vertices.size(), third_plate);
  ExpectAt(drawn.vertices[second_plate], right1 + 12 + 8 + 6, 26 + line1 - line2, "second");
  EXPECT_NEAR(drawn.vertices[second_plate + 2].pos.y, 26 + line1, 1e-3f);
  ExpectAt(drawn.vertices[third_plate], 22, 26 + line1, "third");
  EXPECT_FLOAT_EQ(drawn.height, line1 + 1.04f * 20);

  const Drawn alone = Draw({second}, {font20_});
  ExpectAt(alone.vertices[0], 22 + 6, 26, "same-line first layer");
}

// Slant and stretch move shadow, outline, text and image about the text origin and the
// line at 0.78 of the size; the plate stays an upright rectangle.
TEST_F(WordmarkDrawTest, SlantAndStretchSpareThePlate) {
  FakeTexture texture;
  const WordmarkImage image{&texture, ImVec2(60, 30), 2};
  WordmarkLayer plain = Plated("KES", 12, 6);
  plain.texture_color = kInk;
  WordmarkLayer slanted = plain;
  slanted.shear = 10;
  slanted.scale_x = 1.5f;
  const Drawn a = Draw({plain}, {font28_}, {image});
  const Drawn b = Draw({slanted}, {font28_}, {image});
  ASSERT_EQ(a.vertices.size(), b.vertices.size());

  const float X = std::floor(22 + 12);
  const float Y = std::floor(26 + 6);
  const float slant = std::tan(10 * 3.1415927f / 180);
  const float right = X + Width(font28_, slanted) * 1.5f + slant * 28;
  ExpectAt(b.vertices[0], 22, 26, "plate");
  ExpectAt(b.vertices[1], right + 12, 26, "plate");
  ExpectAt(b.vertices[2], right + 12, 26 + 1.04f * 28 + 12, "plate");
  ExpectAt(b.vertices[3], 22, 26 + 1.04f * 28 + 12, "plate");
  for (size_t i = 4; i < a.vertices.size(); ++i) {
    const ImVec2 p = a.vertices[i].pos;
    ExpectAt(b.vertices[i], X + (p.x - X) * 1.5f + (Y + 0.78f * 28 - p.y) * slant, p.y, "moved");
  }

  // The image is the last quad: at the text origin less the pad, its size, tinted.
  const size_t n = a.vertices.size();
  ExpectAt(a.vertices[n - 4], X - 2, Y - 2, "image");
  ExpectAt(a.vertices[n - 2], X - 2 + 60, Y - 2 + 30, "image");
  EXPECT_EQ(a.vertices[n - 1].col, kInk);
  EXPECT_NE(std::find(a.textures.begin(), a.textures.end(), texture.imgui_texture_id()),
            a.textures.end());
  // No texture: no image.
  EXPECT_EQ(Draw({plain}, {font28_}, {WordmarkImage{}}).vertices.size(), n - 4);
}

// Rotation turns everything, the plate included, about the line's left middle, and adds
// half the turned width's height below the line.
TEST_F(WordmarkDrawTest, RotationTurnsAboutTheLineAndAddsHeight) {
  WordmarkLayer plain = Plated("KES", 12, 6);
  WordmarkLayer turned = plain;
  for (const float degrees : {90.0f, -6.0f}) {
    turned.rotate = degrees;
    const Drawn a = Draw({plain}, {font28_});
    const Drawn b = Draw({turned}, {font28_});
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    const float line = 1.04f * 28 + 12;
    const ImVec2 pivot(22, 26 + line / 2);
    const float theta = -degrees * 3.1415927f / 180;
    for (size_t i = 0; i < a.vertices.size(); ++i) {
      const float dx = a.vertices[i].pos.x - pivot.x;
      const float dy = a.vertices[i].pos.y - pivot.y;
      ExpectAt(b.vertices[i], pivot.x + dx * std::cos(theta) - dy * std::sin(theta),
               pivot.y + dx * std::sin(theta) + dy * std::cos(theta), "turned");
    }
    const float right = a.vertices[2].pos.x - 12;  // the plate's edge less its pad
    EXPECT_FLOAT_EQ(b.height, line + (right - 22) * std::fabs(std::sin(theta)) * 0.5f);
  }
  // A layer 100 wide from its start, turned 90 degrees, adds 50 below its line.
  WordmarkLayer hundred = Layer("AB");
  hundred.tracking = (100 - Width(font28_, hundred)) / 28;
  hundred.rotate = 90;
  EXPECT_NEAR(Draw({hundred}, {font28_}).height, 1.04f * 28 + 50, 1e-3f);
}

// Shadow first, then the eight outline copies in order, then the text; an outline of width
// 0 or less is not drawn.
TEST_F(WordmarkDrawTest, ShadowAndOutlineCopiesInOrder) {
  WordmarkLayer layer = Layer("KES");
  layer.color = kDefault;
  layer.outline_color = kInk;
  const float X = 22;
  const float Y = 26;
  const std::vector<ImDrawVert> text = Text(font28_, layer, ImVec2(X, Y));
  const size_t n = text.size();
  for (const float width : {0.0f, -1.0f}) {
    layer.outline_width = width;
    EXPECT_EQ(Draw({layer}, {font28_}).vertices.size(), n) << width;
  }
  layer.outline_width = 1.5f;
  layer.shadow_color = kRed;
  layer.shadow_x = 2;
  layer.shadow_y = 3;
  const Drawn drawn = Draw({layer}, {font28_});
  ASSERT_EQ(drawn.vertices.size(), 10 * n);
  const float w = 1.5f;
  const ImVec2 offsets[10] = {{2, 3},   {-w, 0}, {w, 0},  {0, -w}, {0, w},
                              {-w, -w}, {w, -w}, {-w, w}, {w, w},  {0, 0}};
  const ImU32 colors[10] = {kRed, kInk, kInk, kInk, kInk, kInk, kInk, kInk, kInk, kDefault};
  for (size_t copy = 0; copy < 10; ++copy) {
    const std::vector<ImDrawVert> expected =
        Text(font28_, layer, ImVec2(X + offsets[copy].x, Y + offsets[copy].y));
    for (size_t i = 0; i < n; ++i) {
      ExpectAt(drawn.vertices[copy * n + i], expected[i].pos.x, expected[i].pos.y, "copy");
      EXPECT_EQ(drawn.vertices[copy * n + i].col, colors[copy]) << copy;
    }
  }
}

// The gradient recolours the text alone, by height from 0.12 to 0.9 of the size below the
// text origin.
TEST_F(WordmarkDrawTest, GradientRecoloursTheTextOnly) {
  constexpr ImU32 kTop = IM_COL32(255, 226, 184, 255);
  constexpr ImU32 kBottom = IM_COL32(232, 132, 63, 255);
  WordmarkLayer layer = Layer("KES");
  layer.gradient = {kTop, kBottom};
  layer.outline_color = kInk;
  layer.outline_width = 1;
  const Drawn drawn = Draw({layer}, {font28_});
  const size_t n = Text(font28_, layer, kAway).size();
  ASSERT_EQ(drawn.vertices.size(), 9 * n);
  for (size_t i = 0; i < 8 * n; ++i) EXPECT_EQ(drawn.vertices[i].col, kInk);
  const float top = 26 + 0.12f * 28;
  const float bottom = 26 + 0.9f * 28;
  for (size_t i = 8 * n; i < 9 * n; ++i) {
    const ImDrawVert& v = drawn.vertices[i];
    const float t = std::clamp((v.pos.y - top) / (bottom - top), 0.0f, 1.0f);
    EXPECT_EQ(v.col, MixColor(kTop, kBottom, t)) << v.pos.y;
  }
}

// Layers without a font or a text are skipped and leave no trace in the placement.
TEST_F(WordmarkDrawTest, SkippedLayersDrawNothing) {
  WordmarkLayer same_line = Plated("II", 0, 0);
  same_line.same_line = true;
  EXPECT_EQ(Draw({Layer("KES"), Layer("TREL")}, {SizedFont{}, SizedFont{}}).height, 0.0f);
  EXPECT_TRUE(Draw({Layer("KES")}, {SizedFont{}}).vertices.empty());
  // A size Dear ImGui can't bake a font at is no font.
  for (const float size : {0.0f, 0.4f, -28.0f, NAN, 1e6f}) {
    EXPECT_TRUE(Draw({Layer("KES")}, {SizedFont{font28_.font, size}}).vertices.empty()) << size;
  }
  EXPECT_EQ(Draw({Layer("KES")}, {}).height, 0.0f);
  const Drawn drawn = Draw({Layer(""), same_line}, {font28_, font20_});
  ExpectAt(drawn.vertices[0], 22, 26, "after a skipped layer");
}

// Whatever numbers a description gives a layer, it is drawn with finite vertices and a
// finite height (a rotation of nan once gave the sidebar a NaN height and crashed it).
TEST_F(WordmarkDrawTest, HostileLayerNumbersDrawFinitely) {
  const char* const keys[] = {"size",     "tracking",    "indent",        "shear",
                              "scale_x",  "rotate",      "outline.width", "shadow.x",
                              "shadow.y", "plate.pad_x", "plate.pad_y"};
  for (const char* key : keys) {
    for (const char* value : {"nan", "inf", "-inf", "1e308", "-1e308"}) {
      const std::string layer = std::string(key) + " = " + value;
      Theme theme;
      ApplyThemeTable(toml::parse("[[wordmark]]\ntext = 'KESTREL'\noutline.color = '#000000'\n"
                                  "shadow.color = '#000000'\nplate.color = '#E8843F'\n" +
                                      layer,
                                  std::string_view("test")),
                      "/l", theme);
      ASSERT_EQ(theme.wordmark.size(), 1u) << layer;
      const Drawn drawn = Draw(theme.wordmark, {font28_});
      EXPECT_TRUE(std::isfinite(drawn.height)) << layer;
      EXPECT_FALSE(drawn.vertices.empty()) << layer;
      for (const ImDrawVert& v : drawn.vertices) {
        ASSERT_TRUE(std::isfinite(v.pos.x) && std::isfinite(v.pos.y)) << layer;
      }
    }
  }
}

}  // namespace
}  // namespace vyr::launcher
