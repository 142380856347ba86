/*
 * Tests the pure layout helpers of the bindings page, without drawing. ComputeBindingsFigure gives
 * the scale and origin that CalloutPos, LeaderStart, Anchor and PanelTop build on. Rows and their
 * per-row binding names (RowBindings, indexed like the rows and made by SplitRowBindings) feed
 * CalloutText, BindingUseCounts and PanelForSection. FitText is checked against a
 * one-character-at-a-time reference and for how much text it measures.
 */
#include "launcher/draw/bindings_layout.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "imgui_context.h"
#include "launcher/model/binding_value.h"

namespace vyr::launcher {
namespace {

// Only key and kind are set; every other field keeps its default.
ConfigRow BindingRow(std::string key, RowKind kind = RowKind::kKeybind) {
  ConfigRow row;
  row.key = std::move(key);
  row.kind = kind;
  return row;
}

// Throws on an unknown id, so a mistyped id fails the test instead of returning a reference to
// nothing.
const GamepadButton& Button(std::string_view id) {
  for (const GamepadButton& b : GetGamepadButtons()) {
    if (id == b.id) return b;
  }
  throw std::runtime_error("no button");
}

TEST(ComputeBindingsFigure, PageOf876By632) {
  const BindingsFigure f = ComputeBindingsFigure(ImVec2(100, 50), ImVec2(876, 632));
  EXPECT_NEAR(f.scale, 326.0f / 352, 1e-5);
  EXPECT_NEAR(760 * f.scale, 703.9f, 0.1);
  EXPECT_FLOAT_EQ(f.origin.y, 120);
  // The figure, 760 units wide at scale 1, is centred in the 828 pixels left after a 24-pixel
  // inset on each side of the 876-pixel page.
  EXPECT_NEAR(f.origin.x, 100 + 24 + (828 - 760 * f.scale) / 2, 1e-3);
  EXPECT_NEAR(f.PanelTop() - 50, 408, 0.01);
}

// The scale is clamped to [0.6, 1.25]. At 998 × 746 both the width and the height limit just reach
// 1.25. One pixel less of width gives 949/760, and one less of height gives 439/352, so the
// smaller limit wins.
TEST(ComputeBindingsFigure, ScaleLimits) {
  struct Case {
    float w, h, scale;
  };
  const Case cases[] = {
      {1200, 517.2f, 0.6f}, {1200, 100, 0.6f},   {1200, -50, 0.6f},        {504, 900, 0.6f},
      {998, 746, 1.25f},    {2000, 2000, 1.25f}, {997, 746, 949.0f / 760}, {998, 745, 439.0f / 352},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ComputeBindingsFigure(ImVec2(0, 0), ImVec2(c.w, c.h)).scale, c.scale, 1e-5)
        << c.w << " x " << c.h;
  }
}

TEST(BindingsFigure, CalloutsAndLeadersMeetTheFigure) {
  BindingsFigure f;
  f.scale = 0.5f;
  f.origin = ImVec2(10, 20);
  const GamepadButton& lt = Button("lt");  // left, label_y 14, anchor (258, 80)
  // A callout's y is origin.y plus label_y times the scale: 20 + 14 · 0.5 = 27. The `start`
  // button's y works the same way: 308 · 0.5 = 154.
  EXPECT_FLOAT_EQ(f.CalloutPos(lt).x, 16);
  EXPECT_FLOAT_EQ(f.CalloutPos(lt).y, 27);
  EXPECT_FLOAT_EQ(f.LeaderStart(lt).x, 10 + 202 * 0.5f);
  // The leader leaves 19 pixels below the callout's top on both sides.
  EXPECT_FLOAT_EQ(f.LeaderStart(lt).y, 27 + 19);
  EXPECT_FLOAT_EQ(f.Anchor(lt).x, 10 + 0.5f * (380 + 0.66f * (258 - 380)));
  EXPECT_FLOAT_EQ(f.Anchor(lt).y, 20 + 0.5f * (60 + 0.66f * 10));
  const GamepadButton& start = Button("start");  // right, label_y 308
  EXPECT_FLOAT_EQ(f.CalloutPos(start).x, 10 + 279);
  // On the right side, the callout and its leader share one x.
  EXPECT_FLOAT_EQ(f.LeaderStart(start).x, 10 + 279);
  EXPECT_FLOAT_EQ(f.LeaderStart(start).y, 20 + 154 + 19);
}

// Any key that starts with the exact, case-sensitive "keybind_" prefix is excluded, even one with
// no matching button. Shorter keys and other cases count, while non-keybind kinds never do.
TEST(IsPcActionRow, KeysAndKinds) {
  EXPECT_TRUE(IsPcActionRow(BindingRow("screenshot")));
  EXPECT_TRUE(IsPcActionRow(BindingRow("keybind")));  // shorter than the prefix
  EXPECT_TRUE(IsPcActionRow(BindingRow("Keybind_a")));
  EXPECT_FALSE(IsPcActionRow(BindingRow("keybind_a")));
  EXPECT_FALSE(IsPcActionRow(BindingRow("keybind_nothing")));
  EXPECT_FALSE(IsPcActionRow(BindingRow("screenshot", RowKind::kToggle)));
}

// Seven keybind rows cover a, the five left-stick actions and b. A toggle row carries x's key, and
// bindings_ stays index-aligned with rows_, all empty at first.
class CalloutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* key :
         {"keybind_a", "keybind_lstick_up", "keybind_lstick_down", "keybind_lstick_left",
          "keybind_lstick_right", "keybind_lstick_press", "keybind_b"}) {
      rows_.push_back(BindingRow(key));
    }
    rows_.push_back(BindingRow("keybind_x", RowKind::kToggle));  // not a binding row
    bindings_.resize(rows_.size());
  }
  std::vector<ConfigRow> rows_;
  RowBindings bindings_;
};

