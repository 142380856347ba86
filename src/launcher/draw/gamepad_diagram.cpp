/*
 * Paints a schematic gamepad into an ImDrawList from fixed outline coordinates in pad units, which
 * PadPointOnScreen maps to screen positions. DrawGamepadDiagram creates one PadPainter and calls
 * its parts in painter's order: triggers and bumpers, then the body, which covers their lower
 * edges, then sticks, D-pad, small buttons, guide and face buttons on top. The part whose id
 * equals `selected` gets the accent colour and the wider line; every other part gets the border
 * colour.
 */
#include "launcher/draw/gamepad_diagram.h"

#include "launcher/model/gamepad_buttons.h"

#include <algorithm>
#include <cfloat>
#include <vector>

#include "launcher/draw/fonts.h"
#include "launcher/draw/widget_colors.h"

namespace vyr::launcher {

// Shrinks the outline by 0.66 around x = 380 and moves pad y 70 to 60, then applies `scale` and
// `origin`. For example, the guide centre (380, 138) becomes (380, 104.88) times `scale`, plus
// `origin`.
ImVec2 PadPointOnScreen(ImVec2 origin, float scale, float pad_x, float pad_y) {
  const float fx = 380 + 0.66f * (pad_x - 380);
  const float fy = 60 + 0.66f * (pad_y - 70);
  return ImVec2(origin.x + scale * fx, origin.y + scale * fy);
}

namespace {

// Holds the per-draw values that every part shares. It is built for one diagram and dropped after
// it, so it keeps the draw list and colours only by pointer and reference.
class PadPainter {
 public:
  // k_ uses the same 0.66 factor as the point mapping, so radii and roundings shrink with the
  // positions. The floors keep lines visible at small scales: at scale 0.5, k_ is 0.33 and w1_ is
  // max(0.66, 1) = 1 pixel.
  PadPainter(ImDrawList* draw_list, ImVec2 origin, float scale, std::string_view selected,
             const ThemeColors& colors)
      : dl_(draw_list),
        origin_(origin),
        scale_(scale),
        k_(scale * 0.66f),
        w1_(std::max(2 * k_, 1.0f)),
        w2_(std::max(4 * k_, 2.0f)),
        selected_(selected),
        c_(colors) {}

  ImVec2 P(float x, float y) const { return PadPointOnScreen(origin_, scale_, x, y); }
  bool Selected(std::string_view id) const { return selected_ == id; }
  ImU32 OutlineColor(std::string_view id) const { return Selected(id) ? c_.accent : c_.border; }
  float OutlineWidth(std::string_view id) const { return Selected(id) ? w2_ : w1_; }

  // Builds the same open path twice, because both the fill and the stroke consume the path. The
  // closed stroke supplies the bottom edge between the two y = 92 points.
  void Trigger(std::string_view id, float x0) {
    for (int pass = 0; pass < 2; ++pass) {
      dl_->PathLineTo(P(x0, 92));
      dl_->PathLineTo(P(x0, 82));
      dl_->PathBezierQuadraticCurveTo(P(x0, 68), P(x0 + 16, 68));
      dl_->PathLineTo(P(x0 + 44, 68));
      dl_->PathBezierQuadraticCurveTo(P(x0 + 60, 68), P(x0 + 60, 82));
      dl_->PathLineTo(P(x0 + 60, 92));
      if (pass == 0) {
        dl_->PathFillConvex(c_.panel_hot);
      } else {
        dl_->PathStroke(OutlineColor(id), ImDrawFlags_Closed, OutlineWidth(id));
      }
    }
  }

  void RoundedButton(std::string_view id, float x0, float y0, float x1, float y1, float round) {
    dl_->AddRectFilled(P(x0, y0), P(x1, y1), c_.panel_hot, round * k_);
    dl_->AddRect(P(x0, y0), P(x1, y1), OutlineColor(id), round * k_, 0, OutlineWidth(id));
  }

  void Body() {
    // The body has a notch and two grips: a concave fill, of the outline without the point
    // that closes it.
    BuildBodyPath();
    ImVector<ImVec2>& path = dl_->_Path;
    // The last left-half curve ends at (250, 108), where the path starts, so this check finds that
    // repeated point and removes it.
    if (path.Size > 1 && path.back().x == path[0].x && path.back().y == path[0].y) path.pop_back();
    dl_->PathFillConcave(c_.panel);
    // Rebuilt for the same reason as in Trigger: the concave fill has emptied the path.
    BuildBodyPath();
    dl_->PathStroke(c_.border, ImDrawFlags_Closed, std::max(3 * k_, 1.5f));
  }

  void Stick(std::string_view id, float x, float y, float outer, float inner) {
    dl_->AddCircleFilled(P(x, y), outer * k_, c_.bg2);
    dl_->AddCircle(P(x, y), outer * k_, c_.border, 0, w1_);
    dl_->AddCircleFilled(P(x, y), inner * k_, c_.panel_hot);
    dl_->AddCircle(P(x, y), inner * k_, OutlineColor(id), 0, OutlineWidth(id));
  }

