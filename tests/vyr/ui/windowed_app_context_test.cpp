/*
 * Tests the application context that queues functions for the UI thread and runs SDL's main loop.
 * It covers queue order, closing the queue, waking the loop from another thread, quit codes,
 * routing events to windows by id, and listing displays. All but the last test use the headless
 * SDL fixture.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include "headless_sdl.h"
#include "vyr/ui/display.h"
#include "vyr/ui/window.h"

namespace vyr::ui {
namespace {

using AppContext = testing::HeadlessSDLTest;

TEST_F(AppContext, QueuedFunctionsRunInOrderIncludingOnesTheyQueue) {
  std::vector<std::string> ran;
  // Called on the UI thread, CallInUIThread still queues rather than running at once, as the empty
  // check below shows.
  context_.CallInUIThread([&] {
    ran.push_back("a");
    context_.CallInUIThreadDeferred([&] { ran.push_back("c"); });
  });
  context_.CallInUIThreadDeferred([&] { ran.push_back("b"); });
  EXPECT_TRUE(ran.empty());
  context_.ExecutePendingFunctionsFromUIThread();
  // c, queued while a runs, runs in the same drain after b, which was queued before it.
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(context_.HasPendingFunctions());
}

TEST_F(AppContext, FinalExecutionClosesTheQueue) {
  int runs = 0;
  EXPECT_TRUE(context_.CallInUIThread([&] { ++runs; }));
  // Passing true runs what is queued and then closes the queue, so later calls return false and
  // their functions never run.
  context_.ExecutePendingFunctionsFromUIThread(true);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(context_.CallInUIThread([&] { ++runs; }));
  context_.ExecutePendingFunctionsFromUIThread();
  EXPECT_EQ(runs, 1);
}

TEST_F(AppContext, AnotherThreadsCallsWakeTheLoopWhichReturnsTheQuitCode) {
  std::vector<int> order;
  bool all_on_ui_thread = true;
  std::thread caller([&] {
    for (int i = 0; i < 50; ++i) {
      // order and all_on_ui_thread are touched only inside queued functions, which run on the
      // loop's thread, never on the caller thread.
      context_.CallInUIThread([&, i] {
        order.push_back(i);
        all_on_ui_thread = all_on_ui_thread && context_.IsInUIThread();
      });
    }
    // Queued after the 50 calls, so it runs last and the loop returns its code.
    context_.CallInUIThread([&] { context_.QuitFromUIThread(42); });
  });
  EXPECT_EQ(context_.RunMainMessageLoop(), 42);
  caller.join();
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(order[i], i);
  }
  EXPECT_TRUE(all_on_ui_thread);
}

TEST_F(AppContext, QuitWithoutCodeReturnsZero) {
  context_.CallInUIThread([&] { context_.QuitFromUIThread(); });
  EXPECT_EQ(context_.RunMainMessageLoop(), 0);
}

TEST_F(AppContext, AnSDLQuitRequestEndsTheLoopWithZero) {
  SDL_Event quit{};
  quit.type = SDL_EVENT_QUIT;
  ASSERT_TRUE(SDL_PushEvent(&quit));
  EXPECT_EQ(context_.RunMainMessageLoop(), 0);
}

// The loop hands a window the events that name it, and no other window's.
TEST_F(AppContext, EventsReachTheirOwnWindow) {
  struct Keys : WindowInputListener {
    std::vector<VirtualKey> down;
    void OnKeyDown(KeyEvent& e) override { down.push_back(e.virtual_key); }
  } first_keys, second_keys;
  std::unique_ptr<Window> first = Window::Create(context_, "first");
  std::unique_ptr<Window> second = Window::Create(context_, "second");
  ASSERT_TRUE(first->Open());
  ASSERT_TRUE(second->Open());
  first->AddInputListener(&first_keys, 1);
  second->AddInputListener(&second_keys, 1);
  auto push_key = [](Window& window, SDL_Keycode key, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = SDL_EVENT_KEY_DOWN;
    event.key.windowID = window.sdl_window_id();
    event.key.key = key;
    event.key.scancode = scancode;
    event.key.down = true;
    SDL_PushEvent(&event);
  };
  // Both keys go through SDL's queue tagged with their window id, second's key first, and each
  // window must get only its own.
  push_key(*second, SDLK_B, SDL_SCANCODE_B);
  push_key(*first, SDLK_A, SDL_SCANCODE_A);
  // Queued last, and the test expects both keys to be delivered before the loop ends.
  context_.CallInUIThread([&] { context_.QuitFromUIThread(); });
  EXPECT_EQ(context_.RunMainMessageLoop(), 0);
  EXPECT_EQ(first_keys.down, std::vector<VirtualKey>{VirtualKey::kA});
  EXPECT_EQ(second_keys.down, std::vector<VirtualKey>{VirtualKey(0x42)});
  first->RemoveInputListener(&first_keys);
  second->RemoveInputListener(&second_keys);
}

TEST_F(AppContext, DisplaysOfTheVideoDriver) {
  std::vector<DisplayInfo> displays = EnumerateDisplays();
  ASSERT_FALSE(displays.empty());
  // Only the first display is primary, and every one after it must not be.
  EXPECT_TRUE(displays[0].primary);
  EXPECT_GT(displays[0].width, 0);
  EXPECT_GT(displays[0].height, 0);
  EXPECT_FALSE(displays[0].modes.empty());
  for (size_t i = 1; i < displays.size(); ++i) {
    EXPECT_FALSE(displays[i].primary);
  }
}

// A plain TEST without the fixture, so SDL video has not started and the list is empty.
TEST(AppContextWithoutSDL, NoDisplaysBeforeVideoStarts) {
  EXPECT_TRUE(EnumerateDisplays().empty());
}

}  // namespace
}  // namespace vyr::ui
