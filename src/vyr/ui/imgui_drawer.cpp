#include "vyr/ui/imgui_drawer.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <string>

#include <SDL3/SDL_clipboard.h>
#include <SDL3/SDL_stdinc.h>
#include <imgui_internal.h>

#include "vyr/ui/font_atlas_guard.h"
#include "vyr/ui/imgui_backend.h"
#include "vyr/ui/imgui_dialog.h"
#include "vyr/ui/imgui_key_map.h"
#include "vyr/ui/window.h"

namespace vyr::ui {

namespace {

// Frames drawn after an input: Dear ImGui reacts to some input one frame late.
constexpr int kFramesAfterInput = 2;

const char* GetClipboardText(ImGuiContext*) {
  auto* text = static_cast<std::string*>(ImGui::GetPlatformIO().Platform_ClipboardUserData);
  char* clipboard = SDL_GetClipboardText();
  *text = clipboard ? clipboard : "";
  SDL_free(clipboard);
  return text->c_str();
}

void SetClipboardText(ImGuiContext*, const char* text) { SDL_SetClipboardText(text); }

Window::MouseCursor WindowCursorOf(ImGuiMouseCursor cursor) {
  switch (cursor) {
    case ImGuiMouseCursor_None: return Window::MouseCursor::kHidden;
    case ImGuiMouseCursor_TextInput: return Window::MouseCursor::kTextInput;
    case ImGuiMouseCursor_ResizeAll: return Window::MouseCursor::kResizeAll;
    case ImGuiMouseCursor_ResizeNS: return Window::MouseCursor::kResizeNS;
    case ImGuiMouseCursor_ResizeEW: return Window::MouseCursor::kResizeEW;
    case ImGuiMouseCursor_ResizeNESW: return Window::MouseCursor::kResizeNESW;
    case ImGuiMouseCursor_ResizeNWSE: return Window::MouseCursor::kResizeNWSE;
    case ImGuiMouseCursor_Hand: return Window::MouseCursor::kHand;
    case ImGuiMouseCursor_NotAllowed: return Window::MouseCursor::kNotAllowed;
    default: return Window::MouseCursor::kArrow;  // also Wait and Progress: no such shape here
  }
}

}  // namespace

void SetFontsUIScale(ImFontAtlas* atlas, float ui_scale) {
  // The UI scale enters the glyphs here and nowhere else: frames bake at density 1.
  for (ImFont* font : atlas->Fonts) {
    bool changed = false;
    for (ImFontConfig* source : font->Sources) {
      changed = changed || source->RasterizerDensity != ui_scale;
      source->RasterizerDensity = ui_scale;
    }
    if (changed) {
      ImFontAtlasFontDiscardBakes(atlas, font, 0);  // sizes baked at the old scale
    }
    font->CurrentRasterizerDensity = 1.0f;
  }
}

// Releases reach Dear ImGui before any other input listener can consume them: a key or
// button it saw pressed must come up there, whatever a listener above it did with the
// release (Dear ImGui would repeat a key held down in its eyes for ever). A release of what
// it never saw pressed changes nothing there.
class ImGuiDrawer::ReleaseListener : public WindowInputListener {
 public:
  explicit ReleaseListener(ImGuiDrawer& drawer) : drawer_(drawer) {}
  void OnKeyUp(KeyEvent& e) override { drawer_.AddKeyEvent(e, false); }
  void OnMouseUp(MouseEvent& e) override { drawer_.AddMouseButtonEvent(e, false); }

