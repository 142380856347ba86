/*
 * Logs a failed HRESULT at error level, attributed to the caller's source location, and tells the
 * caller whether to go on.
 */
#include "vyr/ui/d3d12/d3d12_result.h"

#include "vyr/ui/ui_log.h"

namespace vyr::ui::d3d12 {

bool D3D12Succeeded(HRESULT result, std::string_view what, std::source_location location) {
  if (SUCCEEDED(result)) return true;
  LogAt(GpuLog(), spdlog::level::err, location, "Direct3D 12: can't {} (HRESULT {:#010x})", what,
        uint32_t(result));
  return false;
}

}  // namespace vyr::ui::d3d12
