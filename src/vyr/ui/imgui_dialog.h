#pragma once
// A dialog drawn by an ImGuiDrawer every frame, for as long as it exists.
namespace vyr::ui {

class ImGuiDrawer;

class ImGuiDialog {
 public:
  // Registers with `imgui_drawer`, which must outlive the dialog.
  explicit ImGuiDialog(ImGuiDrawer* imgui_drawer);
  virtual ~ImGuiDialog();
  ImGuiDialog(const ImGuiDialog&) = delete;
  ImGuiDialog& operator=(const ImGuiDialog&) = delete;

  // True while the dialog wants frames drawn continuously (animations, timed texts).
  virtual bool WantsRedraw() { return false; }
  // Hooks around the dialog's life in the drawer: before its first Draw, and when the
  // drawer stops drawing it. Empty here.
  virtual void OnShow() {}
  virtual void OnClose() {}
  // Draws the dialog with Dear ImGui, inside the drawer's frame (its context current).
  virtual void Draw() = 0;

  ImGuiDrawer* imgui_drawer() const { return imgui_drawer_; }

 private:
  friend class ImGuiDrawer;
  ImGuiDrawer* imgui_drawer_;
  bool shown_ = false;
};

}  // namespace vyr::ui
