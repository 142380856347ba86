/*
 * Tests how a Window turns SDL events into key, mouse, text, close and resize notifications, using
 * the headless SDL fixture. Input listeners are ordered by a number given when they are added,
 * highest first, and dispatch stops at the first one that sets handled. Window listeners get the
 * close and resize calls. Most events are fed straight into HandleSDLEvent rather than through the
 * event loop, and the last tests check DPI, scale and cursor visibility on the dummy driver.
 */
#include <memory>
#include <string>
#include <vector>

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include "headless_sdl.h"
#include "vyr/ui/window.h"

namespace vyr::ui {
namespace {

// Records what reached it; consumes events when told to.
class RecordingListener : public WindowInputListener, public WindowListener {
 public:
  // Every entry goes into a log shared by all listeners of a test, prefixed with this listener's
  // name, so one vector shows the order in which listeners were reached. consume makes each input
  // event it sees marked handled.
  RecordingListener(std::string name, std::vector<std::string>& log, bool consume = false)
      : name_(std::move(name)), log_(log), consume_(consume) {}

  void OnKeyDown(KeyEvent& e) override {
    last_key = e;
    Record("down", e);
  }
  void OnKeyUp(KeyEvent& e) override { Record("up", e); }
  void OnKeyChar(KeyEvent& e) override { Record("char " + e.text, e); }
  void OnMouseDown(MouseEvent& e) override {
    last_mouse = e;
    Record("mouse", e);
  }
  void OnMouseWheel(MouseEvent& e) override {
    last_mouse = e;
    Record("wheel", e);
  }
  // Logs the question and agrees unless refuse_close is set, so a test can make one listener veto
  // the close.
  bool OnCloseRequested(UIEvent&) override {
    log_.push_back(name_ + " close?");
    return !refuse_close;
  }
  void OnClosed(UIEvent&) override { log_.push_back(name_ + " closed"); }

  // Copies of the last key and mouse event, kept so tests can read their fields after dispatch
  // returns.
  KeyEvent last_key;
  MouseEvent last_mouse;
  bool refuse_close = false;

 private:
  template <typename Event>
  void Record(const std::string& what, Event& e) {
    log_.push_back(name_ + " " + what);
    // Setting handled is what stops the window from passing the event on to lower-ordered
    // listeners.
    if (consume_) {
      e.handled = true;
    }
  }
  std::string name_;
  std::vector<std::string>& log_;
  bool consume_;
};

class WindowInput : public testing::HeadlessSDLTest {
 protected:
  void SetUp() override {
    HeadlessSDLTest::SetUp();
    window_ = Window::Create(context_, "test");
    ASSERT_NE(window_, nullptr);
  }

  // Builds a keyboard event through the fixture helper and hands it to the window directly, so no
  // event loop has to run.
  void Key(SDL_EventType type, SDL_Keycode keycode, SDL_Scancode scancode, SDL_Keymod mod = 0,
           bool repeat = false) {
    window_->HandleSDLEvent(testing::KeyboardEvent(type, keycode, scancode, mod, repeat));
  }

