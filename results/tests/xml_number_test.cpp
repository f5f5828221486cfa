#include "results/src/xml_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace kserr {
namespace {

TEST(XmlNumberTest, ReadsLeadingSignedDigitsAndSaturates) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  const struct {
    const char* text;
    int64_t value;
  } cases[] = {
      {"12", 12},
      {"-7", -7},
      {"+3", 3},
      {"12abc", 12},
      {"4.75", 4},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {" 5", 0},
      {"9223372036854775807", kMax},
      {"-9223372036854775808", kMin},
      {"99999999999999999999", kMax},
      {"-99999999999999999999", kMin},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadXmlInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(XmlNumberTest, ThirtyTwoBitFieldsSaturateInsteadOfWrapping) {
  EXPECT_EQ(ReadXmlInt32("3000000000"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(ReadXmlInt32("-3000000000"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(ReadXmlInt32("-2147483648"), std::numeric_limits<int32_t>::min());
}

TEST(XmlNumberTest, FormatsIntegersAndThreeDecimalAverages) {
  EXPECT_EQ(FormatInteger(-5), "-5");
  EXPECT_EQ(FormatInteger(4294967294LL), "4294967294");
  EXPECT_EQ(FormatAverage(10.0), "10.000");
  EXPECT_EQ(FormatAverage(0.0), "0.000");
  EXPECT_EQ(FormatAverage(2.0625), "2.062");  // exact binary value: rounds half to even, as printf does
  EXPECT_EQ(FormatAverage(16777216.0), "16777216.000");
}

}  // namespace
}  // namespace kserr
