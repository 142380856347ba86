#include "vyr/ui/sdl/sdl_key_map.h"

#include <SDL3/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vyr::ui::sdl {
namespace {

// A layout as SDL reports it: the unshifted character of each key of the main block. Keys
// not listed give what they give on a US keyboard.
using Layout = std::map<SDL_Scancode, SDL_Keycode>;

SDL_Keycode USCharacter(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return SDLK_A + (scancode - SDL_SCANCODE_A);
  }
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return SDLK_1 + (scancode - SDL_SCANCODE_1);
  }
  static const Layout kPunctuation = {
      {SDL_SCANCODE_0, SDLK_0},
      {SDL_SCANCODE_MINUS, SDLK_MINUS},
      {SDL_SCANCODE_EQUALS, SDLK_EQUALS},
      {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET},
      {SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET},
      {SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH},
      {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON},
      {SDL_SCANCODE_APOSTROPHE, SDLK_APOSTROPHE},
      {SDL_SCANCODE_GRAVE, SDLK_GRAVE},
      {SDL_SCANCODE_COMMA, SDLK_COMMA},
      {SDL_SCANCODE_PERIOD, SDLK_PERIOD},
      {SDL_SCANCODE_SLASH, SDLK_SLASH},
      {SDL_SCANCODE_NONUSBACKSLASH, SDLK_BACKSLASH},
  };
  const auto found = kPunctuation.find(scancode);
  return found != kPunctuation.end() ? found->second : SDL_SCANCODE_TO_KEYCODE(scancode);
}

LayoutCharacters Characters(const Layout& layout) {
  return [&layout](SDL_Scancode scancode) {
    const auto found = layout.find(scancode);
    return found != layout.end() ? found->second : USCharacter(scancode);
  };
}

std::string Name(SDL_Scancode scancode, const Layout& layout) {
  return VirtualKeyToString(VirtualKeyFromLayoutCharacters(scancode, Characters(layout)));
}

std::vector<SDL_Scancode> MainBlock() {
  std::vector<SDL_Scancode> keys;
  for (int s = SDL_SCANCODE_A; s <= SDL_SCANCODE_0; ++s) keys.push_back(SDL_Scancode(s));
  for (int s = SDL_SCANCODE_MINUS; s <= SDL_SCANCODE_SLASH; ++s) {
    if (s != SDL_SCANCODE_NONUSHASH) keys.push_back(SDL_Scancode(s));
  }
  keys.push_back(SDL_SCANCODE_NONUSBACKSLASH);
  return keys;
}

// Dead keys have no character: SDL gives them the scancode's own keycode.
constexpr SDL_Keycode Dead(SDL_Scancode scancode) { return SDL_SCANCODE_TO_KEYCODE(scancode); }

