// The one copy of the stb font rasteriser and rectangle packer that Dear ImGui and the
// launcher's font checks use in the Windows form.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
