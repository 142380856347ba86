/*
 * Tests the gamepad diagram by capturing exactly what one DrawGamepadDiagram call appends to the
 * window draw list inside a test Dear ImGui frame, then checking those vertices and triangles by
 * colour. Each theme role gets its own colour, so the accent outline is found from the bounds of
 * accent vertices and the body fill is probed with point-in-triangle tests on panel triangles.
 * Every Draw call opens and closes its own frame, so calls must not be nested inside another
 * frame.
 */
#include "launcher/draw/gamepad_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

#include <imgui_internal.h>
#include "imgui_context.h"
#include "launcher/model/gamepad_buttons.h"

namespace vyr::launcher {
namespace {

// Every colour differs and is fully opaque, so a vertex's role can be read from its colour alone,
// and Bounds can OR in the alpha byte and still match.
ThemeColors DistinctColors() {
  ThemeColors c;
  c.bg2 = 0xFF020202;
  c.panel = 0xFF040404;
  c.panel_hot = 0xFF050505;
  c.border = 0xFF060606;
  c.dim = 0xFF080808;
  c.accent = 0xFF0000F9;
  return c;
}

struct Drawn {
  std::vector<ImDrawVert> vertices;
  std::vector<ImDrawIdx> indices;  // relative to the first vertex drawn
};

class DiagramTest : public ::testing::Test {
 protected:
  Drawn Draw(std::string_view selected, ImVec2 origin = ImVec2(10, 20), float scale = 1,
             bool with_font = true) {
    context_.BeginFrame();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // The draw list already holds the frame's earlier output, so these start counts mark where
    // this call's vertices and indices begin.
    const int first_vtx = dl->VtxBuffer.Size;
    const int first_idx = dl->IdxBuffer.Size;
    DrawGamepadDiagram(dl, origin, scale, selected, colors_,
                       with_font ? SizedFont{ImGui::GetFont(), ImGui::GetFontSize()} : SizedFont{});
    Drawn out;
    out.vertices.assign(dl->VtxBuffer.Data + first_vtx, dl->VtxBuffer.Data + dl->VtxBuffer.Size);
    for (int i = first_idx; i < dl->IdxBuffer.Size; ++i) {
      // Rebasing by first_vtx makes each index point into out.vertices, so the first vertex drawn
      // becomes index 0.
      out.indices.push_back(static_cast<ImDrawIdx>(dl->IdxBuffer[i] - first_vtx));
    }
    context_.EndFrame();
    return out;
  }

