#include "vyr/ui/window.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <SDL3/SDL.h>

#include "vyr/ui/presenter.h"
#include "vyr/ui/sdl/sdl_key_map.h"
#include "vyr/ui/sdl/sdl_windowed_app_context.h"
#include "vyr/ui/ui_log.h"
#include "vyr/ui/window_placement.h"

namespace vyr::ui {

namespace {

// The part of display `display` that windows may use, or its whole bounds when the platform
// tells only those; false when it tells neither.
bool UsableArea(SDL_DisplayID display, PixelRect& area) {
  SDL_Rect rect{};
  if (!SDL_GetDisplayUsableBounds(display, &rect) || rect.w <= 0 || rect.h <= 0) {
    if (!SDL_GetDisplayBounds(display, &rect) || rect.w <= 0 || rect.h <= 0) return false;
  }
  area = {rect.x, rect.y, rect.w, rect.h};
  return true;
}

// The frame around the window's client area; none when the platform can't tell (X11 before
// a window manager has framed the window, or without one).
FrameSize Frame(SDL_Window* window) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (!SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right)) return {};
  return {left, top, right, bottom};
}

int32_t ToPhysical(uint32_t logical, float scale) {
  return int32_t(std::min(std::lround(double(logical) * scale), long(INT32_MAX)));
}

// SDL numbers buttons left, middle, right, x1, x2; events use left, right, middle, x1, x2.
int ButtonFromSDL(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    case SDL_BUTTON_X1: return 4;
    case SDL_BUTTON_X2: return 5;
    default: return button;
  }
}

SDL_SystemCursor SystemCursorFor(Window::MouseCursor cursor) {
  switch (cursor) {
    case Window::MouseCursor::kTextInput: return SDL_SYSTEM_CURSOR_TEXT;
    case Window::MouseCursor::kResizeAll: return SDL_SYSTEM_CURSOR_MOVE;
    case Window::MouseCursor::kResizeNS: return SDL_SYSTEM_CURSOR_NS_RESIZE;
    case Window::MouseCursor::kResizeEW: return SDL_SYSTEM_CURSOR_EW_RESIZE;
    case Window::MouseCursor::kResizeNESW: return SDL_SYSTEM_CURSOR_NESW_RESIZE;
    case Window::MouseCursor::kResizeNWSE: return SDL_SYSTEM_CURSOR_NWSE_RESIZE;
    case Window::MouseCursor::kHand: return SDL_SYSTEM_CURSOR_POINTER;
    case Window::MouseCursor::kNotAllowed: return SDL_SYSTEM_CURSOR_NOT_ALLOWED;
    case Window::MouseCursor::kArrow:
    case Window::MouseCursor::kHidden: break;
  }
  return SDL_SYSTEM_CURSOR_DEFAULT;
}

// Whether the window's focus-lost event waits in the queue. SDL releases every held key when
// the keyboard focus leaves its windows and posts those releases in the same step, just
// before the focus-lost event: a release that meets it there came with the focus change.
bool FocusLossQueued(uint32_t window_id) {
  SDL_Event queued[16];
  const int count = SDL_PeepEvents(queued, int(std::size(queued)), SDL_PEEKEVENT,
                                   SDL_EVENT_WINDOW_FOCUS_LOST, SDL_EVENT_WINDOW_FOCUS_LOST);
  return std::any_of(queued, queued + std::max(count, 0),
                     [window_id](const SDL_Event& e) { return e.window.windowID == window_id; });
}

}  // namespace

std::unique_ptr<Window> Window::Create(WindowedAppContext& app_context, std::string title) {
  auto* sdl_context = dynamic_cast<SDLWindowedAppContext*>(&app_context);
  if (!sdl_context || !SDL_WasInit(SDL_INIT_VIDEO)) {
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(*sdl_context, std::move(title)));
}

Window::Window(SDLWindowedAppContext& app_context, std::string title)
    : app_context_(&app_context), title_(std::move(title)) {
  app_context_->AddWindow(this);
}

Window::~Window() {
  if (presenter_) {
    presenter_->SetWindowSurfaceFromUIThread(nullptr);
    presenter_ = nullptr;
  }
  app_context_->RemoveWindow(this);
  if (sdl_window_) {
    SDL_DestroyWindow(sdl_window_);
  }
  // SDL goes back to its default pointer when the one shown is destroyed.
  for (SDL_Cursor* cursor : system_cursors_) {
    if (cursor) {
      SDL_DestroyCursor(cursor);
    }
  }
  if (mouse_cursor_ == MouseCursor::kHidden) {
    SDL_ShowCursor();
  }
}

