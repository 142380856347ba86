// Prints the theme colours of a launcher folder's description as "name RRGGBB" lines, so
// screenshot tests compare pixels with what the description asks for. A description that
// fails to load gives the default theme, as the launcher then draws with it.
#include <cstdio>
#include <string>

#include "launcher/model/launcher_config.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: theme_colors LAUNCHER_DIR\n");
    return 2;
  }
  vyr::launcher::LauncherConfig config;
  std::string error;
  if (!vyr::launcher::LoadLauncherConfig(argv[1], config, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    config.theme = vyr::launcher::DefaultTheme();
  }
  const vyr::launcher::ThemeColors& c = config.theme.colors;
  const struct {
    const char* name;
    uint32_t color;
  } colors[] = {{"bg", c.bg},           {"bg2", c.bg2},   {"side", c.side}, {"panel", c.panel},
                {"border", c.border},   {"text", c.text}, {"dim", c.dim},   {"accent", c.accent},
                {"accent2", c.accent2}, {"warn", c.warn}, {"ok", c.ok}};
  // Packed with red in the low byte; alpha is left out.
  for (const auto& [name, color] : colors) {
    std::printf("%s %02X%02X%02X\n", name, color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  }
  return 0;
}
