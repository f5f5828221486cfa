// SAFEARRAY: one block holding a hidden element type, the header with its
// bounds, then a separate zeroed data block. Data blocks live on the C heap,
// as the task allocator's do, so an array may take over a task block.
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/com/dispatch.h"
#include "platform/com/safearray.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
#include "platform/com/src/variant_internal.h"

namespace {

// Creates, copies, indexes and destroys SAFEARRAYs of one to 64 dimensions. AllocHeader stores the
// element type in front of the header, and that stored type decides how CopyElement duplicates a
// value and ReleaseElement gives it up. Bounds are kept in reverse of the caller's order, so code
// that takes a dimension number or an index list mirrors it. Data blocks start zeroed, which lets
// a half-filled array be destroyed like a full one. The lock count guards against destruction
// only; element access does not look at it.
constexpr UINT kMaxDims = 64;
// The element type sits in front of the header, where automation callers look for it.
constexpr size_t kTypeSlot = 16;

SAFEARRAYBOUND* Bounds(SAFEARRAY* psa) {
  return reinterpret_cast<SAFEARRAYBOUND*>(reinterpret_cast<char*>(psa) + offsetof(SAFEARRAY, rgsabound));
}

// Valid only for headers made by AllocHeader, since it reads the bytes before the pointer.
// AllocHeader, TypeOf and FreeHeader must agree on kTypeSlot.
VARTYPE& TypeOf(SAFEARRAY* psa) { return *reinterpret_cast<VARTYPE*>(reinterpret_cast<char*>(psa) - kTypeSlot); }

size_t HeaderSize(UINT dims) { return offsetof(SAFEARRAY, rgsabound) + dims * sizeof(SAFEARRAYBOUND); }

// The four types with a flag of their own are those whose elements own something.
// SafeArrayOverTaskMemory relies on that, so a new owning type needs a case here as well as in
// CopyElement and ReleaseElement.
USHORT FeaturesFor(VARTYPE vt) {
  switch (vt) {
    case VT_BSTR: return FADF_BSTR | FADF_HAVEVARTYPE;
    case VT_UNKNOWN: return FADF_UNKNOWN | FADF_HAVEVARTYPE;
    case VT_DISPATCH: return FADF_DISPATCH | FADF_HAVEVARTYPE;
    case VT_VARIANT: return FADF_VARIANT | FADF_HAVEVARTYPE;
    default: return FADF_HAVEVARTYPE;
  }
}

// Total elements, or nullopt-like false on overflow.
bool CountElements(SAFEARRAY* psa, size_t* count) {
  size_t n = 1;
  for (UINT d = 0; d < psa->cDims; ++d) {
    const size_t c = Bounds(psa)[d].cElements;
    // The division tests for overflow before multiplying, and the check for zero keeps it from
    // dividing by zero. Bounds of 3 and 4 give 12; one empty dimension makes the total 0.
    if (c && n > std::numeric_limits<size_t>::max() / c) return false;
    n *= c;
  }
  *count = n;
  return true;
}

SAFEARRAY* AllocHeader(VARTYPE vt, UINT dims) {
  // calloc leaves the lock count at 0 and pvData null until AllocData or the caller sets it.
  char* block = static_cast<char*>(std::calloc(1, kTypeSlot + HeaderSize(dims)));
  if (!block) return nullptr;
  auto* psa = reinterpret_cast<SAFEARRAY*>(block + kTypeSlot);
  psa->cDims = static_cast<USHORT>(dims);
  psa->fFeatures = FeaturesFor(vt);
  psa->cbElements = static_cast<ULONG>(ks::detail::ScalarSize(vt));
  TypeOf(psa) = vt;
  return psa;
}

// The pointer given to free must be the start of the block, which lies kTypeSlot bytes before the
// header.
void FreeHeader(SAFEARRAY* psa) { std::free(reinterpret_cast<char*>(psa) - kTypeSlot); }

bool AllocData(SAFEARRAY* psa) {
  size_t count = 0;
  // The division by cbElements needs a nonzero element size, which Storable ensures before a
  // header is made.
  if (!CountElements(psa, &count) || count > std::numeric_limits<size_t>::max() / psa->cbElements) return false;
  // An empty array still gets room for one element, so pvData is not null and a null result can
  // only mean that memory ran out.
  psa->pvData = std::calloc(count ? count : 1, psa->cbElements);
  return psa->pvData != nullptr;
}

// Zeroed slots are acceptable here: a null interface pointer is skipped, and a zeroed VARIANT is
// VT_EMPTY.
void ReleaseElement(VARTYPE vt, void* p) {
  switch (vt) {
    case VT_BSTR: SysFreeString(*static_cast<BSTR*>(p)); break;
    case VT_UNKNOWN: case VT_DISPATCH:
      if (auto* u = *static_cast<IUnknown**>(p)) u->Release();
      break;
    case VT_VARIANT: VariantClear(static_cast<VARIANT*>(p)); break;
    default: break;
  }
}

// Copies one element in; owned types are duplicated.
HRESULT CopyElement(VARTYPE vt, void* dest, const void* src) {
  switch (vt) {
    case VT_BSTR: {
      BSTR s = *static_cast<const BSTR*>(src);
      // Copying by byte length keeps embedded zeros and odd byte counts, which a copy up to the
      // terminator would lose.
      BSTR copy = s ? SysAllocStringByteLen(reinterpret_cast<LPCSTR>(s), SysStringByteLen(s)) : nullptr;
      if (s && !copy) return E_OUTOFMEMORY;
      *static_cast<BSTR*>(dest) = copy;
      return S_OK;
    }
    case VT_UNKNOWN: case VT_DISPATCH: {
      IUnknown* u = *static_cast<IUnknown* const*>(src);
      if (u) u->AddRef();
      *static_cast<IUnknown**>(dest) = u;
      return S_OK;
    }
    case VT_VARIANT: {
      auto* d = static_cast<VARIANT*>(dest);
      // VariantCopy clears its destination first, so raw bytes there must become VT_EMPTY or they
      // would be released as if they were a value.
      VariantInit(d);
      return VariantCopy(d, static_cast<const VARIANT*>(src));
    }
    default:
      std::memcpy(dest, src, ks::detail::ScalarSize(vt));
      return S_OK;
  }
}

bool Storable(VARTYPE vt) { return vt != VT_EMPTY && vt != VT_NULL && ks::detail::ScalarSize(vt) != 0; }

}  // namespace

