// VariantChangeType: conversions between the automation types, as a script
// caller expects them, independent of the process locale.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"
#include "platform/com/src/variant_internal.h"

namespace {

// Converts a VARIANT from one automation type to another. VariantChangeTypeEx reads through a
// reference, lets Convert build the answer in a separate variant, and replaces the destination
// only on success. Most conversions pass through Number: ReadNumber loads the source, then
// ToNumeric or ToText writes the target, so a new type needs a reader and a writer, not one
// routine per pair. Objects are asked for their default member and the answer is converted in
// turn. Out-of-range values give DISP_E_OVERFLOW, impossible pairs DISP_E_TYPEMISMATCH.
constexpr double kMinDate = -657434.0;   // 1 January 100
constexpr double kMaxDate = 2958465.99999999;  // 31 December 9999, end of day
// Currency is held as an integer count of ten-thousandths: 1.5 is stored as 15000.
constexpr int64_t kCyScale = 10000;

// A numeric value read from a source variant.
struct Number {
  enum Kind { Signed, Unsigned, Real, Currency } kind = Signed;
  int64_t i = 0;   // Signed, Currency (scaled)
  uint64_t u = 0;  // Unsigned
  double d = 0;    // Real
  bool fromFloat = false;  // Real read from VT_R4 (formats with 7 digits)

