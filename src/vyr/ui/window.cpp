#include "vyr/ui/window.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_vulkan.h>
#include <spdlog/spdlog.h>

#include "vyr/ui/presenter.h"
#include "vyr/ui/sdl/sdl_key_map.h"
#include "vyr/ui/sdl/sdl_windowed_app_context.h"
#include "vyr/ui/window_placement.h"

namespace vyr::ui {

namespace {

// The part of display `display` that windows may use, or its whole bounds when the platform
// tells only those; false when it tells neither.
bool UsableArea(int display, PixelRect& area) {
  SDL_Rect rect{};
  if (SDL_GetDisplayUsableBounds(display, &rect) != 0 || rect.w <= 0 || rect.h <= 0) {
    if (SDL_GetDisplayBounds(display, &rect) != 0 || rect.w <= 0 || rect.h <= 0) return false;
  }
  area = {rect.x, rect.y, rect.w, rect.h};
  return true;
}

// The frame around the window's client area; none when the platform can't tell (X11 before
// a window manager has framed the window, or without one).
FrameSize Frame(SDL_Window* window) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return {};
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
    ApplyMinimumSize();
    KeepMinimumSize();
  }
}

bool Window::Open() {
  if (sdl_window_) {
    return true;
  }
  // The window opens on the first display, whose DPI the scale comes from; it keeps that
  // scale and shrinks in logical pixels where the display has no room for it.
  constexpr int kDisplay = 0;
  const float scale = UIScale();
  const int32_t width = ToPhysical(desired_logical_width_, scale);
  const int32_t height = ToPhysical(desired_logical_height_, scale);
  const int32_t min_width = ToPhysical(min_logical_width_, scale);
  const int32_t min_height = ToPhysical(min_logical_height_, scale);
  PixelRect area;
  const bool have_area = UsableArea(kDisplay, area);
  WindowPlacement placement{{int32_t(SDL_WINDOWPOS_CENTERED_DISPLAY(kDisplay)),
                             int32_t(SDL_WINDOWPOS_CENTERED_DISPLAY(kDisplay)), width, height},
                            min_width,
                            min_height};
  if (have_area) {
    placement = FitWindowToArea(width, height, min_width, min_height, area, {});
  }
  // Made hidden: the frame's size is known only once the window exists, and the window is
  // shown where it fits with it.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
  const PixelRect& at = placement.client;
  sdl_window_ =
      SDL_CreateWindow(title_.c_str(), at.x, at.y, at.width, at.height, flags | SDL_WINDOW_VULKAN);
  if (!sdl_window_) {
    // Without a Vulkan loader the window still opens; presenting to it then fails, logged.
    spdlog::warn("SDL: no Vulkan window ({}); opening a plain one", SDL_GetError());
    sdl_window_ = SDL_CreateWindow(title_.c_str(), at.x, at.y, at.width, at.height, flags);
  }
  if (!sdl_window_) {
    spdlog::error("SDL: can't create the window: {}", SDL_GetError());
    return false;
  }
  if (have_area) {
    const FrameSize frame = Frame(sdl_window_);
    if (frame.left > 0 || frame.top > 0 || frame.right > 0 || frame.bottom > 0) {
      placement = FitWindowToArea(width, height, min_width, min_height, area, frame);
      SDL_SetWindowSize(sdl_window_, placement.client.width, placement.client.height);
      SDL_SetWindowPosition(sdl_window_, placement.client.x, placement.client.y);
    }
  }
  ApplyMinimumSize();
  SDL_ShowWindow(sdl_window_);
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
  const int display = SDL_GetWindowDisplayIndex(sdl_window_);
  if (display >= 0 && UsableArea(display, area)) {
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
  int display = sdl_window_ ? SDL_GetWindowDisplayIndex(sdl_window_) : 0;
  float hdpi = 0.0f;
  if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &hdpi, nullptr) != 0 || !(hdpi > 0)) {
    return 0;
  }
  return uint32_t(std::lround(hdpi));
}

float Window::UIScale() const {
  uint32_t dpi = CurrentDpi();
  if (dpi == 0) {
    dpi = ReferenceDpi();
  }
  return std::max(1.0f, float(dpi) / float(ReferenceDpi()));
}

