// VARIANT lifetime: initialise, clear, copy; the ks::Variant wrapper.
#include "platform/com/variant.h"

#include <cstring>
#include <utility>

#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"
#include "platform/com/src/variant_internal.h"

namespace ks::detail {

// Manages what a VARIANT owns: strings, interface references and arrays. VariantCopy builds a
// complete duplicate before it clears the destination, and VariantClear releases by type and
// resets to VT_EMPTY. A variant with VT_BYREF owns nothing, so it is copied as a bare pointer and
// dropped without a release. Deref reads through such a reference and returns a borrowed value,
// which must be copied before anyone keeps it. The ks::Variant members build on these functions.
bool IsValidVarType(VARTYPE vt) {
  const VARTYPE base = vt & VT_TYPEMASK;
  const VARTYPE extra = vt & ~VT_TYPEMASK;
  // Flags other than array and by-reference are refused, so the switch has to judge the base type
  // alone.
  if (extra & ~(VT_ARRAY | VT_BYREF)) return false;
  switch (base) {
    case VT_EMPTY:
    case VT_NULL:
      // Nothing can be an array of, or a reference to, the empty or null type.
      return extra == 0;
    case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_CY: case VT_DATE: case VT_BSTR:
    case VT_DISPATCH: case VT_ERROR: case VT_BOOL: case VT_UNKNOWN: case VT_I1: case VT_UI1:
    case VT_UI2: case VT_UI4: case VT_I8: case VT_UI8: case VT_INT: case VT_UINT:
      return true;
    case VT_VARIANT:
      return extra != 0;  // only as an array element or a reference
    default:
      return false;
  }
}

// Expects a type without flags; with VT_ARRAY or VT_BYREF set it returns 0. Zero means the type
// has no storage, which SAFEARRAY code uses to refuse an element type.
size_t ScalarSize(VARTYPE base) {
  switch (base) {
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR: return 4;
    case VT_I8: case VT_UI8: case VT_R8: case VT_CY: case VT_DATE: return 8;
    case VT_BSTR: case VT_DISPATCH: case VT_UNKNOWN: return sizeof(void*);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
  }
}

}  // namespace ks::detail

extern "C" {

// Overwrites without releasing, so use it on raw memory or after ownership has moved elsewhere,
// not to empty a variant that holds a value.
void VariantInit(VARIANTARG* pvarg) {
  if (!pvarg) return;
  std::memset(pvarg, 0, sizeof *pvarg);
  pvarg->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANTARG* pvarg) {
  if (!pvarg) return E_INVALIDARG;
  // The kinds a late-bound call hands back most, a string or an object,
  // without the general check.
  if (pvarg->vt == VT_BSTR) {
    SysFreeString(pvarg->bstrVal);
  } else if (pvarg->vt == VT_DISPATCH || pvarg->vt == VT_UNKNOWN) {
    // Both pointer kinds share the union's storage, so punkVal serves for a dispatch pointer too.
    if (pvarg->punkVal) pvarg->punkVal->Release();
  } else if (!ks::detail::IsValidVarType(pvarg->vt)) {
    return DISP_E_BADVARTYPE;
  } else if (pvarg->vt & VT_ARRAY) {
    if (!(pvarg->vt & VT_BYREF)) {
      const HRESULT hr = SafeArrayDestroy(pvarg->parray);
      // A locked array cannot be destroyed; the variant then keeps its type and its array, so the
      // caller can unlock and try again.
      if (FAILED(hr)) return hr;
    }
  }
  // By-reference and plain values arrive here with nothing released, and the reset empties them.
  VariantInit(pvarg);
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
  if (!pvargDest || !pvargSrc) return E_INVALIDARG;
  if (pvargDest == pvargSrc) return S_OK;
  if (!ks::detail::IsValidVarType(pvargSrc->vt)) return DISP_E_BADVARTYPE;
  // This bitwise copy still shares the source's pointers. The branches below replace or count each
  // owned one before the copy may be cleared.
  VARIANT copy = *pvargSrc;
  if (!(copy.vt & VT_BYREF)) {
    if (copy.vt & VT_ARRAY) {
      copy.parray = nullptr;
      if (pvargSrc->parray) {
        const HRESULT hr = SafeArrayCopy(pvargSrc->parray, &copy.parray);
        if (FAILED(hr)) return hr;
      }
    } else if (copy.vt == VT_BSTR && copy.bstrVal) {
      // Byte length is used so that embedded zeros and odd lengths survive.
      copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(copy.bstrVal), SysStringByteLen(copy.bstrVal));
      if (!copy.bstrVal) return E_OUTOFMEMORY;
    } else if ((copy.vt == VT_UNKNOWN || copy.vt == VT_DISPATCH) && copy.punkVal) {
      if (copy.vt == VT_UNKNOWN)
        copy.punkVal->AddRef();
      else
        copy.pdispVal->AddRef();
    }
  }
  // The destination is cleared only now, so a failed duplication leaves it intact, and a source
  // that lives inside the old destination is still readable while it is copied.
  const HRESULT hr = VariantClear(pvargDest);
  if (FAILED(hr)) {
    // The old value could not be released, for example a locked array, so the finished duplicate
    // is given up instead of leaking.
    VariantClear(&copy);
    return hr;
  }
  *pvargDest = copy;
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc) {
  if (!pvarDest || !pvargSrc) return E_INVALIDARG;
  if (!(pvargSrc->vt & VT_BYREF)) return VariantCopy(pvarDest, pvargSrc);
  VARIANT value;
  const HRESULT hr = ks::detail::Deref(pvargSrc, &value);
  if (FAILED(hr)) return hr;
  // value borrows from the reference; VariantCopy makes an owned copy.
  if (pvarDest == pvargSrc) {
    // Source and destination are the same variant, so the referenced value is duplicated aside and
    // then written over the reference.
    VARIANT owned;
    VariantInit(&owned);
    const HRESULT copied = VariantCopy(&owned, &value);
    if (FAILED(copied)) return copied;
    *pvarDest = owned;  // a reference owns nothing: nothing to clear
    return S_OK;
  }
  return VariantCopy(pvarDest, &value);
}

}  // extern "C"