 private:
  ImGuiDrawer& drawer_;
};

struct ImGuiDrawer::Impl {
  std::unique_ptr<ImGuiBackend> backend;  // the presenter's, while one is set
  // Outlives the ImGui context: the atlas's font sources load through it to the end.
  std::unique_ptr<FontAtlasGuard> atlas_guard;
  int frames_wanted = 0;
  std::chrono::steady_clock::time_point last_frame{};
  std::string clipboard;
  std::optional<Window::MouseCursor> cursor;  // the shape last handed to the window
  std::unique_ptr<ReleaseListener> releases;  // offered input before every other listener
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
  io.Fonts->TexMaxWidth = kFontAtlasMaxSide;
  io.Fonts->TexMaxHeight = kFontAtlasMaxSide;
  impl_->atlas_guard = std::make_unique<FontAtlasGuard>(io.Fonts);
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  // The dialogs fill one window between them: no window switcher on Ctrl+Tab (nor on a
  // gamepad's menu button).
  context_->ConfigNavWindowingKeyNext = 0;
  context_->ConfigNavWindowingKeyPrev = 0;
  context_->ConfigNavWindowingWithGamepad = false;
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.BackendPlatformName = "vyr_sdl";
  // Every renderer backend this drawer draws with updates textures itself, so the font
  // atlas is dynamic from the start, also before a presenter is attached.
  io.BackendFlags |= ImGuiBackendFlags_HasMouseCursors | ImGuiBackendFlags_RendererHasTextures;
  io.MouseDrawCursor = false;
  ImGuiPlatformIO& platform_io = ImGui::GetPlatformIO();
  platform_io.Platform_ClipboardUserData = &impl_->clipboard;
  platform_io.Platform_GetClipboardTextFn = GetClipboardText;
  platform_io.Platform_SetClipboardTextFn = SetClipboardText;
  ui_scale_ = window_->UIScale();
  ImGui::StyleColorsDark();
  Style vyr_style;
  vyr_style.ui_scale = ui_scale_;
  if (style_callback_) {
    style_callback_(ImGui::GetStyle(), vyr_style);
  }
  BuildFonts();
  window_->AddInputListener(this, input_order_);
  impl_->releases = std::make_unique<ReleaseListener>(*this);
  window_->AddInputListener(impl_->releases.get(), std::numeric_limits<int32_t>::max());
  window_->AddListener(this);
}

ImGuiDrawer::~ImGuiDrawer() {
  for (ImGuiDialog* dialog : std::vector<ImGuiDialog*>(dialogs_)) {
    dialog->OnClose();
  }
  window_->RemoveInputListener(this);
  window_->RemoveInputListener(impl_->releases.get());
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
    config.SizePixels = 13.0f;
    atlas->AddFontDefault(&config);
  }
  SetFontsUIScale(atlas, ui_scale_);
  impl_->atlas_guard->Install();
}

void ImGuiDrawer::RebuildFonts() {
  // The renderer backend destroys the old atlas textures and makes the new ones itself.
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
  // A backend's shutdown clears the flag; the atlas stays dynamic for the next one.
  ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
  presenter_ = presenter;
  if (presenter_) {
    impl_->backend = presenter_->MakeImGuiBackend();
    presenter_->AddUIDrawerFromUIThread(this, input_order_);
    RequestFrames(1);
  }
}

void ImGuiDrawer::SetFontAtlasFullCallback(std::function<void(int, int)> callback) {
  impl_->atlas_guard->SetFullCallback(std::move(callback));
}

void ImGuiDrawer::SetImmediateDrawer(ImmediateDrawer* immediate_drawer) {
  immediate_drawer_ = immediate_drawer;
}

bool ImGuiDrawer::PrepareRenderer() {
  if (!presenter_ || !impl_->backend) {
    return false;
  }
  MakeCurrent();
  return presenter_->PrepareImGuiBackend(*impl_->backend);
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
  const float scale = ui_scale_;
  io.DisplaySize =
      ImVec2(context.render_target_width / scale, context.render_target_height / scale);
  // Dear ImGui takes its per-frame font density from the framebuffer scale; the fonts carry
  // the UI scale in their sources already, so it stays 1 here and only the renderer below
  // gets the real scale.
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  auto now = std::chrono::steady_clock::now();
  float delta = std::chrono::duration<float>(now - impl_->last_frame).count();
  io.DeltaTime =
      impl_->last_frame.time_since_epoch().count() == 0 || delta <= 0.0f ? 1.0f / 60.0f : delta;
  impl_->last_frame = now;

  impl_->atlas_guard->BeginFrame();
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
  UpdateMouseCursor();
  ImGui::Render();
  ImDrawData* draw_data = ImGui::GetDrawData();
  draw_data->FramebufferScale = ImVec2(scale, scale);
  impl_->backend->Render(draw_data, context);

  if (impl_->frames_wanted > 0) {
    --impl_->frames_wanted;
  }
  // Letters this frame had no room for are drawn by the next, from a fresh atlas.
  if (impl_->atlas_guard->EndFrame()) {
    impl_->frames_wanted = std::max(impl_->frames_wanted, 1);
  }
  // Input that this frame did not take (a press and its release, one a frame) waits in
  // Dear ImGui's queue for the next.
  bool wants_redraw = impl_->frames_wanted > 0 || !context_->InputEventsQueue.empty();
  for (ImGuiDialog* dialog : std::vector<ImGuiDialog*>(dialogs_)) {
    wants_redraw = dialog->WantsRedraw() || wants_redraw;
  }
  if (wants_redraw && presenter_) {
    presenter_->RequestUIPaintFromUIThread();
  }
}

