/*
 * Pins down what an OrbisPrintOptions object reports through IKSOrbisPrintOptions, first as
 * created and then after its setters have run. Tables of member function pointers put the four
 * comment slots through the same checks, and Read gathers a getter's three out-values into one
 * Comment. The two flags of SetOptions and the show flag of a comment treat a true of 1
 * differently, and the second test holds both behaviours.
 */
#include <gtest/gtest.h>

#include "platform/com/comptr.h"
#include "viewer3d/iks_orbis_print_options.h"
#include "viewer3d/src/printing/orbis_print_options.h"

namespace {

// A true that is not VARIANT_TRUE.
const VARIANT_BOOL kOneForTrue = static_cast<VARIANT_BOOL>(1);

struct Comment {
  VARIANT_BOOL show;
  int location, justification;
};

using Getter = HRESULT (STDMETHODCALLTYPE IKSOrbisPrintOptions::*)(VARIANT_BOOL*, int*, int*);
using Setter = HRESULT (STDMETHODCALLTYPE IKSOrbisPrintOptions::*)(VARIANT_BOOL, int, int);

// A failed call is recorded without ending the test, and the caller then compares the zeros that
// c{} left here.
Comment Read(IKSOrbisPrintOptions* options, Getter get) {
  Comment c{};
  EXPECT_EQ((options->*get)(&c.show, &c.location, &c.justification), S_OK);
  return c;
}

// The pointer from MakeComObject is a temporary that ends with this statement, so the returned one
// has to hold a reference of its own.
ks::ComPtr<IKSOrbisPrintOptions> Fresh() {
  return ks::ComPtr<IKSOrbisPrintOptions>(ks::MakeComObject<OrbisPrintOptions>().Get());
}

TEST(PrintOptions, AFreshObjectFillsTheFourCommentSlotsAndFitsToPage) {
  auto options = Fresh();
  ASSERT_TRUE(options);
  // Each start value differs from the default expected below, such as -1 against 0 for the units,
  // so an out-value that is never written fails the test.
  int type = 0, resolution = 0, units = -1;
  float width = -1, height = -1;
  VARIANT_BOOL aspect = VARIANT_FALSE, fit = VARIANT_FALSE;
  ASSERT_EQ(options->GetOptions(&type, &resolution, &width, &height, &aspect, &fit, &units), S_OK);
  EXPECT_EQ(type, 1);
  EXPECT_EQ(resolution, 150);
  EXPECT_EQ(width, 0.0f);
  EXPECT_EQ(height, 0.0f);
  EXPECT_EQ(aspect, VARIANT_TRUE);
  EXPECT_EQ(fit, VARIANT_TRUE);
  EXPECT_EQ(units, 0);
  const struct {
    Getter get;
    Comment expected;
  } slots[] = {{&IKSOrbisPrintOptions::GetFilenameComment, {VARIANT_TRUE, 0, 0}},
               {&IKSOrbisPrintOptions::GetDocnameComment, {VARIANT_TRUE, 0, 1}},
               {&IKSOrbisPrintOptions::GetDateTimeComment, {VARIANT_TRUE, 0, 2}},
               {&IKSOrbisPrintOptions::GetUserComment, {VARIANT_TRUE, 1, 1}}};
  for (const auto& slot : slots) {
    const Comment c = Read(options.Get(), slot.get);
    EXPECT_EQ(c.show, slot.expected.show);
    EXPECT_EQ(c.location, slot.expected.location);
    EXPECT_EQ(c.justification, slot.expected.justification);
  }
}

TEST(PrintOptions, SettersStoreValuesUncheckedButOnlyMinusOneIsTrue) {
  auto options = Fresh();
  ASSERT_EQ(options->SetOptions(0, 600, 297.0f, 210.0f, kOneForTrue, kOneForTrue, 2), S_OK);
  int type = 0, resolution = 0, units = 0;
  float width = 0, height = 0;
  // Both flags start as true, so reading false proves that GetOptions wrote them: VARIANT_TRUE is
  // -1, and the 1 passed above comes back as VARIANT_FALSE.
  VARIANT_BOOL aspect = VARIANT_TRUE, fit = VARIANT_TRUE;
  options->GetOptions(&type, &resolution, &width, &height, &aspect, &fit, &units);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(resolution, 600);
  EXPECT_EQ(width, 297.0f);
  EXPECT_EQ(height, 210.0f);
  EXPECT_EQ(aspect, VARIANT_FALSE);
  EXPECT_EQ(fit, VARIANT_FALSE);
  EXPECT_EQ(units, 2);

  const struct {
    Setter set;
    Getter get;
  } pairs[] = {{&IKSOrbisPrintOptions::SetFilenameComment, &IKSOrbisPrintOptions::GetFilenameComment},
               {&IKSOrbisPrintOptions::SetDocnameComment, &IKSOrbisPrintOptions::GetDocnameComment},
               {&IKSOrbisPrintOptions::SetDateTimeComment, &IKSOrbisPrintOptions::GetDateTimeComment},
               {&IKSOrbisPrintOptions::SetUserComment, &IKSOrbisPrintOptions::GetUserComment}};
  for (const auto& pair : pairs) {
    // Show 1 is kept as 1 (printing shows only -1); out-of-range slots are kept.
    EXPECT_EQ(((*options).*pair.set)(kOneForTrue, 7, -3), S_OK);
    const Comment c = Read(options.Get(), pair.get);
    EXPECT_EQ(c.show, kOneForTrue);
    EXPECT_EQ(c.location, 7);
    EXPECT_EQ(c.justification, -3);
  }
  // Left unset because only the return code counts; a single null among the three pointers is
  // enough for E_POINTER.
  VARIANT_BOOL show;
  int location;
  EXPECT_EQ(options->GetUserComment(&show, &location, nullptr), E_POINTER);
  EXPECT_EQ(options->GetOptions(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), E_POINTER);
}

}  // namespace
