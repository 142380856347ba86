#include "launcher/draw/main_layout.h"

#include <algorithm>
#include <cctype>

#include "launcher/draw/bindings_page.h"
#include "launcher/draw/bottom_bar.h"
#include "launcher/draw/draw_text.h"
#include "launcher/draw/settings_page.h"
#include "launcher/draw/widgets.h"
#include "launcher/draw/window_layout.h"
#include "launcher/model/first_page.h"

namespace vyr::launcher {
namespace {

constexpr float kInfoWrap = 216;

// The most bytes of a text that the panel's lines of font `f` show in `height`: a line
// 216 wide holds fewer than 512 bytes of any characters that take room.
size_t VisibleBytes(SizedFont f, float height) {
  constexpr size_t kLineBytes = 512;
  return static_cast<size_t>(std::max(0.0f, height / f.size) + 1) * kLineBytes;
}

constexpr ImGuiWindowFlags kWindowFlags =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
    ImGuiWindowFlags_NoBringToFrontOnFocus;

// The panel's fill: the sidebar colour at 0.85 opacity over the background.
constexpr float kPanelAlpha = 0.85f;

bool IsOpaque(ImU32 color) { return (color & IM_COL32_A_MASK) == IM_COL32_A_MASK; }

// With an opaque sidebar colour and background, the sidebar, panel and bottom bar hide the
// background entirely: it is then painted only between them, and the panel already
// blended. A software rasteriser pays for every pixel painted twice.
bool PanelsCoverBackground(const ThemeColors& colors) {
  return IsOpaque(colors.side) && IsOpaque(colors.bg) && IsOpaque(colors.bg2);
}

// The background gradient (bg at the top, bg2 at the bottom of the window) at height y.
ColorChannels BackgroundAt(const ThemeColors& colors, float y, float height) {
  ColorChannels at =
      MixChannels(ToChannels(colors.bg), ToChannels(colors.bg2), height > 0 ? y / height : 0);
  at.a = 1;
  return at;
}

// The panel's colour over the background at height y, as blending would make it.
ImU32 PanelOverBackground(const ThemeColors& colors, float y, float height) {
  const ColorChannels over = ToChannels(ScaleAlpha(colors.side, kPanelAlpha));
  const ColorChannels under = BackgroundAt(colors, y, height);
  const float a = over.a;
  return FromChannels({over.r * a + under.r * (1 - a), over.g * a + under.g * (1 - a),
                       over.b * a + under.b * (1 - a), 1});
}

// The background, drawn once the frame knows whether the information panel is shown.
void DrawBackground(const ThemeColors& colors, ImDrawList* draw_list, float width, float height,
                    bool panel_shown) {
  const float bottom = height - kBarHeight;
  const bool covered = PanelsCoverBackground(colors);
  // Clipping keeps the gradient's colours exactly as over the whole window.
  if (covered) {
    const float right = panel_shown ? width - kPanelWidth : width;
    draw_list->PushClipRect(ImVec2(kSidebarWidth, 0), ImVec2(right, bottom), true);
  }
  draw_list->AddRectFilledMultiColor(ImVec2(0, 0), ImVec2(width, height), colors.bg, colors.bg,
                                     colors.bg2, colors.bg2);
  if (covered) draw_list->PopClipRect();
}

// The title block and the tagline; returns the y below them.
float DrawTitle(LauncherView& view, ImDrawList* draw_list) {
  const Theme& theme = view.state.Config.theme;
  float y = 26;
  if (!theme.wordmark.empty()) {
    y += DrawWordmark(draw_list, ImVec2(22, 26), theme.wordmark, view.wordmark.fonts,
                      view.wordmark.images, theme.colors.text);
  } else if (view.fonts.display25) {
    // Without a wordmark the game's name stands in for it.
    const SizedFont title = FontOrCurrent(view.fonts.display25);
    DrawText(draw_list, title, ImVec2(22, 26), theme.colors.text, view.state.Config.name);
    y += title.size + 4;
  }
  if (!theme.tagline.empty() && view.fonts.body13) {
    const SizedFont small = FontOrCurrent(view.fonts.body13);
    DrawText(draw_list, small, ImVec2(23, y + 6), theme.colors.dim, TaglineText(theme.tagline));
    y += small.size + 6;
  }
  return y;
}

// The page navigation from `top` down to `bottom`, in a child window of its own that
// scrolls (wheel, scroll bar, and keyboard focus brings the focused item into view). It
// starts no lower than one item above `bottom`, over a title too tall to leave room.
void DrawNavigation(LauncherView& view, float top, float bottom) {
  top = std::max(0.0f, std::min(top, bottom - kNavItemHeight));
  ImGui::SetCursorScreenPos(ImVec2(0, top));
  // One pixel narrower than the sidebar: its scroll bar stays off the sidebar's edge line.
  // Flattened: the arrow keys go on from the list to the rest of the window (PLAY below) as
  // they would from items of the window itself.
  ImGui::BeginChild("##nav", ImVec2(kSidebarWidth - 1, std::max(1.0f, bottom - top)),
                    ImGuiChildFlags_NavFlattened, ImGuiWindowFlags_NoBackground);
  for (const std::string& page : view.state.Config.pages) {
    if (!PageHasRows(view.state.Config.rows, page)) continue;
    ImGui::SetCursorScreenPos(ImVec2(kNavX, ImGui::GetCursorScreenPos().y));
    const bool selected = page == view.state.CurrentPage && !view.state.BindingsOpen;
    if (NavItem(page, selected, kNavWidth)) {
      // Choosing any page, the shown one included, leaves the bindings page and its capture.
      view.state.CurrentPage = page;
      view.state.HoveredRow = -1;
      view.state.Libraries.Forget();
      view.state.BindingsOpen = false;
      EndCapture(view.state.Capture);
    }
  }
  ImGui::EndChild();
}

void DrawInformationPanel(const LauncherView& view, ImDrawList* draw_list, float width,
                          float height) {
  const ThemeColors& colors = view.state.Config.theme.colors;
  const float bottom = height - kBarHeight;
  const ImVec2 panel_min(width - kPanelWidth, 0);
  const ImVec2 panel_max(width, bottom);
  if (PanelsCoverBackground(colors)) {
    const ImU32 top = PanelOverBackground(colors, 0, height);
    const ImU32 low = PanelOverBackground(colors, bottom, height);
    draw_list->AddRectFilledMultiColor(panel_min, panel_max, top, top, low, low);
  } else {
    draw_list->AddRectFilled(panel_min, panel_max, ScaleAlpha(colors.side, kPanelAlpha));
  }
  draw_list->AddLine(ImVec2(width - kPanelWidth + 0.5f, 0),
                     ImVec2(width - kPanelWidth + 0.5f, bottom), colors.border, 1);

  const std::vector<ConfigRow>& rows = view.state.Config.rows;
  const int64_t index = view.state.HoveredRow;
  const bool shown = index >= 0 && static_cast<uint64_t>(index) < rows.size() &&
                     rows[static_cast<size_t>(index)].page == view.state.CurrentPage;
  const float x = width - 236;
  const SizedFont f = FontOrCurrent(view.fonts.body13);
  if (!shown) {
    DrawText(draw_list, f, ImVec2(x, 26), colors.dim, "Point at a setting to see what it does.",
             kInfoWrap);
    return;
  }
  const auto i = static_cast<size_t>(index);
  const ConfigRow& row = rows[i];
  // Texts of any length stop at the panel's bottom, and what comes after them is out of
  // sight there too.
  draw_list->PushClipRect(panel_min, panel_max, true);
  float y = 26;
  if (view.fonts.display18) {
    y += DrawText(draw_list, FontOrCurrent(view.fonts.display18), ImVec2(x, y), colors.text,
                  row.label, kInfoWrap) +
         10;
  }
  if (!row.help.empty()) {
    y += DrawText(draw_list, f, ImVec2(x, y), colors.dim, row.help, kInfoWrap) + 14;
  }
  if (!row.key.empty()) {
    // The stored value, not what a locked row shows; of a long one no more than the panel
    // could show.
    const std::string_view current =
        i < view.state.Values.size() ? std::string_view(view.state.Values[i].current()) : "";
    const std::string line =
        row.key + " = " + std::string(current.substr(0, VisibleBytes(f, panel_max.y - y)));
    y += DrawText(draw_list, f, ImVec2(x, y), colors.accent2, line, kInfoWrap) + 4;
    DrawText(draw_list, f, ImVec2(x, y), colors.dim, "settings/" + row.file + ".toml");
    y += f.size + 14;
  }
  if (row.restart) {
    constexpr std::string_view kBadge = "Restart needed";
    const ImVec2 size = MeasureText(f, kBadge);
    draw_list->AddRect(ImVec2(x, y), ImVec2(x + size.x + 18, y + size.y + 8), colors.warn,
                       (size.y + 8) / 2, 0, 1);
    DrawText(draw_list, f, ImVec2(x + 9, y + 4), colors.warn, kBadge);
  }
  draw_list->PopClipRect();
}

}  // namespace

std::string TaglineText(const std::string& tagline) {
  std::string out = tagline;
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

void DrawLauncher(LauncherView& view) {
  ActiveTheme = &view.state.Config.theme.colors;
  ActiveFonts = &view.fonts;
  const ThemeColors& colors = view.state.Config.theme.colors;

  const ImVec2 display = ImGui::GetIO().DisplaySize;
  const float width = display.x;
  const float height = display.y;
  ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always, ImVec2(0, 0));
  ImGui::SetNextWindowSize(display, ImGuiCond_Always);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(0, 0, 0, 0));
  ImGui::Begin("##launcher", nullptr, kWindowFlags);
  ImGui::PopStyleColor();
  if (view.fonts.body15) ImGui::PushFont(view.fonts.body15.font, view.fonts.body15.size);

