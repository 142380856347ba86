#pragma once
// Checks of the results of Direct3D 12 and DXGI calls: a failed call is logged and what it
// should have made never used.
#include <source_location>
#include <string_view>

#include "vyr/ui/d3d12/d3d12_headers.h"

namespace vyr::ui::d3d12 {

// False when `result` is a failure, with "Direct3D 12: can't <what> (HRESULT 0x...)" logged
// at error level, at the caller's source location.
bool D3D12Succeeded(HRESULT result, std::string_view what,
                    std::source_location location = std::source_location::current());

}  // namespace vyr::ui::d3d12