WindowedAppContext& Window::app_context() const { return *app_context_; }

void Window::SetTitle(std::string title) {
  title_ = std::move(title);
  if (sdl_window_) {
    SDL_SetWindowTitle(sdl_window_, title_.c_str());
  }
}

void Window::SetDesiredLogicalSize(uint32_t width, uint32_t height) {
  desired_logical_width_ = width;
  desired_logical_height_ = height;
}

void Window::SetMinimumLogicalSize(uint32_t width, uint32_t height) {
  min_logical_width_ = width;
  min_logical_height_ = height;
  if (sdl_window_) {
    UpdateUIScale();
    ApplyMinimumSize();
    KeepMinimumSize();
  }
}

bool Window::Open() {
  if (sdl_window_) {
    return true;
  }
  // The window opens on the primary display, whose content scale and room the UI scale comes
  // from; it keeps that scale and shrinks in logical pixels where the display has no room for
  // the size asked for.
  const SDL_DisplayID display = SDL_GetPrimaryDisplay();
  float scale = UIScale();
  int32_t width = ToPhysical(desired_logical_width_, scale);
  int32_t height = ToPhysical(desired_logical_height_, scale);
  int32_t min_width = ToPhysical(min_logical_width_, scale);
  int32_t min_height = ToPhysical(min_logical_height_, scale);
  PixelRect area;
  const bool have_area = display != 0 && UsableArea(display, area);
  WindowPlacement placement{{int32_t(SDL_WINDOWPOS_CENTERED_DISPLAY(display)),
                             int32_t(SDL_WINDOWPOS_CENTERED_DISPLAY(display)), width, height},
                            min_width,
                            min_height};
  if (have_area) {
    placement = FitWindowToArea(width, height, min_width, min_height, area, {});
  }
  // Made hidden: the frame's size is known only once the window exists, and the window is
  // shown where it fits with it.
  const PixelRect& at = placement.client;
  auto create = [&](bool vulkan) {
    SDL_PropertiesID props = SDL_CreateProperties();
    SDL_SetStringProperty(props, SDL_PROP_WINDOW_CREATE_TITLE_STRING, title_.c_str());
    SDL_SetNumberProperty(props, SDL_PROP_WINDOW_CREATE_X_NUMBER, at.x);
    SDL_SetNumberProperty(props, SDL_PROP_WINDOW_CREATE_Y_NUMBER, at.y);
    SDL_SetNumberProperty(props, SDL_PROP_WINDOW_CREATE_WIDTH_NUMBER, at.width);
    SDL_SetNumberProperty(props, SDL_PROP_WINDOW_CREATE_HEIGHT_NUMBER, at.height);
    SDL_SetBooleanProperty(props, SDL_PROP_WINDOW_CREATE_RESIZABLE_BOOLEAN, true);
    SDL_SetBooleanProperty(props, SDL_PROP_WINDOW_CREATE_HIDDEN_BOOLEAN, true);
    SDL_SetBooleanProperty(props, SDL_PROP_WINDOW_CREATE_VULKAN_BOOLEAN, vulkan);
    SDL_Window* window = SDL_CreateWindowWithProperties(props);
    SDL_DestroyProperties(props);
    return window;
  };
  sdl_window_ = create(true);
  if (!sdl_window_) {
    // Without a Vulkan loader the window still opens; presenting to it then fails, logged.
    VYR_LOG(UiLog(), spdlog::level::warn, "SDL: no Vulkan window ({}); opening a plain one",
            SDL_GetError());
    sdl_window_ = create(false);
  }
  if (!sdl_window_) {
    VYR_LOG(UiLog(), spdlog::level::err, "SDL: can't create the window: {}", SDL_GetError());
    return false;
  }
  UpdateUIScale();
  // The window's own scale may differ from its display's content scale (a window system that
  // scales windows itself reports 1), and its frame may leave less room: place it again at
  // that scale.
  const bool rescaled = UIScale() != scale;
  if (rescaled) {
    scale = UIScale();
    width = ToPhysical(desired_logical_width_, scale);
    height = ToPhysical(desired_logical_height_, scale);
    min_width = ToPhysical(min_logical_width_, scale);
    min_height = ToPhysical(min_logical_height_, scale);
    placement.client.width = width;
    placement.client.height = height;
  }
  const FrameSize frame = Frame(sdl_window_);
  const bool framed = frame.left > 0 || frame.top > 0 || frame.right > 0 || frame.bottom > 0;
  if (have_area && (framed || rescaled)) {
    placement = FitWindowToArea(width, height, min_width, min_height, area, frame);
  }
  if (rescaled || (have_area && framed)) {
    SDL_SetWindowSize(sdl_window_, placement.client.width, placement.client.height);
    SDL_SetWindowPosition(sdl_window_, placement.client.x, placement.client.y);
  }
  ApplyMinimumSize();
  SDL_ShowWindow(sdl_window_);
  // SDL delivers typed text only while text input is on; the window takes text whenever it
  // has the keyboard focus, as its listeners decide what to do with it.
  SDL_StartTextInput(sdl_window_);
  sdl_window_id_ = SDL_GetWindowID(sdl_window_);
  UpdateSize();
  NotifyListeners(&WindowListener::OnOpened);
  return true;
}

