// A small program on the runtime's window side, driven by window_test.sh under Xvfb. It
// prints one line per observed event on stdout; the script checks lines and pixels.
//
// Layout (logical pixels, window 400 x 300): background pure blue; a button "Press" at
// (20, 20) sized 100 x 40; a 64 x 64 texture (quadrants red, green, yellow, white; nearest
// filter) drawn with AddImage at (200, 100).
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include <imgui.h>

#include "vyr/ui/d3d12/d3d12_provider.h"
#include "vyr/ui/display.h"
#include "vyr/ui/imgui_dialog.h"
#include "vyr/ui/imgui_drawer.h"
#include "vyr/ui/sdl/sdl_windowed_app_context.h"
#include "vyr/ui/vulkan/vulkan_provider.h"
#include "vyr/ui/window.h"
#include "vyr/ui/windowed_app.h"

namespace {

using namespace vyr::ui;

// Flushes after every line so the driving script sees each event as it happens, not when the
// buffer fills.
void Say(const char* format, auto... args) {
  std::printf(format, args...);
  std::printf("\n");
  std::fflush(stdout);
}

// Returns RGBA8 rows, top row first, with alpha 255: top-left red, top-right green, bottom-left
// yellow, bottom-right white.
std::vector<uint8_t> QuadrantPixels(uint32_t size) {
  std::vector<uint8_t> pixels(size * size * 4);
  for (uint32_t y = 0; y < size; ++y) {
    for (uint32_t x = 0; x < size; ++x) {
      bool right = x >= size / 2;
      bool bottom = y >= size / 2;
      uint8_t* p = &pixels[(y * size + x) * 4];
      p[0] = (!right || bottom) ? 255 : 0;  // red, yellow, white have red
      p[1] = (right || bottom) ? 255 : 0;   // green, yellow, white have green
      p[2] = (right && bottom) ? 255 : 0;   // white has blue
      p[3] = 255;
    }
  }
  return pixels;
}

class ProbeApp;

// Only hands each frame's drawing to ProbeApp::DrawFrame, which owns the state the frame reads and
// changes.
class ProbeDialog final : public ImGuiDialog {
 public:
  ProbeDialog(ImGuiDrawer* drawer, ProbeApp* app) : ImGuiDialog(drawer), app_(app) {}
  void Draw() override;

 private:
  ProbeApp* app_;
};

// Listens to its own window and that window's input, and owns every graphics object, so each event
// it observes becomes one stdout line.
class ProbeApp final : public WindowedApp, public WindowListener, public WindowInputListener {
 public:
  // exit_code is what the loop returns once the user closes the window.
  ProbeApp(WindowedAppContext& context, int exit_code)
      : WindowedApp(context, "window_probe"), exit_code_(exit_code) {}

  bool OnInitialize() override { return CreateUI(); }

  // Joins the caller thread first, because the thread and the functions it queued capture this.
  void OnDestroy() override {
    if (caller_.joinable()) {
      caller_.join();
    }
    DestroyUI();
  }

