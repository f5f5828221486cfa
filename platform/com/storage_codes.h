// The storage modes and stream errors beyond those of storage.h that a
// stream over a file reports: the sharing modes and delete-on-release of
// STATSTG's mode, and the STG_E_ results of a file's reads, writes and
// seeks.
//
//   if (!open) return STG_E_INVALIDHANDLE;
//   mode = STGM_READ | STGM_SHARE_DENY_WRITE;
#pragma once

#include "platform/base/types.h"
#include "platform/base/winerror.h"
#include "platform/com/storage.h"

inline constexpr DWORD STGM_SHARE_DENY_NONE = 0x40;
inline constexpr DWORD STGM_SHARE_DENY_READ = 0x30;
inline constexpr DWORD STGM_SHARE_DENY_WRITE = 0x20;
inline constexpr DWORD STGM_DELETEONRELEASE = 0x04000000;

#define STG_E_INVALIDHANDLE static_cast<HRESULT>(0x80030006L)
#define STG_E_INSUFFICIENTMEMORY static_cast<HRESULT>(0x80030008L)
#define STG_E_SEEKERROR static_cast<HRESULT>(0x80030019L)
#define STG_E_WRITEFAULT static_cast<HRESULT>(0x8003001DL)
#define STG_E_READFAULT static_cast<HRESULT>(0x8003001EL)
#define STG_E_INVALIDPARAMETER static_cast<HRESULT>(0x80030057L)
#define STG_E_UNKNOWN static_cast<HRESULT>(0x800300FDL)
#define STG_E_UNIMPLEMENTEDFUNCTION static_cast<HRESULT>(0x800300FEL)
