// The PMI text's runs: insertion and index rules, heights kept as whole
// points (and read back unchanged from their written form), font names,
// and the members that address one run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/com/bstr.h"
#include "pmi/src/annotations/ks_pmi_text.h"

namespace {

struct RunSeen {
  std::string text, font;
  double height = -1;
};

class PmiTextTest : public ::testing::Test {
 protected:
  int Append(const char16_t* text, const char16_t* font = u"Arial", double height = 3.5) {
    int index = -1;
    EXPECT_EQ(text_->Append(text ? ks::Bstr(text) : ks::Bstr(), font ? ks::Bstr(font) : ks::Bstr(), height, &index),
              S_OK);
    return index;
  }
  RunSeen Get(int index) {
    ks::Bstr t, f;
    RunSeen seen;
    EXPECT_EQ(text_->GetTextProperties(index, t.Out(), f.Out(), &seen.height), S_OK);
    seen.text = t.Utf8(), seen.font = f.Utf8();
    return seen;
  }
  int Count() {
    int n = -1;
    EXPECT_EQ(text_->Count(&n), S_OK);
    return n;
  }
  std::string Texts() {
    std::string all;
    for (int i = 0; i < Count(); ++i) all += Get(i).text;
    return all;
  }

  ks::ComPtr<pmi::KS_PMIText> text_ = ks::MakeComObject<pmi::KS_PMIText>();
};

TEST_F(PmiTextTest, AppendAndInsertKeepRunsInOrder) {
  EXPECT_EQ(Append(u"a"), 0);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Append(u"b"), 1);
  struct Case {
    int index;
    const char* after;
  };
  // Insertion before the run at index; Count appends; outside 0..Count nothing.
  for (const Case& c : {Case{0, "xab"}, Case{3, "xabx"}, Case{5, "xabx"}, Case{-1, "xabx"}, Case{2, "xaxbx"}}) {
    EXPECT_EQ(text_->SetTextProperties(c.index, ks::Bstr(u"x"), ks::Bstr(u"Arial"), 1.0), S_OK);
    EXPECT_EQ(Texts(), c.after) << "insert at " << c.index;
  }
}

TEST_F(PmiTextTest, GetTextPropertiesIndexRules) {
  Append(u"first", u"Symbol", 3.5);
  Append(u"second", u"Arial", 7.0);
  struct Case {
    int index;
    RunSeen expected;
  };
  const Case cases[] = {
      {-1, {"first", "Symbol", 9 * 0.3527}},   // 0 and below: the first run
      {0, {"first", "Symbol", 9 * 0.3527}},
      {1, {"second", "Arial", 19 * 0.3527}},
      {2, {"", "", 0}},                        // Count and beyond: empty
      {99, {"", "", 0}},
  };
  for (const Case& c : cases) {
    const RunSeen seen = Get(c.index);
    EXPECT_EQ(seen.text, c.expected.text) << c.index;
    EXPECT_EQ(seen.font, c.expected.font) << c.index;
    EXPECT_NEAR(seen.height, c.expected.height, 1e-12) << c.index;
  }
  // The empty strings are strings, not nulls.
  ks::Bstr t, f;
  double h = 0;
  ASSERT_EQ(text_->GetTextProperties(5, t.Out(), f.Out(), &h), S_OK);
  EXPECT_FALSE(t.IsNull());
  EXPECT_FALSE(f.IsNull());
}

TEST_F(PmiTextTest, NewRunDefaults) {
  Append(nullptr, nullptr, 3.5);
  const RunSeen seen = Get(0);
  EXPECT_EQ(seen.text, "");
  EXPECT_EQ(seen.font, "Arial");
  EXPECT_NEAR(seen.height, 3.1743, 1e-12);
  double r = 0, g = 0, b = 0;
  ASSERT_EQ(text_->GetRGB(0, &r, &g, &b), S_OK);
  EXPECT_EQ(r, 1.0);
  EXPECT_EQ(g, 1.0);
  EXPECT_EQ(b, 1.0);
  VARIANT_BOOL eol = VARIANT_TRUE;
  ASSERT_EQ(text_->get_EndOfLine(0, &eol), S_OK);
  EXPECT_EQ(eol, VARIANT_FALSE);
}

TEST_F(PmiTextTest, FontNamesAreCutAt31Characters) {
  const std::u16string thirtyOne(31, u'F');
  Append(u"t", (thirtyOne + u"GH").c_str());
  Append(u"t", thirtyOne.c_str());
  Append(u"t", u"");
  EXPECT_EQ(Get(0).font, std::string(31, 'F'));
  EXPECT_EQ(Get(1).font, std::string(31, 'F'));
  EXPECT_EQ(Get(2).font, "");
}