  // Everything the window needs, in the order an application makes it; DestroyUI takes it
  // down in reverse. R runs both, as an application hiding its window for a while does.
  bool CreateUI() {
    window_ = Window::Create(app_context(), "Window Probe");
    if (!window_) {
      return false;
    }
    window_->SetDesiredLogicalSize(400, 300);
    window_->AddListener(this);
    // Order 1000 is above the 64 given to the ImGui drawer below, so this listener sees keys
    // before Dear ImGui does and can keep H from it.
    window_->AddInputListener(this, 1000);
    if (!window_->Open()) {
      return false;
    }
    // Direct3D 12 is tried first, and Vulkan is used when it gives no provider.
    provider_ = d3d12::D3D12Provider::Create();
    if (!provider_) {
      provider_ = vulkan::VulkanProvider::Create(false, true);
    }
    if (!provider_) {
      return false;
    }
    presenter_ = provider_->MakePresenter(Presenter::FatalErrorHostGpuLossCallback);
    immediate_drawer_ = provider_->MakeImmediateDrawer();
    if (!presenter_ || !immediate_drawer_) {
      return false;
    }
    immediate_drawer_->SetPresenter(presenter_.get());
    // The font callback runs inside this constructor, which the first Say after it reports,
    // together with whether the drawer's context is now current.
    imgui_drawer_ = std::make_unique<ImGuiDrawer>(
        window_.get(), 64,
        [this](ImFontAtlas* atlas) {
          fonts_callback_ran_ = true;
          // Laid out at 15 logical pixels, rasterised at the window's scale.
          const char* dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
          if (std::FILE* file = std::fopen(dejavu, "rb")) {
            std::fclose(file);
            ImFontConfig config;
            config.RasterizerDensity = window_->UIScale();
            atlas->AddFontFromFileTTF(dejavu, 15.0f, &config);
          }
        },
        [](ImGuiStyle& style, Style&) {
          // Pure blue with no padding or border, so the script finds blue everywhere outside the
          // button and the image.
          style.Colors[ImGuiCol_WindowBg] = ImVec4(0, 0, 1, 1);
          style.WindowPadding = ImVec2(0, 0);
          style.WindowBorderSize = 0;
        });
    Say("fonts callback before constructor returned: %d, context current: %d",
        int(fonts_callback_ran_),
        int(ImGui::GetCurrentContext() == imgui_drawer_->imgui_context()));
    // Fonts[0] is DejaVu when the file opened, otherwise the atlas's default font.
    Say("font size=%.1f", ImGui::GetIO().Fonts->Fonts[0]->LegacySize);
    // The drawers and the window hold the presenter by raw pointer; DestroyUI clears each pointer
    // before the presenter is freed.
    imgui_drawer_->SetPresenter(presenter_.get());
    imgui_drawer_->SetImmediateDrawer(immediate_drawer_.get());
    window_->SetPresenter(presenter_.get());
    imgui_drawer_->GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    std::vector<uint8_t> pixels = QuadrantPixels(64);
    texture_ = immediate_drawer_->MakeTexture(64, 64, ImmediateTexture::kFilterNearest, false,
                                              pixels.data());
    dialog_ = std::make_unique<ProbeDialog>(imgui_drawer_.get(), this);
    std::vector<DisplayInfo> displays = EnumerateDisplays();
    for (const DisplayInfo& display : displays) {
      Say("display \"%s\" primary=%d %dx%d modes=%zu", display.name.c_str(), int(display.primary),
          display.width, display.height, display.modes.size());
    }
    Say("dpi current=%u reference=%u", window_->CurrentDpi(), Window::ReferenceDpi());
    Say("ready");
    // The texture is the last step that can fail; every earlier one has been checked already.
    return texture_ != nullptr;
  }

  // Each step also works on a partly built or already destroyed UI, since CreateUI can stop midway
  // and D followed by OnDestroy runs this twice.
  void DestroyUI() {
    dialog_.reset();
    texture_.reset();
    if (imgui_drawer_) {
      imgui_drawer_->SetPresenter(nullptr);
      imgui_drawer_->SetImmediateDrawer(nullptr);
    }
    imgui_drawer_.reset();
    if (immediate_drawer_) {
      immediate_drawer_->SetPresenter(nullptr);
    }
    immediate_drawer_.reset();
    if (window_) {
      window_->SetPresenter(nullptr);
    }
    presenter_.reset();
    provider_.reset();
    // The listeners are removed before the window itself is freed.
    if (window_) {
      window_->RemoveInputListener(this);
      window_->RemoveListener(this);
    }
    window_.reset();
  }

  // WindowListener
  bool OnCloseRequested(UIEvent&) override {
    Say("close requested");
    return true;
  }
  void OnPainted(UIEvent&) override {
    // Only the first presentation is reported, however many frames follow.
    if (!painted_) {
      painted_ = true;
      Say("first frame presented");
    }
  }
  void OnClosed(UIEvent&) override {
    Say("window closed");
    // Closing the window ends the loop with the exit code given on the command line.
    app_context().QuitFromUIThread(exit_code_);
  }

