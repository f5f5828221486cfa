// The suite's number texts: the "%4.8f" form whatever the value, the
// 255-character cut of a list, and the char forms giving the same texts.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "utility/vel_number_text.h"

namespace {

struct Fixed8Case {
  double value;
  const char* text;
};

TEST(NumberText, Fixed8WritesEightDecimalsForEveryKindOfValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Fixed8Case cases[] = {
      {0, "0.00000000"},        {1.5, "1.50000000"},     {-0.0, "-0.00000000"}, {-2.5, "-2.50000000"},
      {1e-9, "0.00000000"},     {1234.56789, "1234.56789000"}, {nan, "nan"},    {-nan, "-nan"},
      {inf, "inf"},             {-inf, "-inf"},
  };
  for (const Fixed8Case& c : cases) {
    char text[kVelFixed8Room];
    EXPECT_EQ(std::string(text, VelFormatFixed8(c.value, text)), c.text) << c.value;
    EXPECT_EQ(VelFormatFixed8(c.value), ks::ToUtf16(c.text)) << c.value;
  }
  char text[kVelFixed8Room];
  const size_t size = VelFormatFixed8(-std::numeric_limits<double>::max(), text);
  EXPECT_EQ(size, 1 + 309 + 1 + 8);
  EXPECT_EQ(std::string(text + size - 9, 9), ".00000000");
}

TEST(NumberText, ListsJoinWithBlanksAndStopAt255Characters) {
  char text[kVelDoublesRoom];
  EXPECT_EQ(std::string(text, VelFormatDoubles({0, 1, -2}, text)), "0.00000000 1.00000000 -2.00000000");
  EXPECT_EQ(VelFormatDoubles({0, 1, -2}), u"0.00000000 1.00000000 -2.00000000");
  // 318 characters each: the first value alone is cut.
  const std::string huge(text, VelFormatDoubles({1e300, 1e300}, text));
  ASSERT_EQ(huge.size(), 255u);
  EXPECT_EQ(huge.substr(0, 4), "1000");
  EXPECT_EQ(huge.find(' '), std::string::npos);
  // 251 + 1 + 3 of the next value.
  const std::string fill(241, '1');
  const double big = std::stod(fill + "0");  // 242 digits
  const std::string edge(text, VelFormatDoubles({big, 1.0}, text));
  EXPECT_EQ(edge.size(), 255u);
  EXPECT_EQ(edge.substr(edge.size() - 4), " 1.0");
  EXPECT_EQ(ks::ToUtf16(edge), VelFormatDoubles({big, 1.0}));
}

}  // namespace