  std::vector<std::string> log_;
  std::unique_ptr<Window> window_;
};

TEST_F(WindowInput, HigherOrdersFirstAndAHandledEventGoesNoFurther) {
  RecordingListener low("low", log_), high("high", log_), middle("middle", log_, true);
  window_->AddInputListener(&low, 64);
  window_->AddInputListener(&high, 1000);
  window_->AddInputListener(&middle, 500);
  // high (1000) sees it first, then middle (500) consumes it, so low (64) is never called.
  Key(SDL_EVENT_KEY_DOWN, SDLK_A, SDL_SCANCODE_A);
  EXPECT_EQ(log_, (std::vector<std::string>{"high down", "middle down"}));
  window_->RemoveInputListener(&middle);
  log_.clear();
  // With the consumer removed, the key-up goes on past high to low.
  Key(SDL_EVENT_KEY_UP, SDLK_A, SDL_SCANCODE_A);
  EXPECT_EQ(log_, (std::vector<std::string>{"high up", "low up"}));
}

TEST_F(WindowInput, EqualOrdersInTheOrderAdded) {
  RecordingListener first("first", log_), second("second", log_);
  window_->AddInputListener(&first, 10);
  // Both are at order 10, and ties keep the order of the AddInputListener calls.
  window_->AddInputListener(&second, 10);
  Key(SDL_EVENT_KEY_DOWN, SDLK_B, SDL_SCANCODE_B);
  EXPECT_EQ(log_, (std::vector<std::string>{"first down", "second down"}));
}

TEST_F(WindowInput, KeyEventCarriesVirtualKeyAndTheModifiersOfItsOwnTime) {
  RecordingListener listener("l", log_);
  window_->AddInputListener(&listener, 1);
  Key(SDL_EVENT_KEY_DOWN, SDLK_F5, SDL_SCANCODE_F5, SDL_KMOD_LCTRL);
  EXPECT_EQ(listener.last_key.virtual_key, VirtualKey::kF5);
  EXPECT_TRUE(listener.last_key.ctrl);
  EXPECT_FALSE(listener.last_key.shift);
  EXPECT_FALSE(listener.last_key.alt);
  EXPECT_EQ(listener.last_key.window, window_.get());
  // Modifiers come from each event itself: right shift and left alt set shift and alt, and ctrl
  // from the previous event does not carry over.
  Key(SDL_EVENT_KEY_DOWN, SDLK_X, SDL_SCANCODE_X, SDL_KMOD_RSHIFT | SDL_KMOD_LALT);
  EXPECT_EQ(listener.last_key.virtual_key, VirtualKey(0x58));
  EXPECT_FALSE(listener.last_key.ctrl);
  EXPECT_TRUE(listener.last_key.shift);
  EXPECT_TRUE(listener.last_key.alt);
  EXPECT_FALSE(listener.last_key.is_repeat);
  // The system's auto-repeat of a held key is told apart from its press.
  Key(SDL_EVENT_KEY_DOWN, SDLK_X, SDL_SCANCODE_X, SDL_KMOD_NONE, true);
  EXPECT_TRUE(listener.last_key.is_repeat);
}

TEST_F(WindowInput, MouseButtonsAndWheel) {
  RecordingListener listener("l", log_);
  window_->AddInputListener(&listener, 1);
  // SDL: 1 left, 2 middle, 3 right, 4 x1, 5 x2; events: left, right, middle, x1, x2.
  const int expected[] = {0, 1, 3, 2, 4, 5};
  for (uint8_t sdl_button = 1; sdl_button <= 5; ++sdl_button) {
    window_->HandleSDLEvent(
        testing::MouseButtonEvent(SDL_EVENT_MOUSE_BUTTON_DOWN, sdl_button, 30, 40));
    EXPECT_EQ(listener.last_mouse.button, expected[sdl_button]);
    EXPECT_EQ(listener.last_mouse.x, 30.0f);
    EXPECT_EQ(listener.last_mouse.y, 40.0f);
  }
  SDL_Event wheel{};
  wheel.type = SDL_EVENT_MOUSE_WHEEL;
  wheel.wheel.y = -1;
  window_->HandleSDLEvent(wheel);
  // One notch is 120 units, so y = -1 gives -120.
  EXPECT_EQ(listener.last_mouse.wheel_delta, -120);
  wheel.wheel.y = 2;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  window_->HandleSDLEvent(wheel);
  // A flipped direction inverts the sign: y = 2 gives 2 * 120 = 240, reported as -240.
  EXPECT_EQ(listener.last_mouse.wheel_delta, -240);
  // A smooth-scrolling device turns by fractions of a notch; what rounds to nothing is no turn.
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  wheel.wheel.y = 0.25f;
  wheel.wheel.mouse_x = 12;
  wheel.wheel.mouse_y = 34;
  window_->HandleSDLEvent(wheel);
  // A quarter notch is 0.25 * 120 = 30 units, and the wheel event's own cursor position replaces
  // the earlier button position.
  EXPECT_EQ(listener.last_mouse.wheel_delta, 30);
  EXPECT_EQ(listener.last_mouse.x, 12.0f);
  EXPECT_EQ(listener.last_mouse.y, 34.0f);
  log_.clear();
  wheel.wheel.y = 0.001f;
  window_->HandleSDLEvent(wheel);
  // 0.001 * 120 = 0.12 rounds to 0, so no listener is called at all.
  EXPECT_TRUE(log_.empty());
}

TEST_F(WindowInput, TypedTextReachesOnKeyChar) {
  RecordingListener listener("l", log_);
  window_->AddInputListener(&listener, 1);
  SDL_Event event{};
  event.type = SDL_EVENT_TEXT_INPUT;
  // The bytes of the text field arrive unchanged as the KeyEvent's text.
  event.text.text = "\xC3\xA9";
  window_->HandleSDLEvent(event);
  EXPECT_EQ(log_, (std::vector<std::string>{"l char \xC3\xA9"}));
}

TEST_F(WindowInput, ListenerRemovingAnotherDuringDispatch) {
  RecordingListener second("second", log_);
  struct Remover : WindowInputListener {
    Window* window;
    WindowInputListener* victim;
    void OnKeyDown(KeyEvent&) override { window->RemoveInputListener(victim); }
  } remover;
  remover.window = window_.get();
  remover.victim = &second;
  window_->AddInputListener(&remover, 10);
  window_->AddInputListener(&second, 5);
  Key(SDL_EVENT_KEY_DOWN, SDLK_A, SDL_SCANCODE_A);
  // second (order 5) would come after remover (10). The empty log shows that a listener removed
  // during dispatch is not called for that event.
  EXPECT_TRUE(log_.empty());
}

TEST_F(WindowInput, CloseAsksEveryListenerAndAnyMayRefuse) {
  ASSERT_TRUE(window_->Open());
  RecordingListener a("a", log_), b("b", log_);
  window_->AddListener(&a);
  window_->AddListener(&b);
  b.refuse_close = true;
  window_->RequestClose();
  // Both listeners are asked, and b's refusal keeps the window open, so no OnClosed follows.
  EXPECT_EQ(log_, (std::vector<std::string>{"a close?", "b close?"}));
  log_.clear();
  b.refuse_close = false;
  window_->RequestClose();
  EXPECT_EQ(log_, (std::vector<std::string>{"a close?", "b close?", "a closed", "b closed"}));
  // a and b are locals that end before window_, so they are taken off its list here.
  window_->RemoveListener(&a);
  window_->RemoveListener(&b);
}

TEST_F(WindowInput, ResizeReportedOnlyWhenThePixelSizeChanged) {
  struct Resizes : WindowListener {
    int count = 0;
    void OnResize(UIEvent&) override { ++count; }
  } resizes;
  window_->SetDesiredLogicalSize(400, 300);
  ASSERT_TRUE(window_->Open());
  window_->AddListener(&resizes);
  SDL_Event event{};
  event.type = SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED;
  event.window.windowID = window_->sdl_window_id();
  event.window.data1 = 400;
  event.window.data2 = 300;
  // This is the same 400 x 300 the window was opened at, so no OnResize follows.
  window_->HandleSDLEvent(event);
  EXPECT_EQ(resizes.count, 0);
  // The SDL window itself is resized before the event reporting it is handled.
  ASSERT_TRUE(SDL_SetWindowSize(window_->sdl_window(), 500, 350));
  event.window.data1 = 500;
  event.window.data2 = 350;
  window_->HandleSDLEvent(event);
  EXPECT_EQ(resizes.count, 1);
  EXPECT_EQ(window_->physical_width(), 500u);
  EXPECT_EQ(window_->physical_height(), 350u);
  window_->RemoveListener(&resizes);
}

// SDL reports a content scale of 1 for a display that tells none: the reference DPI.
TEST_F(WindowInput, TheDummyDriverHasTheReferenceDpi) {
  // The value is the same before Open as after it, and the UI scale at this DPI is exactly 1.
  EXPECT_EQ(window_->CurrentDpi(), 96u);
  ASSERT_TRUE(window_->Open());
  EXPECT_EQ(window_->CurrentDpi(), 96u);
  EXPECT_EQ(Window::ReferenceDpi(), 96u);
  EXPECT_EQ(window_->UIScale(), 1.0f);
}

TEST_F(WindowInput, MouseCursorShapesAndHidden) {
  ASSERT_TRUE(window_->Open());
  struct Case {
    Window::MouseCursor cursor;
    bool visible;
  } cases[] = {
      {Window::MouseCursor::kHidden, false},    {Window::MouseCursor::kHand, true},
      {Window::MouseCursor::kHidden, false},    {Window::MouseCursor::kHidden, false},
      {Window::MouseCursor::kTextInput, true},  {Window::MouseCursor::kResizeNWSE, true},
      {Window::MouseCursor::kNotAllowed, true}, {Window::MouseCursor::kArrow, true},
  };
  // kHidden hides the pointer and repeating it keeps it hidden. Any shape set after it makes the
  // pointer visible again.
  for (const Case& c : cases) {
    window_->SetMouseCursor(c.cursor);
    EXPECT_EQ(SDL_CursorVisible(), c.visible) << int(c.cursor);
  }
  // The pointer comes back with the window gone.
  window_->SetMouseCursor(Window::MouseCursor::kHidden);
  window_.reset();
  EXPECT_TRUE(SDL_CursorVisible());
}

}  // namespace
}  // namespace vyr::ui
