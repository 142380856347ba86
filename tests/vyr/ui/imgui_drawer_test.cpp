#include "vyr/ui/imgui_drawer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL3/SDL_mouse.h>
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include "headless_sdl.h"
#include "vyr/ui/imgui_backend.h"
#include "vyr/ui/imgui_dialog.h"
#include "vyr/ui/window.h"

namespace vyr::ui {
namespace {

// A renderer backend that draws nothing and takes every texture request as done, as a real
// one would after uploading.
class FakeBackend : public ImGuiBackend {
 public:
  explicit FakeBackend(bool prepares) : prepares_(prepares) {}
  // Like a real backend's shutdown: its textures are gone, to be made again by the next.
  ~FakeBackend() override {
    for (ImTextureData* texture : ImGui::GetPlatformIO().Textures) {
      texture->SetTexID(ImTextureID_Invalid);
      texture->SetStatus(ImTextureStatus_Destroyed);
    }
  }
  bool Prepare(UIDrawContext&) override { return prepares_; }
  void NewFrame() override {}
  void Render(ImDrawData* draw_data, UIDrawContext&) override {
    for (ImTextureData* texture : *draw_data->Textures) {
      if (texture->Status == ImTextureStatus_WantCreate) {
        texture->SetTexID(ImTextureID(texture->UniqueID + 1));
        texture->SetStatus(ImTextureStatus_OK);
      } else if (texture->Status == ImTextureStatus_WantUpdates) {
        texture->SetStatus(ImTextureStatus_OK);
      } else if (texture->Status == ImTextureStatus_WantDestroy) {
        texture->SetTexID(ImTextureID_Invalid);
        texture->SetStatus(ImTextureStatus_Destroyed);
      }
    }
  }

 private:
  bool prepares_;
};

// Frames of 800 x 600 physical pixels into the fake backend, with no window surface.
class FakePresenter : public Presenter {
 public:
  FakePresenter() : Presenter(nullptr) {}
  bool SetWindowSurfaceFromUIThread(Window*) override { return false; }
  std::unique_ptr<ImGuiBackend> MakeImGuiBackend() override {
    return std::make_unique<FakeBackend>(backends_prepare);
  }
  bool backends_prepare = true;  // false: the backends made from now on can't draw

 protected:
  bool PaintAndPresent() override {
    UIDrawContext context;
    context.presenter = this;
    context.render_target_width = 800;
    context.render_target_height = 600;
    DrawUIDrawers(context);
    return true;
  }
};

// Runs a function inside each frame and records what Dear ImGui saw.
class ProbeDialog : public ImGuiDialog {
 public:
  explicit ProbeDialog(ImGuiDrawer* drawer) : ImGuiDialog(drawer) {}
  bool WantsRedraw() override { return wants_redraw; }
  void Draw() override {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("probe");
    if (in_frame) in_frame();
    ImGui::End();
    ++frames;
  }
  std::function<void()> in_frame;
  bool wants_redraw = false;
  int frames = 0;
};

class ImGuiDrawerTest : public testing::HeadlessSDLTest {
 protected:
  void SetUp() override {
    HeadlessSDLTest::SetUp();
    window_ = Window::Create(context_, "drawer");
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    dialog_.reset();
    drawer_.reset();
    window_.reset();
  }

  void MakeDrawer(ImGuiDrawer::FontsCallback fonts = nullptr) {
    drawer_ = std::make_unique<ImGuiDrawer>(window_.get(), 64, std::move(fonts), nullptr);
    drawer_->SetPresenter(&presenter_);
    dialog_ = std::make_unique<ProbeDialog>(drawer_.get());
  }

  // Draws one frame whether or not one was asked for.
  void Frame() {
    presenter_.RequestUIPaintFromUIThread();
    presenter_.PaintFromUIThread();
  }
  // Draws the frames the drawer asks for until it asks for none; their count.
  int FramesUntilIdle() {
    int frames = 0;
    while (presenter_.paint_requested() && frames < 20) {
      presenter_.PaintFromUIThread();
      ++frames;
    }
    return frames;
  }

  static KeyEvent Key(VirtualKey key, bool ctrl = false) {
    KeyEvent e;
    e.virtual_key = key;
    e.ctrl = ctrl;
    return e;
  }
  static MouseEvent Mouse(int button, float x, float y) {
    MouseEvent e;
    e.button = button;
    e.x = x;
    e.y = y;
    return e;
  }