const Layout kUS = {};
// The German layout: Y and Z swapped, umlauts and ß where US has punctuation, - on /.
const Layout kGerman = {
    {SDL_SCANCODE_Y, SDLK_Z},           {SDL_SCANCODE_Z, SDLK_Y},
    {SDL_SCANCODE_MINUS, 0xDF},         {SDL_SCANCODE_EQUALS, Dead(SDL_SCANCODE_EQUALS)},
    {SDL_SCANCODE_LEFTBRACKET, 0xFC},   {SDL_SCANCODE_RIGHTBRACKET, SDLK_PLUS},
    {SDL_SCANCODE_BACKSLASH, SDLK_HASH}, {SDL_SCANCODE_SEMICOLON, 0xF6},
    {SDL_SCANCODE_APOSTROPHE, 0xE4},    {SDL_SCANCODE_GRAVE, Dead(SDL_SCANCODE_GRAVE)},
    {SDL_SCANCODE_SLASH, SDLK_MINUS},   {SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS},
};
// AZERTY, with SDL's digits on the number row: M on ;, the comma on M, ; : ! after it.
const Layout kFrench = {
    {SDL_SCANCODE_Q, SDLK_A},
    {SDL_SCANCODE_A, SDLK_Q},
    {SDL_SCANCODE_W, SDLK_Z},
    {SDL_SCANCODE_Z, SDLK_W},
    {SDL_SCANCODE_SEMICOLON, SDLK_M},
    {SDL_SCANCODE_M, SDLK_COMMA},
    {SDL_SCANCODE_COMMA, SDLK_SEMICOLON},
    {SDL_SCANCODE_PERIOD, SDLK_COLON},
    {SDL_SCANCODE_SLASH, SDLK_EXCLAIM},
    {SDL_SCANCODE_MINUS, SDLK_RIGHTPAREN},
    {SDL_SCANCODE_LEFTBRACKET, Dead(SDL_SCANCODE_LEFTBRACKET)},
    {SDL_SCANCODE_RIGHTBRACKET, SDLK_DOLLAR},
    {SDL_SCANCODE_APOSTROPHE, 0xF9},
    {SDL_SCANCODE_BACKSLASH, SDLK_ASTERISK},
    {SDL_SCANCODE_GRAVE, 0xB2},
    {SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS},
};
// Dvorak moves letters onto punctuation places and punctuation onto letter places.
const Layout kDvorak = {
    {SDL_SCANCODE_Q, SDLK_APOSTROPHE}, {SDL_SCANCODE_W, SDLK_COMMA},  {SDL_SCANCODE_E, SDLK_PERIOD},
    {SDL_SCANCODE_R, SDLK_P},          {SDL_SCANCODE_T, SDLK_Y},      {SDL_SCANCODE_Y, SDLK_F},
    {SDL_SCANCODE_U, SDLK_G},          {SDL_SCANCODE_I, SDLK_C},      {SDL_SCANCODE_O, SDLK_R},
    {SDL_SCANCODE_P, SDLK_L},          {SDL_SCANCODE_LEFTBRACKET, SDLK_SLASH},
    {SDL_SCANCODE_RIGHTBRACKET, SDLK_EQUALS}, {SDL_SCANCODE_S, SDLK_O},
    {SDL_SCANCODE_D, SDLK_E},          {SDL_SCANCODE_F, SDLK_U},      {SDL_SCANCODE_G, SDLK_I},
    {SDL_SCANCODE_H, SDLK_D},          {SDL_SCANCODE_J, SDLK_H},      {SDL_SCANCODE_K, SDLK_T},
    {SDL_SCANCODE_L, SDLK_N},          {SDL_SCANCODE_SEMICOLON, SDLK_S},
    {SDL_SCANCODE_APOSTROPHE, SDLK_MINUS}, {SDL_SCANCODE_Z, SDLK_SEMICOLON},
    {SDL_SCANCODE_X, SDLK_Q},          {SDL_SCANCODE_C, SDLK_J},      {SDL_SCANCODE_V, SDLK_K},
    {SDL_SCANCODE_B, SDLK_X},          {SDL_SCANCODE_N, SDLK_B},      {SDL_SCANCODE_COMMA, SDLK_W},
    {SDL_SCANCODE_PERIOD, SDLK_V},     {SDL_SCANCODE_SLASH, SDLK_Z},  {SDL_SCANCODE_MINUS, SDLK_LEFTBRACKET},
    {SDL_SCANCODE_EQUALS, SDLK_RIGHTBRACKET},
};
// A layout of other letters, as when SDL does not give the US letters for them.
const Layout kCyrillic = {
    {SDL_SCANCODE_A, 0x0444}, {SDL_SCANCODE_S, 0x044B}, {SDL_SCANCODE_LEFTBRACKET, 0x0445},
    {SDL_SCANCODE_SEMICOLON, 0x0436}, {SDL_SCANCODE_COMMA, 0x0431}, {SDL_SCANCODE_PERIOD, 0x044E},
    {SDL_SCANCODE_SLASH, SDLK_PERIOD},
};

TEST(VirtualKeyFromLayoutCharacters, NoTwoKeysOfALayoutShareAName) {
  const std::map<std::string, const Layout*> layouts = {
      {"us", &kUS}, {"de", &kGerman}, {"fr", &kFrench}, {"dvorak", &kDvorak}, {"cyrillic", &kCyrillic}};
  for (const auto& [layout_name, layout] : layouts) {
    std::set<std::string> names;
    for (SDL_Scancode key : MainBlock()) {
      const std::string name = Name(key, *layout);
      EXPECT_FALSE(name.empty()) << layout_name << ": " << SDL_GetScancodeName(key);
      EXPECT_TRUE(names.insert(name).second) << layout_name << ": " << name << " twice";
    }
  }
}

