#include "launcher/app/key_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyr::launcher {
namespace {

using vyr::ui::VirtualKey;

// One captured row and the listener's view of it; modifiers held are tracked like a
// keyboard would report them on each event.
class CaptureTest : public ::testing::Test {
 protected:
  void Start(std::string value = "\"\"") {
    row_.SetCurrent(std::move(value));
    StartCapture(state_, 0);
  }
  SettingValue* Row() { return state_.CaptureRow == 0 ? &row_ : nullptr; }
  // `repeat`: the system's auto-repeat of the held key.
  bool Down(VirtualKey key, bool repeat = false) {
    if (key == VirtualKey::kShift) shift_ = true;
    if (key == VirtualKey::kControl) ctrl_ = true;
    if (key == VirtualKey::kMenu) alt_ = true;
    return CaptureKeyDown(state_, key, repeat, shift_, ctrl_, alt_, Row());
  }
  // `focus_lost`: released by the system as the window loses the keyboard focus.
  bool Up(VirtualKey key, bool focus_lost = false) {
    if (key == VirtualKey::kShift) shift_ = false;
    if (key == VirtualKey::kControl) ctrl_ = false;
    if (key == VirtualKey::kMenu) alt_ = false;
    return CaptureKeyUp(state_, key, focus_lost, Row());
  }

  KeyCaptureState state_;
  SettingValue row_;
  const std::string& value_ = row_.current();
  bool shift_ = false, ctrl_ = false, alt_ = false;
};

TEST_F(CaptureTest, ChordPrefixesFollowCtrlAltShiftOrder) {
  Start();
  EXPECT_TRUE(Down(VirtualKey::kShift));
  EXPECT_TRUE(Down(VirtualKey::kMenu));
  EXPECT_TRUE(Down(VirtualKey::kControl));
  EXPECT_TRUE(state_.Capturing());
  EXPECT_TRUE(Down(VirtualKey::kF5));
  EXPECT_EQ(value_, "\"Ctrl+Alt+Shift+F5\"");
  EXPECT_FALSE(state_.Capturing());
  EXPECT_EQ(state_.PendingModifier, 0);
  // Releases of keys pressed during the capture are consumed, each once.
  for (VirtualKey key :
       {VirtualKey::kF5, VirtualKey::kShift, VirtualKey::kControl, VirtualKey::kMenu}) {
    EXPECT_TRUE(Up(key)) << static_cast<int>(key);
    EXPECT_FALSE(Up(key)) << static_cast<int>(key);
  }
  EXPECT_EQ(value_, "\"Ctrl+Alt+Shift+F5\"");
}

TEST_F(CaptureTest, CtrlThenShiftThenF5) {
  Start();
  Down(VirtualKey::kControl);
  Down(VirtualKey::kShift);
  Down(VirtualKey::kF5);
  EXPECT_EQ(value_, "\"Ctrl+Shift+F5\"");
}

TEST_F(CaptureTest, LoneModifierBindsOnRelease) {
  Start();
  Down(VirtualKey::kMenu);
  EXPECT_EQ(value_, "\"\"");
  EXPECT_TRUE(Up(VirtualKey::kMenu));
  EXPECT_EQ(value_, "\"Alt\"");
  EXPECT_FALSE(state_.Capturing());
}

TEST_F(CaptureTest, OnlyTheLastModifierPressedBindsAlone) {
  Start();
  Down(VirtualKey::kControl);
  Down(VirtualKey::kShift);
  EXPECT_TRUE(Up(VirtualKey::kControl));
  EXPECT_EQ(value_, "\"\"");
  EXPECT_TRUE(state_.Capturing());
  Up(VirtualKey::kShift);
  EXPECT_EQ(value_, "\"Shift\"");
}

TEST_F(CaptureTest, ModifierReleasedAfterChordBindsNothingMore) {
  Start();
  Down(VirtualKey::kShift);
  Down(VirtualKey::kA);
  EXPECT_EQ(value_, "\"Shift+A\"");
  EXPECT_TRUE(Up(VirtualKey::kShift));
  EXPECT_EQ(value_, "\"Shift+A\"");
}

TEST_F(CaptureTest, DeleteClearsWhateverModifiersAreHeld) {
  Start("\"A,B\"");
  Down(VirtualKey::kControl);
  EXPECT_TRUE(Down(VirtualKey::kDelete));
  EXPECT_EQ(value_, "\"\"");
  EXPECT_FALSE(state_.Capturing());
}

TEST_F(CaptureTest, EscapeCancelsAndLeavesTheTextAlone) {
  Start("\" A , B\"");
  EXPECT_TRUE(Down(VirtualKey::kEscape));
  EXPECT_EQ(value_, "\" A , B\"");
  EXPECT_FALSE(state_.Capturing());
  EXPECT_TRUE(Up(VirtualKey::kEscape));
}

TEST_F(CaptureTest, FifthNameIsRefusedButTheCaptureEnds) {
  Start("\"A, B,C,D\"");
  Down(static_cast<VirtualKey>(0x45));  // E
  EXPECT_EQ(value_, "\"A,B,C,D\"");
  EXPECT_FALSE(state_.Capturing());
}

TEST_F(CaptureTest, NoDuplicates) {
  Start("\"F5\"");
  Down(VirtualKey::kF5);
  EXPECT_EQ(value_, "\"F5\"");
  EXPECT_FALSE(state_.Capturing());
}

TEST_F(CaptureTest, UnnamedKeyIsConsumedAndCaptureGoesOn) {
  Start();
  EXPECT_TRUE(Down(static_cast<VirtualKey>(0x07)));
  EXPECT_TRUE(state_.Capturing());
  EXPECT_EQ(value_, "\"\"");
}

TEST_F(CaptureTest, NothingConsumedWithoutCapture) {
  row_.SetCurrent("\"\"");
  EXPECT_FALSE(Down(VirtualKey::kA));
  EXPECT_FALSE(Up(VirtualKey::kA));
  EXPECT_FALSE(CaptureSwallowsInput(state_));
  EXPECT_FALSE(CaptureMouseDown(state_, 1, nullptr));
  EXPECT_FALSE(CaptureMouseUp(state_));
  EXPECT_FALSE(CaptureMouseWheel(state_, 120, nullptr));
  EXPECT_EQ(value_, "\"\"");
}

TEST_F(CaptureTest, LostReleaseIsConsumedLaterWithoutCapture) {
  Start();
  Down(VirtualKey::kEscape);  // its release never came
  EXPECT_TRUE(Up(VirtualKey::kEscape));
  EXPECT_FALSE(Up(VirtualKey::kEscape));
}

// Alt+Tab: the keys held as the focus leaves are released by the system, before the window
// hears of the focus loss. Those releases bind nothing and end the capture, so neither they
// nor the click that brings the window back are taken; a release of a key pressed during
// the capture is still consumed.
TEST_F(CaptureTest, ReleasesAsTheFocusLeavesBindNothing) {
  const std::vector<std::vector<VirtualKey>> held = {{VirtualKey::kMenu},
                                                     {VirtualKey::kShift},
                                                     {VirtualKey::kControl, VirtualKey::kMenu},
                                                     {VirtualKey::kMenu, VirtualKey::kShift}};
  for (const std::vector<VirtualKey>& keys : held) {
    Start("\"Space\"");
    for (VirtualKey key : keys) Down(key);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
      EXPECT_TRUE(Up(*key, true)) << static_cast<int>(*key);
      EXPECT_FALSE(state_.Capturing());
    }
    EXPECT_FALSE(CaptureMouseDown(state_, 1, Row()));
    EXPECT_FALSE(CaptureMouseUp(state_));
    EXPECT_EQ(value_, "\"Space\"") << static_cast<int>(keys.front());
  }
}

