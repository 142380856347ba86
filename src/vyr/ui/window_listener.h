#pragma once
// Interfaces through which a window reports what happens to it. Every notification runs on
// the UI thread; each has an empty default so listeners override only what they need.
#include "vyr/ui/ui_event.h"

namespace vyr::ui {

class WindowListener {
 public:
  virtual ~WindowListener() = default;
  virtual void OnOpened(UIEvent& e) {}
  // The window was closed by the user (after every listener allowed it).
  virtual void OnClosed(UIEvent& e) {}
  virtual void OnDpiChanged(UIEvent& e) {}
  // The user asks to close the window; answer false to keep it open.
  virtual bool OnCloseRequested(UIEvent& e) { return true; }
  // The display list or the display the window is on changed.
  virtual void OnMonitorUpdate(UIEvent& e) {}
  virtual void OnMoved(UIEvent& e) {}
  virtual void OnResize(UIEvent& e) {}
  virtual void OnGotFocus(UIEvent& e) {}
  virtual void OnLostFocus(UIEvent& e) {}
  // A frame of the window has been presented.
  virtual void OnPainted(UIEvent& e) {}
  virtual void OnFileDrop(FileDropEvent& e) {}
};

// Input, offered to input listeners from the highest order to the lowest (equal orders in
// the order they were added) until one marks it handled. The ImGui drawer listens at the
// order given to its constructor, so listeners with a higher order see input before
// Dear ImGui does, and an event they handle never reaches it (releases excepted: Dear ImGui
// sees every key and button come up, imgui_drawer.h).
class WindowInputListener {
 public:
  virtual ~WindowInputListener() = default;
  virtual void OnKeyDown(KeyEvent& e) {}
  virtual void OnKeyUp(KeyEvent& e) {}
  // Text typed (e.text), after the key-down that produced it.
  virtual void OnKeyChar(KeyEvent& e) {}
  virtual void OnMouseDown(MouseEvent& e) {}
  virtual void OnMouseMove(MouseEvent& e) {}
  virtual void OnMouseUp(MouseEvent& e) {}
  virtual void OnMouseWheel(MouseEvent& e) {}
  virtual void OnTouchEvent(TouchEvent& e) {}
};

}  // namespace vyr::ui
