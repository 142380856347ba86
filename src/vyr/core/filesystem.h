#pragma once
#include <filesystem>

namespace vyr::filesystem {

// The folder that holds the running program; empty when the system can't tell.
std::filesystem::path GetExecutableFolder();

}  // namespace vyr::filesystem