// Every size from 1 to 200 points, written as the XML writer writes it
// ("%4.8f" of the millimetres) and read back, gives its own points again.
TEST_F(PmiTextTest, HeightsWrittenAndReadBackKeepTheirPoints) {
  for (int points = 1; points <= 200; ++points) {
    char written[64];
    std::snprintf(written, sizeof written, "%4.8f", pmi::PointsToHeight(points));
    int back = 0;
    ASSERT_TRUE(pmi::HeightToPoints(std::strtod(written, nullptr), &back));
    EXPECT_EQ(back, points) << written;
  }
}

TEST_F(PmiTextTest, HeightsTruncateTowardZero) {
  struct Case {
    double millimetres;
    int points;
  };
  const Case cases[] = {{3.5, 9},      {0.3527, 1}, {0.35, 0},      {0.0, 0},
                        {-3.5, -9},    {-0.35, 0},  {0.7053, 1},     {16.5769, 47}};
  for (const Case& c : cases) {
    int points = 12345;
    ASSERT_TRUE(pmi::HeightToPoints(c.millimetres, &points)) << c.millimetres;
    EXPECT_EQ(points, c.points) << c.millimetres;
  }
  // A height whose points fit no 32-bit count is refused and adds no run.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e12}) {
    int index = -1;
    EXPECT_EQ(text_->Append(ks::Bstr(u"x"), nullptr, bad, &index), E_INVALIDARG) << bad;
    EXPECT_EQ(text_->SetTextProperties(0, ks::Bstr(u"x"), nullptr, bad), E_INVALIDARG) << bad;
  }
  EXPECT_EQ(Count(), 0);
}

// EndOfLine and the colour address one run: 0 and below the first, an
// index past the last none (E_INVALIDARG, nothing touched).
TEST_F(PmiTextTest, RunMembersAddressOneRun) {
  struct Case {
    int index;
    HRESULT expected;
    int run;  // the run changed, -1 none
  };
  const Case cases[] = {{-3, S_OK, 0}, {0, S_OK, 0}, {1, S_OK, 1}, {2, E_INVALIDARG, -1}, {7, E_INVALIDARG, -1}};
  for (const Case& c : cases) {
    text_ = ks::MakeComObject<pmi::KS_PMIText>();
    Append(u"a");
    Append(u"b");
    EXPECT_EQ(text_->put_EndOfLine(c.index, VARIANT_TRUE), c.expected) << c.index;
    EXPECT_EQ(text_->SetRGB(c.index, 0.5, 0.25, 0.0), c.expected) << c.index;
    VARIANT_BOOL eol = static_cast<VARIANT_BOOL>(7);
    double r = 9, g = 9, b = 9;
    EXPECT_EQ(text_->get_EndOfLine(c.index, &eol), c.expected) << c.index;
    EXPECT_EQ(text_->GetRGB(c.index, &r, &g, &b), c.expected) << c.index;
    if (c.expected == S_OK) {
      EXPECT_EQ(eol, VARIANT_TRUE);
      EXPECT_EQ(r, 0.5);
      EXPECT_EQ(g, 0.25);
      EXPECT_EQ(b, 0.0);
    } else {
      EXPECT_EQ(eol, 7) << "an unnamed run gives nothing back";
      EXPECT_EQ(r, 9);
    }
    for (int run = 0; run < 2; ++run) {
      ASSERT_EQ(text_->get_EndOfLine(run, &eol), S_OK);
      EXPECT_EQ(eol, run == c.run ? VARIANT_TRUE : VARIANT_FALSE) << c.index << " run " << run;
    }
  }
  // An empty text has no run to address.
  text_ = ks::MakeComObject<pmi::KS_PMIText>();
  EXPECT_EQ(text_->put_EndOfLine(0, VARIANT_TRUE), E_INVALIDARG);
  EXPECT_EQ(text_->SetRGB(0, 0, 0, 0), E_INVALIDARG);
}

TEST_F(PmiTextTest, NullOutPointersAreRefused) {
  Append(u"a");
  ks::Bstr t, f;
  double h = 0, r = 0;
  EXPECT_EQ(text_->GetTextProperties(0, nullptr, f.Out(), &h), E_POINTER);
  EXPECT_EQ(text_->GetTextProperties(0, t.Out(), nullptr, &h), E_POINTER);
  EXPECT_EQ(text_->GetTextProperties(0, t.Out(), f.Out(), nullptr), E_POINTER);
  EXPECT_EQ(text_->Append(ks::Bstr(u"b"), nullptr, 1.0, nullptr), E_POINTER);
  EXPECT_EQ(text_->Count(nullptr), E_POINTER);
  EXPECT_EQ(text_->get_EndOfLine(0, nullptr), E_POINTER);
  EXPECT_EQ(text_->GetRGB(0, &r, nullptr, &r), E_POINTER);
  EXPECT_EQ(Count(), 1) << "a refused Append adds nothing";
}

}  // namespace