extern "C" {

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound) {
  if (!Storable(vt) || cDims == 0 || cDims > kMaxDims || !rgsabound) return nullptr;
  SAFEARRAY* psa = AllocHeader(vt, cDims);
  if (!psa) return nullptr;
  // Stored back to front: for bounds {A, B} the header holds {B, A}. The lookups by dimension undo
  // this with cDims - nDim or cDims - 1 - d.
  for (UINT d = 0; d < cDims; ++d) Bounds(psa)[cDims - 1 - d] = rgsabound[d];
  if (!AllocData(psa)) {
    FreeHeader(psa);
    return nullptr;
  }
  return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements) {
  SAFEARRAYBOUND bound{cElements, lLbound};
  return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
  if (!psa) return S_OK;
  // A locked array is left whole, so pointers from SafeArrayAccessData stay valid until the
  // matching unlock.
  if (psa->cLocks) return DISP_E_ARRAYISLOCKED;
  size_t count = 0;
  // The product was checked for overflow when the data was allocated, and a one-dimensional array
  // cannot overflow it, so the result needs no check here.
  CountElements(psa, &count);
  const VARTYPE vt = TypeOf(psa);
  if (psa->pvData) {
    for (size_t k = 0; k < count; ++k) ReleaseElement(vt, static_cast<char*>(psa->pvData) + k * psa->cbElements);
  }
  std::free(psa->pvData);
  FreeHeader(psa);
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut) {
  if (!ppsaOut) return E_INVALIDARG;
  *ppsaOut = nullptr;
  // Copying a null array succeeds and yields null.
  if (!psa) return S_OK;
  const VARTYPE vt = TypeOf(psa);
  SAFEARRAY* copy = AllocHeader(vt, psa->cDims);
  if (!copy) return E_OUTOFMEMORY;
  std::memcpy(Bounds(copy), Bounds(psa), psa->cDims * sizeof(SAFEARRAYBOUND));
  if (!AllocData(copy)) {
    FreeHeader(copy);
    return E_OUTOFMEMORY;
  }
  size_t count = 0;
  CountElements(psa, &count);
  for (size_t k = 0; k < count; ++k) {
    const size_t at = k * psa->cbElements;
    const HRESULT hr = CopyElement(vt, static_cast<char*>(copy->pvData) + at, static_cast<char*>(psa->pvData) + at);
    if (FAILED(hr)) {
      // Slots not yet reached are still zero, so destroying the partial copy releases just the
      // elements already duplicated.
      SafeArrayDestroy(copy);
      return hr;
    }
  }
  *ppsaOut = copy;
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* psa) { return psa ? psa->cDims : 0; }

