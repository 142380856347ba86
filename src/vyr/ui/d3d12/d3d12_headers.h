#pragma once
// Direct3D 12 and DXGI declarations as this runtime uses them. Methods returning a record
// (descriptor handles, descriptions) return it through a hidden pointer in the system's
// ABI; MinGW-w64's headers declare them that way only with this macro, so it comes first.
#ifndef WIDL_EXPLICIT_AGGREGATE_RETURNS
#define WIDL_EXPLICIT_AGGREGATE_RETURNS
#endif
#include <windows.h>

#include <d3d12.h>
#include <dxgi1_4.h>
#include <wrl/client.h>

namespace vyr::ui::d3d12 {

using Microsoft::WRL::ComPtr;

// The device is gone (removed, reset, hung): nothing drawn with it can go on.
inline bool IsDeviceLoss(HRESULT result) {
  return result == DXGI_ERROR_DEVICE_REMOVED || result == DXGI_ERROR_DEVICE_RESET ||
         result == DXGI_ERROR_DEVICE_HUNG;
}

}  // namespace vyr::ui::d3d12