void Window::ApplyMinimumSize() {
  const float scale = UIScale();
  int32_t width = ToPhysical(min_logical_width_, scale);
  int32_t height = ToPhysical(min_logical_height_, scale);
  PixelRect area;
  const SDL_DisplayID display = SDL_GetDisplayForWindow(sdl_window_);
  if (display != 0 && UsableArea(display, area)) {
    const WindowPlacement fitted =
        FitWindowToArea(width, height, width, height, area, Frame(sdl_window_));
    width = fitted.min_width;
    height = fitted.min_height;
  }
  min_physical_width_ = min_logical_width_ > 0 ? width : 0;
  min_physical_height_ = min_logical_height_ > 0 ? height : 0;
  SDL_SetWindowMinimumSize(sdl_window_, std::max(min_physical_width_, 1),
                           std::max(min_physical_height_, 1));
}

void Window::KeepMinimumSize() {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(sdl_window_, &width, &height);
  if (width >= min_physical_width_ && height >= min_physical_height_) {
    growing_to_minimum_ = false;
    return;
  }
  if (growing_to_minimum_ || (SDL_GetWindowFlags(sdl_window_) & SDL_WINDOW_MINIMIZED)) {
    return;
  }
  growing_to_minimum_ = true;
  SDL_SetWindowSize(sdl_window_, std::max(width, min_physical_width_),
                    std::max(height, min_physical_height_));
}

void Window::RequestClose() {
  if (!sdl_window_) {
    return;
  }
  UIEvent e{this};
  for (WindowListener* listener : std::vector<WindowListener*>(listeners_)) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end() &&
        !listener->OnCloseRequested(e)) {
      return;
    }
  }
  Close();
}

void Window::Close() {
  // The SDL window goes with the Window object: the presenter's surface still refers to it.
  SDL_HideWindow(sdl_window_);
  NotifyListeners(&WindowListener::OnClosed);
}

void Window::AddListener(WindowListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
    listeners_.push_back(listener);
  }
}

void Window::RemoveListener(WindowListener* listener) { std::erase(listeners_, listener); }

void Window::AddInputListener(WindowInputListener* listener, int32_t order) {
  RemoveInputListener(listener);
  auto it = std::find_if(input_listeners_.begin(), input_listeners_.end(),
                         [order](const InputListenerEntry& e) { return e.order < order; });
  input_listeners_.insert(it, {listener, order});
}

void Window::RemoveInputListener(WindowInputListener* listener) {
  std::erase_if(input_listeners_,
                [listener](const InputListenerEntry& e) { return e.listener == listener; });
}

void Window::SetPresenter(Presenter* presenter) {
  if (presenter_ == presenter) {
    return;
  }
  if (presenter_) {
    presenter_->SetWindowSurfaceFromUIThread(nullptr);
  }
  presenter_ = presenter;
  if (presenter_) {
    presenter_->SetWindowSurfaceFromUIThread(this);
    presenter_->RequestUIPaintFromUIThread();
  }
}

uint32_t Window::CurrentDpi() const {
  // SDL reports a scale for content instead of a DPI: the open window's own (its display's,
  // unless the window system scales the window itself), else the primary display's.
  const float scale = sdl_window_ ? SDL_GetWindowDisplayScale(sdl_window_)
                                  : SDL_GetDisplayContentScale(SDL_GetPrimaryDisplay());
  if (!(scale > 0.0f)) {
    return 0;
  }
  return uint32_t(std::lround(double(scale) * ReferenceDpi()));
}