void ImGuiDrawer::UpdateMouseCursor() {
  ImGuiIO& io = ImGui::GetIO();
  if (io.ConfigFlags & ImGuiConfigFlags_NoMouseCursorChange) {
    return;
  }
  const Window::MouseCursor cursor = io.MouseDrawCursor ? Window::MouseCursor::kHidden
                                                        : WindowCursorOf(ImGui::GetMouseCursor());
  if (impl_->cursor != cursor) {
    impl_->cursor = cursor;
    window_->SetMouseCursor(cursor);
  }
}

void ImGuiDrawer::AddKeyEvent(const KeyEvent& e, bool down) {
  MakeCurrent();
  ImGuiIO& io = ImGui::GetIO();
  // Dear ImGui reads the modifiers from their own events; the event says which are held.
  io.AddKeyEvent(ImGuiMod_Ctrl, e.ctrl);
  io.AddKeyEvent(ImGuiMod_Shift, e.shift);
  io.AddKeyEvent(ImGuiMod_Alt, e.alt);
  const ImGuiKey key = ImGuiKeyFromVirtualKey(e.virtual_key, e.scancode);
  if (key != ImGuiKey_None) {
    io.AddKeyEvent(key, down);
  }
  RequestFrames(kFramesAfterInput);
}

void ImGuiDrawer::AddMouseButtonEvent(const MouseEvent& e, bool down) {
  // Buttons 1 to 5 are Dear ImGui's 0 to 4 in the same order: left, right, middle, extras.
  if (e.button < 1 || e.button > 5) {
    return;
  }
  MakeCurrent();
  ImGuiIO& io = ImGui::GetIO();
  io.AddMousePosEvent(e.x, e.y);  // a click lands where it happened
  io.AddMouseButtonEvent(e.button - 1, down);
  RequestFrames(kFramesAfterInput);
}

void ImGuiDrawer::OnKeyDown(KeyEvent& e) {
  // Dear ImGui repeats the keys it holds down itself; a repeat would only be a press it
  // never saw the start of (one a listener above took), whose release may not come here.
  // The frames still follow, as Dear ImGui's own repeat needs them.
  if (e.is_repeat) {
    RequestFrames(kFramesAfterInput);
    return;
  }
  AddKeyEvent(e, true);
}

void ImGuiDrawer::OnKeyUp(KeyEvent& e) { AddKeyEvent(e, false); }

void ImGuiDrawer::OnKeyChar(KeyEvent& e) {
  MakeCurrent();
  ImGui::GetIO().AddInputCharactersUTF8(e.text.c_str());
  RequestFrames(kFramesAfterInput);
}

void ImGuiDrawer::OnMouseDown(MouseEvent& e) { AddMouseButtonEvent(e, true); }

void ImGuiDrawer::OnMouseUp(MouseEvent& e) { AddMouseButtonEvent(e, false); }

void ImGuiDrawer::OnMouseMove(MouseEvent& e) {
  MakeCurrent();
  ImGui::GetIO().AddMousePosEvent(e.x, e.y);
  RequestFrames(kFramesAfterInput);
}

void ImGuiDrawer::OnMouseWheel(MouseEvent& e) {
  MakeCurrent();
  ImGui::GetIO().AddMouseWheelEvent(0.0f, e.wheel_delta / 120.0f);
  RequestFrames(kFramesAfterInput);
}

void ImGuiDrawer::OnResize(UIEvent& e) { RequestFrames(kFramesAfterInput); }

void ImGuiDrawer::OnGotFocus(UIEvent& e) {
  MakeCurrent();
  ImGui::GetIO().AddFocusEvent(true);
  RequestFrames(kFramesAfterInput);
}

void ImGuiDrawer::OnLostFocus(UIEvent& e) {
  // Dear ImGui lets go of every key and button: releases that happen elsewhere never arrive.
  MakeCurrent();
  ImGui::GetIO().AddFocusEvent(false);
  RequestFrames(kFramesAfterInput);
}

void ImGuiDrawer::OnDpiChanged(UIEvent& e) {
  if (window_->UIScale() != ui_scale_) {
    RebuildFonts();
  }
}

}  // namespace vyr::ui
