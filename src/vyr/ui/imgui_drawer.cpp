#include "vyr/ui/imgui_drawer.h"

#include <algorithm>

#include "vyr/ui/imgui_dialog.h"
#include "vyr/ui/window.h"

namespace vyr::ui {

struct ImGuiDrawer::Impl {};

ImGuiDrawer::ImGuiDrawer(Window* window, int32_t input_order, FontsCallback fonts_callback,
                         StyleCallback style_callback)
    : window_(window),
      input_order_(input_order),
      fonts_callback_(std::move(fonts_callback)),
      style_callback_(std::move(style_callback)) {
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  io.IniFilename = nullptr;
  ui_scale_ = window_->UIScale();
  ImGui::StyleColorsDark();
  Style vyr_style;
  vyr_style.ui_scale = ui_scale_;
  if (style_callback_) {
    style_callback_(ImGui::GetStyle(), vyr_style);
  }
  BuildFonts();
  window_->AddInputListener(this, input_order_);
  window_->AddListener(this);
}

ImGuiDrawer::~ImGuiDrawer() {
  window_->RemoveInputListener(this);
  window_->RemoveListener(this);
  SetPresenter(nullptr);
  ImGui::DestroyContext(context_);
}

void ImGuiDrawer::MakeCurrent() const { ImGui::SetCurrentContext(context_); }

void ImGuiDrawer::BuildFonts() {
  MakeCurrent();
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  atlas->Clear();
  if (fonts_callback_) {
    fonts_callback_(atlas);
  }
  if (atlas->Fonts.empty()) {
    atlas->AddFontDefault();
  }
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
}

void ImGuiDrawer::RebuildFonts() { BuildFonts(); }

void ImGuiDrawer::SetPresenter(Presenter* presenter) { presenter_ = presenter; }

void ImGuiDrawer::SetImmediateDrawer(ImmediateDrawer* immediate_drawer) {
  immediate_drawer_ = immediate_drawer;
}

ImGuiIO& ImGuiDrawer::GetIO() {
  MakeCurrent();
  return ImGui::GetIO();
}

void ImGuiDrawer::AddDialog(ImGuiDialog* dialog) {
  dialogs_.push_back(dialog);
  RequestFrames(1);
}

void ImGuiDrawer::RemoveDialog(ImGuiDialog* dialog) { std::erase(dialogs_, dialog); }

void ImGuiDrawer::RequestFrames(int count) {
  if (presenter_) {
    presenter_->RequestUIPaintFromUIThread();
  }
}

void ImGuiDrawer::Draw(UIDrawContext& context) {}

void ImGuiDrawer::OnKeyDown(KeyEvent& e) {}
void ImGuiDrawer::OnKeyUp(KeyEvent& e) {}
void ImGuiDrawer::OnKeyChar(KeyEvent& e) {}
void ImGuiDrawer::OnMouseDown(MouseEvent& e) {}
void ImGuiDrawer::OnMouseMove(MouseEvent& e) {}
void ImGuiDrawer::OnMouseUp(MouseEvent& e) {}
void ImGuiDrawer::OnMouseWheel(MouseEvent& e) {}
void ImGuiDrawer::OnResize(UIEvent& e) {}
void ImGuiDrawer::OnGotFocus(UIEvent& e) {}
void ImGuiDrawer::OnLostFocus(UIEvent& e) {}
void ImGuiDrawer::OnDpiChanged(UIEvent& e) {}

}  // namespace vyr::ui