UINT SafeArrayGetElemsize(SAFEARRAY* psa) { return psa ? psa->cbElements : 0; }

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound) {
  if (!psa || !plLbound) return E_INVALIDARG;
  // Dimensions count from 1, and dimension 1 is the first bound the caller gave to
  // SafeArrayCreate.
  if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
  *plLbound = Bounds(psa)[psa->cDims - nDim].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound) {
  if (!psa || !plUbound) return E_INVALIDARG;
  if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& b = Bounds(psa)[psa->cDims - nDim];
  *plUbound = static_cast<LONG>(static_cast<int64_t>(b.lLbound) + b.cElements - 1);
  return S_OK;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt) {
  if (!psa || !pvt) return E_INVALIDARG;
  *pvt = TypeOf(psa);
  return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  if (psa->cLocks == std::numeric_limits<ULONG>::max()) return E_UNEXPECTED;
  ++psa->cLocks;
  return S_OK;
}

// Each successful lock needs one unlock; an unlock too many reports E_UNEXPECTED and does not wrap
// the count.
HRESULT SafeArrayUnlock(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  if (psa->cLocks == 0) return E_UNEXPECTED;
  --psa->cLocks;
  return S_OK;
}

// Success holds a lock that the caller must give back with SafeArrayUnaccessData, or
// SafeArrayDestroy will keep refusing.
HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData) {
  if (!psa || !ppvData) return E_INVALIDARG;
  const HRESULT hr = SafeArrayLock(psa);
  if (SUCCEEDED(hr)) *ppvData = psa->pvData;
  return hr;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) { return SafeArrayUnlock(psa); }

HRESULT SafeArrayPtrOfIndex(SAFEARRAY* psa, LONG* rgIndices, void** ppvData) {
  if (!psa || !rgIndices || !ppvData) return E_INVALIDARG;
  // Row-major over the caller's left-to-right order: the rightmost index varies fastest.
  size_t offset = 0;
  for (UINT d = 0; d < psa->cDims; ++d) {
    const SAFEARRAYBOUND& b = Bounds(psa)[psa->cDims - 1 - d];
    const int64_t rel = static_cast<int64_t>(rgIndices[d]) - b.lLbound;
    if (rel < 0 || rel >= static_cast<int64_t>(b.cElements)) return DISP_E_BADINDEX;
    // For bounds 2 and 3 starting at 0, indices (1, 2) give 0 * 2 + 1 = 1, then 1 * 3 + 2 = 5, the
    // last of six elements.
    offset = offset * b.cElements + static_cast<size_t>(rel);
  }
  *ppvData = static_cast<char*>(psa->pvData) + offset * psa->cbElements;
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  if (!pv) return E_INVALIDARG;
  void* at = nullptr;
  const HRESULT hr = SafeArrayPtrOfIndex(psa, rgIndices, &at);
  if (FAILED(hr)) return hr;
  // The caller receives its own copy and must release it. What pv pointed to before is not
  // released.
  return CopyElement(TypeOf(psa), pv, at);
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  void* at = nullptr;
  HRESULT hr = SafeArrayPtrOfIndex(psa, rgIndices, &at);
  if (FAILED(hr)) return hr;
  const VARTYPE vt = TypeOf(psa);
  // BSTR and interface elements are passed as the value itself, others by pointer.
  const bool byValue = vt == VT_BSTR || vt == VT_UNKNOWN || vt == VT_DISPATCH;
  if (!byValue && !pv) return E_INVALIDARG;
  alignas(VARIANT) char fresh[sizeof(VARIANT)];
  // By-value types arrive as the pointer itself, so the address of pv serves as the slot to copy
  // from. A null pv then stores a null element.
  hr = CopyElement(vt, fresh, byValue ? static_cast<const void*>(&pv) : pv);
  if (FAILED(hr)) return hr;
  // The old element goes only after the copy succeeded, so a failure leaves the array unchanged,
  // and storing an element over itself does not free its own source.
  ReleaseElement(vt, at);
  std::memcpy(at, fresh, psa->cbElements);
  return S_OK;
}

}  // extern "C"

namespace ks {

// On success the array owns the block, and SafeArrayDestroy frees it. On a null return the block
// still belongs to the caller. The bytes are taken as they are, neither copied nor zeroed, and
// count must match the block's real size.
SAFEARRAY* SafeArrayOverTaskMemory(VARTYPE vt, void* taskMemory, ULONG count) {
  // Owned element types would be released one by one from foreign bytes.
  if (!taskMemory || !Storable(vt) || FeaturesFor(vt) != FADF_HAVEVARTYPE) return nullptr;
  SAFEARRAY* psa = AllocHeader(vt, 1);
  if (!psa) return nullptr;
  Bounds(psa)[0] = SAFEARRAYBOUND{count, 0};
  psa->pvData = taskMemory;
  return psa;
}

}  // namespace ks
