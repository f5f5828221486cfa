// The request signature: its form, that it changes with every input, and
// the inputs it refuses.
#include <gtest/gtest.h>

#include <set>

#include "platform/soap/vel_signature.h"

namespace {

TEST(EnterpriseSignature, FortySixUpperHexDigitsThatDependOnLevelAndApplication) {
  VelApplicationId three, four;
  std::string reason;
  ASSERT_TRUE(VelApplicationID("KSPR", 3, three, reason)) << reason;
  ASSERT_TRUE(VelApplicationID("KSPR", 4, four, reason)) << reason;
  std::set<std::string> seen;
  for (const long level : {1L, 2L, 79L, 80L, 81L, 0xFFFFFFL}) {
    for (const VelApplicationId* id : {&three, &four}) {
      const std::string s = VelSignature(*id, level);
      ASSERT_EQ(s.size(), 46u);
      EXPECT_EQ(s.find_first_not_of("0123456789ABCDEF"), std::string::npos) << s;
      EXPECT_EQ(VelSignature(*id, level), s) << "the same inputs sign the same";
      seen.insert(s);
    }
  }
  EXPECT_EQ(seen.size(), 12u) << "every level and application signs differently";
}

TEST(EnterpriseSignature, RefusesBadPrefixesAndLevels) {
  VelApplicationId id;
  std::string reason;
  for (const char* prefix : {"KSP", "KSPRO", "ksPR", "KS1R", ""}) {
    EXPECT_FALSE(VelApplicationID(prefix, 3, id, reason)) << prefix;
    EXPECT_FALSE(reason.empty());
  }
  ASSERT_TRUE(VelApplicationID("KSPR", 3, id, reason));
  EXPECT_EQ(VelSignature(id, 0), "");
  EXPECT_EQ(VelSignature(id, -2), "");
  EXPECT_EQ(VelSignature(id, 0x1000000), "");
}

}  // namespace
