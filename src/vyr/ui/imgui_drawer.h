#pragma once
// Dear ImGui on a window: owns an ImGui context, feeds it the window's input (after the
// input listeners of higher order) and draws its dialogs into the presenter's frames.
//
// Input goes to Dear ImGui's input queue as it arrives (io.AddKeyEvent, AddMousePosEvent,
// ...); Dear ImGui hands a press and a release that arrive together to two frames itself.
// Key and button releases reach it even when a listener of higher order consumes them, so
// that nothing stays held down there; a key's auto-repeat never reaches it as a press
// (Dear ImGui repeats held keys itself).
//
// Frames: one is drawn while any dialog's WantsRedraw is true (about 60 a second), the two
// that Dear ImGui needs after each input, more while its input queue still holds input a
// frame did not take, and one per Presenter::RequestUIPaintFromUIThread; otherwise the loop
// sleeps.
//
// Logical pixels: Dear ImGui lays out in the window's logical pixels (io.DisplaySize) and the
// renderer draws at Window::UIScale times that (the draw data's FramebufferScale). Fonts are
// added once at their logical size and baked by Dear ImGui for each size on first use; the
// UI scale reaches the glyphs only through each font source's RasterizerDensity, which the
// drawer sets to UIScale after the fonts callback, while Dear ImGui's own per-frame density
// stays 1. So at UI scale 2 a 15 px font is rasterised at 30 px and lays out as 15 px.
// A DPI change that changes UIScale runs the fonts callback again on a cleared atlas.
//
// Font atlas: at most kFontAtlasMaxSide pixels each way (4 bytes a pixel), kept within that
// by a FontAtlasGuard (font_atlas_guard.h): a glyph it has no room for is drawn as its font's
// fallback glyph, and SetFontAtlasFullCallback hears of the first.
//
// Mouse pointer: the window's pointer follows Dear ImGui's (ImGui::GetMouseCursor).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <imgui.h>

#include "vyr/ui/presenter.h"
#include "vyr/ui/window_listener.h"

namespace vyr::ui {

class ImGuiDialog;
class ImmediateDrawer;
class Window;

// Makes every font of `atlas` rasterise at `ui_scale` times the size it is drawn at, in
// frames whose own density is 1 (what the drawer does after each fonts callback): each
// source's RasterizerDensity becomes `ui_scale` and each font's current density 1.
void SetFontsUIScale(ImFontAtlas* atlas, float ui_scale);

// Runtime-level style beside ImGuiStyle, handed to the style callback.
struct Style {
  float ui_scale = 1.0f;  // the window's UIScale (read only)
};

// The font atlas's largest texture, each way: 256 MiB of RGBA pixels.
inline constexpr int kFontAtlasMaxSide = 8192;

class ImGuiDrawer : public WindowInputListener, public WindowListener, public UIDrawer {
 public:
  using FontsCallback = std::function<void(ImFontAtlas* atlas)>;
  using StyleCallback = std::function<void(ImGuiStyle& style, Style& vyr_style)>;

  // Creates the ImGui context (left current), registers for the window's input at
  // `input_order`, runs `style_callback` (on the dark style) and `fonts_callback` (no fonts
  // added: Dear ImGui's default font at 13 px) before returning. The callback adds each font
  // once at its logical size; the atlas is dynamic (renderers with texture updates), so
  // nothing is built up front. Keyboard navigation on.
  ImGuiDrawer(Window* window, int32_t input_order, FontsCallback fonts_callback,
              StyleCallback style_callback);
  ~ImGuiDrawer() override;
  ImGuiDrawer(const ImGuiDrawer&) = delete;
  ImGuiDrawer& operator=(const ImGuiDrawer&) = delete;

  // The presenter whose frames the drawer draws into (null detaches).
  void SetPresenter(Presenter* presenter);
  // The drawer whose textures AddImage may use (null: none). Its textures are drawn through
  // their ImTextureID by the presenter's renderer backend.
  void SetImmediateDrawer(ImmediateDrawer* immediate_drawer);
  // Sets the presenter's renderer backend up now rather than in the first frame (after
  // Window::SetPresenter): false when it can't draw, so that nothing would ever show and the
  // caller should try another graphics provider.
  bool PrepareRenderer();
  // Called once, on the first glyph the full font atlas had no room for, with the atlas's
  // largest size in pixels.
  void SetFontAtlasFullCallback(std::function<void(int max_width, int max_height)> callback);

  ImGuiIO& GetIO();
  ImGuiContext* imgui_context() const { return context_; }
  Window* window() const { return window_; }
  float ui_scale() const { return ui_scale_; }
  ImmediateDrawer* immediate_drawer() const { return immediate_drawer_; }

  // Clears the font atlas and runs the fonts callback again at the window's current UIScale
  // (done by the drawer itself after a DPI change). Every ImFont of the old atlas is gone.
  void RebuildFonts();

  // Dialogs register themselves (ImGuiDialog's constructor and destructor).
  void AddDialog(ImGuiDialog* dialog);
  void RemoveDialog(ImGuiDialog* dialog);

  // UIDrawer: one ImGui frame into the presenter's frame.
  void Draw(UIDrawContext& context) override;

  // WindowInputListener
  void OnKeyDown(KeyEvent& e) override;
  void OnKeyUp(KeyEvent& e) override;
  void OnKeyChar(KeyEvent& e) override;
  void OnMouseDown(MouseEvent& e) override;
  void OnMouseMove(MouseEvent& e) override;
  void OnMouseUp(MouseEvent& e) override;
  void OnMouseWheel(MouseEvent& e) override;
  // WindowListener
  void OnResize(UIEvent& e) override;
  void OnGotFocus(UIEvent& e) override;
  void OnLostFocus(UIEvent& e) override;
  void OnDpiChanged(UIEvent& e) override;

 private:
  class ReleaseListener;
  struct Impl;
  void MakeCurrent() const;
  void AddKeyEvent(const KeyEvent& e, bool down);
  void AddMouseButtonEvent(const MouseEvent& e, bool down);
  void BuildFonts();
  void RequestFrames(int count);
  // Hands Dear ImGui's wanted mouse pointer shape to the window when it changed.
  void UpdateMouseCursor();

  Window* window_;
  int32_t input_order_;
  FontsCallback fonts_callback_;
  StyleCallback style_callback_;
  ImGuiContext* context_ = nullptr;
  float ui_scale_ = 1.0f;
  Presenter* presenter_ = nullptr;
  ImmediateDrawer* immediate_drawer_ = nullptr;
  std::vector<ImGuiDialog*> dialogs_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vyr::ui
