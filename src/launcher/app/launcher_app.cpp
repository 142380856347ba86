#include "launcher/app/launcher_app.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <fmt/format.h>
#include <imgui.h>

#include "launcher/app/core_log.h"
#include "launcher/app/game_process.h"
#include "launcher/app/game_root.h"
#include "launcher/app/key_capture.h"
#include "launcher/app/redraw_policy.h"
#include "launcher/draw/fonts.h"
#include "launcher/draw/launcher_view.h"
#include "launcher/draw/main_layout.h"
#include "launcher/draw/style.h"
#include "launcher/draw/window_layout.h"
#include "launcher/draw/wordmark.h"
#include "launcher/draw/wordmark_raster.h"
#include "launcher/model/button_actions.h"
#include "launcher/model/first_page.h"
#include "launcher/model/game_files.h"
#include "launcher/model/gamepad_buttons.h"
#include "launcher/model/key_binding_rows.h"
#include "launcher/model/launcher_config.h"
#include "launcher/model/launcher_state.h"
#include "launcher/model/reset_defaults.h"
#include "launcher/model/save_settings.h"
#include "launcher/model/setting_value.h"
#include "launcher/model/settings_store.h"
#include "launcher/model/theme.h"
#include "vyr/core/cvar/flags.h"
#include "vyr/core/filesystem.h"
#include "vyr/core/path.h"
#include "vyr/core/shell_open.h"
#include "vyr/ui/d3d12/d3d12_provider.h"
#include "vyr/ui/display.h"
#include "vyr/ui/graphics_provider.h"
#include "vyr/ui/imgui_dialog.h"
#include "vyr/ui/imgui_drawer.h"
#include "vyr/ui/immediate_drawer.h"
#include "vyr/ui/presenter.h"
#include "vyr/ui/vulkan/vulkan_provider.h"
#include "vyr/ui/window.h"
#include "vyr/ui/window_listener.h"
#include "vyr/ui/windowed_app.h"
#include "vyr/ui/windowed_app_context.h"

namespace vyr::launcher {
namespace {

// Input reaches the launcher before the ImGui drawer, so a key capture can consume it.
constexpr int32_t kInputListenerOrder = 1000;
constexpr int32_t kImGuiInputOrder = 64;

class LauncherDialog;

// The application's state lives in its LauncherState base, which the frame's drawing gets
// whole; the application's operations reach the drawing as its LauncherActions.
class LauncherApp final : public vyr::ui::WindowedApp,
                          public vyr::ui::WindowListener,
                          public vyr::ui::WindowInputListener,
                          public LauncherActions,
                          private LauncherState {
 public:
  explicit LauncherApp(vyr::ui::WindowedAppContext& app_context)
      : WindowedApp(app_context, "launcher") {}
  ~LauncherApp() override;

  // WindowedApp
  bool OnInitialize() override;
  void OnDestroy() override;

  // WindowListener
  void OnClosed(vyr::ui::UIEvent& e) override { OnWindowClosed(); }
  bool OnCloseRequested(vyr::ui::UIEvent& e) override { return true; }
  void OnResize(vyr::ui::UIEvent& e) override { TouchActivity(); }
  void OnGotFocus(vyr::ui::UIEvent& e) override {
    // The program folder may have changed while the player was elsewhere.
    Libraries.Forget();
    TouchActivity();
  }
  void OnLostFocus(vyr::ui::UIEvent& e) override {
    CaptureFocusLost(Capture);
    TouchActivity();
  }

  // WindowInputListener: every notification stamps activity; a key capture consumes
  // what it uses.
  void OnKeyDown(vyr::ui::KeyEvent& e) override;
  void OnKeyUp(vyr::ui::KeyEvent& e) override;
  void OnKeyChar(vyr::ui::KeyEvent& e) override { SwallowInputWhileCapturing(e); }
  void OnMouseDown(vyr::ui::MouseEvent& e) override;
  void OnMouseMove(vyr::ui::MouseEvent& e) override { TouchActivity(); }
  void OnMouseUp(vyr::ui::MouseEvent& e) override;
  void OnMouseWheel(vyr::ui::MouseEvent& e) override;

  // Called by the dialog.
  bool WantsRedraw() const {
    return WantsRedrawAt(MonotonicNowNs(), LastActivity, StatusText, StatusTime);
  }
  void DrawLauncher();

 private:
  bool CreateUI();
  void DestroyUI();
  void ReleaseRenderer();
  void MakeWordmarkImages();
  void SetupFonts(ImFontAtlas* atlas);

  void OnWindowClosed();
  void SwallowInputWhileCapturing(vyr::ui::KeyEvent& e);
  void TouchActivity();

  // LauncherActions: what the window triggers.
  void SetStatus(std::string text, bool is_error) override;
  bool SaveSettings() override;
  void Play(bool safe_mode) override;
  void RunButtonAction(const std::string& action) override;

  void ResetToDefaults(bool all);
  // Hands `folder` to the shell; says `missing` in the status line when there is none.
  void OpenFolder(const std::optional<std::filesystem::path>& folder, std::string_view missing);
  void OnGameExited(std::optional<int32_t> exit_code);
  // Key capture: the captured row's current value, null when no row is captured.
  SettingValue* CapturedValue();

  int64_t LastActivity = MonotonicNowNs();
  std::unique_ptr<vyr::ui::Window> UIWindow;
  std::unique_ptr<vyr::ui::GraphicsProvider> UIProvider;
  std::unique_ptr<vyr::ui::Presenter> UIPresenter;
  std::unique_ptr<vyr::ui::ImmediateDrawer> UIImmediateDrawer;
  std::unique_ptr<vyr::ui::ImGuiDrawer> UIImGuiDrawer;
  std::unique_ptr<LauncherDialog> UIDialog;
  LauncherFonts Fonts;
  std::vector<SizedFont> WordmarkFonts;
  GlyphRangeList GlyphRanges;
  float UIScale = 1.0f;
  std::vector<std::unique_ptr<vyr::ui::ImmediateTexture>> WordmarkTextures;
  std::vector<WordmarkImage> WordmarkImages;  // one per wordmark layer
  std::thread GameWaiter;
  std::atomic<bool> GameRunning{false};
};

// Drawn by the ImGui drawer every frame while the window exists.
class LauncherDialog final : public vyr::ui::ImGuiDialog {
 public:
  LauncherDialog(vyr::ui::ImGuiDrawer* imgui_drawer, LauncherApp* app)
      : ImGuiDialog(imgui_drawer), app_(app) {}

