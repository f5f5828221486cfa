// SAFEARRAY: the self-describing array of COM automation.
//
// Bounds are given to SafeArrayCreate and indices to the element calls in
// left-to-right dimension order; the header keeps rgsabound in reverse order
// (rightmost dimension first), as automation callers expect. Elements of type
// VT_BSTR, VT_UNKNOWN, VT_DISPATCH and VT_VARIANT are owned by the array:
// SafeArrayPutElement copies them in (for VT_BSTR and interfaces pv is the
// BSTR or pointer itself, for other types a pointer to the value),
// SafeArrayGetElement copies them out, SafeArrayDestroy frees them.
//
//   SAFEARRAYBOUND b{3, 0};                        // 3 elements from index 0
//   SAFEARRAY* a = SafeArrayCreate(VT_I4, 1, &b);
//   LONG i = 2, v = 7;  SafeArrayPutElement(a, &i, &v);
//   SafeArrayDestroy(a);
#pragma once

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/winerror.h"
#include "platform/com/comerror.h"

using VARTYPE = USHORT;

struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  PVOID pvData;
  SAFEARRAYBOUND rgsabound[1];  // cDims entries, rightmost dimension first
};
using LPSAFEARRAY = SAFEARRAY*;

#define FADF_AUTO 0x0001
#define FADF_STATIC 0x0002
#define FADF_EMBEDDED 0x0004
#define FADF_FIXEDSIZE 0x0010
#define FADF_RECORD 0x0020
#define FADF_HAVEIID 0x0040
#define FADF_HAVEVARTYPE 0x0080
#define FADF_BSTR 0x0100
#define FADF_UNKNOWN 0x0200
#define FADF_DISPATCH 0x0400
#define FADF_VARIANT 0x0800

extern "C" {
// Null for an element type that cannot be stored, zero or more than 64
// dimensions, or a size that overflows. Elements start zeroed.
KS_PLATFORM_API SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound);
KS_PLATFORM_API SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
// DISP_E_ARRAYISLOCKED while accessed; null is accepted (S_OK).
KS_PLATFORM_API HRESULT SafeArrayDestroy(SAFEARRAY* psa);
KS_PLATFORM_API HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut);
KS_PLATFORM_API UINT SafeArrayGetDim(SAFEARRAY* psa);
KS_PLATFORM_API UINT SafeArrayGetElemsize(SAFEARRAY* psa);
// nDim counts from 1 (leftmost); DISP_E_BADINDEX outside 1..cDims.
KS_PLATFORM_API HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound);
KS_PLATFORM_API HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound);
KS_PLATFORM_API HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt);
KS_PLATFORM_API HRESULT SafeArrayLock(SAFEARRAY* psa);
KS_PLATFORM_API HRESULT SafeArrayUnlock(SAFEARRAY* psa);
KS_PLATFORM_API HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData);
KS_PLATFORM_API HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);
// DISP_E_BADINDEX when an index lies outside its dimension.
KS_PLATFORM_API HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, LONG* rgIndices, void** ppvData);
KS_PLATFORM_API HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
KS_PLATFORM_API HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
}

namespace ks {
// A one-dimensional array of `count` plain values (no strings, interfaces or
// variants) from index 0 over `taskMemory`, a CoTaskMemAlloc block holding
// at least that many; the array takes the block and SafeArrayDestroy frees
// it, so a service's buffer becomes the caller's array without a copy. Null
// for a type it cannot hold, a null block, or no memory; the block then
// stays the caller's.
KS_PLATFORM_API SAFEARRAY* SafeArrayOverTaskMemory(VARTYPE vt, void* taskMemory, ULONG count);
}  // namespace ks