TEST_F(CaptureTest, FocusLossEndsTheCaptureWithoutBinding) {
  Start("\"Space\"");
  Down(VirtualKey::kMenu);
  CaptureFocusLost(state_);
  EXPECT_FALSE(state_.Capturing());
  EXPECT_EQ(state_.PendingModifier, 0);
  // A release that comes after the focus-lost notice is consumed and binds nothing either.
  EXPECT_TRUE(Up(VirtualKey::kMenu));
  EXPECT_FALSE(CaptureMouseDown(state_, 1, Row()));
  EXPECT_FALSE(CaptureSwallowsInput(state_));
  EXPECT_EQ(value_, "\"Space\"");
}

// A key held since before the capture is released by the system as the focus leaves: not
// consumed (its press was not), and the capture ends all the same.
TEST_F(CaptureTest, FocusLossReleaseOfAKeyPressedBeforeTheCapture) {
  Start("\"Space\"");
  EXPECT_FALSE(Up(VirtualKey::kShift, true));
  EXPECT_FALSE(state_.Capturing());
  EXPECT_EQ(value_, "\"Space\"");
}

// A held key's auto-repeat is never input of its own: it binds nothing, changes nothing
// and is consumed while it belongs to a capture (during one, and after one while the press
// it took is held). The press that started a capture (Enter on "+ Add") went to the page's
// controls, so its release is theirs too.
TEST_F(CaptureTest, RepeatsOfAHeldKeyBindNothing) {
  enum Kind { kPress, kRepeat, kRelease };
  struct Step {
    Kind kind;
    VirtualKey key;
    bool consumed;
  };
  const VirtualKey right = VirtualKey::kRight, enter = VirtualKey::kReturn, tab = VirtualKey::kTab,
                   ctrl = VirtualKey::kControl, shift = VirtualKey::kShift,
                   esc = VirtualKey::kEscape, del = VirtualKey::kDelete,
                   k = static_cast<VirtualKey>(0x4B);
  const struct {
    const char* what;
    bool capture;  // a capture is started first
    const char* before;
    std::vector<Step> steps;
    const char* after;
    bool capturing;
  } cases[] = {
      {"Right held while bound",
       true,
       "\"\"",
       {{kPress, right, true},
        {kRepeat, right, true},
        {kRepeat, right, true},
        {kRelease, right, true},
        {kRepeat, right, false}},
       "\"Right\"",
       false},
      {"Tab held while bound",
       true,
       "\"\"",
       {{kPress, tab, true}, {kRepeat, tab, true}, {kRelease, tab, true}},
       "\"Tab\"",
       false},
      {"Enter that started the capture held",
       true,
       "\"Space,K\"",
       {{kRepeat, enter, true}, {kRepeat, enter, true}, {kRelease, enter, false}},
       "\"Space,K\"",
       true},
      {"the starting key held, then another key",
       true,
       "\"Space\"",
       {{kRepeat, enter, true},
        {kPress, k, true},
        {kRepeat, enter, false},
        {kRepeat, k, true},
        {kRelease, k, true},
        {kRelease, enter, false}},
       "\"Space,K\"",
       false},
      {"a modifier's repeat keeps the last one pressed",
       true,
       "\"\"",
       {{kPress, ctrl, true},
        {kPress, shift, true},
        {kRepeat, ctrl, true},
        {kRelease, ctrl, true},
        {kRelease, shift, true}},
       "\"Shift\"",
       false},
      {"Escape held cancels once",
       true,
       "\"A\"",
       {{kPress, esc, true}, {kRepeat, esc, true}, {kRelease, esc, true}},
       "\"A\"",
       false},
      {"Delete held clears once",
       true,
       "\"A,B\"",
       {{kPress, del, true}, {kRepeat, del, true}, {kRelease, del, true}},
       "\"\"",
       false},
      {"no capture: repeats are the controls'",
       false,
       "\"\"",
       {{kPress, right, false}, {kRepeat, right, false}, {kRelease, right, false}},
       "\"\"",
       false},
  };
  for (const auto& c : cases) {
    state_ = {};
    shift_ = ctrl_ = alt_ = false;
    row_.SetCurrent(c.before);
    if (c.capture) StartCapture(state_, 0);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      const bool consumed =
          step.kind == kRelease ? Up(step.key) : Down(step.key, step.kind == kRepeat);
      EXPECT_EQ(consumed, step.consumed) << c.what << ", step " << i;
    }
    EXPECT_EQ(value_, c.after) << c.what;
    EXPECT_EQ(state_.Capturing(), c.capturing) << c.what;
  }
}