  bool IsZero() const {
    switch (kind) {
      case Signed: case Currency: return i == 0;
      case Unsigned: return u == 0;
      case Real: return d == 0;
    }
    return true;
  }
  // Integers beyond 2^53 may be rounded here, so ToInteger and ToCurrency work on the integer
  // fields instead.
  double AsDouble() const {
    switch (kind) {
      case Signed: return static_cast<double>(i);
      case Unsigned: return static_cast<double>(u);
      case Real: return d;
      case Currency: return static_cast<double>(i) / kCyScale;
    }
    return 0;
  }
};

Number Signed(int64_t v) { return Number{Number::Signed, v, 0, 0, false}; }
Number Unsigned(uint64_t v) { return Number{Number::Unsigned, 0, v, 0, false}; }
Number Real(double v, bool fromFloat = false) { return Number{Number::Real, 0, 0, v, fromFloat}; }

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f'; }

ks::wstring_view Trim(ks::wstring_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Parses a decimal number with a point as separator: [sign] digits [. digits] [e [sign] digits].
HRESULT ParseNumber(ks::wstring_view text, Number* out) {
  text = Trim(text);
  std::string ascii;
  bool integral = true, digits = false;
  for (size_t k = 0; k < text.size(); ++k) {
    const char16_t c = text[k];
    if (c >= u'0' && c <= u'9') {
      digits = true;
    } else if (c == u'+' || c == u'-') {
      const bool atStart = k == 0;
      const bool afterExp = k > 0 && (text[k - 1] == u'e' || text[k - 1] == u'E');
      // A sign is accepted only as the first character or directly after the exponent letter: "-5"
      // and "1e-5" pass, "1-5" does not.
      if (!atStart && !afterExp) return DISP_E_TYPEMISMATCH;
    } else if (c == u'.' || c == u'e' || c == u'E') {
      integral = false;
    } else {
      return DISP_E_TYPEMISMATCH;
    }
    // Only digits, signs, points and e or E get this far, so narrowing loses nothing.
    ascii.push_back(static_cast<char>(c));
  }
  // Refuses empty text, a lone sign or a lone point, and so guarantees that there is a first
  // character to read below.
  if (!digits) return DISP_E_TYPEMISMATCH;
  const char* begin = ascii.data();
  const char* end = begin + ascii.size();
  // from_chars does not accept a leading plus, so it is skipped.
  if (*begin == '+') ++begin;
  if (integral) {
    if (*begin == '-') {
      int64_t v = 0;
      auto [p, ec] = std::from_chars(begin, end, v);
      if (ec == std::errc() && p == end) return *out = Signed(v), S_OK;
    } else {
      uint64_t v = 0;
      auto [p, ec] = std::from_chars(begin, end, v);
      if (ec == std::errc() && p == end) return *out = Unsigned(v), S_OK;
    }
    // Too long for 64 bits: fall through to a real, which range checks report.
  }
  // Twenty nines exceed the unsigned 64-bit range and arrive here, becoming about 1E+20. A double
  // target can hold that, while ToInteger answers with an overflow.
  double d = 0;
  auto [p, ec] = std::from_chars(begin, end, d);
  // Malformed text shows up as unread characters: "1.5.2" stops at the second point, and "1e"
  // stops before the e.
  if (p != end) return DISP_E_TYPEMISMATCH;
  if (ec == std::errc::result_out_of_range) return DISP_E_OVERFLOW;
  if (ec != std::errc()) return DISP_E_TYPEMISMATCH;
  *out = Real(d);
  return S_OK;
}

// Returns no value for other text, so ReadNumber can go on to try it as a number: "5" then
// converts to true and "0" to false.
std::optional<bool> ParseBoolWord(ks::wstring_view text) {
  text = Trim(text);
  if (ks::WCompareNoCase(text, u"true") == 0 || ks::WCompareNoCase(text, u"#TRUE#") == 0) return true;
  if (ks::WCompareNoCase(text, u"false") == 0 || ks::WCompareNoCase(text, u"#FALSE#") == 0) return false;
  return std::nullopt;
}

// target matters only for strings, where the words for true and false are accepted if a boolean is
// wanted.
HRESULT ReadNumber(const VARIANT& v, VARTYPE target, Number* out) {
  switch (v.vt) {
    case VT_EMPTY: *out = Signed(0); return S_OK;
    // Automation's true has all bits set, so it reads as -1, and true converted to VT_I4 gives -1,
    // not 1.
    case VT_BOOL: *out = Signed(v.boolVal ? -1 : 0); return S_OK;
    // The cast fixes the sign, since plain char may be unsigned on some platforms.
    case VT_I1: *out = Signed(static_cast<signed char>(v.cVal)); return S_OK;
    case VT_I2: *out = Signed(v.iVal); return S_OK;
    case VT_I4: *out = Signed(v.lVal); return S_OK;
    case VT_INT: *out = Signed(v.intVal); return S_OK;
    case VT_I8: *out = Signed(v.llVal); return S_OK;
    case VT_UI1: *out = Unsigned(v.bVal); return S_OK;
    case VT_UI2: *out = Unsigned(v.uiVal); return S_OK;
    case VT_UI4: *out = Unsigned(v.ulVal); return S_OK;
    case VT_UINT: *out = Unsigned(v.uintVal); return S_OK;
    case VT_UI8: *out = Unsigned(v.ullVal); return S_OK;
    case VT_R4: *out = Real(v.fltVal, true); return S_OK;
    // A date is stored as a double in the same union, so it is read as one.
    case VT_R8: case VT_DATE: *out = Real(v.dblVal); return S_OK;
    case VT_CY: *out = Number{Number::Currency, v.cyVal.int64, 0, 0, false}; return S_OK;
    case VT_BSTR: {
      if (target == VT_BOOL) {
        if (auto b = ParseBoolWord(ks::BstrView(v.bstrVal))) return *out = Signed(*b ? -1 : 0), S_OK;
      }
      return ParseNumber(ks::BstrView(v.bstrVal), out);
    }
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

// Round half to even, as automation conversions round.
double RoundEven(double d) { return std::nearbyint(d); }

template <class T>
HRESULT ToInteger(const Number& n, T* out) {
  using L = std::numeric_limits<T>;
  switch (n.kind) {
    case Number::Signed:
      // An unsigned T has a minimum of 0, so this refuses negative values. The upper bound is
      // compared as unsigned, and only for positive values, because the largest uint64_t does not
      // fit in int64_t.
      if (n.i < static_cast<int64_t>(L::min()) ||
          (n.i > 0 && static_cast<uint64_t>(n.i) > static_cast<uint64_t>(L::max())))
        return DISP_E_OVERFLOW;
      *out = static_cast<T>(n.i);
      return S_OK;
    case Number::Unsigned:
      if (n.u > static_cast<uint64_t>(L::max())) return DISP_E_OVERFLOW;
      *out = static_cast<T>(n.u);
      return S_OK;
    case Number::Currency: {
      // Rounds in integers, ties to even. 25000 (2.5) gives q = 2 and r = 5000; q is even, so 2
      // stays. 35000 gives q = 3, which is odd, so it becomes 4. Division truncates toward zero,
      // so a negative amount has a negative remainder and moves down on the next lines.
      int64_t q = n.i / kCyScale, r = n.i % kCyScale;
      if (r > kCyScale / 2 || (r == kCyScale / 2 && (q & 1))) ++q;
      if (r < -kCyScale / 2 || (r == -kCyScale / 2 && (q & 1))) --q;
      // The rounded whole number goes through the Signed case for its range check.
      return ToInteger(Signed(q), out);
    }
    case Number::Real: {
      const double r = RoundEven(n.d);
      // A power of two is exact in a double, while the largest 64-bit integers are not. For int8_t
      // the limit is 128: 127.4 rounds to 127 and passes, 127.5 rounds to 128 and overflows.
      const double limit = std::ldexp(1.0, L::digits);  // one past the largest value
      // For unsigned targets the check comes after rounding, so -0.4 becomes zero and passes,
      // while -1 is refused.
      const double low = L::is_signed ? -limit : 0.0;
      if (!(r >= low && r < limit)) return DISP_E_OVERFLOW;  // NaN fails too
      *out = static_cast<T>(r);
      return S_OK;
    }
  }
  return DISP_E_TYPEMISMATCH;
}

HRESULT ToCurrency(const Number& n, int64_t* out) {
  switch (n.kind) {
    case Number::Currency: *out = n.i; return S_OK;
    case Number::Signed:
      // Dividing the limit, not multiplying the value, keeps the test itself from overflowing. The
      // largest whole amount that passes is 922337203685477.
      if (n.i > INT64_MAX / kCyScale || n.i < INT64_MIN / kCyScale) return DISP_E_OVERFLOW;
      *out = n.i * kCyScale;
      return S_OK;
    case Number::Unsigned:
      if (n.u > static_cast<uint64_t>(INT64_MAX / kCyScale)) return DISP_E_OVERFLOW;
      *out = static_cast<int64_t>(n.u) * kCyScale;
      return S_OK;
    case Number::Real: {
      // Scales first and rounds after, so the rounding falls on the fourth decimal place.
      const double r = RoundEven(n.d * kCyScale);
      // Compares with exactly -2^63 and 2^63. The form of the test makes NaN fail as well, before
      // the cast, which would be undefined for it.
      if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return DISP_E_OVERFLOW;
      *out = static_cast<int64_t>(r);
      return S_OK;
    }
  }
  return DISP_E_TYPEMISMATCH;
}

std::string FormatReal(double d, bool fromFloat) {
  // Negative zero compares equal to 0 too, so it prints without a sign.
  if (d == 0) return "0";
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  // to_chars, unlike printf, ignores the process locale's decimal separator.
  char buf[40];
  // Fifteen digits hide binary noise: 0.1 + 0.2 prints as 0.3. A float widened to double needs
  // fewer, since 0.1f would otherwise print as 0.100000001490116.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, fromFloat ? 7 : 15);
  std::string text(buf, ec == std::errc() ? end : buf);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

std::string FormatCurrency(int64_t scaled) {
  const bool negative = scaled < 0;
  // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude has no
  // signed form.
  const uint64_t mag = negative ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
  std::string text = std::to_string(mag / kCyScale);
  uint64_t frac = mag % kCyScale;
  if (frac) {
    char buf[8];
    // Padding to four digits keeps the place value: 10050 gives "1" and ".0050", which is trimmed
    // to "1.005".
    std::snprintf(buf, sizeof buf, ".%04u", static_cast<unsigned>(frac));
    std::string f = buf;
    while (f.back() == '0') f.pop_back();
    text += f;
  }
  return negative ? "-" + text : text;
}

// Booleans, empty values and dates are decided from v alone, and n is not read for them. That is
// why Convert may pass an unset Number in those cases.
HRESULT ToText(const VARIANT& v, const Number& n, USHORT flags, BSTR* out) {
  std::string text;
  // The words True and False appear only when the caller asks for them by flag; otherwise the text
  // is the number, -1 or 0.
  if (v.vt == VT_BOOL) {
    if (flags & VARIANT_ALPHABOOL)
      text = v.boolVal ? "True" : "False";
    else
      text = v.boolVal ? "-1" : "0";
  } else if (v.vt == VT_EMPTY) {
    text = "";
  } else if (v.vt == VT_DATE) {
    return DISP_E_TYPEMISMATCH;  // dates have no locale-free text form here
  } else {
    switch (n.kind) {
      case Number::Signed: text = std::to_string(n.i); break;
      case Number::Unsigned: text = std::to_string(n.u); break;
      case Number::Real: text = FormatReal(n.d, n.fromFloat); break;
      case Number::Currency: text = FormatCurrency(n.i); break;
    }
  }
  // The text built above is plain ASCII, so widening character by character is enough.
  const ks::wstring wide(text.begin(), text.end());
  *out = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT ToNumeric(const Number& n, VARTYPE vt, VARIANT* out) {
  HRESULT hr = S_OK;
  switch (vt) {
    // Converted through int8_t so that the range is -128 to 127 even where CHAR is an unsigned
    // char.
    case VT_I1: { int8_t x = 0; hr = ToInteger(n, &x); out->cVal = static_cast<CHAR>(x); break; }
    case VT_UI1: hr = ToInteger(n, &out->bVal); break;
    case VT_I2: hr = ToInteger(n, &out->iVal); break;
    case VT_UI2: hr = ToInteger(n, &out->uiVal); break;
    case VT_I4: hr = ToInteger(n, &out->lVal); break;
    case VT_INT: hr = ToInteger(n, &out->intVal); break;
    case VT_UI4: hr = ToInteger(n, &out->ulVal); break;
    case VT_UINT: hr = ToInteger(n, &out->uintVal); break;
    case VT_I8: hr = ToInteger(n, &out->llVal); break;
    case VT_UI8: hr = ToInteger(n, &out->ullVal); break;
    // Tested without rounding, so 0.1 is true although it would convert to the integer 0.
    case VT_BOOL: out->boolVal = n.IsZero() ? VARIANT_FALSE : VARIANT_TRUE; break;
    case VT_R4: {
      const double d = n.AsDouble();
      // An infinity is carried over as an infinity; only finite values too large for a float are
      // an overflow.
      if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return DISP_E_OVERFLOW;
      out->fltVal = static_cast<float>(d);
      break;
    }
    case VT_R8: out->dblVal = n.AsDouble(); break;
    case VT_DATE: {
      const double d = n.AsDouble();
      // Written as a negated range test so that NaN is refused too.
      if (!(d >= kMinDate && d <= kMaxDate)) return DISP_E_OVERFLOW;
      out->date = d;
      break;
    }
    case VT_CY: hr = ToCurrency(n, &out->cyVal.int64); break;
    default: return DISP_E_TYPEMISMATCH;
  }
  // The type is set last. After a failure out keeps its previous type, VT_EMPTY when called from
  // VariantChangeTypeEx, whatever was put in the union.
  if (SUCCEEDED(hr)) out->vt = vt;
  return hr;
}

// Declared early because ConvertObject and Convert call each other.
HRESULT Convert(const VARIANT& v, USHORT flags, VARTYPE vt, VARIANT* out, int depth);

// A value held whole in the variant, which owns nothing.
bool IsPlainValue(VARTYPE vt) {
  switch (vt) {
    case VT_I1: case VT_I2: case VT_I4: case VT_I8: case VT_INT: case VT_UI1: case VT_UI2: case VT_UI4: case VT_UI8:
    case VT_UINT: case VT_R4: case VT_R8: case VT_CY: case VT_DATE: case VT_BOOL: case VT_ERROR:
      return true;
    default:
      return false;
  }
}

// An object converts to a non-object type through its default member.
HRESULT ConvertObject(const VARIANT& v, USHORT flags, VARTYPE vt, VARIANT* out, int depth) {
  if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
    IUnknown* unk = v.vt == VT_DISPATCH ? static_cast<IUnknown*>(v.pdispVal) : v.punkVal;
    // Set before the query so that a null reference simply becomes a null reference of the other
    // kind. A failed query sets it back to VT_EMPTY.
    out->vt = vt;
    if (!unk) return S_OK;
    void* p = nullptr;
    // QueryInterface returns a counted reference, which out then owns, so no AddRef follows.
    const HRESULT hr = unk->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &p);
    if (FAILED(hr)) {
      out->vt = VT_EMPTY;
      return hr;
    }
    out->byref = p;
    return S_OK;
  }
  // The depth limit ends chains of objects whose default member is another object. Calls start at
  // depth 0, so up to nine members are asked before the conversion gives up.
  if (v.vt != VT_DISPATCH || !v.pdispVal || (flags & VARIANT_NOVALUEPROP) || depth > 8) return DISP_E_TYPEMISMATCH;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ks::Variant value;
  HRESULT hr = v.pdispVal->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
  // Whatever the object's own error was, the caller learns only that the value does not convert.
  if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
  return Convert(value, flags, vt, out, depth + 1);
}

// out must arrive empty, since the branches write into it without clearing. The order of the tests
// matters: later ones assume that equal types, arrays and objects have been dealt with.
HRESULT Convert(const VARIANT& v, USHORT flags, VARTYPE vt, VARIANT* out, int depth) {
  // Equal types are duplicated, and this is the one way an array gets through; the next line
  // refuses arrays in other pairs.
  if (v.vt == vt) return VariantCopy(out, &v);
  if ((v.vt | vt) & VT_ARRAY) return DISP_E_TYPEMISMATCH;
  // out is empty already, so there is nothing to write.
  if (vt == VT_EMPTY) return S_OK;
  // Must come before the tests for null and reference targets, which accept nothing but an empty
  // source.
  if (v.vt == VT_UNKNOWN || v.vt == VT_DISPATCH) return ConvertObject(v, flags, vt, out, depth);
  if (vt == VT_NULL) {
    if (v.vt != VT_EMPTY) return DISP_E_TYPEMISMATCH;
    out->vt = VT_NULL;
    return S_OK;
  }
  if (vt == VT_UNKNOWN || vt == VT_DISPATCH) {
    if (v.vt != VT_EMPTY) return DISP_E_TYPEMISMATCH;
    out->vt = vt;  // a null reference
    return S_OK;
  }
  if (v.vt == VT_NULL || v.vt == VT_ERROR || vt == VT_ERROR) return DISP_E_TYPEMISMATCH;
  Number n;
  if (vt == VT_BSTR) {
    // ToText handles these three from the variant itself, so reading a number first would be
    // wasted.
    if (v.vt != VT_BOOL && v.vt != VT_EMPTY && v.vt != VT_DATE) {
      const HRESULT hr = ReadNumber(v, vt, &n);
      if (FAILED(hr)) return hr;
    }
    const HRESULT hr = ToText(v, n, flags, &out->bstrVal);
    if (SUCCEEDED(hr)) out->vt = VT_BSTR;
    return hr;
  }
  const HRESULT hr = ReadNumber(v, vt, &n);
  if (FAILED(hr)) return hr;
  return ToNumeric(n, vt, out);
}

}  // namespace

extern "C" {

// The locale argument is unnamed and has no effect on the result. Source and destination may be
// the same variant.
HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID, USHORT wFlags, VARTYPE vt) {
  if (!pvargDest || !pvarSrc) return E_INVALIDARG;
  // The target must be a direct type; a conversion cannot produce a reference.
  if ((vt & VT_BYREF) || vt == VT_VARIANT || !ks::detail::IsValidVarType(vt)) return DISP_E_BADVARTYPE;
  // The commonest call asks for the type a value already has (an argument
  // passed as its member declares it): a plain value is copied as it is.
  if (pvarSrc->vt == vt && IsPlainValue(vt)) {
    // Clearing the destination would wipe the source when they are the same variant, and the value
    // already has the wanted type.
    if (pvargDest == pvarSrc) return S_OK;
    const HRESULT hr = VariantClear(pvargDest);
    if (FAILED(hr)) return hr;
    *pvargDest = *pvarSrc;
    return S_OK;
  }
  if (!ks::detail::IsValidVarType(pvarSrc->vt)) return DISP_E_BADVARTYPE;
  VARIANT source;
  // source only borrows from pvarSrc, so it is not cleared here and pvarSrc must stay unchanged
  // until Convert is done.
  HRESULT hr = ks::detail::Deref(pvarSrc, &source);
  if (FAILED(hr)) return hr;
  // Building the answer apart from the destination leaves the destination as it was if the
  // conversion fails.
  ks::Variant result;
  hr = Convert(source, wFlags, vt, &result, 0);
  if (FAILED(hr)) return hr;
  // The source is no longer needed at this point, so clearing is fine even when it is the
  // destination. A locked array there makes this fail, and the call reports that error.
  hr = VariantClear(pvargDest);
  if (FAILED(hr)) return hr;
  // Hands ownership over without another copy. Detach overwrites its target without releasing it,
  // hence the clear just before.
  result.Detach(pvargDest);
  return S_OK;
}

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt) {
  return VariantChangeTypeEx(pvargDest, pvarSrc, 0, wFlags, vt);
}

}  // extern "C"
