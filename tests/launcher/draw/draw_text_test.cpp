#include "launcher/draw/draw_text.h"

#include <cfloat>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "imgui_context.h"

namespace vyr::launcher {
namespace {

// An empty view without a pointer is an empty text, not "up to the terminating zero".
TEST(DrawText, EmptyViewIsAnEmptyText) {
  testing::ImGuiContextForTest imgui;
  imgui.BeginFrame();
  const SizedFont f = FontOrCurrent({});
  EXPECT_EQ(MeasureText(f, std::string_view()).x, 0);
  EXPECT_EQ(MeasureText(f, std::string_view()).y, f.size);
  EXPECT_GT(MeasureText(f, "Wide").x, MeasureText(f, "W").x);
  ImDrawList* draw_list = ImGui::GetWindowDrawList();
  const int vertices = draw_list->VtxBuffer.Size;
  DrawText(draw_list, f, ImVec2(10, 10), IM_COL32_WHITE, std::string_view());
  DrawText(draw_list, f, ImVec2(10, 10), IM_COL32_WHITE, std::string_view(), 100);  // wrapped
  EXPECT_EQ(draw_list->VtxBuffer.Size, vertices);
  imgui.EndFrame();
}

// `words` words of a few letters each, separated by spaces.
std::string Words(size_t words) {
  std::string text;
  for (size_t i = 0; i < words; ++i) text += i % 3 ? "lorem " : "ipsum ";
  return text;
}

// The vertices a draw command addresses from its offset: at most what 16-bit indices reach.
void ExpectEveryCommandAddressable(const ImDrawList* draw_list) {
  for (const ImDrawCmd& cmd : draw_list->CmdBuffer) {
    for (unsigned int i = 0; i < cmd.ElemCount; ++i) {
      const unsigned int vertex = cmd.VtxOffset + draw_list->IdxBuffer[cmd.IdxOffset + i];
      ASSERT_LT(vertex, static_cast<unsigned int>(draw_list->VtxBuffer.Size));
    }
  }
}

// One frame of the test window: what a test draws into its draw list.
class DrawTextFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    imgui_.BeginFrame();
    f_ = FontOrCurrent({});
    draw_list_ = ImGui::GetWindowDrawList();
    before_ = draw_list_->VtxBuffer.Size;
  }
  void TearDown() override { imgui_.EndFrame(); }
  int Drawn() const { return draw_list_->VtxBuffer.Size - before_; }

  testing::ImGuiContextForTest imgui_;
  SizedFont f_{};
  ImDrawList* draw_list_ = nullptr;
  int before_ = 0;
};

// A wrapped text of 40 000 characters: only the lines that fit in the 700-high display are
// drawn, so the text's quads stay far below the 65 536 vertices one draw command of 16-bit
// indices can address (a software renderer without vertex offsets draws text past them
// smeared over itself).
TEST_F(DrawTextFrame, LongWrappedTextDrawsOnlyTheLinesInSight) {
  const std::string text = Words(40000 / 6);
  const float height = DrawText(draw_list_, f_, ImVec2(864, 26), IM_COL32_WHITE, text, 216);
  const float lines_in_sight = (700 - 26) / f_.size + 1;
  EXPECT_GT(Drawn(), 0);
  EXPECT_LE(Drawn(), lines_in_sight * 216 / 2 * 4);
  // The height reaches past the display's bottom, as far as the lines were laid out.
  EXPECT_GE(26 + height, 700);
  EXPECT_LE(26 + height, 700 + 2 * f_.size);
  imgui_.EndFrame();
  ExpectEveryCommandAddressable(ImGui::GetDrawData()->CmdLists[0]);
  imgui_.BeginFrame();
}

// One unwrapped line of a million characters: what reaches the right edge is drawn.
TEST_F(DrawTextFrame, LongLineDrawsWhatReachesTheRightEdge) {
  DrawText(draw_list_, f_, ImVec2(10, 10), IM_COL32_WHITE, std::string(1 << 20, 'W'));
  const float w = MeasureText(f_, "W").x;
  EXPECT_LE(Drawn(), (1100 - 10) / w * 4 + 8);
  EXPECT_LE(MeasureText(f_, std::string(1 << 20, 'W')).x, kMaxTextWidth);
}

// Texts that fit are laid out as Dear ImGui lays them out: the same height, the same quads.
TEST(DrawText, LaysOutAsDearImGuiDoes) {
  testing::ImGuiContextForTest imgui;
  const std::string texts[] = {
      "",
      "One line",
      "Two\nlines",
      "Ends with a break\n",
      "\n\nBlank lines first",
      "A help text long enough to be wrapped over several lines of the information panel.",
      "Wrapping   swallows   the   blanks   after   it,   and   one   break:   \nnext",
      std::string(120, 'x') + " then a word too long for any line",
      "Accented words: déjà vu, naïve café, Ёлка и ёж, smörgåsbord · ×",
  };
  for (const float wrap : {0.0f, 216.0f, 40.0f}) {
    for (const std::string& text : texts) {
      imgui.BeginFrame();
      const SizedFont f = FontOrCurrent({});
      ImDrawList* draw_list = ImGui::GetWindowDrawList();
      const int before = draw_list->VtxBuffer.Size;
      const float height = DrawText(draw_list, f, ImVec2(20, 30), IM_COL32_WHITE, text, wrap);
      const int ours = draw_list->VtxBuffer.Size - before;
      const TextRange t(text);
      draw_list->AddText(f.font, f.size, ImVec2(20, 30), IM_COL32_WHITE, t.begin, t.end, wrap);
      const int theirs = draw_list->VtxBuffer.Size - before - ours;
      EXPECT_EQ(height, f.font->CalcTextSizeA(f.size, FLT_MAX, wrap, t.begin, t.end).y)
          << "'" << text << "' wrapped at " << wrap;
      EXPECT_EQ(ours, theirs) << "'" << text << "' wrapped at " << wrap;
      for (int i = 0; i < ours && ours == theirs; ++i) {
        const ImDrawVert& a = draw_list->VtxBuffer[before + i];
        const ImDrawVert& b = draw_list->VtxBuffer[before + ours + i];
        ASSERT_EQ(a.pos.x, b.pos.x) << "'" << text << "' wrapped at " << wrap;
        ASSERT_EQ(a.pos.y, b.pos.y) << "'" << text << "' wrapped at " << wrap;
      }
      imgui.EndFrame();
    }
  }
}

}  // namespace
}  // namespace vyr::launcher