  // WindowInputListener: key H is consumed here; T starts the thread test, R makes the UI
  // again, D takes it down for good.
  void OnKeyDown(KeyEvent& e) override {
    Say("key down vk=%d ctrl=%d shift=%d alt=%d", int(e.virtual_key), int(e.ctrl), int(e.shift),
        int(e.alt));
    if (e.virtual_key == VirtualKey(0x48)) {
      e.handled = true;
    } else if (e.virtual_key == VirtualKey(0x54) && !caller_.joinable()) {
      e.handled = true;
      StartCallerThread();
    } else if (e.virtual_key == VirtualKey(0x44)) {
      e.handled = true;
      // Deferred so the window and drawers are not freed while they are still dispatching this key
      // event.
      app_context().CallInUIThreadDeferred([this] {
        DestroyUI();
        Say("ui destroyed, no window");
      });
    } else if (e.virtual_key == VirtualKey(0x52)) {
      e.handled = true;
      // Two queued functions run in order between frames, so the old UI is gone before CreateUI
      // builds the new one. A failed rebuild ends the loop with 1.
      app_context().CallInUIThreadDeferred([this] {
        DestroyUI();
        Say("ui destroyed");
      });
      app_context().CallInUIThreadDeferred([this] {
        if (!CreateUI()) {
          app_context().QuitFromUIThread(1);
        }
      });
    }
  }
  void OnKeyUp(KeyEvent& e) override {
    // The release is marked handled too; Dear ImGui still sees every release.
    if (e.virtual_key == VirtualKey(0x48)) {
      e.handled = true;
    }
  }
  void OnMouseDown(MouseEvent& e) override {
    Say("mouse down button=%d at %.0f,%.0f", e.button, e.x, e.y);
  }
  void OnMouseWheel(MouseEvent& e) override { Say("wheel delta=%d", e.wheel_delta); }
  void OnKeyChar(KeyEvent& e) override { Say("text \"%s\"", e.text.c_str()); }

  // Another thread queues three functions while the loop sleeps in its event wait.
  void StartCallerThread() {
    // The 300 ms sleep lets the loop settle into its event wait, so the calls test that
    // CallInUIThread wakes it. Each line reports whether it ran on the UI thread.
    caller_ = std::thread([this] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      for (int i = 1; i <= 3; ++i) {
        app_context().CallInUIThread(
            [this, i] { Say("ui call %d in ui thread=%d", i, int(app_context().IsInUIThread())); });
      }
    });
  }

  void DrawFrame() {
    // drawing_ is true only while the frame is being drawn, which lets a deferred function show
    // that it ran after the frame ended.
    drawing_ = true;
    ++frame_;
    ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin(
        "probe", nullptr,
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    ImGui::SetCursorPos(ImVec2(20, 20));
    if (ImGui::Button("Press", ImVec2(100, 40))) {
      Say("button pressed");
      int queued_in = frame_;
      // Prints 1 only when it ran outside a frame and before any later frame began, since frame_
      // is unchanged.
      app_context().CallInUIThreadDeferred([this, queued_in] {
        Say("deferred ran after frame=%d", int(!drawing_ && frame_ == queued_in));
      });
    }
    // 64 x 64 logical pixels from (200, 100), so one texel per logical pixel; nearest filtering
    // keeps the quadrant edges sharp.
    ImGui::GetWindowDrawList()->AddImage(texture_->imgui_texture_id(), ImVec2(200, 100),
                                         ImVec2(264, 164));
    // What Dear ImGui sees of H (consumed by the listener) and J (not consumed).
    if (ImGui::IsKeyPressed(ImGuiKey_H)) Say("imgui saw H");
    if (ImGui::IsKeyPressed(ImGuiKey_J)) Say("imgui saw J");
    ImGui::End();
    drawing_ = false;
  }

 private:
  int exit_code_;
  bool fonts_callback_ran_ = false;
  bool drawing_ = false;
  bool painted_ = false;
  int frame_ = 0;
  std::unique_ptr<Window> window_;
  std::unique_ptr<GraphicsProvider> provider_;
  std::unique_ptr<Presenter> presenter_;
  std::unique_ptr<ImmediateDrawer> immediate_drawer_;
  std::unique_ptr<ImGuiDrawer> imgui_drawer_;
  std::unique_ptr<ProbeDialog> dialog_;
  std::unique_ptr<ImmediateTexture> texture_;
  std::thread caller_;
};

void ProbeDialog::Draw() { app_->DrawFrame(); }

}  // namespace

int main(int argc, char** argv) {
  // An optional first argument sets the exit code returned when the user closes the window.
  int exit_code = argc > 1 ? std::atoi(argv[1]) : 0;
  SDLWindowedAppContext context;
  if (!context.Initialize()) {
    return 1;
  }
  auto app = std::make_unique<ProbeApp>(context, exit_code);
  // A failed initialisation skips the loop, but OnDestroy below still runs, as WindowedApp
  // requires.
  int result = app->OnInitialize() ? context.RunMainMessageLoop() : 1;
  // Runs functions still queued when the loop ended before the UI is taken down; false leaves the
  // queue open.
  context.ExecutePendingFunctionsFromUIThread(false);
  app->OnDestroy();
  app.reset();
  Say("exiting with %d", result);
  return result;
}
