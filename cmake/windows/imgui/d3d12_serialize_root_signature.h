// Declares what the Direct3D 12 backend expects from <d3d12.h> and MinGW-w64's lacks.
#pragma once
#include <d3d12.h>
typedef HRESULT(WINAPI* PFN_D3D12_SERIALIZE_ROOT_SIGNATURE)(const D3D12_ROOT_SIGNATURE_DESC*,
                                                            D3D_ROOT_SIGNATURE_VERSION, ID3DBlob**,
                                                            ID3DBlob**);