  ImDrawList* draw_list = ImGui::GetWindowDrawList();
  // Channel 0 is the background, drawn at the end (see DrawBackground); the rest goes on top.
  draw_list->ChannelsSplit(2);
  draw_list->ChannelsSetCurrent(1);
  const float bottom = height - kBarHeight;
  draw_list->AddRectFilled(ImVec2(0, 0), ImVec2(kSidebarWidth, bottom), colors.side);
  draw_list->AddLine(ImVec2(kSidebarWidth - 0.5f, 0), ImVec2(kSidebarWidth - 0.5f, bottom),
                     colors.border, 1);

  DrawNavigation(view, DrawTitle(view, draw_list) + 26, bottom);

  const ImVec2 origin(kSidebarWidth, 0);
  bool panel_shown = false;
  if (view.state.BindingsOpen) {
    // The bindings page takes the information panel's place too.
    DrawBindingsPage(view, origin, ImVec2(std::max(300.0f, width - kSidebarWidth), bottom));
  } else {
    const float page_width = std::max(200.0f, width - 480);
    ImGui::SetCursorScreenPos(origin);
    ImGui::BeginChild("##page", ImVec2(page_width, bottom), ImGuiChildFlags_None,
                      ImGuiWindowFlags_NoBackground);
    DrawSettingsPage(view, origin, page_width);
    ImGui::EndChild();
    DrawInformationPanel(view, draw_list, width, height);
    panel_shown = true;
  }

  DrawBottomBar(view, draw_list, width, height);
  draw_list->ChannelsSetCurrent(0);
  DrawBackground(colors, draw_list, width, height, panel_shown);
  draw_list->ChannelsMerge();
  if (view.fonts.body15) ImGui::PopFont();
  ImGui::End();
}

}  // namespace vyr::launcher
