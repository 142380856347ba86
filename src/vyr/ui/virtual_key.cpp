/*
 * Turns a VirtualKey into its runtime name through a 256-entry table indexed by the key's numeric
 * code, built once on first use. Keys with their own names are entered one by one. The digit,
 * numpad, letter and function-key runs are filled by loops over their contiguous code ranges.
 * Codes that get no name keep an empty view and so map to empty text.
 */
#include "vyr/ui/virtual_key.h"

#include <array>
#include <string_view>

namespace vyr::ui {
namespace {

using KeyNameTable = std::array<std::string_view, 256>;

// Names are single words without ',' or '+': binding values join names with commas
// and chord prefixes with plus signs.
KeyNameTable BuildKeyNames() {
  // Value-initialized, so every code not set below stays an empty view, which VirtualKeyToString
  // returns as the empty text.
  KeyNameTable names{};
  auto set = [&names](VirtualKey key, std::string_view name) {
    // Every enumerator passed here is below 0x100, so the index stays inside the 256 entries.
    names[static_cast<uint16_t>(key)] = name;
  };
  set(VirtualKey::kLButton, "LButton");
  set(VirtualKey::kRButton, "RButton");
  set(VirtualKey::kCancel, "Cancel");
  set(VirtualKey::kMButton, "MButton");
  set(VirtualKey::kXButton1, "XButton1");
  set(VirtualKey::kXButton2, "XButton2");
  set(VirtualKey::kBack, "Backspace");
  set(VirtualKey::kTab, "Tab");
  set(VirtualKey::kClear, "Clear");
  set(VirtualKey::kReturn, "Return");
  set(VirtualKey::kShift, "Shift");
  set(VirtualKey::kControl, "Control");
  set(VirtualKey::kMenu, "Alt");
  set(VirtualKey::kPause, "Pause");
  set(VirtualKey::kCapital, "CapsLock");
  set(VirtualKey::kEscape, "Escape");
  set(VirtualKey::kSpace, "Space");
  set(VirtualKey::kPrior, "PageUp");
  set(VirtualKey::kNext, "PageDown");
  set(VirtualKey::kEnd, "End");
  set(VirtualKey::kHome, "Home");
  set(VirtualKey::kLeft, "Left");
  set(VirtualKey::kUp, "Up");
  set(VirtualKey::kRight, "Right");
  set(VirtualKey::kDown, "Down");
  set(VirtualKey::kSnapshot, "PrintScreen");
  set(VirtualKey::kInsert, "Insert");
  set(VirtualKey::kDelete, "Delete");

  // Every view refers to string-literal storage, which outlives the returned table, so the entries
  // stay valid.
  static constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static constexpr std::string_view kNumpad[] = {"Numpad0", "Numpad1", "Numpad2", "Numpad3",
                                                 "Numpad4", "Numpad5", "Numpad6", "Numpad7",
                                                 "Numpad8", "Numpad9"};
  // Digits take 0x30..0x39 and the numpad 0x60..0x69; e.g. i = 5 sets 0x35 to "5" and 0x65 to
  // "Numpad5".
  for (int i = 0; i < 10; ++i) {
    names[0x30 + i] = kDigits[i];
    names[0x60 + i] = kNumpad[i];
  }
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Letters take 0x41..0x5A, and each name is a one-character view into kLetters; e.g. i = 2 gives
  // code 0x43 the name "C".
  for (int i = 0; i < 26; ++i) names[0x41 + i] = kLetters.substr(i, 1);
  static constexpr std::string_view kFunction[] = {
      "F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",  "F9",  "F10", "F11", "F12",
      "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};
  // F1..F24 run from 0x70 to 0x87; e.g. i = 11 sets 0x7B, which is kF12, to "F12".
  for (int i = 0; i < 24; ++i) names[0x70 + i] = kFunction[i];

  set(VirtualKey::kLWin, "LWin");
  set(VirtualKey::kRWin, "RWin");
  set(VirtualKey::kApps, "Apps");
  set(VirtualKey::kMultiply, "NumpadMultiply");
  set(VirtualKey::kAdd, "NumpadAdd");
  set(VirtualKey::kSeparator, "NumpadSeparator");
  set(VirtualKey::kSubtract, "NumpadSubtract");
  set(VirtualKey::kDecimal, "NumpadDecimal");
  set(VirtualKey::kDivide, "NumpadDivide");
  set(VirtualKey::kNumLock, "NumLock");
  set(VirtualKey::kScroll, "ScrollLock");
  set(VirtualKey::kLShift, "LShift");
  set(VirtualKey::kRShift, "RShift");
  set(VirtualKey::kLControl, "LControl");
  set(VirtualKey::kRControl, "RControl");
  set(VirtualKey::kLMenu, "LAlt");
  set(VirtualKey::kRMenu, "RAlt");
  set(VirtualKey::kOem1, "Semicolon");
  set(VirtualKey::kOemPlus, "Plus");
  set(VirtualKey::kOemComma, "Comma");
  set(VirtualKey::kOemMinus, "Minus");
  set(VirtualKey::kOemPeriod, "Period");
  set(VirtualKey::kOem2, "Slash");
  set(VirtualKey::kOem3, "Backtick");
  set(VirtualKey::kOem4, "LBracket");
  set(VirtualKey::kOem5, "Backslash");
  set(VirtualKey::kOem6, "RBracket");
  set(VirtualKey::kOem7, "Quote");
  set(VirtualKey::kOem8, "Oem8");
  set(VirtualKey::kOem102, "Oem102");
  return names;
}

}  // namespace

std::string VirtualKeyToString(VirtualKey key) {
  // Built on the first call only; initialization of a function-local static is thread-safe in
  // C++11 and later.
  static const KeyNameTable kNames = BuildKeyNames();
  const auto code = static_cast<uint16_t>(key);
  // A VirtualKey cast from an arbitrary number can hold any code up to 65535; codes beyond the
  // table give empty text instead of indexing past it.
  if (code >= kNames.size()) return {};
  // Copies the view, so a code inside the table that has no name yields an empty string too.
  return std::string(kNames[code]);
}

}  // namespace vyr::ui
