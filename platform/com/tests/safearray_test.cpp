/*
 * Checks the SAFEARRAY functions from creation to destruction: bounds and element order, the lock
 * taken by direct data access, the copying of strings and variants, refused requests, and an array
 * laid over a CoTaskMemAlloc block. Each test builds its own arrays and shares no state with the
 * others. Elements go in and out through an index, while the data pointer reveals their order in
 * memory. Destruction comes last, after data access has ended, because a locked array refuses it.
 */
#include <gtest/gtest.h>

#include "platform/com/com.h"

namespace {

TEST(SafeArray, TwoDimensionsWithLowerBounds) {
  // Each bound is {count, lowest index}, so {3, -1} ends at -1 + 3 - 1 = 1.
  SAFEARRAYBOUND bounds[2] = {{2, 1}, {3, -1}};  // [1..2][-1..1]
  SAFEARRAY* a = SafeArrayCreate(VT_I4, 2, bounds);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(SafeArrayGetDim(a), 2u);
  EXPECT_EQ(SafeArrayGetElemsize(a), 4u);
  LONG lo, hi;
  EXPECT_EQ(SafeArrayGetLBound(a, 1, &lo), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(a, 1, &hi), S_OK);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 2);
  EXPECT_EQ(SafeArrayGetLBound(a, 2, &lo), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(a, 2, &hi), S_OK);
  EXPECT_EQ(lo, -1);
  EXPECT_EQ(hi, 1);
  // Dimensions are numbered from 1, so 3 is one too many here and 0 is too low.
  EXPECT_EQ(SafeArrayGetLBound(a, 3, &lo), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayGetUBound(a, 0, &hi), DISP_E_BADINDEX);
  EXPECT_EQ(a->rgsabound[0].lLbound, -1);  // stored rightmost dimension first

  for (LONG i = 1; i <= 2; ++i) {
    for (LONG j = -1; j <= 1; ++j) {
      LONG idx[2] = {i, j};
      // Gives each element its own value, so a value read from raw memory tells which indexes it
      // was stored under.
      LONG v = i * 10 + j;
      ASSERT_EQ(SafeArrayPutElement(a, idx, &v), S_OK);
    }
  }
  LONG* data = nullptr;
  // Locks the array until the matching SafeArrayUnaccessData, which is why the first destroy below
  // fails and leaves the array usable.
  ASSERT_EQ(SafeArrayAccessData(a, reinterpret_cast<void**>(&data)), S_OK);
  EXPECT_EQ(data[0], 9);   // [1][-1]
  EXPECT_EQ(data[1], 10);  // [1][0]: the rightmost index varies fastest
  // Each row holds three elements, so [2][-1] lies at (2 - 1) * 3 + (-1 + 1) = 3.
  EXPECT_EQ(data[3], 19);  // [2][-1]
  EXPECT_EQ(SafeArrayDestroy(a), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnaccessData(a), S_OK);
  EXPECT_EQ(SafeArrayUnaccessData(a), E_UNEXPECTED);

  // Each pair has one valid index and one that is a single step outside its bound.
  LONG outside[][2] = {{0, 0}, {3, 0}, {1, -2}, {1, 2}};
  for (auto& idx : outside) {
    LONG v = 0;
    EXPECT_EQ(SafeArrayGetElement(a, idx, &v), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayPutElement(a, idx, &v), DISP_E_BADINDEX);
  }
  VARTYPE vt = VT_EMPTY;
  EXPECT_EQ(SafeArrayGetVartype(a, &vt), S_OK);
  EXPECT_EQ(vt, VT_I4);
  EXPECT_EQ(SafeArrayDestroy(a), S_OK);
}

