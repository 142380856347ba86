#pragma once
// A top-level window (SDL3). Created closed; Open shows it. Listeners are not owned and must
// be removed before they are destroyed.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vyr/ui/ui_event.h"
#include "vyr/ui/window_listener.h"

struct SDL_Cursor;
struct SDL_Window;
union SDL_Event;

namespace vyr::ui {

class Presenter;
class WindowedAppContext;
class SDLWindowedAppContext;

class Window {
 public:
  // The mouse pointer's shapes, as Dear ImGui asks for them.
  enum class MouseCursor {
    kArrow,
    kTextInput,
    kResizeAll,
    kResizeNS,
    kResizeEW,
    kResizeNESW,
    kResizeNWSE,
    kHand,
    kNotAllowed,
    kHidden,
  };

  // Null when the context is not an initialised SDL context.
  static std::unique_ptr<Window> Create(WindowedAppContext& app_context, std::string title);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  WindowedAppContext& app_context() const;
  const std::string& title() const { return title_; }
  void SetTitle(std::string title);

  // Client-area size in logical pixels used by Open (physical size = logical x UIScale).
  void SetDesiredLogicalSize(uint32_t width, uint32_t height);
  // The smallest client area in logical pixels the window may be made (0: no minimum). It
  // holds where the window system ignores the hint too; a display too small for it lowers it.
  void SetMinimumLogicalSize(uint32_t width, uint32_t height);
  // Creates and shows the window, at the desired size where the display's usable area
  // (frame included) has room for it, else as large as it does, and centred on it; false
  // (logged) on failure. OnOpened follows.
  bool Open();
  bool is_open() const { return sdl_window_ != nullptr; }
  // Closes the window as if the user had (listeners may refuse); OnClosed follows.
  void RequestClose();

  void AddListener(WindowListener* listener);
  void RemoveListener(WindowListener* listener);
  // Higher orders are offered input first; see WindowInputListener.
  void AddInputListener(WindowInputListener* listener, int32_t order);
  void RemoveInputListener(WindowInputListener* listener);

  // The presenter painting the window (not owned), or null; it attaches its swapchain here.
  void SetPresenter(Presenter* presenter);
  Presenter* presenter() const { return presenter_; }

  // Dots per inch of the display the window is on: the scale the system asks content to be
  // drawn at, times ReferenceDpi (200 % is 192; X11 takes it from Xft.dpi). 0 when SDL can't
  // tell.
  uint32_t CurrentDpi() const;
  // The DPI at which one logical pixel is one physical pixel.
  static uint32_t ReferenceDpi() { return 96; }
  // The scale the system asks for: CurrentDpi (ReferenceDpi when unknown) over ReferenceDpi,
  // at least 1.
  float SystemScale() const;
  // Physical pixels per logical pixel: the system's scale, lowered (never below 1) where the
  // usable area of the display the window is on could not hold the minimum size at it (see
  // FitUIScale). Dear ImGui and input work in logical pixels.
  float UIScale() const;

  // The pointer's shape over the window's client area; kHidden hides it. Cheap when the
  // shape does not change, so a drawer may call it every frame.
  void SetMouseCursor(MouseCursor cursor);

  // Client-area size in physical pixels (0 when closed) and in logical pixels.
  uint32_t physical_width() const { return physical_width_; }
  uint32_t physical_height() const { return physical_height_; }
  float logical_width() const { return physical_width_ / UIScale(); }
  float logical_height() const { return physical_height_ / UIScale(); }

  SDL_Window* sdl_window() const { return sdl_window_; }
  uint32_t sdl_window_id() const { return sdl_window_id_; }

  // Called by the context's loop for events of this window.
  void HandleSDLEvent(const SDL_Event& event);
  // Called by the presenter after a frame of this window was presented: OnPainted.
  void OnPresented();

 private:
  Window(SDLWindowedAppContext& app_context, std::string title);
  template <typename Event = UIEvent>
  void NotifyListeners(void (WindowListener::*notification)(Event&), Event e = {});
  template <typename Event>
  void OfferInput(void (WindowInputListener::*notification)(Event&), Event& e);
  void Close();
  void UpdateSize();
  // The UI scale for the window's display (the primary one before the window exists) and its
  // frame: kept, as input events ask for it and the display's usable area may cost a round trip
  // to the window system.
  float ChooseUIScale() const;
  void UpdateUIScale();
  // The minimum size in physical pixels at the current UI scale, lowered to what the
  // display the window is on has room for; handed to SDL.
  void ApplyMinimumSize();
  // Grows the window back to the minimum when something made it smaller.
  void KeepMinimumSize();

  struct InputListenerEntry {
    WindowInputListener* listener;
    int32_t order;
  };

  SDLWindowedAppContext* app_context_;
  std::string title_;
  uint32_t desired_logical_width_ = 1280;
  uint32_t desired_logical_height_ = 720;
  uint32_t min_logical_width_ = 0;
  uint32_t min_logical_height_ = 0;
  int32_t min_physical_width_ = 0;
  int32_t min_physical_height_ = 0;
  // Set while a grow back to the minimum is asked for: a window manager that refuses it is
  // not asked again until the window is seen at the minimum.
  bool growing_to_minimum_ = false;
  SDL_Window* sdl_window_ = nullptr;
  uint32_t sdl_window_id_ = 0;
  uint32_t physical_width_ = 0;
  uint32_t physical_height_ = 0;
  float ui_scale_ = 1;  // while the window is open
  Presenter* presenter_ = nullptr;
  MouseCursor mouse_cursor_ = MouseCursor::kArrow;
  // Made on first use, one per shape; kHidden has none.
  std::array<SDL_Cursor*, size_t(MouseCursor::kHidden)> system_cursors_{};
  std::vector<WindowListener*> listeners_;
  std::vector<InputListenerEntry> input_listeners_;  // sorted, highest order first
};

}  // namespace vyr::ui
