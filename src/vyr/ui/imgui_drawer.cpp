#include "vyr/ui/imgui_drawer.h"

#include <algorithm>
#include <chrono>
#include <string>

#include <SDL.h>

#include "vyr/ui/imgui_backend.h"
#include "vyr/ui/imgui_dialog.h"
#include "vyr/ui/imgui_input_queue.h"
#include "vyr/ui/window.h"

namespace vyr::ui {

namespace {

// Frames drawn after an input: Dear ImGui reacts to some input one frame late.
constexpr int kFramesAfterInput = 2;

const char* GetClipboardText(void* user_data) {
  auto* text = static_cast<std::string*>(user_data);
  char* clipboard = SDL_GetClipboardText();
  *text = clipboard ? clipboard : "";
  SDL_free(clipboard);
  return text->c_str();
}

void SetClipboardText(void*, const char* text) { SDL_SetClipboardText(text); }

}  // namespace

void ScaleFontMetrics(ImFontAtlas* atlas, float scale) {
  float inverse = 1.0f / scale;
  for (ImFont* font : atlas->Fonts) {
    font->FontSize *= inverse;
    font->Ascent *= inverse;
    font->Descent *= inverse;
    for (ImFontGlyph& glyph : font->Glyphs) {
      glyph.X0 *= inverse;
      glyph.Y0 *= inverse;
      glyph.X1 *= inverse;
      glyph.Y1 *= inverse;
      glyph.AdvanceX *= inverse;
    }
    font->BuildLookupTable();
  }
}

struct ImGuiDrawer::Impl {
  std::unique_ptr<ImGuiBackend> backend;  // the presenter's, while one is set
  ImGuiInputQueue input;
  int frames_wanted = 0;
  std::chrono::steady_clock::time_point last_frame{};
  std::string clipboard;
};

ImGuiDrawer::ImGuiDrawer(Window* window, int32_t input_order, FontsCallback fonts_callback,
                         StyleCallback style_callback)
    : window_(window),
      input_order_(input_order),
      fonts_callback_(std::move(fonts_callback)),
      style_callback_(std::move(style_callback)),
      impl_(std::make_unique<Impl>()) {
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.BackendPlatformName = "vyr_sdl";
  io.ClipboardUserData = &impl_->clipboard;
  io.GetClipboardTextFn = GetClipboardText;
  io.SetClipboardTextFn = SetClipboardText;
  io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
  io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
  io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
  io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
  io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
  io.KeyMap[ImGuiKey_PageUp] = SDL_SCANCODE_PAGEUP;
  io.KeyMap[ImGuiKey_PageDown] = SDL_SCANCODE_PAGEDOWN;
  io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
  io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
  io.KeyMap[ImGuiKey_Insert] = SDL_SCANCODE_INSERT;
  io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
  io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
  io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
  io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
  io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
  io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
  io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
  io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
  io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
  io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
  io.KeyMap[ImGuiKey_Y] = SDL_SCANCODE_Y;
  io.KeyMap[ImGuiKey_Z] = SDL_SCANCODE_Z;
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
  for (ImGuiDialog* dialog : std::vector<ImGuiDialog*>(dialogs_)) {
    dialog->OnClose();
  }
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
    ImFontConfig config;
    config.SizePixels = 13.0f * ui_scale_;
    atlas->AddFontDefault(&config);
  }
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
  if (ui_scale_ != 1.0f) {
    ScaleFontMetrics(atlas, ui_scale_);
  }
}

void ImGuiDrawer::RebuildFonts() {
  // The backend's font texture goes with the atlas: shut it down, it comes back next frame.
  if (impl_->backend) {
    MakeCurrent();
    impl_->backend->Reset();
  }
  ui_scale_ = window_->UIScale();
  BuildFonts();
  RequestFrames(1);
}

void ImGuiDrawer::SetPresenter(Presenter* presenter) {
  if (presenter_ == presenter) {
    return;
  }
  if (presenter_) {
    presenter_->RemoveUIDrawerFromUIThread(this);
  }
  MakeCurrent();
  impl_->backend.reset();
  presenter_ = presenter;
  if (presenter_) {
    impl_->backend = presenter_->MakeImGuiBackend();
    presenter_->AddUIDrawerFromUIThread(this, input_order_);
    RequestFrames(1);
  }
}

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

void ImGuiDrawer::RemoveDialog(ImGuiDialog* dialog) {
  std::erase(dialogs_, dialog);
  RequestFrames(1);
}

void ImGuiDrawer::RequestFrames(int count) {
  impl_->frames_wanted = std::max(impl_->frames_wanted, count);
  if (presenter_) {
    presenter_->RequestUIPaintFromUIThread();
  }
}

