/*
 * Checks how VARIANT values are converted, copied, cleared and moved, through both the C functions
 * and the ks::Variant wrapper. Most conversions come from one table: each row is converted into a
 * fresh variant, its HRESULT is compared, and then either SameValue checks the result or the
 * destination must still be empty. Separate tests cover the flag for boolean words, the process
 * locale, references and conversion in place. Ownership shows in the pointers and types: a copy
 * has a pointer of its own, and a moved-from variant is VT_EMPTY.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "platform/com/com.h"

namespace {

// One row of the conversion table. Rows that expect a failure leave the last field as {}, an empty
// variant.
struct Case {
  const char* name;
  ks::Variant from;
  VARTYPE to;
  HRESULT hr;
  ks::Variant expected;  // checked when hr succeeds
};

// Requires the same type first, so an I2 of 4 differs from an I4 of 4. It then compares only the
// union member of that type's width, because the bytes beyond it are not part of the value. Signed
// and unsigned types share a case since equal bits mean equal values. Floating-point values must
// match exactly.
bool SameValue(const VARIANT& a, const VARIANT& b) {
  if (a.vt != b.vt) return false;
  switch (a.vt) {
    case VT_BSTR: return ks::BstrView(a.bstrVal) == ks::BstrView(b.bstrVal);
    case VT_R4: return a.fltVal == b.fltVal;
    case VT_R8: return a.dblVal == b.dblVal;
    case VT_BOOL: return a.boolVal == b.boolVal;
    case VT_I1: case VT_UI1: return a.bVal == b.bVal;
    case VT_I2: case VT_UI2: return a.iVal == b.iVal;
    case VT_I4: case VT_UI4: return a.lVal == b.lVal;
    // Compares all eight bytes, as VT_I8 needs.
    default: return a.llVal == b.llVal;
  }
}

// Takes the amount times 10000, so 12345 stands for 1.2345 and 25000 for 2.5. The type is set by
// hand because the int64_t constructor would make a VT_I8.
ks::Variant Cy(LONGLONG scaled) {
  ks::Variant v;
  v.vt = VT_CY;
  v.cyVal.int64 = scaled;
  return v;
}

TEST(VariantChangeType, ConvertsAsScriptsExpect) {
  // Several rows sit right on a limit. 255.5 rounds to the even 256, one past the UI1 maximum, and
  // 9223372036854775808.0 is one past the I8 maximum. 9007199254740993 is 2^53 + 1, which a double
  // can't hold, so that text has to reach I8 without passing through R8. 0.1f must be formatted as
  // a float, since widened to double it would show digits beyond 0.1.
  const Case cases[] = {
      {"bool true to I4", ks::Variant(true), VT_I4, S_OK, ks::Variant(-1)},
      {"bool false to R8", ks::Variant(false), VT_R8, S_OK, ks::Variant(0.0)},
      {"bool to text", ks::Variant(true), VT_BSTR, S_OK, ks::Variant(u"-1")},
      {"non-zero to bool", ks::Variant(7), VT_BOOL, S_OK, ks::Variant(VARIANT_TRUE)},
      {"fraction to bool", ks::Variant(0.25), VT_BOOL, S_OK, ks::Variant(VARIANT_TRUE)},
      {"text True to bool", ks::Variant(u" tRUe "), VT_BOOL, S_OK, ks::Variant(VARIANT_TRUE)},
      {"text 0 to bool", ks::Variant(u"0"), VT_BOOL, S_OK, ks::Variant(VARIANT_FALSE)},
      {"text yes to bool", ks::Variant(u"yes"), VT_BOOL, DISP_E_TYPEMISMATCH, {}},
      {"point decimal", ks::Variant(u"2.5"), VT_R8, S_OK, ks::Variant(2.5)},
      {"exponent", ks::Variant(u"-1.5e3"), VT_R8, S_OK, ks::Variant(-1500.0)},
      {"comma is not a separator", ks::Variant(u"2,5"), VT_R8, DISP_E_TYPEMISMATCH, {}},
      {"spaces trimmed", ks::Variant(u"  42 "), VT_I4, S_OK, ks::Variant(42)},
      {"empty text", ks::Variant(u""), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"garbage", ks::Variant(u"12abc"), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"text rounds half to even", ks::Variant(u"2.5"), VT_I4, S_OK, ks::Variant(2)},
      {"3.5 rounds up", ks::Variant(3.5), VT_I2, S_OK, ks::Variant(int16_t{4})},
      {"-2.5 rounds to -2", ks::Variant(-2.5), VT_I4, S_OK, ks::Variant(-2)},
      {"I2 overflow", ks::Variant(40000), VT_I2, DISP_E_OVERFLOW, {}},
      {"UI1 negative", ks::Variant(-1), VT_UI1, DISP_E_OVERFLOW, {}},
      {"UI1 max", ks::Variant(u"255"), VT_UI1, S_OK, ks::Variant(uint8_t{255})},
      {"UI1 past max", ks::Variant(255.5), VT_UI1, DISP_E_OVERFLOW, {}},
      {"I4 from huge double", ks::Variant(1e10), VT_I4, DISP_E_OVERFLOW, {}},
      {"I8 from 2^63", ks::Variant(9223372036854775808.0), VT_I8, DISP_E_OVERFLOW, {}},
      {"I8 full precision text", ks::Variant(u"9007199254740993"), VT_I8, S_OK,
       ks::Variant(int64_t{9007199254740993})},
      {"R4 overflow", ks::Variant(1e300), VT_R4, DISP_E_OVERFLOW, {}},
      {"NaN to I4", ks::Variant(std::nan("")), VT_I4, DISP_E_OVERFLOW, {}},
      {"R8 to text", ks::Variant(0.1), VT_BSTR, S_OK, ks::Variant(u"0.1")},
      {"R8 large to text", ks::Variant(1e20), VT_BSTR, S_OK, ks::Variant(u"1E+20")},
      {"R4 to text", ks::Variant(0.1f), VT_BSTR, S_OK, ks::Variant(u"0.1")},
      {"I4 to text", ks::Variant(-12), VT_BSTR, S_OK, ks::Variant(u"-12")},
      {"currency to text", Cy(12345), VT_BSTR, S_OK, ks::Variant(u"1.2345")},
      {"currency rounds half even", Cy(25000), VT_I4, S_OK, ks::Variant(2)},
      {"empty to I4", ks::Variant(), VT_I4, S_OK, ks::Variant(0)},
      {"empty to text", ks::Variant(), VT_BSTR, S_OK, ks::Variant(u"")},
      {"null to I4", ks::Variant::Null(), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"error to I4", ks::Variant::Error(E_FAIL), VT_I4, DISP_E_TYPEMISMATCH, {}},
      {"number to object", ks::Variant(1), VT_DISPATCH, DISP_E_TYPEMISMATCH, {}},
      {"to a reference", ks::Variant(1), static_cast<VARTYPE>(VT_BYREF | VT_I4), DISP_E_BADVARTYPE, {}},
  };
  for (const Case& c : cases) {
    // Names the row in failure messages, as all rows share the same checks.
    SCOPED_TRACE(c.name);
    ks::Variant out;
    EXPECT_EQ(VariantChangeType(&out, &c.from, 0, c.to), c.hr);
    if (SUCCEEDED(c.hr)) {
      EXPECT_TRUE(SameValue(out, c.expected)) << "vt " << out.vt;
    } else {
      EXPECT_EQ(out.vt, VT_EMPTY) << "a failed conversion leaves the destination alone";
    }
  }
}

TEST(VariantChangeType, AlphaBoolGivesWords) {
  ks::Variant out;
  const ks::Variant t(true);
  // The table above passes 0 as flags and gets "-1" for the same value.
  ASSERT_EQ(VariantChangeType(&out, &t, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
  EXPECT_EQ(ks::BstrView(out.bstrVal), u"True");
}

TEST(VariantChangeType, IgnoresTheProcessLocale) {
  // A null locale only queries the current one. The name is copied into a string because later
  // setlocale calls may overwrite the returned buffer.
  const std::string old = std::setlocale(LC_NUMERIC, nullptr);
  // The second locale is tried only if the first is missing. When both fail the locale hasn't
  // changed, so skipping needs no restore.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  ks::Variant v(u"1.25");
  // EXPECT is used here because a failing ASSERT would return before the locale is put back.
  EXPECT_EQ(v.ChangeType(VT_R8), S_OK);
  EXPECT_EQ(v.dblVal, 1.25);
  // v now holds the number 1.25, so this covers the way back to text under the same locale.
  EXPECT_EQ(v.ChangeType(VT_BSTR), S_OK);
  EXPECT_EQ(ks::BstrView(v.bstrVal), u"1.25");
  std::setlocale(LC_NUMERIC, old.c_str());
}

TEST(VariantChangeType, ReadsThroughReferencesAndConvertsInPlace) {
  LONG target = 17;
  ks::Variant ref;
  // VT_BYREF makes ref borrow target, so clearing ref never frees the local variable.
  ref.vt = VT_BYREF | VT_I4;
  ref.plVal = &target;
  ks::Variant out;
  ASSERT_EQ(VariantChangeType(&out, &ref, 0, VT_BSTR), S_OK);
  EXPECT_EQ(ks::BstrView(out.bstrVal), u"17");

  ks::Variant inner(u"3.75");
  ks::Variant varRef;
  varRef.vt = VT_BYREF | VT_VARIANT;
  varRef.pvarVal = &inner;
  // The source has to be read before the destination is overwritten, because both are varRef. The
  // result replaces the reference itself, not the variant it points to.
  ASSERT_EQ(VariantChangeType(&varRef, &varRef, 0, VT_R8), S_OK);  // dest == src
  EXPECT_EQ(varRef.vt, VT_R8);
  EXPECT_EQ(varRef.dblVal, 3.75);
  EXPECT_EQ(inner.vt, VT_BSTR);  // the referenced value is untouched

  ks::Variant text(u"x");
  // Source and destination are the same again, so the old string may be freed only once the
  // conversion has succeeded.
  EXPECT_EQ(text.ChangeType(VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(text.vt, VT_BSTR);
  EXPECT_EQ(ks::BstrView(text.bstrVal), u"x");
}

TEST(Variant, CopyIsDeepAndClearFreesEverything) {
  ks::Variant a(u"abc");
  ks::Variant b = a;
  // If both held the same pointer, the two destructors would free one string twice.
  EXPECT_NE(a.bstrVal, b.bstrVal);
  EXPECT_EQ(ks::BstrView(b.bstrVal), u"abc");

  SAFEARRAY* arr = SafeArrayCreateVector(VT_BSTR, 0, 1);
  LONG i = 0;
  ks::Bstr element(u"in array");
  SafeArrayPutElement(arr, &i, element.Get());
  ks::Variant holder;
  // Setting the fields by hand makes holder the owner of arr, so its destructor frees the array
  // and the test doesn't call SafeArrayDestroy. arrayCopy frees its own array.
  holder.vt = VT_ARRAY | VT_BSTR;
  holder.parray = arr;
  ks::Variant arrayCopy = holder;
  EXPECT_NE(arrayCopy.parray, arr);
  BSTR got = nullptr;
  ASSERT_EQ(SafeArrayGetElement(arrayCopy.parray, &i, &got), S_OK);
  EXPECT_EQ(ks::BstrView(got), u"in array");
  SysFreeString(got);

  // A plain VARIANT has no destructor, so the invalid type left in it at the end isn't cleared
  // again.
  VARIANT bad;
  VariantInit(&bad);
  // This value has neither the array nor the reference bit, and no value type in VARENUM uses it.
  bad.vt = 0x0FFF;
  EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
  bad.vt = VT_VARIANT;  // a variant cannot hold a bare VT_VARIANT
  EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
}

TEST(Variant, WrapperTypesAndMoves) {
  EXPECT_EQ(ks::Variant(true).vt, VT_BOOL);
  EXPECT_EQ(ks::Variant(true).boolVal, VARIANT_TRUE);
  // The argument's C++ type picks the constructor and so the VARTYPE; a plain 1 would give VT_I4.
  EXPECT_EQ(ks::Variant(int16_t{1}).vt, VT_I2);
  EXPECT_EQ(ks::Variant(1u).vt, VT_UI4);
  EXPECT_EQ(ks::Variant(1.0f).vt, VT_R4);
  EXPECT_EQ(ks::Variant::Missing().scode, DISP_E_PARAMNOTFOUND);
  ks::Variant a(u"moved");
  ks::Variant b = std::move(a);
  // Reading a after the move is deliberate: it must be empty so that b alone frees the string.
  EXPECT_EQ(a.vt, VT_EMPTY);
  VARIANT raw;
  // raw is uninitialised, which Detach allows. From here on the test owns the string and has to
  // clear raw itself.
  b.Detach(&raw);
  EXPECT_EQ(b.vt, VT_EMPTY);
  EXPECT_EQ(ks::BstrView(raw.bstrVal), u"moved");
  VariantClear(&raw);
}

}  // namespace