  static ImRect Bounds(const Drawn& d, ImU32 color) {
    // Starts inverted, so a colour with no vertex leaves Min.x above Max.x, which the tests read
    // as nothing drawn.
    ImRect r(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (const ImDrawVert& v : d.vertices) {
      if ((v.col | 0xFF000000) == color) r.Add(v.pos);  // the anti-aliased fringe has alpha 0
    }
    return r;
  }

  // Matches colours exactly, so alpha-0 fringe triangles never count. A point is covered when its
  // three edge cross products share a sign, which holds for either winding and for points on an
  // edge.
  static bool Covered(const Drawn& d, ImU32 color, ImVec2 p) {
    for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
      const ImDrawVert& a = d.vertices[d.indices[i]];
      const ImDrawVert& b = d.vertices[d.indices[i + 1]];
      const ImDrawVert& c = d.vertices[d.indices[i + 2]];
      if (a.col != color || b.col != color || c.col != color) continue;
      auto cross = [](ImVec2 u, ImVec2 v, ImVec2 w) {
        return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
      };
      const float d1 = cross(a.pos, b.pos, p), d2 = cross(b.pos, c.pos, p),
                  d3 = cross(c.pos, a.pos, p);
      if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
  }

  testing::ImGuiContextForTest context_;
  ThemeColors colors_ = DistinctColors();
};

// The page's leader lines end at the table's anchors: each button's accent outline
// must lie around its own anchor.
TEST_F(DiagramTest, SelectedButtonIsOutlinedAroundItsAnchor) {
  for (float scale : {0.6f, 1.25f}) {
    const ImVec2 origin(40, 30);
    // The size bounds are in units of scale times 0.66: at scale 1.25, k is 0.825 and an outline
    // must stay under 90 × 0.825 + 8 = 82.25 px wide.
    const float k = scale * 0.66f;
    for (const GamepadButton& button : GetGamepadButtons()) {
      const ImRect accent = Bounds(Draw(button.id, origin, scale), colors_.accent);
      const ImVec2 anchor = PadPointOnScreen(origin, scale, button.anchor_x, button.anchor_y);
      ASSERT_LT(accent.Min.x, accent.Max.x) << button.id << " has no accent outline";
      EXPECT_TRUE(accent.Contains(anchor)) << button.id;
      EXPECT_LT(accent.GetWidth(), 90 * k + 8) << button.id;
      EXPECT_LT(accent.GetHeight(), 56 * k + 8) << button.id;
    }
  }
}

TEST_F(DiagramTest, NothingHighlightedForOtherIds) {
  // Ids that name no button, including an empty one, a different case and a trailing space, must
  // draw no accent vertex.
  for (const char* id : {"pc", "", "A", "a "}) {
    const ImRect accent = Bounds(Draw(id), colors_.accent);
    EXPECT_GT(accent.Min.x, accent.Max.x) << '"' << id << '"';
  }
}

TEST_F(DiagramTest, CentreSquareCoversTheHighlightedDPadCrossing) {
  const Drawn d = Draw("dp");
  // The centre square has to come after every accent vertex, or the highlight would be painted
  // over it.
  size_t last_accent = 0;
  for (size_t i = 0; i < d.vertices.size(); ++i) {
    if (d.vertices[i].col == colors_.accent) last_accent = i;
  }
  const ImVec2 centre = PadPointOnScreen(ImVec2(10, 20), 1, 328, 228);
  bool square_after = false;
  for (size_t i = last_accent; i < d.vertices.size(); ++i) {
    const ImDrawVert& v = d.vertices[i];
    square_after |= v.col == colors_.panel_hot && std::abs(v.pos.x - centre.x) < 5 &&
                    std::abs(v.pos.y - centre.y) < 5;
  }
  EXPECT_TRUE(square_after);
}

TEST_F(DiagramTest, BodyFillKeepsTheNotchOpen) {
  const ImVec2 origin(10, 20);
  const Drawn d = Draw("");
  EXPECT_TRUE(Covered(d, colors_.panel, PadPointOnScreen(origin, 1, 380, 200)));
  EXPECT_TRUE(Covered(d, colors_.panel, PadPointOnScreen(origin, 1, 170, 320)));   // left grip
  EXPECT_FALSE(Covered(d, colors_.panel, PadPointOnScreen(origin, 1, 380, 290)));  // notch
  EXPECT_FALSE(Covered(d, colors_.panel, PadPointOnScreen(origin, 1, 240, 340)));  // between
}

TEST_F(DiagramTest, LettersOnlyWithAFont) {
  auto letters = [](const Drawn& d) {
    return std::count_if(d.vertices.begin(), d.vertices.end(),
                         [](const ImDrawVert& v) { return v.col == 0xFF101010; });
  };
  // 0xFF101010 is no theme colour here; 16 vertices are four glyph quads of four vertices each.
  EXPECT_EQ(letters(Draw("", ImVec2(0, 0), 1, true)), 4 * 4);
  EXPECT_EQ(letters(Draw("", ImVec2(0, 0), 1, false)), 0);
}

TEST_F(DiagramTest, WholePictureScalesAboutTheOrigin) {
  auto all = [](const Drawn& d) {
    ImRect r(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (const ImDrawVert& v : d.vertices) r.Add(v.pos);
    return r;
  };
  // Drawn at origin (0, 0), so doubling the scale should double every coordinate, within 3 px.
  const ImRect one = all(Draw("a", ImVec2(0, 0), 1));
  const ImRect two = all(Draw("a", ImVec2(0, 0), 2));
  EXPECT_NEAR(two.Min.x, 2 * one.Min.x, 3);
  EXPECT_NEAR(two.Max.x, 2 * one.Max.x, 3);
  EXPECT_NEAR(two.Min.y, 2 * one.Min.y, 3);
  EXPECT_NEAR(two.Max.y, 2 * one.Max.y, 3);
  // The pad sits in the middle of the 760-wide figure.
  EXPECT_NEAR((one.Min.x + one.Max.x) / 2, 380, 2);
}

}  // namespace
}  // namespace vyr::launcher
