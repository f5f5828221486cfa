// VARIANT: the tagged value of COM automation, its conversions, and
// ks::Variant, an owning wrapper with the same layout.
//
// A VARIANT owns what it holds (a BSTR, an interface reference, a SAFEARRAY)
// unless VT_BYREF is set; VariantClear frees it. VARIANT_BOOL is a distinct
// 16-bit type so that the dispatch layer knows a boolean from a short: write
// VARIANT_TRUE (-1) and VARIANT_FALSE (0).
//
// VariantChangeType converts as a script caller expects: numbers between
// each other (rounding half to even, DISP_E_OVERFLOW out of range), numbers
// and BSTR with a point as the decimal separator whatever the locale
// (DISP_E_TYPEMISMATCH for text that is not a number), VT_BOOL to -1/0 and
// any non-zero number to VARIANT_TRUE, "True"/"False" (any case) to VT_BOOL,
// VT_BOOL to "-1"/"0" or, with VARIANT_ALPHABOOL, "True"/"False"; a VT_BYREF
// source is read through its pointer; an object converts through its
// default member (DISPID_VALUE). VT_NULL converts to nothing but itself.
//
//   ks::Variant v(42);                     // VT_I4
//   v.ChangeType(VT_BSTR);                 // "42"
//   ks::Variant d(u"2.5");  d.ChangeType(VT_R8);   // 2.5
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/base/export.h"
#include "platform/base/types.h"
#include "platform/base/winerror.h"
#include "platform/com/bstr.h"
#include "platform/com/comerror.h"
#include "platform/com/safearray.h"

struct IUnknown;
struct IDispatch;

enum VARIANT_BOOL : int16_t { VARIANT_FALSE = 0, VARIANT_TRUE = -1 };
using DATE = double;
using SCODE = LONG;

// Currency: a 64-bit integer scaled by 10000.
union CY {
  struct {
    ULONG Lo;
    LONG Hi;
  } s;
  LONGLONG int64;
};

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_VOID = 24,
  VT_HRESULT = 25,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0FFF,
};

struct VARIANT;
using VARIANTARG = VARIANT;
using LPVARIANT = VARIANT*;

struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONGLONG llVal;
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    FLOAT fltVal;
    DOUBLE dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    CY cyVal;
    DATE date;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
    BYTE* pbVal;
    SHORT* piVal;
    LONG* plVal;
    LONGLONG* pllVal;
    FLOAT* pfltVal;
    DOUBLE* pdblVal;
    VARIANT_BOOL* pboolVal;
    SCODE* pscode;
    CY* pcyVal;
    DATE* pdate;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    SAFEARRAY** pparray;
    VARIANT* pvarVal;
    PVOID byref;
    CHAR cVal;
    USHORT uiVal;
    ULONG ulVal;
    ULONGLONG ullVal;
    INT intVal;
    UINT uintVal;
    CHAR* pcVal;
    USHORT* puiVal;
    ULONG* pulVal;
    ULONGLONG* pullVal;
    INT* pintVal;
    UINT* puintVal;
    struct {
      PVOID pvRecord;
      PVOID pRecInfo;
    } record;
  };
};

#define V_VT(v) ((v)->vt)
#define V_ISBYREF(v) (((v)->vt & VT_BYREF) != 0)
#define V_ISARRAY(v) (((v)->vt & VT_ARRAY) != 0)
#define V_I1(v) ((v)->cVal)
#define V_UI1(v) ((v)->bVal)
#define V_I2(v) ((v)->iVal)
#define V_UI2(v) ((v)->uiVal)
#define V_I4(v) ((v)->lVal)
#define V_UI4(v) ((v)->ulVal)
#define V_I8(v) ((v)->llVal)
#define V_UI8(v) ((v)->ullVal)
#define V_INT(v) ((v)->intVal)
#define V_UINT(v) ((v)->uintVal)
#define V_R4(v) ((v)->fltVal)
#define V_R8(v) ((v)->dblVal)
#define V_CY(v) ((v)->cyVal)
#define V_DATE(v) ((v)->date)
#define V_BSTR(v) ((v)->bstrVal)
#define V_BOOL(v) ((v)->boolVal)
#define V_ERROR(v) ((v)->scode)
#define V_UNKNOWN(v) ((v)->punkVal)
#define V_DISPATCH(v) ((v)->pdispVal)
#define V_ARRAY(v) ((v)->parray)
#define V_BYREF(v) ((v)->byref)
#define V_VARIANTREF(v) ((v)->pvarVal)
#define V_BSTRREF(v) ((v)->pbstrVal)
#define V_I4REF(v) ((v)->plVal)
#define V_BOOLREF(v) ((v)->pboolVal)