TEST_F(CalloutTest, OneActionListsAllDisplayNames) {
  bindings_[0] = {"Return", "Control"};
  // All of one action's names are shown by display name ("Return" as "Enter"), joined by " · ".
  EXPECT_EQ(CalloutText(Button("a"), rows_, bindings_), "Enter · Ctrl");
}

TEST_F(CalloutTest, SeveralActionsShowFirstNamesOrDots) {
  bindings_[1] = {"W", "Up"};
  // Several actions give one token each, in the button's action order: the first name or a dot. So
  // "Up", a second name, never shows.
  EXPECT_EQ(CalloutText(Button("ls"), rows_, bindings_), "W · · · ·");
  bindings_[3] = {"Semicolon"};
  // Row 3 is the left-stick left action, the third token; "Semicolon" displays as ";".
  EXPECT_EQ(CalloutText(Button("ls"), rows_, bindings_), "W · ; · ·");
}

TEST_F(CalloutTest, NothingBound) {
  EXPECT_EQ(CalloutText(Button("b"), rows_, bindings_), "not bound");
  EXPECT_EQ(CalloutText(Button("x"), rows_, bindings_), "not bound");   // no binding row
  EXPECT_EQ(CalloutText(Button("dp"), rows_, bindings_), "not bound");  // no rows at all
}

TEST(FitText, CutsWholeCharactersAndAddsEllipsis) {
  // Every byte is one unit wide, so the ellipsis is three.
  auto bytes = [](std::string_view s) { return static_cast<float>(s.size()); };
  EXPECT_EQ(FitText("abcdef", 6, bytes), "abcdef");
  // With a limit of 5: "ab" plus the three-byte ellipsis makes 5.
  EXPECT_EQ(FitText("abcdef", 5, bytes), "ab…");
  EXPECT_EQ(FitText("a·b·c", 5, bytes), "a…");  // "a·" + "…" is 6: the dot goes whole
  EXPECT_EQ(FitText("ab€€", 7, bytes), "ab…");  // '€' is three bytes
  EXPECT_EQ(FitText("€€€", 7, bytes), "€…");
  // Cutting stops once the text is under two bytes, even if the result still overflows.
  EXPECT_EQ(FitText("abc", 0, bytes), "a…");  // stops below two bytes
  EXPECT_EQ(FitText("€", 0, bytes), "…");     // stops at an empty text
}

// The fitting rule as first written: drop the last character until the text with "…"
// fits or is shorter than two bytes. Quadratic, and the reference for the fitted results.
std::string FitOneCharacterAtATime(std::string text, float limit,
                                   const std::function<float(std::string_view)>& width) {
  if (width(text) <= limit) return text;
  // The loop stops once the text is under two bytes, matching FitText's floor.
  while (text.size() >= 2 && width(text + "…") > limit) {
    // UTF-8 continuation bytes (10xxxxxx) go first, so the following pop removes a whole
    // character. A run of stray continuation bytes is stripped in one go.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) {
      text.pop_back();
    }
    if (!text.empty()) text.pop_back();
  }
  return text + "…";
}

// Both a byte-count measure and the real font are run over every limit, including negative and
// huge ones. Every text is tried too, including malformed UTF-8, control characters and a long
// chip list.
TEST(FitText, KeepsTheResultsOfCuttingOneCharacterAtATime) {
  testing::ImGuiContextForTest imgui;
  ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
  const std::pair<const char*, std::function<float(std::string_view)>> widths[] = {
      {"bytes", [](std::string_view s) { return static_cast<float>(s.size()); }},
      {"font",
       [font](std::string_view s) {
         return font->CalcTextSizeA(font->LegacySize, FLT_MAX, 0, s.data(), s.data() + s.size()).x;
       }},
  };
  std::string long_value;
  // Every third piece, starting at i = 0, is "Mouse4 · "; the rest are "Ctrl+F5 · ".
  for (int i = 0; i < 300; ++i) long_value += i % 3 ? "Ctrl+F5 · " : "Mouse4 · ";
  const std::string texts[] = {
      "",
      "a",
      "ab",
      "abcdef",
      "a·b·c",
      "ab€€",
      "€€€",
      "€",
      "\x80\x80"
      "abc",
      "a\x80\x80"
      "b",
      "abc\x80\x80\x80",
      "\xFF\xFE"
      "cd",
      "A B · X Y",
      "line\nline two is longer",
      "tab\there",
      long_value,
  };
  for (const auto& [name, width] : widths) {
    for (const std::string& text : texts) {
      for (float limit : {-1.0f, 0.0f, 1.0f, 3.0f, 5.0f, 7.0f, 12.0f, 20.0f, 40.0f, 100.0f, 170.0f,
                          217.5f, 1e9f}) {
        EXPECT_EQ(FitText(text, limit, width), FitOneCharacterAtATime(text, limit, width))
            << name << " '" << text.substr(0, 40) << "' " << limit;
      }
    }
  }
}

