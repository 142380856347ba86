// Writes a test font for the heavy-font measures (bench/heavy-fonts.sh): a real font's
// character map and metrics with every glyph one star of VERTICES points (as the font check
// counts them) in a box WIDTH by HEIGHT line heights; with COUNT, prints that many different
// characters the font maps, from U+0021 up, as one line of UTF-8.
//   write_star_font OUT BASE_FONT VERTICES WIDTH HEIGHT [COUNT]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "launcher/draw/font_file_check.h"
#include "support/star_font.h"

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: %s OUT BASE_FONT VERTICES WIDTH HEIGHT [COUNT]\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  std::vector<uint8_t> base{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (base.empty()) {
    std::fprintf(stderr, "can't read %s\n", argv[2]);
    return 1;
  }
  const std::vector<uint8_t> font =
      vyr::testing::MakeStarFont(std::move(base), static_cast<uint32_t>(std::atoi(argv[3])),
                                 std::atof(argv[4]), std::atof(argv[5]));
  std::ofstream(argv[1], std::ios::binary)
      .write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
  if (argc < 7) return 0;
  std::optional<vyr::launcher::CheckedFont> checked = vyr::launcher::CheckedFont::Open(font);
  if (!checked) return 1;
  int left = std::atoi(argv[6]);
  std::string text;
  for (unsigned c = 0x21; c <= 0xFFFF && left > 0; ++c) {
    if (c == '"' || c == '\\' || (c >= 0xD800 && c <= 0xDFFF) || checked->GlyphIndex(c) == 0) {
      continue;
    }
    char utf8[5] = {};
    ImTextCharToUtf8(utf8, c);
    text += utf8;
    --left;
  }
  std::printf("%s\n", text.c_str());
  return 0;
}
