/*
 * Maps an SDL scancode to a Windows-style virtual key. Keys outside the 48-entry character table
 * follow the scancode alone through FromScancode. On Windows, character keys take the virtual key
 * the active layout gives their Windows scan code. Elsewhere the whole main block is named from
 * the characters the layout produces, in three passes that share one set of taken names so no two
 * keys end with the same one. VirtualKeyFromSDL picks the source at compile time.
 */
#include "vyr/ui/sdl/sdl_key_map.h"

#include <SDL3/SDL_keyboard.h>

#include <bitset>
#include <iterator>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vyr::ui::sdl {

namespace {

// The main block's keys that give characters: their US virtual key and Windows scan code
// (set 1). Punctuation first: a key without a name of its own takes the first free one.
struct CharacterKey {
  SDL_Scancode scancode;
  // The fallback name in passes 2 and 3; pass 3 offers these in table order.
  VirtualKey us_key;
  // Used only by VirtualKeyFromLayoutVirtualKeys, which hands it to the layout.
  uint16_t windows_scan_code;
};

// Every name FromUSCharacter can return is also one of the us_key values here, so all three passes
// draw from one pool of 48 names.
constexpr CharacterKey kCharacterKeys[] = {
    {SDL_SCANCODE_MINUS, VirtualKey::kOemMinus, 0x0C},
    {SDL_SCANCODE_EQUALS, VirtualKey::kOemPlus, 0x0D},
    {SDL_SCANCODE_LEFTBRACKET, VirtualKey::kOem4, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, VirtualKey::kOem6, 0x1B},
    {SDL_SCANCODE_BACKSLASH, VirtualKey::kOem5, 0x2B},
    {SDL_SCANCODE_SEMICOLON, VirtualKey::kOem1, 0x27},
    {SDL_SCANCODE_APOSTROPHE, VirtualKey::kOem7, 0x28},
    {SDL_SCANCODE_GRAVE, VirtualKey::kOem3, 0x29},
    {SDL_SCANCODE_COMMA, VirtualKey::kOemComma, 0x33},
    {SDL_SCANCODE_PERIOD, VirtualKey::kOemPeriod, 0x34},
    {SDL_SCANCODE_SLASH, VirtualKey::kOem2, 0x35},
    {SDL_SCANCODE_NONUSBACKSLASH, VirtualKey::kOem102, 0x56},
    {SDL_SCANCODE_A, VirtualKey(0x41), 0x1E},
    {SDL_SCANCODE_B, VirtualKey(0x42), 0x30},
    {SDL_SCANCODE_C, VirtualKey(0x43), 0x2E},
    {SDL_SCANCODE_D, VirtualKey(0x44), 0x20},
    {SDL_SCANCODE_E, VirtualKey(0x45), 0x12},
    {SDL_SCANCODE_F, VirtualKey(0x46), 0x21},
    {SDL_SCANCODE_G, VirtualKey(0x47), 0x22},
    {SDL_SCANCODE_H, VirtualKey(0x48), 0x23},
    {SDL_SCANCODE_I, VirtualKey(0x49), 0x17},
    {SDL_SCANCODE_J, VirtualKey(0x4A), 0x24},
    {SDL_SCANCODE_K, VirtualKey(0x4B), 0x25},
    {SDL_SCANCODE_L, VirtualKey(0x4C), 0x26},
    {SDL_SCANCODE_M, VirtualKey(0x4D), 0x32},
    {SDL_SCANCODE_N, VirtualKey(0x4E), 0x31},
    {SDL_SCANCODE_O, VirtualKey(0x4F), 0x18},
    {SDL_SCANCODE_P, VirtualKey(0x50), 0x19},
    {SDL_SCANCODE_Q, VirtualKey(0x51), 0x10},
    {SDL_SCANCODE_R, VirtualKey(0x52), 0x13},
    {SDL_SCANCODE_S, VirtualKey(0x53), 0x1F},
    {SDL_SCANCODE_T, VirtualKey(0x54), 0x14},
    {SDL_SCANCODE_U, VirtualKey(0x55), 0x16},
    {SDL_SCANCODE_V, VirtualKey(0x56), 0x2F},
    {SDL_SCANCODE_W, VirtualKey(0x57), 0x11},
    {SDL_SCANCODE_X, VirtualKey(0x58), 0x2D},
    {SDL_SCANCODE_Y, VirtualKey(0x59), 0x15},
    {SDL_SCANCODE_Z, VirtualKey(0x5A), 0x2C},
    {SDL_SCANCODE_1, VirtualKey(0x31), 0x02},
    {SDL_SCANCODE_2, VirtualKey(0x32), 0x03},
    {SDL_SCANCODE_3, VirtualKey(0x33), 0x04},
    {SDL_SCANCODE_4, VirtualKey(0x34), 0x05},
    {SDL_SCANCODE_5, VirtualKey(0x35), 0x06},
    {SDL_SCANCODE_6, VirtualKey(0x36), 0x07},
    {SDL_SCANCODE_7, VirtualKey(0x37), 0x08},
    {SDL_SCANCODE_8, VirtualKey(0x38), 0x09},
    {SDL_SCANCODE_9, VirtualKey(0x39), 0x0A},
    {SDL_SCANCODE_0, VirtualKey(0x30), 0x0B},
};
constexpr size_t kCharacterKeyCount = std::size(kCharacterKeys);

// Linear search; nullopt means the key is not a character key and is named by scancode.
std::optional<size_t> CharacterKeyIndex(SDL_Scancode scancode) {
  for (size_t i = 0; i < kCharacterKeyCount; ++i) {
    if (kCharacterKeys[i].scancode == scancode) return i;
  }
  return std::nullopt;
}

// The virtual key of a US key that gives CHARACTER unshifted ("+" too, shifted there), or kNone.
VirtualKey FromUSCharacter(SDL_Keycode character) {
  // SDL's keycodes for a to z and 0 to 9 run in order, as do the virtual keys from kA and k0: 'c'
  // gives kA + 2.
  if (character >= SDLK_A && character <= SDLK_Z) {
    return VirtualKey(uint16_t(VirtualKey::kA) + (character - SDLK_A));
  }
  if (character >= SDLK_0 && character <= SDLK_9) {
    return VirtualKey(uint16_t(VirtualKey::k0) + (character - SDLK_0));
  }
  switch (character) {
    case SDLK_SEMICOLON: return VirtualKey::kOem1;
    case SDLK_EQUALS: return VirtualKey::kOemPlus;
    // A layout whose key gives '+' unshifted has that key take the name of the US '=' key.
    case SDLK_PLUS: return VirtualKey::kOemPlus;
    case SDLK_COMMA: return VirtualKey::kOemComma;
    case SDLK_MINUS: return VirtualKey::kOemMinus;
    case SDLK_PERIOD: return VirtualKey::kOemPeriod;
    case SDLK_SLASH: return VirtualKey::kOem2;
    case SDLK_GRAVE: return VirtualKey::kOem3;
    case SDLK_LEFTBRACKET: return VirtualKey::kOem4;
    case SDLK_BACKSLASH: return VirtualKey::kOem5;
    case SDLK_RIGHTBRACKET: return VirtualKey::kOem6;
    case SDLK_APOSTROPHE: return VirtualKey::kOem7;
    default: return VirtualKey::kNone;
  }
}

VirtualKey FromScancode(SDL_Scancode scancode) {
  // F1 to F12 and F13 to F24 are separate SDL ranges but one run of virtual keys: F13 gives kF1 +
  // 12.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return VirtualKey(uint16_t(VirtualKey::kF1) + (scancode - SDL_SCANCODE_F1));
  }
  if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24) {
    return VirtualKey(uint16_t(VirtualKey::kF1) + 12 + (scancode - SDL_SCANCODE_F13));
  }
  // KP_1 to KP_9 count up from kNumpad0 + 1, so KP_5 gives kNumpad0 + 5; KP_0 is handled in the
  // switch instead.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
    return VirtualKey(uint16_t(VirtualKey::kNumpad0) + 1 + (scancode - SDL_SCANCODE_KP_1));
  }
  switch (scancode) {
    case SDL_SCANCODE_RETURN: return VirtualKey::kReturn;
    case SDL_SCANCODE_ESCAPE: return VirtualKey::kEscape;
    case SDL_SCANCODE_BACKSPACE: return VirtualKey::kBack;
    case SDL_SCANCODE_TAB: return VirtualKey::kTab;
    case SDL_SCANCODE_SPACE: return VirtualKey::kSpace;
    case SDL_SCANCODE_CAPSLOCK: return VirtualKey::kCapital;
    case SDL_SCANCODE_PRINTSCREEN: return VirtualKey::kSnapshot;
    case SDL_SCANCODE_SCROLLLOCK: return VirtualKey::kScroll;
    case SDL_SCANCODE_PAUSE: return VirtualKey::kPause;
    case SDL_SCANCODE_INSERT: return VirtualKey::kInsert;
    case SDL_SCANCODE_HOME: return VirtualKey::kHome;
    case SDL_SCANCODE_PAGEUP: return VirtualKey::kPrior;
    case SDL_SCANCODE_DELETE: return VirtualKey::kDelete;
    case SDL_SCANCODE_END: return VirtualKey::kEnd;
    case SDL_SCANCODE_PAGEDOWN: return VirtualKey::kNext;
    case SDL_SCANCODE_RIGHT: return VirtualKey::kRight;
    case SDL_SCANCODE_LEFT: return VirtualKey::kLeft;
    case SDL_SCANCODE_DOWN: return VirtualKey::kDown;
    case SDL_SCANCODE_UP: return VirtualKey::kUp;
    case SDL_SCANCODE_NUMLOCKCLEAR: return VirtualKey::kNumLock;
    case SDL_SCANCODE_KP_DIVIDE: return VirtualKey::kDivide;
    case SDL_SCANCODE_KP_MULTIPLY: return VirtualKey::kMultiply;
    case SDL_SCANCODE_KP_MINUS: return VirtualKey::kSubtract;
    case SDL_SCANCODE_KP_PLUS: return VirtualKey::kAdd;
    // Both Enter keys give kReturn and cannot be told apart by virtual key.
    case SDL_SCANCODE_KP_ENTER: return VirtualKey::kReturn;
    case SDL_SCANCODE_KP_0: return VirtualKey::kNumpad0;
    case SDL_SCANCODE_KP_PERIOD: return VirtualKey::kDecimal;
    case SDL_SCANCODE_NONUSBACKSLASH: return VirtualKey::kOem102;
    case SDL_SCANCODE_APPLICATION: return VirtualKey::kApps;
    // Key messages carry the side-neutral modifier keys, as on Windows.
    case SDL_SCANCODE_LCTRL: return VirtualKey::kControl;
    case SDL_SCANCODE_RCTRL: return VirtualKey::kControl;
    case SDL_SCANCODE_LSHIFT: return VirtualKey::kShift;
    case SDL_SCANCODE_RSHIFT: return VirtualKey::kShift;
    case SDL_SCANCODE_LALT: return VirtualKey::kMenu;
    case SDL_SCANCODE_RALT: return VirtualKey::kMenu;
    // The GUI keys keep their sides, unlike the three modifiers above.
    case SDL_SCANCODE_LGUI: return VirtualKey::kLWin;
    case SDL_SCANCODE_RGUI: return VirtualKey::kRWin;
    default: return VirtualKey::kNone;
  }
}

}  // namespace

