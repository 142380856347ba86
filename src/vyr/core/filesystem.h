#pragma once
#include <filesystem>
#include <string>

namespace vyr::filesystem {

// The folder that holds the running program, a full path. Empty when the system can't tell
// (Linux without /proc, as in a bare chroot or sandbox), with `error` saying why.
std::filesystem::path GetExecutableFolder(std::string& error);

}  // namespace vyr::filesystem
