// The slots of the interfaces the module adds to its contract, in their
// published order: the enumerators put Reset before Skip (unlike the
// platform's typed enumerators), the text and leader follow IDispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pmi/iks_pmi.h"
#include "testing/vtable_slots.h"

namespace {

struct AfterPmiText : IKS_PMIText {
  virtual void Probe() = 0;
};
struct AfterLeader : IKS_Leader {
  virtual void Probe() = 0;
};
template <class IEnum>
struct AfterEnum : IEnum {
  virtual void Probe() = 0;
};

template <class IEnum>
std::string EnumeratorProblems() {
  const std::vector<ks::testing::SlotEntry> published = {KS_SLOT(IEnum, RemoteNext), KS_SLOT(IEnum, Reset),
                                                         KS_SLOT(IEnum, Skip), KS_SLOT(IEnum, Clone)};
  return ks::testing::SlotOrderProblems(published, 3, ks::testing::VtableSlot(&AfterEnum<IEnum>::Probe));
}

TEST(PmiModuleContract, AddedInterfacesKeepTheirPublishedSlots) {
  EXPECT_EQ(EnumeratorProblems<IEnumGeoProxy>(), "");
  EXPECT_EQ(EnumeratorProblems<IEnumLeader>(), "");
  EXPECT_EQ(EnumeratorProblems<IEnumAnnotation>(), "");
  EXPECT_EQ(EnumeratorProblems<IEnumAnnotationPlane>(), "");
#define S(member) KS_SLOT(IKS_PMIText, member)
  const std::vector<ks::testing::SlotEntry> text = {S(SetTextProperties), S(GetTextProperties), S(Append), S(Count),
                                                    S(put_EndOfLine),     S(get_EndOfLine),     S(SetRGB), S(GetRGB)};
#undef S
  EXPECT_EQ(ks::testing::SlotOrderProblems(text, 7, ks::testing::VtableSlot(&AfterPmiText::Probe)), "");
#define S(member) KS_SLOT(IKS_Leader, member)
  const std::vector<ks::testing::SlotEntry> leader = {S(get_StartTerminatorType), S(put_StartTerminatorType),
                                                      S(get_EndTerminatorType),   S(put_EndTerminatorType),
                                                      S(GetLeader),               S(AddLeader)};
#undef S
  EXPECT_EQ(ks::testing::SlotOrderProblems(leader, 7, ks::testing::VtableSlot(&AfterLeader::Probe)), "");
}

}  // namespace
