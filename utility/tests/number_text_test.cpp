// The suite's number texts against the C library's "%4.8f", which the
// stored files were written with: rounding of halves, signs of zero, the
// bounds of the exact path, a sweep of values of every magnitude, the
// 255-character cut of a list, and the char forms giving the same texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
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


std::string Printed(double v) {
  char text[400];
  std::snprintf(text, sizeof text, "%4.8f", v);
  return text;
}

std::string Formatted(double v) { return ks::ToUtf8(VelFormatFixed8(v)); }

TEST(NumberText, Fixed8IsPrintfsForEdgeValues) {
  const double kTable[] = {0.0, -0.0, 1.5, -2.0, 0.1, 1e-9, -1e-9, 4.9999999e-9, 5e-9, 5.0000001e-9,
                           1.0 / 512, 3.0 / 512, 5.0 / 512, -3.0 / 512, 2.5e-8, 0.999999995, 0.9999999949999,
                           1234.56789, 447.04000854, 12.69999981, 0.37254903, 67.73333333,
                           9007199254740991.0, 9007199254740993.0, 4611686018427387904.0, 9223372036854775807.0,
                           9.3e18, 1e300, -1e300, std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                           std::ldexp(1.0, -67), std::ldexp(1.0, -66), std::ldexp(1.0, -27), std::ldexp(3.0, -28)};
  for (double v : kTable) {
    EXPECT_EQ(Formatted(v), Printed(v)) << v;
    char text[kVelFixed8Room];
    EXPECT_EQ(std::string(text, VelFormatFixed8(v, text)), Printed(v)) << v;
  }
}

TEST(NumberText, Fixed8IsPrintfsAcrossMagnitudes) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    uint64_t bits = random();
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    // Magnitudes from 2^-40 to 2^70, where the exact path hands over.
    int exponent = 0;
    v = std::ldexp(std::frexp(v, &exponent), static_cast<int>(random() % 110) - 40);
    if (!std::isfinite(v)) continue;
    ASSERT_EQ(Formatted(v), Printed(v)) << v;
    // Halves of the last decimal, the values where rounding decides.
    const double half = (std::floor(std::fabs(v) * 1e8) + 0.5) / 1e8;
    ASSERT_EQ(Formatted(half), Printed(half)) << half;
  }
}

TEST(NumberText, EmptyListsCutNumbersAndIntegers) {
  EXPECT_EQ(VelFormatDoubles({}), u"");
  // At most 255 characters, cut in the middle of a number if need be.
  const ks::wstring long_ = VelFormatDoubles({1e100, 1e100, 1e100});
  EXPECT_EQ(long_.size(), 255u);
  EXPECT_EQ(ks::ToUtf8(long_), (Printed(1e100) + " " + Printed(1e100) + " " + Printed(1e100)).substr(0, 255));
  EXPECT_EQ(VelFormatInt(-3), u"-3");
  EXPECT_EQ(VelFormatInt(std::numeric_limits<long long>::min()), u"-9223372036854775808");
}

}  // namespace