  bool WantsRedraw() override { return app_->WantsRedraw(); }
  void Draw() override { app_->DrawLauncher(); }

 private:
  LauncherApp* app_;
};

// The graphics providers in the order they are tried.
using MakeGraphicsProvider = std::unique_ptr<vyr::ui::GraphicsProvider> (*)();
constexpr MakeGraphicsProvider kGraphicsProviders[] = {
    []() -> std::unique_ptr<vyr::ui::GraphicsProvider> {
      return vyr::ui::d3d12::D3D12Provider::Create();
    },
    []() -> std::unique_ptr<vyr::ui::GraphicsProvider> {
      return vyr::ui::vulkan::VulkanProvider::Create(false, true);
    },
};

// Destroys what `owner` holds after clearing it, so nothing reaches a half-destroyed object.
template <typename T>
void Release(std::unique_ptr<T>& owner) {
  std::unique_ptr<T> doomed = std::move(owner);
  doomed.reset();
}

// ---------------------------------------------------------------------------------------
// Start-up and shutdown

LauncherApp::~LauncherApp() = default;

bool LauncherApp::OnInitialize() {
  std::string folder_error;
  ExeFolder = vyr::filesystem::GetExecutableFolder(folder_error);
  // Every folder below is taken from this one: an empty one would be the working folder, and
  // with it another folder's description and game.
  if (ExeFolder.empty()) {
    VYR_LOG(CoreLog(), spdlog::level::err,
            "Launcher: can't find the program's own folder ({}); the launcher uses only the "
            "files beside its program, so it stops",
            folder_error);
    return false;
  }
  LauncherDir = ExeFolder / "launcher";
  GameRoot = FindGameRoot(ExeFolder);
  GameExePath = ExeFolder / vyr::to_path(kGameExeName);

  if (!LoadLauncherConfig(LauncherDir, Config, ConfigError)) {
    VYR_LOG(CoreLog(), spdlog::level::err, "Launcher: {}", ConfigError);
    Config = LauncherConfig{};
    Config.name = "Launcher";
    Config.theme = DefaultTheme();
  }

  AddGamepadBindingRows(
      GetGamepadButtons(),
      [](const std::string& name) -> std::optional<std::string> {
        if (const vyr::cvar::FlagEntry* flag = vyr::cvar::GetFlagInfo(name)) {
          return flag->default_text;
        }
        return std::nullopt;
      },
      Config.rows);

  Displays = vyr::ui::EnumerateDisplays();
  LoadValues(GameRoot / "settings");  // the settings folder from now on

  CurrentPage = FirstPageWithRows(Config.pages, Config.rows);

  return CreateUI();
}

void LauncherApp::OnDestroy() {
  DestroyUI();
  if (GameWaiter.joinable()) GameWaiter.join();
}

// ---------------------------------------------------------------------------------------
// Window and renderer

bool LauncherApp::CreateUI() {
  UIWindow = vyr::ui::Window::Create(app_context(), Config.name + " Launcher");
  if (!UIWindow) return false;
  UIWindow->SetDesiredLogicalSize(static_cast<uint32_t>(kWindowWidth),
                                  static_cast<uint32_t>(kWindowHeight));
  UIWindow->SetMinimumLogicalSize(static_cast<uint32_t>(kMinWindowWidth),
                                  static_cast<uint32_t>(kMinWindowHeight));
  UIWindow->AddListener(this);
  UIWindow->AddInputListener(this, kInputListenerOrder);
  if (!UIWindow->Open()) {
    VYR_LOG(CoreLog(), spdlog::level::err, "Launcher: can't open the window");
    return false;
  }

  // Direct3D 12, else Vulkan: a provider is given up for the next when it can't be made, when
  // its presenter can't, and when Dear ImGui can't draw with it (Direct3D 12 without its
  // shader compiler), any of which would leave the window black.
  for (const MakeGraphicsProvider make_provider : kGraphicsProviders) {
    UIProvider = make_provider();
    if (!UIProvider) continue;
    UIPresenter = UIProvider->MakePresenter(
        vyr::ui::Presenter::HostGpuLossCallback(vyr::ui::Presenter::FatalErrorHostGpuLossCallback));
    UIImmediateDrawer = UIProvider->MakeImmediateDrawer();
    if (!UIPresenter || !UIImmediateDrawer) {
      VYR_LOG(CoreLog(), spdlog::level::err, "Launcher: can't create the presenter");
      ReleaseRenderer();
      continue;
    }
    UIImmediateDrawer->SetPresenter(UIPresenter.get());

    // Made once: it keeps its fonts when the next provider is tried.
    if (!UIImGuiDrawer) {
      UIImGuiDrawer = std::make_unique<vyr::ui::ImGuiDrawer>(
          UIWindow.get(), kImGuiInputOrder, [this](ImFontAtlas* atlas) { SetupFonts(atlas); },
          [this](ImGuiStyle& style, vyr::ui::Style&) { ApplyStyle(style, Config.theme.colors); });
      UIImGuiDrawer->SetFontAtlasFullCallback([](int width, int height) {
        VYR_LOG(CoreLog(), spdlog::level::warn,
                "Launcher: the font atlas is full ({} x {} pixels); characters without room in "
                "it are drawn as the font's fallback glyph",
                width, height);
      });
    }
    UIImGuiDrawer->SetPresenter(UIPresenter.get());
    UIImGuiDrawer->SetImmediateDrawer(UIImmediateDrawer.get());
    UIWindow->SetPresenter(UIPresenter.get());
    if (UIImGuiDrawer->PrepareRenderer()) break;
    UIImGuiDrawer->SetPresenter(nullptr);
    UIImGuiDrawer->SetImmediateDrawer(nullptr);
    ReleaseRenderer();
  }
  if (!UIProvider) {
    VYR_LOG(CoreLog(), spdlog::level::err, "Launcher: no graphics provider (D3D12 / Vulkan)");
    return false;
  }
  UIImGuiDrawer->GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;

  UIDialog = std::make_unique<LauncherDialog>(UIImGuiDrawer.get(), this);
  MakeWordmarkImages();
  Libraries.Forget();
  // The fonts are made anew: summaries measured in the old ones are not kept.
  KeySummaries = {};

  TouchActivity();
  return true;
}

void LauncherApp::DestroyUI() {
  EndCapture(Capture);
  Release(UIDialog);
  WordmarkImages.clear();
  WordmarkTextures.clear();
  if (UIImGuiDrawer) {
    UIImGuiDrawer->SetPresenter(nullptr);
    UIImGuiDrawer->SetImmediateDrawer(nullptr);
    Release(UIImGuiDrawer);
  }
  ReleaseRenderer();
  if (UIWindow) {
    UIWindow->RemoveInputListener(this);
    UIWindow->RemoveListener(this);
    Release(UIWindow);
  }
  Fonts = LauncherFonts{};
  WordmarkFonts.clear();
}

// The immediate drawer, the presenter (the window's no more) and the graphics provider; the
// ImGui drawer must no longer use them.
void LauncherApp::ReleaseRenderer() {
  if (UIImmediateDrawer) {
    UIImmediateDrawer->SetPresenter(nullptr);
    Release(UIImmediateDrawer);
  }
  if (UIWindow) UIWindow->SetPresenter(nullptr);
  Release(UIPresenter);
  Release(UIProvider);
}

// One image per wordmark layer, made from the fonts the fonts callback loaded.
void LauncherApp::MakeWordmarkImages() {
  vyr::ui::ImmediateDrawer* drawer = UIImmediateDrawer.get();
  launcher::MakeWordmarkImages(
      Config.theme.wordmark, WordmarkFonts, UIScale,
      [drawer](uint32_t width, uint32_t height, const uint8_t* pixels) {
        return drawer->MakeTexture(width, height, vyr::ui::ImmediateTexture::kFilterLinear, false,
                                   pixels);
      },
      WordmarkTextures, WordmarkImages);
}

void LauncherApp::SetupFonts(ImFontAtlas* atlas) {
  float scale = 1.0f;
  // The window's scale: its DPI's, lowered where its display could not hold it otherwise.
  if (UIWindow) scale = UIWindow->UIScale();
  UIScale = scale;
  vyr::launcher::SetupFonts(atlas, Config.theme, LauncherDir, UIScale, GlyphRanges, Fonts,
                            WordmarkFonts, vyr::GetLoggerRaw(CoreLog()));
}

// ---------------------------------------------------------------------------------------
// Notifications, activity and the status line

void LauncherApp::OnWindowClosed() {
  if (!GameRunning.load()) app_context().QuitFromUIThread();
}

void LauncherApp::TouchActivity() {
  LastActivity = MonotonicNowNs();
  if (UIPresenter) UIPresenter->RequestUIPaintFromUIThread();
}

void LauncherApp::SetStatus(std::string text, bool is_error) {
  StatusText = std::move(text);
  StatusIsError = is_error;
  StatusTime = MonotonicNowNs();
  TouchActivity();
}

// ---------------------------------------------------------------------------------------
// Key capture

void LauncherApp::OnKeyDown(vyr::ui::KeyEvent& e) {
  TouchActivity();
  if (CaptureKeyDown(Capture, e.virtual_key, e.shift, e.ctrl, e.alt, CapturedValue())) {
    e.handled = true;
  }
}

void LauncherApp::OnKeyUp(vyr::ui::KeyEvent& e) {
  TouchActivity();
  if (CaptureKeyUp(Capture, e.virtual_key, e.focus_lost, CapturedValue())) e.handled = true;
}

void LauncherApp::SwallowInputWhileCapturing(vyr::ui::KeyEvent& e) {
  TouchActivity();
  if (CaptureSwallowsInput(Capture)) e.handled = true;
}

void LauncherApp::OnMouseDown(vyr::ui::MouseEvent& e) {
  TouchActivity();
  if (CaptureMouseDown(Capture, e.button, CapturedValue())) e.handled = true;
}

void LauncherApp::OnMouseUp(vyr::ui::MouseEvent& e) {
  TouchActivity();
  if (CaptureMouseUp(Capture)) e.handled = true;
}

void LauncherApp::OnMouseWheel(vyr::ui::MouseEvent& e) {
  TouchActivity();
  if (CaptureMouseWheel(Capture, e.wheel_delta, CapturedValue())) e.handled = true;
}

SettingValue* LauncherApp::CapturedValue() {
  if (Capture.CaptureRow < 0 || static_cast<size_t>(Capture.CaptureRow) >= Values.size()) {
    return nullptr;
  }
  return &Values[static_cast<size_t>(Capture.CaptureRow)];
}

// ---------------------------------------------------------------------------------------
// Row values, saving, playing and button actions

bool LauncherApp::SaveSettings() {
  uint64_t saved = 0;
  std::string error;
  if (!WriteChangedSettings(Config.rows, Values, Store, saved, error)) {
    SetStatus(std::move(error), true);
    return false;
  }
  if (saved > 0) SetStatus(SavedStatusText(saved), false);
  return true;
}

void LauncherApp::ResetToDefaults(bool all) {
  SetStatus(ResetStatusText(ResetRowsToDefaults(Config.rows, Values, all, CurrentPage)), false);
}

void LauncherApp::Play(bool safe_mode) {
  if (GameRunning.load()) return;
  std::vector<std::string> args;
  if (safe_mode) {
    args = Config.safe_mode;
  } else if (!SaveSettings()) {
    return;
  }

  auto process = std::make_shared<GameProcess>();
  std::string error;
  if (!StartGameProcess(*process, GameExePath, args, ExeFolder, error)) {
    SetStatus(std::move(error), true);
    return;
  }
  VYR_LOG(CoreLog(), spdlog::level::info, "Launcher: started {}{}", kGameExeName,
          safe_mode ? " (safe mode)" : "");
  GameRunning.store(true);
  Notice.clear();
  // Play runs inside the frame's drawing: the window goes once that frame has ended.
  const std::function<void()> destroy_ui_task = [this] {
    DestroyUI();
#ifdef __GLIBC__
    // Hand the window's freed memory back to the system while the game runs; glibc would
    // otherwise keep it, scattered over its arenas, and the launcher would grow each run.
    malloc_trim(0);
#endif
  };
  app_context().CallInUIThreadDeferred(destroy_ui_task);

  auto report = [this](std::optional<int32_t> exit_code) {
    const std::function<void()> game_exited_task = [this, exit_code] { OnGameExited(exit_code); };
    app_context().CallInUIThread(game_exited_task);
  };
  try {
    GameWaiter =
        std::thread([process, report]() mutable { WaitForGame(std::move(process), report); });
  } catch (const std::system_error& e) {
    // No thread to wait on: wait here. The window stays until the game ends, then the
    // launcher goes on as if the thread had reported.
    VYR_LOG(CoreLog(), spdlog::level::err, "Launcher: can't start a thread ({}); waiting here",
            e.what());
    WaitForGame(std::move(process), report);
  }
}

void LauncherApp::OnGameExited(std::optional<int32_t> exit_code) {
  if (GameWaiter.joinable()) GameWaiter.join();
  GameRunning.store(false);
  if (exit_code) {
    VYR_LOG(CoreLog(), spdlog::level::info, "Launcher: the game exited with {}",
            FormatExitCode(*exit_code));
  } else {
    VYR_LOG(CoreLog(), spdlog::level::warn,
            "Launcher: the game exited; its exit code could not be read");
  }
  if (exit_code == 0) {
    app_context().QuitFromUIThread();
    return;
  }
  Notice = ExitNoticeText(exit_code);
  Displays = vyr::ui::EnumerateDisplays();
  LoadValues();  // edits not saved before the start are dropped
  if (!CreateUI()) app_context().QuitFromUIThread(1);
}

void LauncherApp::OpenFolder(const std::optional<std::filesystem::path>& folder,
                             std::string_view missing) {
  // Checked again as it is opened: the folder may have gone since it was looked for.
  if (!folder || !vyr::ShellOpen(*folder)) SetStatus(std::string(missing), false);
}

void LauncherApp::RunButtonAction(const std::string& action) {
  switch (ParseButtonAction(action)) {
    case ButtonAction::kBindings:
      BindingsOpen = true;
      EndCapture(Capture);
      return;
    case ButtonAction::kOpenLogs:
      OpenFolder(FindLogsFolder(ExeFolder, GameRoot), kNoLogsStatus);
      return;
    case ButtonAction::kOpenSettings:
      OpenFolder(FindSettingsFolder(SettingsDir()), kNoSettingsFolderStatus);
      return;
    case ButtonAction::kResetAll: ResetToDefaults(true); return;
    case ButtonAction::kResetPage: ResetToDefaults(false); return;
    case ButtonAction::kUnknown: break;
  }
  SetStatus(std::string(kUnknownActionStatus), false);
}

// ---------------------------------------------------------------------------------------
// Drawing

void LauncherApp::DrawLauncher() {
  LauncherView view{*this, *this, Fonts, {WordmarkFonts, WordmarkImages}, MonotonicNowNs()};
  ::vyr::launcher::DrawLauncher(view);
}

}  // namespace

std::unique_ptr<vyr::ui::WindowedApp> CreateLauncherApp(vyr::ui::WindowedAppContext& app_context) {
  return std::make_unique<LauncherApp>(app_context);
}

}  // namespace vyr::launcher