TEST(VirtualKeyFromLayoutCharacters, NamesOfLayouts) {
  struct Case {
    const char* layout_name;
    const Layout& layout;
    SDL_Scancode key;
    const char* name;
  };
  const Case cases[] = {
      // The US layout keeps the names that stored bindings hold.
      {"us", kUS, SDL_SCANCODE_MINUS, "Minus"},
      {"us", kUS, SDL_SCANCODE_EQUALS, "Plus"},
      {"us", kUS, SDL_SCANCODE_SEMICOLON, "Semicolon"},
      {"us", kUS, SDL_SCANCODE_APOSTROPHE, "Quote"},
      {"us", kUS, SDL_SCANCODE_GRAVE, "Backtick"},
      {"us", kUS, SDL_SCANCODE_SLASH, "Slash"},
      {"us", kUS, SDL_SCANCODE_NONUSBACKSLASH, "Oem102"},
      {"us", kUS, SDL_SCANCODE_A, "A"},
      {"us", kUS, SDL_SCANCODE_0, "0"},
      // German: "-" keeps its character's name, ß takes the first that no key has.
      {"de", kGerman, SDL_SCANCODE_SLASH, "Minus"},
      {"de", kGerman, SDL_SCANCODE_MINUS, "RBracket"},
      {"de", kGerman, SDL_SCANCODE_EQUALS, "Slash"},
      {"de", kGerman, SDL_SCANCODE_RIGHTBRACKET, "Plus"},
      {"de", kGerman, SDL_SCANCODE_LEFTBRACKET, "LBracket"},
      {"de", kGerman, SDL_SCANCODE_SEMICOLON, "Semicolon"},
      {"de", kGerman, SDL_SCANCODE_APOSTROPHE, "Quote"},
      {"de", kGerman, SDL_SCANCODE_BACKSLASH, "Backslash"},
      {"de", kGerman, SDL_SCANCODE_GRAVE, "Backtick"},
      {"de", kGerman, SDL_SCANCODE_Y, "Z"},
      {"de", kGerman, SDL_SCANCODE_Z, "Y"},
      // French: letters follow the letter, the comma keeps its name on the M key.
      {"fr", kFrench, SDL_SCANCODE_Q, "A"},
      {"fr", kFrench, SDL_SCANCODE_SEMICOLON, "M"},
      {"fr", kFrench, SDL_SCANCODE_M, "Comma"},
      {"fr", kFrench, SDL_SCANCODE_COMMA, "Semicolon"},
      {"fr", kFrench, SDL_SCANCODE_PERIOD, "Period"},
      {"fr", kFrench, SDL_SCANCODE_SLASH, "Slash"},
      {"fr", kFrench, SDL_SCANCODE_APOSTROPHE, "Quote"},
      {"fr", kFrench, SDL_SCANCODE_GRAVE, "Backtick"},
      {"fr", kFrench, SDL_SCANCODE_MINUS, "Minus"},
      {"fr", kFrench, SDL_SCANCODE_2, "2"},
      // A letter without a US name keeps its place's.
      {"cyrillic", kCyrillic, SDL_SCANCODE_A, "A"},
      {"cyrillic", kCyrillic, SDL_SCANCODE_SEMICOLON, "Semicolon"},
      // The period is on /: the period's place takes the first name left.
      {"cyrillic", kCyrillic, SDL_SCANCODE_SLASH, "Period"},
      {"cyrillic", kCyrillic, SDL_SCANCODE_PERIOD, "Slash"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Name(c.key, c.layout), c.name) << c.layout_name << ": " << SDL_GetScancodeName(c.key);
  }
}

