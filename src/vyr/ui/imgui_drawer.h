#pragma once
// Dear ImGui on a window: owns an ImGui context, feeds it the window's input (after the
// input listeners of higher order) and draws its dialogs into the presenter's frames.
//
// Frames: one is drawn while any dialog's WantsRedraw is true (about 60 a second), the two
// that Dear ImGui needs after each input, and one per Presenter::RequestUIPaintFromUIThread;
// otherwise the loop sleeps. Inputs are applied one state change per key or button per
// frame, so a press and release arriving together are both seen.
//
// Logical pixels: Dear ImGui works in the window's logical pixels (io.DisplaySize) and the
// frame is drawn at Window::UIScale times that (io.DisplayFramebufferScale). For crisp text
// the fonts callback adds each font at its logical size x UIScale; after the callback the
// drawer builds the atlas and scales every font's metrics back by 1 / UIScale, so a font
// added at 15 x UIScale lays out as a 15 px font (its FontSize reads 15).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <imgui.h>

#include "vyr/ui/presenter.h"
#include "vyr/ui/window_listener.h"

namespace vyr::ui {

class ImGuiDialog;
struct QueuedInput;
class ImmediateDrawer;
class Window;

// Makes every font of a built atlas, rasterised at logical size x `scale`, lay out at its
// logical size (what the drawer does after each atlas build).
void ScaleFontMetrics(ImFontAtlas* atlas, float scale);

// Runtime-level style beside ImGuiStyle, handed to the style callback.
struct Style {
  float ui_scale = 1.0f;  // the window's UIScale (read only)
};

class ImGuiDrawer : public WindowInputListener, public WindowListener, public UIDrawer {
 public:
  using FontsCallback = std::function<void(ImFontAtlas* atlas)>;
  using StyleCallback = std::function<void(ImGuiStyle& style, Style& vyr_style)>;

  // Creates the ImGui context (left current), registers for the window's input at
  // `input_order`, runs `fonts_callback` (no fonts added: Dear ImGui's default font) and
  // `style_callback` (on the dark style), and builds the font atlas. Keyboard navigation on.
  ImGuiDrawer(Window* window, int32_t input_order, FontsCallback fonts_callback,
              StyleCallback style_callback);
  ~ImGuiDrawer() override;
  ImGuiDrawer(const ImGuiDrawer&) = delete;
  ImGuiDrawer& operator=(const ImGuiDrawer&) = delete;

  // The presenter whose frames the drawer draws into (null detaches); uploads the fonts.
  void SetPresenter(Presenter* presenter);
  // The drawer whose textures AddImage may use (null: none).
  void SetImmediateDrawer(ImmediateDrawer* immediate_drawer);

  ImGuiIO& GetIO();
  ImGuiContext* imgui_context() const { return context_; }
  Window* window() const { return window_; }
  float ui_scale() const { return ui_scale_; }

  // Rebuilds the font atlas through the fonts callback (for example after a DPI change).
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
  struct Impl;
  void MakeCurrent() const;
  void QueueInput(QueuedInput input);
  void BuildFonts();
  void RequestFrames(int count);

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