TEST_F(CaptureTest, MouseButtonsBindTheirKeyNamesAndSwallowTheRelease) {
  const struct {
    int button;
    const char* value;
  } cases[] = {{1, "\"LButton\""},
               {2, "\"RButton\""},
               {3, "\"MButton\""},
               {4, "\"XButton1\""},
               {5, "\"XButton2\""}};
  for (const auto& c : cases) {
    Start();
    ctrl_ = true;  // no prefixes for mouse buttons
    EXPECT_TRUE(CaptureSwallowsInput(state_));
    EXPECT_TRUE(CaptureMouseDown(state_, c.button, Row()));
    EXPECT_EQ(value_, c.value);
    EXPECT_FALSE(state_.Capturing());
    EXPECT_TRUE(CaptureMouseUp(state_));
    EXPECT_FALSE(CaptureMouseUp(state_));
  }
}

TEST_F(CaptureTest, MouseButtonsOutsideOneToFiveAreIgnored) {
  Start();
  EXPECT_FALSE(CaptureMouseDown(state_, 6, Row()));
  EXPECT_FALSE(CaptureMouseDown(state_, 0, Row()));
  EXPECT_TRUE(state_.Capturing());
  EXPECT_FALSE(CaptureMouseUp(state_));
  EXPECT_EQ(value_, "\"\"");
}

TEST_F(CaptureTest, WheelDirections) {
  Start();
  EXPECT_FALSE(CaptureMouseWheel(state_, 0, Row()));
  EXPECT_TRUE(state_.Capturing());
  EXPECT_TRUE(CaptureMouseWheel(state_, -120, Row()));
  EXPECT_EQ(value_, "\"WheelDown\"");
  StartCapture(state_, 0);
  EXPECT_TRUE(CaptureMouseWheel(state_, 1, Row()));
  EXPECT_EQ(value_, "\"WheelDown,WheelUp\"");
  EXPECT_FALSE(CaptureMouseUp(state_));  // the wheel sets no swallowed release
}

TEST_F(CaptureTest, CaptureOfAMissingRowOnlyEnds) {
  StartCapture(state_, 7);
  EXPECT_TRUE(CaptureMouseDown(state_, 1, nullptr));
  EXPECT_FALSE(state_.Capturing());
  EXPECT_TRUE(CaptureMouseUp(state_));
}

TEST(AddBindingName, RewritesInJoinedForm) {
  EXPECT_EQ(AddBindingName("\" A ,,B \"", "C"), "\"A,B,C\"");
  EXPECT_EQ(AddBindingName("\" A ,,B \"", "A"), "\"A,B\"");
  EXPECT_EQ(AddBindingName("\"a\"", "A"), "\"a,A\"");  // case-sensitive
  EXPECT_EQ(AddBindingName("", "Plus"), "\"Plus\"");
}

}  // namespace
}  // namespace vyr::launcher