TEST(VirtualKeyFromLayoutCharacters, KeysOutsideTheCharactersFollowTheScancode) {
  struct Case {
    SDL_Scancode scancode;
    VirtualKey expected;
  };
  const Case cases[] = {
      {SDL_SCANCODE_F1, VirtualKey::kF1},
      {SDL_SCANCODE_F5, VirtualKey::kF5},
      {SDL_SCANCODE_F12, VirtualKey::kF12},
      {SDL_SCANCODE_F24, VirtualKey::kF24},
      // Modifier keys arrive side-neutral, as Windows key messages carry them.
      {SDL_SCANCODE_LCTRL, VirtualKey::kControl},
      {SDL_SCANCODE_RCTRL, VirtualKey::kControl},
      {SDL_SCANCODE_LSHIFT, VirtualKey::kShift},
      {SDL_SCANCODE_RALT, VirtualKey::kMenu},
      {SDL_SCANCODE_ESCAPE, VirtualKey::kEscape},
      {SDL_SCANCODE_DELETE, VirtualKey::kDelete},
      {SDL_SCANCODE_RETURN, VirtualKey::kReturn},
      {SDL_SCANCODE_KP_ENTER, VirtualKey::kReturn},
      {SDL_SCANCODE_PAGEUP, VirtualKey::kPrior},
      {SDL_SCANCODE_KP_0, VirtualKey::kNumpad0},
      {SDL_SCANCODE_KP_9, VirtualKey::kNumpad9},
      {SDL_SCANCODE_KP_MULTIPLY, VirtualKey::kMultiply},
      {SDL_SCANCODE_MUTE, VirtualKey::kNone},
  };
  // A layout that would give these keys letters changes nothing.
  const LayoutCharacters letters = [](SDL_Scancode) { return SDLK_Q; };
  for (const Case& c : cases) {
    EXPECT_EQ(VirtualKeyFromLayoutCharacters(c.scancode, Characters(kUS)), c.expected)
        << SDL_GetScancodeName(c.scancode);
    EXPECT_EQ(VirtualKeyFromLayoutCharacters(c.scancode, letters), c.expected)
        << SDL_GetScancodeName(c.scancode);
  }
}

// The Windows form takes the layout's virtual key of the key's scan code: here the German
// layout's, as Windows gives it.
TEST(VirtualKeyFromLayoutVirtualKeys, TakesTheLayoutsKeyOfTheScanCode) {
  const std::map<uint32_t, uint32_t> german = {
      {0x0C, 0xDB}, {0x35, 0xBD}, {0x15, 'Z'}, {0x2C, 'Y'}, {0x1E, 'A'},
      {0x29, 0xDC}, {0x1A, 0xBA}, {0x27, 0xC0}, {0x2B, 0xBF}, {0x0B, '0'},
  };
  const LayoutVirtualKeys layout = [&german](uint32_t scan_code) {
    const auto found = german.find(scan_code);
    return found != german.end() ? found->second : 0u;
  };
  struct Case {
    SDL_Scancode scancode;
    const char* name;
  };
  const Case cases[] = {
      {SDL_SCANCODE_MINUS, "LBracket"},   // ß
      {SDL_SCANCODE_SLASH, "Minus"},      // -
      {SDL_SCANCODE_Y, "Z"},
      {SDL_SCANCODE_Z, "Y"},
      {SDL_SCANCODE_A, "A"},
      {SDL_SCANCODE_GRAVE, "Backslash"},  // ^
      {SDL_SCANCODE_LEFTBRACKET, "Semicolon"},
      {SDL_SCANCODE_SEMICOLON, "Backtick"},
      {SDL_SCANCODE_BACKSLASH, "Slash"},  // #
      {SDL_SCANCODE_0, "0"},
      {SDL_SCANCODE_EQUALS, ""},          // a scan code the layout has no key for
      {SDL_SCANCODE_F5, "F5"},
      {SDL_SCANCODE_RCTRL, "Control"},
      {SDL_SCANCODE_KP_ENTER, "Return"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VirtualKeyToString(VirtualKeyFromLayoutVirtualKeys(c.scancode, layout)), c.name)
        << SDL_GetScancodeName(c.scancode);
  }
}

}  // namespace
}  // namespace vyr::ui::sdl