// VariantChangeType flags.
#define VARIANT_NOVALUEPROP 0x01
#define VARIANT_ALPHABOOL 0x02
#define VARIANT_NOUSEROVERRIDE 0x04
#define VARIANT_LOCALBOOL 0x10

extern "C" {
KS_PLATFORM_API void VariantInit(VARIANTARG* pvarg);
// Frees what the variant owns and leaves VT_EMPTY; DISP_E_BADVARTYPE for an unknown type.
KS_PLATFORM_API HRESULT VariantClear(VARIANTARG* pvarg);
// Deep copy (BSTR duplicated, interface AddRef'd, array copied); a VT_BYREF
// source copies the reference. pvargDest is cleared first.
KS_PLATFORM_API HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc);
// As VariantCopy, but a VT_BYREF source copies the value it points at.
KS_PLATFORM_API HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc);
// pvargDest may be pvarSrc. On failure pvargDest is left unchanged.
KS_PLATFORM_API HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags,
                                          VARTYPE vt);
KS_PLATFORM_API HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID lcid,
                                            USHORT wFlags, VARTYPE vt);
}

namespace ks {

inline VARIANT_BOOL ToVariantBool(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

// VariantInit without its call, for the paths every late-bound call takes.
inline void BlankVariant(VARIANT* v) { std::memset(v, 0, sizeof *v); }

// A VARIANT that clears itself. Same layout as VARIANT, so an array of them
// can be handed out as VARIANT* (DISPPARAMS::rgvarg).
class KS_PLATFORM_API Variant : public VARIANT {
 public:
  // Making, moving and dropping a variant are inline and call VariantClear
  // only for a value that owns something: a late-bound call makes and drops
  // several, mostly empty or plain numbers.
  Variant() { Blank(); }
  Variant(const VARIANT& other);  // NOLINT: deep copy
  Variant(const Variant& other);
  Variant(Variant&& other) noexcept : VARIANT(other) { other.Blank(); }
  Variant& operator=(const Variant& other);
  Variant& operator=(Variant&& other) noexcept {
    if (this != &other) {
      Drop();
      static_cast<VARIANT&>(*this) = other;
      other.Blank();
    }
    return *this;
  }
  ~Variant() { Drop(); }

  Variant(bool v);           // VT_BOOL
  Variant(VARIANT_BOOL v);   // VT_BOOL
  Variant(int8_t v);         // VT_I1
  Variant(uint8_t v);        // VT_UI1
  Variant(int16_t v);        // VT_I2
  Variant(uint16_t v);       // VT_UI2
  Variant(int32_t v);        // VT_I4
  Variant(uint32_t v);       // VT_UI4
  Variant(int64_t v);        // VT_I8
  Variant(uint64_t v);       // VT_UI8
  Variant(float v);          // VT_R4
  Variant(double v);         // VT_R8
  Variant(const OLECHAR* v); // VT_BSTR (a copy; null gives a null BSTR)
  explicit Variant(wstring_view v);   // VT_BSTR
  Variant(const Bstr& v);    // VT_BSTR copy
  Variant(IDispatch* v);     // VT_DISPATCH, AddRef'd
  Variant(IUnknown* v);      // VT_UNKNOWN, AddRef'd

  static Variant Null();
  // VT_ERROR DISP_E_PARAMNOTFOUND: an omitted optional argument.
  static Variant Missing();
  static Variant Error(SCODE code);
  // Takes ownership of v's contents and leaves v VT_EMPTY.
  static Variant Attach(VARIANT* v);

  HRESULT Clear() { return VariantClear(this); }
  // Converts in place; unchanged on failure.
  HRESULT ChangeType(VARTYPE type, USHORT flags = 0) { return VariantChangeType(this, this, flags, type); }
  // Moves the value into *dest (which must be cleared or uninitialised) and leaves this VT_EMPTY.
  void Detach(VARIANT* dest);
  // Clears and returns this variant as an [out] VARIANT* parameter.
  VARIANT* Out();

  VARTYPE Type() const { return vt; }
  bool IsEmpty() const { return vt == VT_EMPTY; }

 private:
  void Blank() { BlankVariant(this); }
  // What VariantClear frees; a plain value (empty, null, a number, a
  // boolean, an error code, a date, a decimal) owns nothing.
  void Drop() {
    constexpr uint32_t kPlain = 0xFFu | 1u << VT_ERROR | 1u << VT_BOOL | 1u << VT_DECIMAL | 0xFFu << VT_I1;
    if (vt >= 32 || !(kPlain >> vt & 1u)) VariantClear(this);
  }
};

}  // namespace ks