  FakePresenter presenter_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<ImGuiDrawer> drawer_;
  std::unique_ptr<ProbeDialog> dialog_;
};

TEST_F(ImGuiDrawerTest, PressAndReleaseTogetherAreBothSeen) {
  MakeDrawer();
  Frame();
  KeyEvent down = Key(VirtualKey::kA, true);
  KeyEvent up = Key(VirtualKey::kA);
  drawer_->OnKeyDown(down);
  drawer_->OnKeyUp(up);
  bool pressed = false;
  bool ctrl = false;
  dialog_->in_frame = [&] {
    pressed = ImGui::IsKeyPressed(ImGuiKey_A, false);
    ctrl = ImGui::GetIO().KeyCtrl;
  };
  Frame();
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(ctrl);
  EXPECT_TRUE(presenter_.paint_requested());  // the release still waits
  bool down_now = true;
  dialog_->in_frame = [&] {
    down_now = ImGui::IsKeyDown(ImGuiKey_A);
    ctrl = ImGui::GetIO().KeyCtrl;
  };
  Frame();
  EXPECT_FALSE(down_now);
  EXPECT_FALSE(ctrl);
}

TEST_F(ImGuiDrawerTest, DifferentKeysInOneFrame) {
  MakeDrawer();
  KeyEvent left = Key(VirtualKey::kLeft);
  KeyEvent enter = Key(VirtualKey::kReturn);
  drawer_->OnKeyDown(left);
  drawer_->OnKeyDown(enter);
  bool both = false;
  dialog_->in_frame = [&] {
    both = ImGui::IsKeyDown(ImGuiKey_LeftArrow) && ImGui::IsKeyDown(ImGuiKey_Enter);
  };
  Frame();
  EXPECT_TRUE(both);
}

TEST_F(ImGuiDrawerTest, AClickLandsWhereItHappened) {
  MakeDrawer();
  MouseEvent move1 = Mouse(0, 5, 5);
  MouseEvent press = Mouse(1, 10, 20);
  MouseEvent move2 = Mouse(0, 50, 60);
  MouseEvent release = Mouse(1, 50, 60);
  drawer_->OnMouseMove(move1);
  drawer_->OnMouseDown(press);
  drawer_->OnMouseMove(move2);
  drawer_->OnMouseUp(release);
  std::vector<std::pair<bool, ImVec2>> seen;
  dialog_->in_frame = [&] {
    seen.emplace_back(ImGui::IsMouseDown(ImGuiMouseButton_Left), ImGui::GetIO().MousePos);
  };
  for (int i = 0; i < 4 && presenter_.paint_requested(); ++i) {
    presenter_.PaintFromUIThread();
  }
  // The press is seen at the point it happened, the release later at its own point.
  bool pressed_at_press_point = false;
  for (const auto& [down, pos] : seen) {
    if (down) {
      pressed_at_press_point = pos.x == 10 && pos.y == 20;
      break;
    }
  }
  EXPECT_TRUE(pressed_at_press_point);
  ASSERT_FALSE(seen.empty());
  EXPECT_FALSE(seen.back().first);
  EXPECT_EQ(seen.back().second.x, 50);
  EXPECT_EQ(seen.back().second.y, 60);
}

TEST_F(ImGuiDrawerTest, FocusLossReleasesEverything) {
  MakeDrawer();
  KeyEvent key = Key(VirtualKey(uint16_t(VirtualKey::kA) + 1), true);
  MouseEvent press = Mouse(2, 1, 1);
  drawer_->OnKeyDown(key);
  drawer_->OnMouseDown(press);
  bool key_down = false;
  bool button_down = false;
  bool ctrl = false;
  dialog_->in_frame = [&] {
    key_down = ImGui::IsKeyDown(ImGuiKey_B);
    button_down = ImGui::IsMouseDown(ImGuiMouseButton_Right);
    ctrl = ImGui::GetIO().KeyCtrl;
  };
  FramesUntilIdle();
  EXPECT_TRUE(key_down);
  EXPECT_TRUE(button_down);
  EXPECT_TRUE(ctrl);
  UIEvent lost;
  drawer_->OnLostFocus(lost);
  EXPECT_GE(FramesUntilIdle(), 1);
  EXPECT_FALSE(key_down);
  EXPECT_FALSE(button_down);
  EXPECT_FALSE(ctrl);
}

// The drawer shows one screen: Ctrl+Tab held over it brings up no list of windows to switch
// between, with Shift or without.
TEST_F(ImGuiDrawerTest, CtrlTabShowsNoWindowSwitcher) {
  MakeDrawer();
  // Outlives the loop: the frame callback that sets it stays in place between rounds.
  bool switching = false;
  dialog_->in_frame = [&] {
    switching = switching || GImGui->NavWindowingTarget != nullptr ||
                ImGui::FindWindowByName("###NavWindowingList") != nullptr;
  };
  for (const bool shift : {false, true}) {
    SCOPED_TRACE(shift ? "Ctrl+Shift+Tab" : "Ctrl+Tab");
    Frame();
    switching = false;
    KeyEvent ctrl = Key(VirtualKey::kControl, true);
    KeyEvent tab = Key(VirtualKey::kTab, true);
    ctrl.shift = tab.shift = shift;
    drawer_->OnKeyDown(ctrl);
    drawer_->OnKeyDown(tab);
    // Held long enough for the list to show.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(switching);
    KeyEvent tab_up = Key(VirtualKey::kTab);
    KeyEvent ctrl_up = Key(VirtualKey::kControl);
    drawer_->OnKeyUp(tab_up);
    drawer_->OnKeyUp(ctrl_up);
    Frame();
    Frame();
  }
}

// Dear ImGui repeats the keys it holds itself: a key's auto-repeat is no press there, not
// even of a key whose press it never saw (one a listener above took), yet frames follow it.
TEST_F(ImGuiDrawerTest, AutoRepeatIsNoPress) {
  MakeDrawer();
  bool right_down = false;
  int right_presses = 0;
  dialog_->in_frame = [&] {
    right_down = right_down || ImGui::IsKeyDown(ImGuiKey_RightArrow);
    right_presses += ImGui::IsKeyPressed(ImGuiKey_RightArrow, false) ? 1 : 0;
  };
  FramesUntilIdle();
  KeyEvent repeat = Key(VirtualKey::kRight);
  repeat.is_repeat = true;
  for (int i = 0; i < 3; ++i) {
    drawer_->OnKeyDown(repeat);
    EXPECT_TRUE(presenter_.paint_requested());
    FramesUntilIdle();
  }
  EXPECT_FALSE(right_down);
  // Held from its own press: the repeats change nothing, the release lets go.
  KeyEvent press = Key(VirtualKey::kRight);
  KeyEvent release = Key(VirtualKey::kRight);
  drawer_->OnKeyDown(press);
  FramesUntilIdle();
  drawer_->OnKeyDown(repeat);
  drawer_->OnKeyDown(repeat);
  FramesUntilIdle();
  EXPECT_EQ(right_presses, 1);
  drawer_->OnKeyUp(release);
  FramesUntilIdle();
  right_down = false;
  Frame();
  EXPECT_FALSE(right_down);
}

// A listener above the drawer may take a release (a key capture does, of keys whose press it
// took): what Dear ImGui saw pressed still comes up there, and a release of what it never saw
// pressed shows nothing.
TEST_F(ImGuiDrawerTest, ReleasesTakenAboveStillReachDearImGui) {
  struct TakesReleases : WindowInputListener {
    bool take_presses = false;
    void OnKeyDown(KeyEvent& e) override { e.handled = take_presses; }
    void OnKeyUp(KeyEvent& e) override { e.handled = true; }
    void OnMouseDown(MouseEvent& e) override { e.handled = take_presses; }
    void OnMouseUp(MouseEvent& e) override { e.handled = true; }
  } above;
  MakeDrawer();
  window_->AddInputListener(&above, 1000);
  auto key = [&](SDL_EventType type, SDL_Keycode keycode, SDL_Scancode scancode, SDL_Keymod mod) {
    window_->HandleSDLEvent(testing::KeyboardEvent(type, keycode, scancode, mod));
  };
  auto button = [&](SDL_EventType type) {
    window_->HandleSDLEvent(testing::MouseButtonEvent(type, SDL_BUTTON_LEFT, 10, 10));
  };
  bool shift = false, tab = false, ctrl = false, mouse = false;
  dialog_->in_frame = [&] {
    shift = ImGui::IsKeyDown(ImGuiKey_LeftShift);
    tab = tab || ImGui::IsKeyDown(ImGuiKey_Tab);
    ctrl = ImGui::GetIO().KeyCtrl;
    mouse = ImGui::IsMouseDown(ImGuiMouseButton_Left);
  };
  key(SDL_EVENT_KEY_DOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, SDL_KMOD_LSHIFT);
  button(SDL_EVENT_MOUSE_BUTTON_DOWN);
  FramesUntilIdle();
  EXPECT_TRUE(shift);
  EXPECT_TRUE(mouse);
  key(SDL_EVENT_KEY_UP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, SDL_KMOD_NONE);
  button(SDL_EVENT_MOUSE_BUTTON_UP);
  FramesUntilIdle();
  EXPECT_FALSE(shift);
  EXPECT_FALSE(mouse);
  // Ctrl and Tab both taken, pressed and released: Dear ImGui saw neither go down, and the
  // modifiers it is told of at the end are the keyboard's.
  above.take_presses = true;
  key(SDL_EVENT_KEY_DOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, SDL_KMOD_LCTRL);
  key(SDL_EVENT_KEY_DOWN, SDLK_TAB, SDL_SCANCODE_TAB, SDL_KMOD_LCTRL);
  key(SDL_EVENT_KEY_UP, SDLK_TAB, SDL_SCANCODE_TAB, SDL_KMOD_LCTRL);
  key(SDL_EVENT_KEY_UP, SDLK_LCTRL, SDL_SCANCODE_LCTRL, SDL_KMOD_NONE);
  FramesUntilIdle();
  EXPECT_FALSE(tab);
  EXPECT_FALSE(ctrl);
  window_->RemoveInputListener(&above);
}

TEST_F(ImGuiDrawerTest, ButtonsOutsideTheFiveAreIgnored) {
  MakeDrawer();
  for (int button : {0, 6, 9, -1}) {
    MouseEvent e = Mouse(button, 0, 0);
    drawer_->OnMouseDown(e);
  }
  EXPECT_TRUE(drawer_->imgui_context()->InputEventsQueue.empty());
}

TEST_F(ImGuiDrawerTest, WheelTextAndExtraButtons) {
  MakeDrawer();
  MouseEvent wheel = Mouse(0, 0, 0);
  wheel.wheel_delta = -240;  // two notches towards the user
  drawer_->OnMouseWheel(wheel);
  KeyEvent text;
  text.text = "é";
  drawer_->OnKeyChar(text);
  MouseEvent extra = Mouse(5, 3, 4);
  drawer_->OnMouseDown(extra);
  float wheel_seen = 0;
  std::vector<ImWchar> chars;
  bool extra_down = false;
  dialog_->in_frame = [&] {
    ImGuiIO& io = ImGui::GetIO();
    wheel_seen += io.MouseWheel;
    chars.insert(chars.end(), io.InputQueueCharacters.begin(), io.InputQueueCharacters.end());
    extra_down = extra_down || ImGui::IsMouseDown(4);
  };
  FramesUntilIdle();
  EXPECT_EQ(wheel_seen, -2.0f);
  EXPECT_EQ(chars, std::vector<ImWchar>{0xE9});
  EXPECT_TRUE(extra_down);
}

TEST_F(ImGuiDrawerTest, FramesFollowInputAndWantsRedraw) {
  MakeDrawer();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(presenter_.paint_requested());  // idle: the loop may sleep

  MouseEvent move = Mouse(0, 30, 30);
  drawer_->OnMouseMove(move);
  EXPECT_TRUE(presenter_.paint_requested());
  EXPECT_EQ(FramesUntilIdle(), 2);  // the frames Dear ImGui needs after an input

  // Input Dear ImGui hands to later frames (each change of one key its own frame) gets them.
  KeyEvent down = Key(VirtualKey::kSpace);
  KeyEvent up = Key(VirtualKey::kSpace);
  for (int i = 0; i < 3; ++i) {
    drawer_->OnKeyDown(down);
    drawer_->OnKeyUp(up);
  }
  int presses = 0;
  dialog_->in_frame = [&] { presses += ImGui::IsKeyPressed(ImGuiKey_Space, false) ? 1 : 0; };
  FramesUntilIdle();
  EXPECT_EQ(presses, 3);
  dialog_->in_frame = nullptr;

  dialog_->wants_redraw = true;
  Frame();
  EXPECT_TRUE(presenter_.paint_requested());
  dialog_->wants_redraw = false;
  presenter_.PaintFromUIThread();
  EXPECT_FALSE(presenter_.paint_requested());
}

TEST_F(ImGuiDrawerTest, LayoutIsInLogicalPixels) {
  MakeDrawer();
  ImVec2 display;
  dialog_->in_frame = [&] { display = ImGui::GetIO().DisplaySize; };
  Frame();
  const float scale = drawer_->ui_scale();
  EXPECT_FLOAT_EQ(display.x, 800 / scale);
  EXPECT_FLOAT_EQ(display.y, 600 / scale);
  // Dear ImGui's own font density stays 1: the sources carry the UI scale.
  EXPECT_EQ(drawer_->GetIO().DisplayFramebufferScale.x, 1.0f);
}

TEST_F(ImGuiDrawerTest, PrepareRendererSaysWhetherTheBackendCanDraw) {
  MakeDrawer();
  EXPECT_TRUE(drawer_->PrepareRenderer());
  drawer_->SetPresenter(nullptr);
  EXPECT_FALSE(drawer_->PrepareRenderer());  // nothing to draw with
  presenter_.backends_prepare = false;
  drawer_->SetPresenter(&presenter_);
  EXPECT_FALSE(drawer_->PrepareRenderer());
}

TEST_F(ImGuiDrawerTest, FontsCallbackRunsInTheConstructorAndOnRebuild) {
  int calls = 0;
  ImGuiContext* current_in_callback = nullptr;
  int fonts_at_call = -1;
  MakeDrawer([&](ImFontAtlas* atlas) {
    ++calls;
    current_in_callback = ImGui::GetCurrentContext();
    fonts_at_call = atlas->Fonts.Size;
    ImFontConfig config;
    config.RasterizerDensity = 3.0f;  // whatever the callback sets, the UI scale wins
    atlas->AddFontDefault(&config);
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(current_in_callback, drawer_->imgui_context());
  EXPECT_EQ(fonts_at_call, 0);
  ImFontAtlas* atlas = drawer_->GetIO().Fonts;
  ASSERT_EQ(atlas->Sources.Size, 1);
  EXPECT_EQ(atlas->Sources[0].RasterizerDensity, drawer_->ui_scale());
  Frame();

  drawer_->RebuildFonts();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(fonts_at_call, 0);  // a cleared atlas
  EXPECT_EQ(atlas->Fonts.Size, 1);
  float size = 0;
  dialog_->in_frame = [&] { size = ImGui::GetFontSize(); };
  Frame();
  EXPECT_EQ(size, 13.0f);
}

TEST_F(ImGuiDrawerTest, WithoutFontsTheDefaultFontAt13) {
  MakeDrawer([](ImFontAtlas*) {});
  ImFontAtlas* atlas = drawer_->GetIO().Fonts;
  ASSERT_EQ(atlas->Fonts.Size, 1);
  EXPECT_EQ(atlas->Fonts[0]->LegacySize, 13.0f);
  EXPECT_TRUE(drawer_->GetIO().BackendFlags & ImGuiBackendFlags_RendererHasTextures);
}

// The pointer follows the shape Dear ImGui asks for; on SDL's dummy driver only whether it
// shows can be seen.
TEST_F(ImGuiDrawerTest, MousePointerFollowsDearImGui) {
  MakeDrawer();
  EXPECT_TRUE(drawer_->GetIO().BackendFlags & ImGuiBackendFlags_HasMouseCursors);
  struct Case {
    ImGuiMouseCursor cursor;
    bool draw_cursor;  // io.MouseDrawCursor: Dear ImGui draws the pointer itself
    bool shown;
  };
  const Case cases[] = {
      {ImGuiMouseCursor_None, false, false},
      {ImGuiMouseCursor_Arrow, false, true},
      {ImGuiMouseCursor_TextInput, false, true},
      {ImGuiMouseCursor_Hand, true, false},
      {ImGuiMouseCursor_ResizeNWSE, false, true},
  };
  for (const Case& c : cases) {
    drawer_->GetIO().MouseDrawCursor = c.draw_cursor;
    dialog_->in_frame = [&] { ImGui::SetMouseCursor(c.cursor); };
    Frame();
    EXPECT_EQ(SDL_CursorVisible(), c.shown) << "cursor " << c.cursor;
  }
}

TEST_F(ImGuiDrawerTest, AtlasTexturesComeBackWithTheNextBackend) {
  MakeDrawer();
  Frame();
  ImFontAtlas* atlas = drawer_->GetIO().Fonts;
  ASSERT_NE(atlas->TexData, nullptr);
  EXPECT_EQ(atlas->TexData->Status, ImTextureStatus_OK);

  drawer_->SetPresenter(nullptr);
  EXPECT_EQ(atlas->TexData->Status, ImTextureStatus_Destroyed);
  // The atlas stays dynamic without a renderer: fonts added now bake on demand too.
  EXPECT_TRUE(drawer_->GetIO().BackendFlags & ImGuiBackendFlags_RendererHasTextures);

  drawer_->SetPresenter(&presenter_);
  bool drew_text = false;
  dialog_->in_frame = [&] {
    ImGui::TextUnformatted("again");
    drew_text = true;
  };
  Frame();
  Frame();
  EXPECT_TRUE(drew_text);
  EXPECT_EQ(atlas->TexData->Status, ImTextureStatus_OK);
  EXPECT_NE(atlas->TexData->GetTexID(), ImTextureID_Invalid);
}

// Pixels of the atlas that a glyph's bitmap covers, across.
float GlyphPixelWidth(ImFontAtlas* atlas, const ImFontGlyph& glyph) {
  return (glyph.U1 - glyph.U0) * atlas->TexData->Width;
}

// A font baked at two sizes and two UI scales in the drawer's frames: text lays out at its
// logical size and is rasterised at UI scale x that size.
TEST_F(ImGuiDrawerTest, FontsBakeAtUIScaleTimesTheirSize) {
  MakeDrawer([](ImFontAtlas* atlas) {
    ImFontConfig config;
    config.OversampleH = config.OversampleV = 1;  // one atlas pixel per rasterised pixel
    atlas->AddFontDefault(&config);
  });
  struct Case {
    float ui_scale;
    float size;
    float logical = 0;  // the glyph's width in layout
    float pixels = 0;   // its bitmap's width in the atlas
  };
  std::vector<Case> cases = {{1, 15}, {2, 15}, {1, 30}};
  ImFontAtlas* atlas = drawer_->GetIO().Fonts;
  for (Case& c : cases) {
    SetFontsUIScale(atlas, c.ui_scale);
    float baked_size = 0;
    float density = 0;
    dialog_->in_frame = [&] {
      ImGui::PushFont(nullptr, c.size);
      ImFontBaked* baked = ImGui::GetFontBaked();
      baked_size = baked->Size;
      density = baked->RasterizerDensity;
      const ImFontGlyph* glyph = baked->FindGlyph('M');
      c.logical = glyph->X1 - glyph->X0;
      c.pixels = GlyphPixelWidth(atlas, *glyph);
      ImGui::PopFont();
    };
    Frame();
    Frame();  // the atlas may have grown: its width is final now
    EXPECT_EQ(baked_size, c.size);
    EXPECT_EQ(density, 1.0f);  // the frame's own density
  }
  // At scale 1 a glyph's bitmap is as wide as it lays out (within a bitmap edge's rounding);
  // at scale 2 the 15 px glyph lays out the same and has twice the pixels, as many as the
  // 30 px glyph at scale 1.
  EXPECT_NEAR(cases[0].pixels, cases[0].logical, 1.0f);
  EXPECT_NEAR(cases[1].logical, cases[0].logical, 0.5f);
  EXPECT_NEAR(cases[1].pixels, 2 * cases[0].logical, 2.0f);
  EXPECT_NEAR(cases[1].pixels, cases[2].pixels, 1.0f);
}

}  // namespace
}  // namespace vyr::ui
