// The slots of the interfaces the module adds to its contract, in their
// published order: the enumerators put Reset before Skip (unlike the
// platform's typed enumerators), the text and leader follow IDispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pmi/iks_pmi.h"
#include "testing/vtable_slots.h"

namespace {

// Probe takes the first slot after the last one of its base, so its slot number shows where the
// interface ends. A method added at the end of the interface moves Probe even if the lists below
// do not name it. The struct stays abstract; only the address of its member is used.
struct AfterPmiText : IKS_PMIText {
  virtual void Probe() = 0;
};
struct AfterLeader : IKS_Leader {
  virtual void Probe() = 0;
};
struct AfterDatumPrivate : IKS_DatumPrivate {
  virtual void Probe() = 0;
};
struct AfterFrame : IKS_FeatureControlFrame {
  virtual void Probe() = 0;
};
struct AfterFramePrivate : IKS_FeatureControlFramePrivate {
  virtual void Probe() = 0;
};
struct AfterLineWeld : IKS_LineWeld {
  virtual void Probe() = 0;
};
struct AfterSurfaceFinish : IKS_SurfaceFinish {
  virtual void Probe() = 0;
};
// The views and the view each need a probe of their own, since one has members after IDispatch and
// the other has none.
struct AfterViews : IKS_Views {
  virtual void Probe() = 0;
};
struct AfterView : IKS_View {
  virtual void Probe() = 0;
};
// One template serves all the enumerators, as they share the same four methods.
template <class IEnum>
struct AfterEnum : IEnum {
  virtual void Probe() = 0;
};

// Checks one enumerator and returns what is wrong as text, empty when the order holds. IUnknown
// fills slots 0 to 2, so the four methods take 3 to 6 and Probe belongs in 7.
template <class IEnum>
std::string EnumeratorProblems() {
  // The order of this list is the contract. COM callers reach a method by its slot number, so
  // swapping Reset and Skip would make already built clients call the wrong one without any error.
  const std::vector<ks::testing::SlotEntry> published = {KS_SLOT(IEnum, RemoteNext), KS_SLOT(IEnum, Reset),
                                                         KS_SLOT(IEnum, Skip), KS_SLOT(IEnum, Clone)};
  return ks::testing::SlotOrderProblems(published, 3, ks::testing::VtableSlot(&AfterEnum<IEnum>::Probe));
}

TEST(PmiModuleContract, AddedInterfacesKeepTheirPublishedSlots) {
  EXPECT_EQ(EnumeratorProblems<IEnumGeoProxy>(), "");
  EXPECT_EQ(EnumeratorProblems<IEnumLeader>(), "");
  EXPECT_EQ(EnumeratorProblems<IEnumAnnotation>(), "");
  EXPECT_EQ(EnumeratorProblems<IEnumAnnotationPlane>(), "");
  EXPECT_EQ(EnumeratorProblems<IEnumDatum>(), "");
// S names the interface once for a whole list. It is undefined after each list so that the next
// can define it for another interface.
#define S(member) KS_SLOT(IKS_PMIText, member)
  // IUnknown and IDispatch fill slots 0 to 6, so the first method here has slot 7. Eight methods
  // end at 14 and Probe belongs in 15. Note that put_EndOfLine comes before get_EndOfLine, unlike
  // the properties of the leader.
  const std::vector<ks::testing::SlotEntry> text = {S(SetTextProperties), S(GetTextProperties), S(Append), S(Count),
                                                    S(put_EndOfLine),     S(get_EndOfLine),     S(SetRGB), S(GetRGB)};
#undef S
  EXPECT_EQ(ks::testing::SlotOrderProblems(text, 7, ks::testing::VtableSlot(&AfterPmiText::Probe)), "");
#define S(member) KS_SLOT(IKS_Leader, member)
  // Two get and put pairs and two methods: six slots from 7, with Probe in 13.
  const std::vector<ks::testing::SlotEntry> leader = {S(get_StartTerminatorType), S(put_StartTerminatorType),
                                                      S(get_EndTerminatorType),   S(put_EndTerminatorType),
                                                      S(GetLeader),               S(AddLeader)};
#undef S
  EXPECT_EQ(ks::testing::SlotOrderProblems(leader, 7, ks::testing::VtableSlot(&AfterLeader::Probe)), "");
}

// The datum, frame and line weld faces: gets before puts, the letter
// members last.
TEST(PmiModuleContract, GdtInterfacesKeepTheirPublishedSlots) {
#define S(member) KS_SLOT(IKS_DatumPrivate, member)
  // Five methods from slot 7 put Probe in 12.
  const std::vector<ks::testing::SlotEntry> datum = {S(get_UpText), S(put_UpText), S(get_DownText), S(put_DownText),
                                                     S(GetLetter)};
#undef S
  EXPECT_EQ(ks::testing::SlotOrderProblems(datum, 7, ks::testing::VtableSlot(&AfterDatumPrivate::Probe)), "");
#define S(member) KS_SLOT(IKS_FeatureControlFrame, member)
  // Nine get and put pairs, then GetRowCount: 19 methods from slot 7, with Probe in 26. Each datum
  // reference is followed by its own modifier before the next reference starts.
  const std::vector<ks::testing::SlotEntry> frame = {
      S(get_type),          S(put_type),          S(get_ValueType),       S(put_ValueType),
      S(get_Modifier),      S(put_Modifier),      S(get_PrimaryRefDat),   S(put_PrimaryRefDat),
      S(get_PrimaryRefMod), S(put_PrimaryRefMod), S(get_SecondaryRefDat), S(put_SecondaryRefDat),
      S(get_SecondaryRefMod), S(put_SecondaryRefMod), S(get_TertiaryRefDat), S(put_TertiaryRefDat),
      S(get_TertiaryRefMod), S(put_TertiaryRefMod), S(GetRowCount)};
#undef S
  EXPECT_EQ(ks::testing::SlotOrderProblems(frame, 7, ks::testing::VtableSlot(&AfterFrame::Probe)), "");
#define S(member) KS_SLOT(IKS_FeatureControlFramePrivate, member)
  // Five text pairs come first, then the two row methods and the three letters: 15 methods, with
  // Probe in 22.
  const std::vector<ks::testing::SlotEntry> framePrivate = {
      S(get_Value),      S(put_Value),      S(get_AboveText), S(put_AboveText),
      S(get_BelowText),  S(put_BelowText),  S(get_BeforeText), S(put_BeforeText),
      S(get_AfterText),  S(put_AfterText),  S(AddRow),        S(DeleteRow),
      S(GetPrimaryReferenceDatumLetter), S(GetSecondaryReferenceDatumLetter), S(GetTertiaryReferenceDatumLetter)};
#undef S
  EXPECT_EQ(ks::testing::SlotOrderProblems(framePrivate, 7, ks::testing::VtableSlot(&AfterFramePrivate::Probe)), "");
#define S(member) KS_SLOT(IKS_LineWeld, member)
  // Ten pairs from slot 7 put Probe in 27. The two sides are not alike: the arrow side has a type
  // and a finish symbol, which have no counterpart in the list for the other side.
  const std::vector<ks::testing::SlotEntry> weld = {
      S(get_ArrowSideType),              S(put_ArrowSideType),
      S(get_ArrowSideValue),             S(put_ArrowSideValue),
      S(get_ArrowSideSupplementType),    S(put_ArrowSideSupplementType),
      S(get_ArrowSideLongitudinalValue), S(put_ArrowSideLongitudinalValue),
      S(get_ArrowSideStaggeredValue),    S(put_ArrowSideStaggeredValue),
      S(get_ArrowSideFinishSymbol),      S(put_ArrowSideFinishSymbol),
      S(get_OtherSideValue),             S(put_OtherSideValue),
      S(get_OtherSideSupplementType),    S(put_OtherSideSupplementType),
      S(get_OtherSideLongitudinalValue), S(put_OtherSideLongitudinalValue),
      S(get_OtherSideStaggeredValue),    S(put_OtherSideStaggeredValue)};
#undef S
  EXPECT_EQ(ks::testing::SlotOrderProblems(weld, 7, ks::testing::VtableSlot(&AfterLineWeld::Probe)), "");
}

// The surface finish's properties, each get before its put; the view has
// nothing past IDispatch.
TEST(SurfaceFinishContract, TheFinishAndTheViewsKeepTheirPublishedSlots) {
  EXPECT_EQ(EnumeratorProblems<IEnumView>(), "");
#define S(member) KS_SLOT(IKS_SurfaceFinish, member)
  // Nine pairs from slot 7, 18 methods in all, with Probe in 25.
  const std::vector<ks::testing::SlotEntry> finish = {
      S(get_LayType),         S(put_LayType),         S(get_RoughnessType), S(put_RoughnessType),
      S(get_ContactAreaType), S(put_ContactAreaType), S(get_Field1),        S(put_Field1),
      S(get_Field2),          S(put_Field2),          S(get_Field3),        S(put_Field3),
      S(get_Field4),          S(put_Field4),          S(get_Field5),        S(put_Field5),
      S(get_Field6),          S(put_Field6)};
#undef S
  EXPECT_EQ(ks::testing::SlotOrderProblems(finish, 7, ks::testing::VtableSlot(&AfterSurfaceFinish::Probe)), "");
#define S(member) KS_SLOT(IKS_Views, member)
  // The usual collection members, six from slot 7, with Probe in 13.
  const std::vector<ks::testing::SlotEntry> views = {S(get_Count), S(get_Item), S(get__NewEnum),
                                                     S(Add),       S(Remove),   S(Clear)};
#undef S
  EXPECT_EQ(ks::testing::SlotOrderProblems(views, 7, ks::testing::VtableSlot(&AfterViews::Probe)), "");
  // With no methods of its own there is no list to check: Probe must sit directly behind
  // IDispatch, in slot 7. Any method added to the view would move it.
  EXPECT_EQ(ks::testing::VtableSlot(&AfterView::Probe), std::ptrdiff_t{7});
}

}  // namespace
