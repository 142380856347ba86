/*
 * Checks that ImGuiInputQueue spreads queued input over frames so Dear ImGui sees every change. A
 * press and a release of the same key or button land in separate ApplyFrame calls, while changes
 * to different keys share one. Each test pushes inputs built by the fixture's helpers and calls
 * ApplyFrame on the live context's IO. It then reads KeysDown, MouseDown, MousePos and KeyCtrl,
 * and checks whether the queue has drained.
 */
#include "vyr/ui/imgui_input_queue.h"

#include <gtest/gtest.h>

namespace vyr::ui {
namespace {

class ImGuiInputQueueTest : public ::testing::Test {
 protected:
  ImGuiInputQueueTest() : context_(ImGui::CreateContext()) {}
  ~ImGuiInputQueueTest() override { ImGui::DestroyContext(context_); }

  // ctrl defaults to false, so a plain release such as Key(10, false) also reports Ctrl up.
  static QueuedInput Key(int scancode, bool down, bool ctrl = false) {
    QueuedInput in{QueuedInput::Kind::kKey};
    in.code = scancode;
    in.down = down;
    in.ctrl = ctrl;
    return in;
  }
  static QueuedInput Button(int button, bool down, float x, float y) {
    QueuedInput in{QueuedInput::Kind::kButton};
    in.code = button;
    in.down = down;
    in.x = x;
    in.y = y;
    return in;
  }
  static QueuedInput Move(float x, float y) {
    QueuedInput in{QueuedInput::Kind::kMove};
    in.x = x;
    in.y = y;
    return in;
  }

  // Declared before io_ so the context exists when io_ binds to ImGui::GetIO(); swapping the two
  // would bind io_ with no current context.
  ImGuiContext* context_;
  ImGuiIO& io_ = ImGui::GetIO();
  ImGuiInputQueue queue_;
};

// The release of key 10 is held back to the second frame, and KeyCtrl follows the input that
// carries it: on with the press, off with the release.
TEST_F(ImGuiInputQueueTest, PressAndReleaseTogetherTakeTwoFrames) {
  queue_.Push(Key(10, true, true));
  queue_.Push(Key(10, false));
  queue_.ApplyFrame(io_);
  EXPECT_TRUE(io_.KeysDown[10]);
  EXPECT_TRUE(io_.KeyCtrl);
  EXPECT_FALSE(queue_.empty());
  queue_.ApplyFrame(io_);
  EXPECT_FALSE(io_.KeysDown[10]);
  EXPECT_FALSE(io_.KeyCtrl);
  EXPECT_TRUE(queue_.empty());
}

TEST_F(ImGuiInputQueueTest, DifferentKeysInOneFrame) {
  queue_.Push(Key(4, true));
  queue_.Push(Key(5, true));
  queue_.ApplyFrame(io_);
  EXPECT_TRUE(io_.KeysDown[4]);
  EXPECT_TRUE(io_.KeysDown[5]);
  EXPECT_TRUE(queue_.empty());
}

// The first frame shows the click at the button's own position (10, 20), not at the earlier move
// to (5, 5); the later move and the release wait for the second frame.
TEST_F(ImGuiInputQueueTest, AClickLandsWhereItHappened) {
  queue_.Push(Move(5, 5));
  queue_.Push(Button(0, true, 10, 20));
  queue_.Push(Move(50, 60));
  queue_.Push(Button(0, false, 50, 60));
  queue_.ApplyFrame(io_);
  EXPECT_TRUE(io_.MouseDown[0]);
  EXPECT_EQ(io_.MousePos.x, 10);
  EXPECT_EQ(io_.MousePos.y, 20);
  queue_.ApplyFrame(io_);
  EXPECT_FALSE(io_.MouseDown[0]);
  EXPECT_EQ(io_.MousePos.x, 50);
  EXPECT_TRUE(queue_.empty());
}

// A focus input with down false clears the held key 7, mouse button 1 and Ctrl in a single frame.
TEST_F(ImGuiInputQueueTest, FocusLossReleasesEverything) {
  queue_.Push(Key(7, true, true));
  queue_.Push(Button(1, true, 0, 0));
  queue_.ApplyFrame(io_);
  QueuedInput lost{QueuedInput::Kind::kFocus};
  lost.down = false;
  queue_.Push(lost);
  queue_.ApplyFrame(io_);
  EXPECT_FALSE(io_.KeysDown[7]);
  EXPECT_FALSE(io_.MouseDown[1]);
  EXPECT_FALSE(io_.KeyCtrl);
}

// Key codes -1 and 100000 and button 9 are consumed without being applied, so one frame empties
// the queue.
TEST_F(ImGuiInputQueueTest, OutOfRangeCodesAreIgnored) {
  queue_.Push(Key(-1, true));
  queue_.Push(Key(100000, true));
  queue_.Push(Button(9, true, 0, 0));
  queue_.ApplyFrame(io_);
  EXPECT_TRUE(queue_.empty());
}

}  // namespace
}  // namespace vyr::ui