void Window::SetMouseCursor(MouseCursor cursor) {
  if (cursor == mouse_cursor_) {
    return;
  }
  mouse_cursor_ = cursor;
  if (cursor == MouseCursor::kHidden) {
    SDL_HideCursor();
    return;
  }
  SDL_Cursor*& system_cursor = system_cursors_[size_t(cursor)];
  if (!system_cursor) {
    system_cursor = SDL_CreateSystemCursor(SystemCursorFor(cursor));
  }
  // A shape the system lacks leaves the pointer as it was.
  if (system_cursor) {
    SDL_SetCursor(system_cursor);
  }
  SDL_ShowCursor();
}

float Window::SystemScale() const { return ScaleFromDpi(CurrentDpi(), ReferenceDpi()); }

float Window::UIScale() const { return sdl_window_ ? ui_scale_ : ChooseUIScale(); }

float Window::ChooseUIScale() const {
  const SDL_DisplayID display =
      sdl_window_ ? SDL_GetDisplayForWindow(sdl_window_) : SDL_GetPrimaryDisplay();
  PixelRect area;
  if (display == 0 || !UsableArea(display, area)) {
    return SystemScale();
  }
  auto logical = [](uint32_t size) { return int32_t(std::min<uint32_t>(size, INT32_MAX)); };
  return FitUIScale(SystemScale(), logical(min_logical_width_), logical(min_logical_height_), area,
                    sdl_window_ ? Frame(sdl_window_) : FrameSize{});
}

void Window::UpdateUIScale() { ui_scale_ = ChooseUIScale(); }

void Window::OnPresented() { NotifyListeners(&WindowListener::OnPainted); }

void Window::UpdateSize() {
  int width = 0;
  int height = 0;
  if (!SDL_GetWindowSizeInPixels(sdl_window_, &width, &height) || width <= 0 || height <= 0) {
    SDL_GetWindowSize(sdl_window_, &width, &height);
  }
  physical_width_ = uint32_t(std::max(width, 0));
  physical_height_ = uint32_t(std::max(height, 0));
}

template <typename Event>
void Window::NotifyListeners(void (WindowListener::*notification)(Event&), Event e) {
  e.window = this;
  // A listener may remove itself or others while being notified.
  for (WindowListener* listener : std::vector<WindowListener*>(listeners_)) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
      (listener->*notification)(e);
    }
  }
}

template <typename Event>
void Window::OfferInput(void (WindowInputListener::*notification)(Event&), Event& e) {
  e.window = this;
  std::vector<InputListenerEntry> snapshot = input_listeners_;
  for (const InputListenerEntry& entry : snapshot) {
    bool still_listening =
        std::any_of(input_listeners_.begin(), input_listeners_.end(),
                    [&entry](const InputListenerEntry& l) { return l.listener == entry.listener; });
    if (!still_listening) {
      continue;
    }
    (entry.listener->*notification)(e);
    if (e.handled) {
      return;
    }
  }
}