// All 48 names are recomputed on each call and only the asked one is kept, so answers for
// different keys under one layout never collide; a scancode outside the table never consults the
// layout.
VirtualKey VirtualKeyFromLayoutCharacters(SDL_Scancode scancode, const LayoutCharacters& layout) {
  const std::optional<size_t> index = CharacterKeyIndex(scancode);
  if (!index) return FromScancode(scancode);
  // The whole layout is named at once: a key's name depends on what the others give.
  VirtualKey names[kCharacterKeyCount] = {};
  // A name is marked here in the same step it is stored, so each pass sees what earlier passes and
  // earlier keys took.
  std::bitset<256> taken;
  auto name = [&](size_t i, VirtualKey key) {
    names[i] = key;
    taken.set(uint16_t(key));
  };
  for (size_t i = 0; i < kCharacterKeyCount; ++i) {
    const VirtualKey key = FromUSCharacter(layout(kCharacterKeys[i].scancode));
    // Pass 1, first key in table order wins: if two keys both give 'a', the earlier takes kA and
    // the later waits for passes 2 and 3.
    if (key != VirtualKey::kNone && !taken.test(uint16_t(key))) name(i, key);
  }
  for (size_t i = 0; i < kCharacterKeyCount; ++i) {
    // Pass 2: a key giving a character FromUSCharacter does not know keeps its US place's name,
    // unless a key took it in pass 1.
    if (names[i] == VirtualKey::kNone && !taken.test(uint16_t(kCharacterKeys[i].us_key))) {
      name(i, kCharacterKeys[i].us_key);
    }
  }
  // As many names as keys: a free one is always left.
  for (size_t i = 0; i < kCharacterKeyCount; ++i) {
    // Pass 3: for each unnamed key, the scan over us_key values stops once names[i] is set, so
    // each key gets the first free one.
    for (size_t j = 0; names[i] == VirtualKey::kNone && j < kCharacterKeyCount; ++j) {
      if (!taken.test(uint16_t(kCharacterKeys[j].us_key))) name(i, kCharacterKeys[j].us_key);
    }
  }
  // index is set here, since keys outside the table returned above.
  return names[*index];
}