void ImGuiDrawer::Draw(UIDrawContext& context) {
  if (!impl_->backend) {
    return;
  }
  MakeCurrent();
  if (!impl_->backend->Prepare(context)) {
    return;
  }

  ImGuiIO& io = ImGui::GetIO();
  impl_->input.ApplyFrame(io);
  float scale = ui_scale_;
  io.DisplaySize =
      ImVec2(context.render_target_width / scale, context.render_target_height / scale);
  io.DisplayFramebufferScale = ImVec2(scale, scale);
  auto now = std::chrono::steady_clock::now();
  float delta = std::chrono::duration<float>(now - impl_->last_frame).count();
  io.DeltaTime =
      impl_->last_frame.time_since_epoch().count() == 0 || delta <= 0.0f ? 1.0f / 60.0f : delta;
  impl_->last_frame = now;

  impl_->backend->NewFrame();
  ImGui::NewFrame();
  for (ImGuiDialog* dialog : std::vector<ImGuiDialog*>(dialogs_)) {
    if (std::find(dialogs_.begin(), dialogs_.end(), dialog) == dialogs_.end()) {
      continue;
    }
    if (!dialog->shown_) {
      dialog->shown_ = true;
      dialog->OnShow();
    }
    dialog->Draw();
  }
  ImGui::Render();
  ImDrawData* draw_data = ImGui::GetDrawData();
  impl_->backend->Render(draw_data, context, immediate_drawer_);

  if (impl_->frames_wanted > 0) {
    --impl_->frames_wanted;
  }
  bool wants_redraw = impl_->frames_wanted > 0 || !impl_->input.empty();
  for (ImGuiDialog* dialog : std::vector<ImGuiDialog*>(dialogs_)) {
    wants_redraw = dialog->WantsRedraw() || wants_redraw;
  }
  if (wants_redraw && presenter_) {
    presenter_->RequestUIPaintFromUIThread();
  }
}

void ImGuiDrawer::QueueInput(QueuedInput input) {
  impl_->input.Push(std::move(input));
  RequestFrames(kFramesAfterInput);
}

namespace {

QueuedInput KeyInput(const KeyEvent& e, bool down) {
  QueuedInput in{QueuedInput::Kind::kKey};
  in.code = e.scancode;
  in.down = down;
  in.shift = e.shift;
  in.ctrl = e.ctrl;
  in.alt = e.alt;
  return in;
}

QueuedInput MouseInput(QueuedInput::Kind kind, const MouseEvent& e) {
  QueuedInput in{kind};
  in.x = e.x;
  in.y = e.y;
  return in;
}

}  // namespace

void ImGuiDrawer::OnKeyDown(KeyEvent& e) { QueueInput(KeyInput(e, true)); }

void ImGuiDrawer::OnKeyUp(KeyEvent& e) { QueueInput(KeyInput(e, false)); }

void ImGuiDrawer::OnKeyChar(KeyEvent& e) {
  QueuedInput in{QueuedInput::Kind::kText};
  in.text = e.text;
  QueueInput(std::move(in));
}

void ImGuiDrawer::OnMouseDown(MouseEvent& e) {
  if (e.button < 1 || e.button > 5) {
    return;
  }
  QueuedInput in = MouseInput(QueuedInput::Kind::kButton, e);
  in.code = e.button - 1;  // ImGui: left, right, middle, extras, as the event
  in.down = true;
  QueueInput(std::move(in));
}

void ImGuiDrawer::OnMouseUp(MouseEvent& e) {
  if (e.button < 1 || e.button > 5) {
    return;
  }
  QueuedInput in = MouseInput(QueuedInput::Kind::kButton, e);
  in.code = e.button - 1;
  in.down = false;
  QueueInput(std::move(in));
}

void ImGuiDrawer::OnMouseMove(MouseEvent& e) {
  QueueInput(MouseInput(QueuedInput::Kind::kMove, e));
}

void ImGuiDrawer::OnMouseWheel(MouseEvent& e) {
  QueuedInput in = MouseInput(QueuedInput::Kind::kWheel, e);
  in.wheel = e.wheel_delta / 120.0f;
  QueueInput(std::move(in));
}

void ImGuiDrawer::OnResize(UIEvent& e) { RequestFrames(kFramesAfterInput); }

void ImGuiDrawer::OnGotFocus(UIEvent& e) {
  QueuedInput in{QueuedInput::Kind::kFocus};
  in.down = true;
  QueueInput(std::move(in));
}

void ImGuiDrawer::OnLostFocus(UIEvent& e) {
  QueuedInput in{QueuedInput::Kind::kFocus};
  in.down = false;
  QueueInput(std::move(in));
}

void ImGuiDrawer::OnDpiChanged(UIEvent& e) {
  if (window_->UIScale() != ui_scale_) {
    RebuildFonts();
  }
}

}  // namespace vyr::ui