  void DPad() {
    dl_->AddCircleFilled(P(328, 228), 27 * k_, c_.bg2);
    dl_->AddCircle(P(328, 228), 27 * k_, c_.border, 0, w1_);
    dl_->AddRectFilled(P(321, 207), P(335, 249), c_.panel_hot, 2 * k_);
    dl_->AddRectFilled(P(307, 221), P(349, 235), c_.panel_hot, 2 * k_);
    dl_->AddRect(P(321, 207), P(335, 249), OutlineColor("dp"), 2 * k_, 0, OutlineWidth("dp"));
    dl_->AddRect(P(307, 221), P(349, 235), OutlineColor("dp"), 2 * k_, 0, OutlineWidth("dp"));
    // Hides both outlines where the bars cross.
    dl_->AddRectFilled(P(322, 222), P(334, 234), c_.panel_hot);
  }

  void Guide() {
    dl_->AddCircleFilled(P(380, 138), 15 * k_, c_.panel_hot);
    dl_->AddCircle(P(380, 138), 15 * k_, OutlineColor("guide"), 0, OutlineWidth("guide"));
    dl_->AddCircle(P(380, 138), 8 * k_, c_.dim, 0, w1_);
  }

  void FaceButton(std::string_view id, const char* letter, float x, float y, ImU32 color,
                  SizedFont font) {
    const ImVec2 centre = P(x, y);
    const float radius = 13 * k_;
    dl_->AddCircleFilled(centre, radius, MixColor(color, c_.panel, 0.15f));
    // The stroke is centred on its radius, so the extra w2_ / 2 puts the ring just outside the
    // filled circle instead of over its edge.
    if (Selected(id)) dl_->AddCircle(centre, radius + w2_ / 2, c_.accent, 0, w2_);
    // Without a letter font the button is still drawn, only unlettered.
    if (!font) return;
    // The letter's measured size centres it on the button at the font's own size.
    const ImVec2 size = font.font->CalcTextSizeA(font.size, FLT_MAX, 0.0f, letter);
    dl_->AddText(font.font, font.size, ImVec2(centre.x - size.x / 2, centre.y - size.y / 2),
                 0xFF101010, letter);
  }

 private:
  // Traces the right half clockwise from the top-left grip point, crosses the notch to (308, 262),
  // and returns up the left half to the start.
  void BuildBodyPath() {
    struct Cubic {
      float c1x, c1y, c2x, c2y, x, y;
    };
    static constexpr Cubic kRightHalf[] = {
        {300, 96, 460, 96, 510, 108},   {560, 120, 592, 150, 602, 200},
        {616, 268, 626, 330, 592, 346}, {560, 360, 534, 322, 510, 292},
        {492, 270, 472, 262, 452, 262},
    };
    static constexpr Cubic kLeftHalf[] = {
        {288, 262, 268, 270, 250, 292},
        {226, 322, 200, 360, 168, 346},
        {134, 330, 144, 268, 158, 200},
        {168, 150, 200, 120, 250, 108},
    };
    dl_->PathLineTo(P(250, 108));
    for (const Cubic& c : kRightHalf)
      dl_->PathBezierCubicCurveTo(P(c.c1x, c.c1y), P(c.c2x, c.c2y), P(c.x, c.y));
    dl_->PathLineTo(P(308, 262));
    for (const Cubic& c : kLeftHalf)
      dl_->PathBezierCubicCurveTo(P(c.c1x, c.c1y), P(c.c2x, c.c2y), P(c.x, c.y));
  }

  ImDrawList* dl_;
  ImVec2 origin_;
  float scale_;
  float k_;   // pad units to screen pixels
  float w1_;  // normal line width
  float w2_;  // highlighted line width
  std::string_view selected_;
  const ThemeColors& c_;
};

}  // namespace

void DrawGamepadDiagram(ImDrawList* draw_list, ImVec2 origin, float scale,
                        std::string_view selected, const ThemeColors& colors,
                        SizedFont letter_font) {
  PadPainter pad(draw_list, origin, scale, selected, colors);
  pad.Trigger("lt", 228);
  pad.Trigger("rt", 472);
  pad.RoundedButton("lb", 214, 93, 214 + 86, 109, 8);
  pad.RoundedButton("rb", 460, 93, 460 + 86, 109, 8);
  pad.Body();
  pad.Stick("ls", 290, 168, 27, 18);
  pad.Stick("rs", 432, 228, 26, 17);
  pad.DPad();
  pad.RoundedButton("back", 342, 162, 342 + 20, 174, 6);
  pad.RoundedButton("start", 398, 162, 398 + 20, 174, 6);
  pad.Guide();
  // The face buttons stand where the gamepad table anchors their callouts, lettered with
  // their labels, each in its own colour.
  struct FaceColor {
    std::string_view id;
    ImU32 color;
  };
  // Face buttons are painted in this order. Only ids listed here are drawn, each once for every
  // table entry with that id.
  static constexpr FaceColor kFaceColors[] = {
      {"y", 0xFF3CBEE3}, {"x", 0xFFD67D3E}, {"b", 0xFF3C48D9}, {"a", 0xFF4AB062}};
  for (const FaceColor& face : kFaceColors) {
    for (const GamepadButton& button : GetGamepadButtons()) {
      if (face.id != button.id) continue;
      pad.FaceButton(button.id, button.label, button.anchor_x, button.anchor_y, face.color,
                     letter_font);
    }
  }
}

}  // namespace vyr::launcher