namespace ks::detail {

// The result borrows strings, objects and arrays from the source: do not clear it, and do not use
// it after the source changes.
HRESULT Deref(const VARIANT* src, VARIANT* out) {
  VariantInit(out);
  if (!(src->vt & VT_BYREF)) {
    *out = *src;
    return S_OK;
  }
  if (!src->byref) return E_INVALIDARG;
  const VARTYPE vt = src->vt & ~VT_BYREF;
  if (vt == VT_VARIANT) {
    const VARIANT* inner = src->pvarVal;
    // The inner variant is returned as it is, so a nested reference would reach callers that
    // expect a direct value.
    if (inner->vt & VT_BYREF) return E_INVALIDARG;  // one level of reference only
    *out = *inner;
    return S_OK;
  }
  if (!IsValidVarType(vt)) return DISP_E_BADVARTYPE;
  out->vt = vt;
  // An array reference points to a SAFEARRAY pointer, so the pointer's size is read, not the
  // element's.
  const size_t size = (vt & VT_ARRAY) ? sizeof(SAFEARRAY*) : ScalarSize(vt);
  // Union members start at one address, so copying to llVal fills whichever member vt names. A
  // referenced VT_I2 copies 2 bytes and the rest stays zero.
  std::memcpy(&out->llVal, src->byref, size);
  return S_OK;
}

}  // namespace ks::detail

namespace ks {

Variant::Variant(const VARIANT& other) {
  // VariantCopy clears its destination, so the new object must be a valid empty variant first. If
  // the copy fails, it stays empty.
  VariantInit(this);
  VariantCopy(this, &other);
}
Variant::Variant(const Variant& other) : Variant(static_cast<const VARIANT&>(other)) {}

Variant& Variant::operator=(const Variant& other) {
  // Self-assignment is handled in VariantCopy, which returns early when both addresses are equal.
  VariantCopy(this, &other);
  return *this;
}

Variant::Variant(bool v) : Variant(ToVariantBool(v)) {}
// Next to the int16_t overload, this compiles only while VARIANT_BOOL is a type of its own and not
// an alias of int16_t.
Variant::Variant(VARIANT_BOOL v) : Variant() { vt = VT_BOOL, boolVal = v; }
Variant::Variant(int8_t v) : Variant() { vt = VT_I1, cVal = static_cast<CHAR>(v); }
Variant::Variant(uint8_t v) : Variant() { vt = VT_UI1, bVal = v; }
Variant::Variant(int16_t v) : Variant() { vt = VT_I2, iVal = v; }
Variant::Variant(uint16_t v) : Variant() { vt = VT_UI2, uiVal = v; }
Variant::Variant(int32_t v) : Variant() { vt = VT_I4, lVal = v; }
Variant::Variant(uint32_t v) : Variant() { vt = VT_UI4, ulVal = v; }
Variant::Variant(int64_t v) : Variant() { vt = VT_I8, llVal = v; }
Variant::Variant(uint64_t v) : Variant() { vt = VT_UI8, ullVal = v; }
Variant::Variant(float v) : Variant() { vt = VT_R4, fltVal = v; }
Variant::Variant(double v) : Variant() { vt = VT_R8, dblVal = v; }
Variant::Variant(const OLECHAR* v) : Variant() { vt = VT_BSTR, bstrVal = SysAllocString(v); }
Variant::Variant(wstring_view v) : Variant() {
  // The length is passed on, so the view needs no terminator.
  vt = VT_BSTR, bstrVal = SysAllocStringLen(v.data(), static_cast<UINT>(v.size()));
}
Variant::Variant(const Bstr& v) : Variant() { vt = VT_BSTR, bstrVal = v.Copy(); }
Variant::Variant(IDispatch* v) : Variant() {
  vt = VT_DISPATCH, pdispVal = v;
  // The variant takes its own reference, which VariantClear gives back; the caller keeps the one
  // it had.
  if (v) v->AddRef();
}
Variant::Variant(IUnknown* v) : Variant() {
  vt = VT_UNKNOWN, punkVal = v;
  if (v) v->AddRef();
}

Variant Variant::Null() {
  Variant v;
  v.vt = VT_NULL;
  return v;
}

// Automation marks an omitted optional argument with this error code, which differs from passing
// an empty or null value.
Variant Variant::Missing() { return Error(DISP_E_PARAMNOTFOUND); }

Variant Variant::Error(SCODE code) {
  Variant v;
  v.vt = VT_ERROR;
  v.scode = code;
  return v;
}

Variant Variant::Attach(VARIANT* v) {
  Variant out;
  // The cast assigns the base bitwise, which moves ownership; going through Variant's own
  // assignment would duplicate the value.
  static_cast<VARIANT&>(out) = *v;
  VariantInit(v);
  return out;
}

// Ownership moves to dest, whose former contents are overwritten without a release. Clear dest
// beforehand, as VariantChangeTypeEx does.
void Variant::Detach(VARIANT* dest) {
  *dest = *this;
  VariantInit(this);
}

VARIANT* Variant::Out() {
  // The old value is released first because a callee that fills an output variant overwrites it.
  VariantClear(this);
  return this;
}

}  // namespace ks