void Window::HandleSDLEvent(const SDL_Event& event) {
  float scale = UIScale();
  switch (event.type) {
    case SDL_EVENT_WINDOW_CLOSE_REQUESTED: RequestClose(); break;
    case SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED: {
      KeepMinimumSize();
      const uint32_t old_width = physical_width_;
      const uint32_t old_height = physical_height_;
      UpdateSize();
      // SDL also reports the size the window was made at: no new swapchain for that.
      if (physical_width_ == old_width && physical_height_ == old_height) {
        break;
      }
      if (presenter_) {
        presenter_->OnSurfaceResizeFromUIThread();
      }
      NotifyListeners(&WindowListener::OnResize);
      break;
    }
    case SDL_EVENT_WINDOW_MOVED: NotifyListeners(&WindowListener::OnMoved); break;
    case SDL_EVENT_WINDOW_FOCUS_GAINED: NotifyListeners(&WindowListener::OnGotFocus); break;
    case SDL_EVENT_WINDOW_FOCUS_LOST: NotifyListeners(&WindowListener::OnLostFocus); break;
    case SDL_EVENT_WINDOW_DISPLAY_CHANGED:
      // Another display may have another scale and room.
      UpdateUIScale();
      ApplyMinimumSize();
      KeepMinimumSize();
      NotifyListeners(&WindowListener::OnMonitorUpdate);
      NotifyListeners(&WindowListener::OnDpiChanged);
      break;
    case SDL_EVENT_WINDOW_DISPLAY_SCALE_CHANGED:
      UpdateUIScale();
      ApplyMinimumSize();
      KeepMinimumSize();
      NotifyListeners(&WindowListener::OnDpiChanged);
      break;
    case SDL_EVENT_WINDOW_EXPOSED:
    case SDL_EVENT_WINDOW_SHOWN:
      if (presenter_) {
        presenter_->RequestUIPaintFromUIThread();
      }
      break;
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_KEY_UP: {
      KeyEvent e;
      e.virtual_key = sdl::VirtualKeyFromSDL(event.key.scancode);
      // The modifiers as the event saw them: a driver may release Ctrl before the key.
      const SDL_Keymod mod = event.key.mod;
      e.shift = (mod & SDL_KMOD_SHIFT) != 0;
      e.ctrl = (mod & SDL_KMOD_CTRL) != 0;
      e.alt = (mod & SDL_KMOD_ALT) != 0;
      e.is_repeat = event.key.repeat;
      e.scancode = int32_t(event.key.scancode);
      e.focus_lost = event.type == SDL_EVENT_KEY_UP && FocusLossQueued(sdl_window_id_);
      OfferInput(event.type == SDL_EVENT_KEY_DOWN ? &WindowInputListener::OnKeyDown
                                                  : &WindowInputListener::OnKeyUp,
                 e);
      break;
    }
    case SDL_EVENT_TEXT_INPUT: {
      KeyEvent e;
      if (event.text.text) {
        e.text = event.text.text;
      }
      const SDL_Keymod mod = SDL_GetModState();
      e.shift = (mod & SDL_KMOD_SHIFT) != 0;
      e.ctrl = (mod & SDL_KMOD_CTRL) != 0;
      e.alt = (mod & SDL_KMOD_ALT) != 0;
      OfferInput(&WindowInputListener::OnKeyChar, e);
      break;
    }
    case SDL_EVENT_MOUSE_MOTION: {
      MouseEvent e;
      e.x = event.motion.x / scale;
      e.y = event.motion.y / scale;
      OfferInput(&WindowInputListener::OnMouseMove, e);
      break;
    }
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP: {
      MouseEvent e;
      e.button = ButtonFromSDL(event.button.button);
      e.x = event.button.x / scale;
      e.y = event.button.y / scale;
      OfferInput(event.type == SDL_EVENT_MOUSE_BUTTON_DOWN ? &WindowInputListener::OnMouseDown
                                                           : &WindowInputListener::OnMouseUp,
                 e);
      break;
    }
    case SDL_EVENT_MOUSE_WHEEL: {
      MouseEvent e;
      // Notches, fractions of one from a smooth-scrolling device.
      float notches = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        notches = -notches;
      }
      e.wheel_delta = int(std::lround(std::clamp(notches, -1e6f, 1e6f) * 120.0f));
      e.x = event.wheel.mouse_x / scale;
      e.y = event.wheel.mouse_y / scale;
      if (e.wheel_delta != 0) {
        OfferInput(&WindowInputListener::OnMouseWheel, e);
      }
      break;
    }
    case SDL_EVENT_FINGER_DOWN:
    case SDL_EVENT_FINGER_UP:
    case SDL_EVENT_FINGER_CANCELED:
    case SDL_EVENT_FINGER_MOTION: {
      TouchEvent e;
      // A cancelled touch ends as a lifted one.
      e.action = event.type == SDL_EVENT_FINGER_DOWN     ? TouchEvent::Action::kDown
                 : event.type == SDL_EVENT_FINGER_MOTION ? TouchEvent::Action::kMove
                                                         : TouchEvent::Action::kUp;
      e.touch_id = int64_t(event.tfinger.fingerID);
      // Finger positions are normalised to the window.
      e.x = event.tfinger.x * logical_width();
      e.y = event.tfinger.y * logical_height();
      OfferInput(&WindowInputListener::OnTouchEvent, e);
      break;
    }
    case SDL_EVENT_DROP_FILE: {
      FileDropEvent e;
      if (event.drop.data) {
        e.path = event.drop.data;
      }
      NotifyListeners(&WindowListener::OnFileDrop, std::move(e));
      break;
    }
    default:
      if (event.type >= SDL_EVENT_DISPLAY_FIRST && event.type <= SDL_EVENT_DISPLAY_LAST) {
        NotifyListeners(&WindowListener::OnMonitorUpdate);
      }
      break;
  }
}

}  // namespace vyr::ui
