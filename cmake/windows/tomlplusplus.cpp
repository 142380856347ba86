// toml++'s implementation, compiled once for the Windows form (as Debian ships it compiled
// for Linux), so that the files that include it compile only its declarations.
#define TOML_IMPLEMENTATION
#include <toml++/toml.h>
