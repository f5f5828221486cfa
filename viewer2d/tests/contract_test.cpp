// The control's vtable contract: the suite's modules call IPloverPrivate
// and IOrvSaving by slot, and IPlover's slot count and ends pin its layout.
#include <gtest/gtest.h>

#include "platform/com/dispatchtable.h"
#include "testing/vtable_slots.h"
#include "viewer2d/iplover.h"
#include "viewer2d/src/control/plover_dispatch.h"
#include "viewer3d/iorv_saving.h"

namespace {

// The first new virtual of a derived interface takes the slot right after the last inherited one.
// Probe's slot therefore gives the length of the base table, and a member appended to the
// interface moves it. The struct is never instantiated.
struct AfterIPlover : IPlover {
  virtual void Probe() = 0;
};
struct AfterIPloverPrivate : IPloverPrivate {
  virtual void Probe() = 0;
};
struct AfterIOrvSaving : IOrvSaving {
  virtual void Probe() = 0;
};

// The three IUnknown methods and the four of IDispatch come first in a dual interface, so its own
// members start at slot 7.
constexpr std::ptrdiff_t kPloverDispatchSlots = 7;
constexpr std::ptrdiff_t kPloverUnknownSlots = 3;
// Must change together with the interface and its dispatch table, as both are checked against it
// below.
constexpr std::ptrdiff_t kIPloverFunctions = 95;

// The list must follow the declaration order, because modules built earlier call by position. The
// 20 members fill slots 3 to 22 and Probe must sit at 23. An empty string means no problem was
// found.
TEST(PloverContract, PrivateAndSavingMembersSitInTheirSlots) {
  EXPECT_EQ(ks::testing::SlotOrderProblems(
                {KS_SLOT(IPloverPrivate, CreateDrawingXML), KS_SLOT(IPloverPrivate, SaveXMLas),
                 KS_SLOT(IPloverPrivate, SaveBinaries), KS_SLOT(IPloverPrivate, CreateMarkupXML),
                 KS_SLOT(IPloverPrivate, GetWinHandle), KS_SLOT(IPloverPrivate, ScreenToPaper),
                 KS_SLOT(IPloverPrivate, CreateDrawingHBITMAP), KS_SLOT(IPloverPrivate, CreateDrawingHMETAFILE),
                 KS_SLOT(IPloverPrivate, ReloadBasicSettings), KS_SLOT(IPloverPrivate, GetMeasurementUnitMultiplier),
                 KS_SLOT(IPloverPrivate, GetPageUnitMultiplier), KS_SLOT(IPloverPrivate, RenderLine),
                 KS_SLOT(IPloverPrivate, PrintFitPage), KS_SLOT(IPloverPrivate, SetPrintBW),
                 KS_SLOT(IPloverPrivate, SetPrintHeader), KS_SLOT(IPloverPrivate, SetPrintFooter),
                 KS_SLOT(IPloverPrivate, SetPrintScaleInfo), KS_SLOT(IPloverPrivate, SetOpenMode),
                 KS_SLOT(IPloverPrivate, ImportCompleted), KS_SLOT(IPloverPrivate, SetPrintCommentData)},
                kPloverUnknownSlots, ks::testing::VtableSlot(&AfterIPloverPrivate::Probe)),
            "");
  // Three members in slots 3 to 5, with the end at 6.
  EXPECT_EQ(ks::testing::SlotOrderProblems({KS_SLOT(IOrvSaving, orvSaveAs), KS_SLOT(IOrvSaving, orvSaveBinaries),
                                            KS_SLOT(IOrvSaving, orvSaveXML)},
                                           kPloverUnknownSlots, ks::testing::VtableSlot(&AfterIOrvSaving::Probe)),
            "");
}

TEST(PloverContract, IPloverHasItsSlotsAndItsTableTheirDispids) {
  EXPECT_EQ(ks::testing::VtableSlot(&IPlover::get_BorderWidth), kPloverDispatchSlots);
  // The setter stands before the getter for this property, so tidying the pair into the usual
  // order would break callers.
  EXPECT_EQ(ks::testing::VtableSlot(&IPlover::put_WorkingFolder) + 1, ks::testing::VtableSlot(&IPlover::get_WorkingFolder));
  // 7 + 95 - 1 = 101 is the last slot, and Probe follows at 102. An added or removed function
  // shifts both.
  EXPECT_EQ(ks::testing::VtableSlot(&IPlover::ShadowsSet), kPloverDispatchSlots + kIPloverFunctions - 1);
  EXPECT_EQ(ks::testing::VtableSlot(&AfterIPlover::Probe), kPloverDispatchSlots + kIPloverFunctions);

  // Every function has one row; the names are unique per kind.
  const ks::DispatchTable& table = KsDispatchTableOf(static_cast<IPlover*>(nullptr));
  EXPECT_EQ(table.Entries().size(), static_cast<size_t>(kIPloverFunctions));
  // GetIDsOfNames takes non-const strings, hence the casts. The expected ids below are matched by
  // index, so both arrays must keep the same order.
  LPOLESTR names[] = {const_cast<LPOLESTR>(u"BorderWidth"), const_cast<LPOLESTR>(u"ZoomFitPage"),
                      const_cast<LPOLESTR>(u"ShadowsSet"), const_cast<LPOLESTR>(u"WorkingFolder")};
  const DISPID expected[] = {-505, 1145, 1531, 1507};
  for (size_t i = 0; i < std::size(names); ++i) {
    // Reset on each pass, so an id left from the previous name cannot satisfy the check.
    DISPID id = 0;
    ASSERT_EQ(table.GetIDsOfNames(&names[i], 1, &id), S_OK);
    EXPECT_EQ(id, expected[i]);
  }
}

}  // namespace