VirtualKey VirtualKeyFromLayoutVirtualKeys(SDL_Scancode scancode, const LayoutVirtualKeys& layout) {
  const std::optional<size_t> index = CharacterKeyIndex(scancode);
  if (!index) return FromScancode(scancode);
  // Only values 1 to 0xFE become a virtual key; 0 (no mapping) and anything from 0xFF up give
  // kNone.
  const uint32_t key = layout(kCharacterKeys[*index].windows_scan_code);
  return key > 0 && key < 0xFF ? VirtualKey(key) : VirtualKey::kNone;
}

VirtualKey VirtualKeyFromSDL(SDL_Scancode scancode) {
#ifdef _WIN32
  // The calling thread's layout is read on every call, so a layout switch applies from the next
  // key.
  const HKL keyboard_layout = GetKeyboardLayout(0);
  return VirtualKeyFromLayoutVirtualKeys(scancode, [keyboard_layout](uint32_t scan_code) {
    // Returns 0 when the scan code has no virtual key under this layout, which the range check
    // turns into kNone.
    return uint32_t(MapVirtualKeyExW(scan_code, MAPVK_VSC_TO_VK_EX, keyboard_layout));
  });
#else
  return VirtualKeyFromLayoutCharacters(scancode, [](SDL_Scancode key) {
    // No modifiers, and reported as in a key event, so each key is judged by its layout's base
    // character.
    return SDL_GetKeyFromScancode(key, SDL_KMOD_NONE, true);
  });
#endif
}

}  // namespace vyr::ui::sdl