void Window::OnPresented() { NotifyListeners(&WindowListener::OnPainted); }

void Window::UpdateSize() {
  int width = 0;
  int height = 0;
  SDL_Vulkan_GetDrawableSize(sdl_window_, &width, &height);
  if (width <= 0 || height <= 0) {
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
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: RequestClose(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          KeepMinimumSize();
          UpdateSize();
          if (presenter_) {
            presenter_->OnSurfaceResizeFromUIThread();
          }
          NotifyListeners(&WindowListener::OnResize);
          break;
        case SDL_WINDOWEVENT_MOVED: NotifyListeners(&WindowListener::OnMoved); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: NotifyListeners(&WindowListener::OnGotFocus); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: NotifyListeners(&WindowListener::OnLostFocus); break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          // Another display may have another DPI and room.
          ApplyMinimumSize();
          KeepMinimumSize();
          NotifyListeners(&WindowListener::OnMonitorUpdate);
          NotifyListeners(&WindowListener::OnDpiChanged);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
          if (presenter_) {
            presenter_->RequestUIPaintFromUIThread();
          }
          break;
        default: break;
      }
      break;
    case SDL_DISPLAYEVENT: NotifyListeners(&WindowListener::OnMonitorUpdate); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyEvent e;
      e.virtual_key = sdl::VirtualKeyFromSDL(event.key.keysym.sym, event.key.keysym.scancode);
      // The modifiers as the event saw them: a driver may release Ctrl before the key.
      uint16_t mod = event.key.keysym.mod;
      e.shift = (mod & KMOD_SHIFT) != 0;
      e.ctrl = (mod & KMOD_CTRL) != 0;
      e.alt = (mod & KMOD_ALT) != 0;
      e.is_repeat = event.key.repeat != 0;
      e.scancode = int32_t(event.key.keysym.scancode);
      OfferInput(event.type == SDL_KEYDOWN ? &WindowInputListener::OnKeyDown
                                           : &WindowInputListener::OnKeyUp,
                 e);
      break;
    }
    case SDL_TEXTINPUT: {
      KeyEvent e;
      e.text = event.text.text;
      SDL_Keymod mod = SDL_GetModState();
      e.shift = (mod & KMOD_SHIFT) != 0;
      e.ctrl = (mod & KMOD_CTRL) != 0;
      e.alt = (mod & KMOD_ALT) != 0;
      OfferInput(&WindowInputListener::OnKeyChar, e);
      break;
    }
    case SDL_MOUSEMOTION: {
      MouseEvent e;
      e.x = event.motion.x / scale;
      e.y = event.motion.y / scale;
      OfferInput(&WindowInputListener::OnMouseMove, e);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MouseEvent e;
      e.button = ButtonFromSDL(event.button.button);
      e.x = event.button.x / scale;
      e.y = event.button.y / scale;
      OfferInput(event.type == SDL_MOUSEBUTTONDOWN ? &WindowInputListener::OnMouseDown
                                                   : &WindowInputListener::OnMouseUp,
                 e);
      break;
    }
    case SDL_MOUSEWHEEL: {
      MouseEvent e;
      int notches = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        notches = -notches;
      }
      e.wheel_delta = notches * 120;
      e.x = event.wheel.mouseX / scale;
      e.y = event.wheel.mouseY / scale;
      if (e.wheel_delta != 0) {
        OfferInput(&WindowInputListener::OnMouseWheel, e);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      TouchEvent e;
      e.action = event.type == SDL_FINGERDOWN ? TouchEvent::Action::kDown
                 : event.type == SDL_FINGERUP ? TouchEvent::Action::kUp
                                              : TouchEvent::Action::kMove;
      e.touch_id = int64_t(event.tfinger.fingerId);
      // Finger positions are normalised to the window.
      e.x = event.tfinger.x * logical_width();
      e.y = event.tfinger.y * logical_height();
      OfferInput(&WindowInputListener::OnTouchEvent, e);
      break;
    }
    case SDL_DROPFILE: {
      FileDropEvent e;
      if (event.drop.file) {
        e.path = event.drop.file;
        SDL_free(event.drop.file);
      }
      NotifyListeners(&WindowListener::OnFileDrop, std::move(e));
      break;
    }
    default: break;
  }
}

}  // namespace vyr::ui