TEST(SafeArray, OwnsStringAndVariantElements) {
  SAFEARRAY* a = SafeArrayCreateVector(VT_BSTR, 0, 2);
  ASSERT_NE(a, nullptr);
  ks::Bstr text(u"first");
  LONG i = 0;
  ASSERT_EQ(SafeArrayPutElement(a, &i, text.Get()), S_OK);  // a BSTR goes in as itself
  ASSERT_EQ(SafeArrayPutElement(a, &i, text.Get()), S_OK);  // replacing frees the old copy
  BSTR got = nullptr;
  ASSERT_EQ(SafeArrayGetElement(a, &i, &got), S_OK);
  // A different pointer shows that the array handed out a copy, which the caller has to free.
  EXPECT_NE(got, text.Get());
  EXPECT_EQ(ks::BstrView(got), u"first");
  SysFreeString(got);
  SafeArrayDestroy(a);

  SAFEARRAY* v = SafeArrayCreateVector(VT_VARIANT, 1, 1);
  ks::Variant value(u"in a variant");
  i = 1;
  // A variant is passed by address, unlike the BSTR above. The index is 1 because this vector
  // starts at 1.
  ASSERT_EQ(SafeArrayPutElement(v, &i, &value), S_OK);
  ks::Variant back;
  ASSERT_EQ(SafeArrayGetElement(v, &i, &back), S_OK);
  EXPECT_EQ(ks::BstrView(back.bstrVal), u"in a variant");
  SafeArrayDestroy(v);
}

TEST(SafeArray, RefusesWhatItCannotHold) {
  SAFEARRAYBOUND b{1, 0};
  EXPECT_EQ(SafeArrayCreate(VT_EMPTY, 1, &b), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_I4, 0, &b), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_I4, 1, nullptr), nullptr);
  // The element count alone is close to 2^64, so multiplying by the element size overflows 64
  // bits.
  SAFEARRAYBOUND huge[2] = {{0xFFFFFFFFu, 0}, {0xFFFFFFFFu, 0}};
  EXPECT_EQ(SafeArrayCreate(VT_VARIANT, 2, huge), nullptr);
  EXPECT_EQ(SafeArrayDestroy(nullptr), S_OK);
  SAFEARRAY* empty = SafeArrayCreateVector(VT_I4, 0, 0);
  ASSERT_NE(empty, nullptr);
  LONG ub = 0;
  EXPECT_EQ(SafeArrayGetUBound(empty, 1, &ub), S_OK);
  // With no elements the upper bound is one below the lower: 0 + 0 - 1.
  EXPECT_EQ(ub, -1);
  SafeArrayDestroy(empty);
}

TEST(SafeArray, TakesOverATaskBlock) {
  auto* block = static_cast<double*>(CoTaskMemAlloc(3 * sizeof(double)));
  ASSERT_NE(block, nullptr);
  for (int k = 0; k < 3; ++k) block[k] = 1.5 * k;
  // On success the array owns the block, so the test must not free it itself.
  SAFEARRAY* a = ks::SafeArrayOverTaskMemory(VT_R8, block, 3);
  ASSERT_NE(a, nullptr);
  VARTYPE vt = VT_EMPTY;
  LONG lo = -1, hi = -1, at = 2;
  double value = 0;
  EXPECT_EQ(SafeArrayGetVartype(a, &vt), S_OK);
  EXPECT_EQ(vt, VT_R8);
  EXPECT_EQ(SafeArrayGetElemsize(a), sizeof(double));
  EXPECT_EQ(SafeArrayGetLBound(a, 1, &lo), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(a, 1, &hi), S_OK);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 2);
  EXPECT_EQ(SafeArrayGetElement(a, &at, &value), S_OK);
  EXPECT_EQ(value, 3.0);
  EXPECT_EQ(SafeArrayDestroy(a), S_OK);  // and the block with it

  // Owned element types and a missing block are refused; the block stays the caller's.
  void* strings = CoTaskMemAlloc(2 * sizeof(BSTR));
  // The same block is offered on each pass, so a refusal that freed it would break the later
  // passes and the final CoTaskMemFree.
  for (VARTYPE owned : {VT_BSTR, VT_UNKNOWN, VT_DISPATCH, VT_VARIANT, VT_EMPTY})
    EXPECT_EQ(ks::SafeArrayOverTaskMemory(owned, strings, 2), nullptr) << owned;
  CoTaskMemFree(strings);
  EXPECT_EQ(ks::SafeArrayOverTaskMemory(VT_I4, nullptr, 1), nullptr);
}

}  // namespace