TEST(FitText, MeasuresALongTextOnceAndThenOnlyShortPrefixes) {
  std::string text;
  while (text.size() < 16 * 1024) text += "Ctrl+F5 · ";
  size_t measured = 0;
  const auto bytes = [&measured](std::string_view s) {
    measured += s.size();
    return static_cast<float>(s.size());
  };
  const std::string fitted = FitText(text, 170, bytes);
  EXPECT_EQ(fitted.size(), 170u);  // 167 bytes of text, whole characters, then "…"
  // The total stays under the text size plus 4096, so the full text is measured about once and the
  // cutting works on short prefixes.
  EXPECT_LT(measured, text.size() + 4096) << "bytes measured for a text of " << text.size();
}

TEST(BindingUseCounts, CountsExactNamesAcrossRows) {
  // Case-sensitive counts: a name repeated within one row counts each time, so "A" is 1 + 2 = 3.
  const RowBindings bindings = {{"F5", "A"}, {}, {"F5", "a"}, {"A", "A"}};
  const auto counts = BindingUseCounts(bindings);
  EXPECT_EQ(counts.at("F5"), 2);
  EXPECT_EQ(counts.at("A"), 3);
  EXPECT_EQ(counts.at("a"), 1);
  EXPECT_EQ(counts.count("f5"), 0u);
}

TEST(PanelForSection, SectionsTitlesAndRows) {
  const std::vector<ConfigRow> rows = {
      BindingRow("keybind_lstick_down"),
      BindingRow("screenshot"),
      BindingRow("keybind_lstick_up"),
      BindingRow("keybind_bogus"),
      BindingRow("quicksave"),
      BindingRow("keybind_a"),
      BindingRow("menu", RowKind::kToggle),
  };
  BindingsPanel panel = PanelForSection("pc", rows);
  EXPECT_EQ(panel.title, "PC actions");
  // The pc panel takes the non-"keybind_" keybind rows in row order. The toggle row and
  // "keybind_bogus" are left out.
  EXPECT_EQ(panel.rows, (std::vector<size_t>{1, 4}));
  panel = PanelForSection("ls", rows);
  EXPECT_EQ(panel.title, "Left stick");
  // Stick rows follow the section's action order, up before down, not their row order.
  EXPECT_EQ(panel.rows, (std::vector<size_t>{2, 0}));  // in action order
  panel = PanelForSection("a", rows);
  EXPECT_EQ(panel.title, "A");
  EXPECT_EQ(panel.rows, (std::vector<size_t>{5}));
  panel = PanelForSection("rt", rows);
  EXPECT_EQ(panel.title, "Right trigger");
  EXPECT_TRUE(panel.rows.empty());
  // Section ids are case-sensitive, so "A" gives an empty panel with no title.
  panel = PanelForSection("A", rows);
  EXPECT_EQ(panel.title, "");
  EXPECT_TRUE(panel.rows.empty());
}

TEST(SplitRowBindings, OnlyKeyBindingRows) {
  const std::vector<ConfigRow> rows = {BindingRow("keybind_a"),
                                       BindingRow("vsync", RowKind::kToggle)};
  const std::vector<std::string> current = {"\"F5, A\"", "\"B,C\""};
  const RowBindings b =
      SplitRowBindings(rows, [&](size_t i) -> const std::string& { return current[i]; });
  // Spaces around names are trimmed.
  EXPECT_EQ(b[0], (std::vector<std::string>{"F5", "A"}));
  // A toggle row gets no names, whatever its value.
  EXPECT_TRUE(b[1].empty());
}

// A value of 100 000 names gives its shown names only: the callouts, chips and use counts
// are made from them.
TEST(SplitRowBindings, TakesTheShownNamesOfALongValue) {
  const std::vector<ConfigRow> rows = {BindingRow("keybind_a")};
  std::string value = "\"F5";
  for (int i = 1; i < 100'000; ++i) value += ",F" + std::to_string(i % 12 + 1);
  value += '"';
  const RowBindings b = SplitRowBindings(rows, [&](size_t) -> const std::string& { return value; });
  // Only the first kShownBindingNames names are kept, in order.
  ASSERT_EQ(b[0].size(), kShownBindingNames);
  EXPECT_EQ(b[0].front(), "F5");
}

}  // namespace
}  // namespace vyr::launcher
