// The appearance record and the per-instance appearance stacks of elements.
#include <gtest/gtest.h>

#include "kernel/src/parts/vantre_appearance.h"
#include "kernel/src/parts/vantre_polyline.h"

namespace {

const ks::wstring kA = u"{AAAAAAAA-0000-0000-0000-000000000000}";
const ks::wstring kB = u"{BBBBBBBB-0000-0000-0000-000000000000}";

// t is the share of the second colour, so at 1.0 the third row gives that colour whole. Equal
// words come back untouched, while a real blend clears the high byte.
TEST(VantreAppearanceTest, BlendColorRoundsHalfDownAndKeepsEqualWords) {
  struct Case {
    uint32_t a, b;
    double t;
    uint32_t expected;
  } cases[] = {
      {0xFF123456, 0xFF123456, 0.3, 0xFF123456},  // equal: bit for bit, high byte included
      {0xFF000000, 0x00000001, 0.5, 0x00000000},  // 0.5 rounds down, high byte cleared
      {0x000000FF, 0x00FF0000, 1.0, 0x00FF0000},
      {0x00000000, 0x00C86432, 0.5, 0x00643219},  // per channel: 25, 50, 100
  };
  for (const Case& c : cases)
    EXPECT_EQ(VantreAppearance::BlendColor(c.a, c.b, c.t), c.expected) << std::hex << c.a << " " << c.b;
}

TEST(VantreAppearanceTest, BlendFadesAnEntityOutUntilItTakesTheTargetMode) {
  VantreAppearance shown, hidden;
  shown.Transparency = 1.0f;
  hidden.RenderMode &= ~VantreAppearance::kShown;
  hidden.Transparency = 1.0f;
  hidden.Background = 0x111111;

  // The hidden side counts as opacity 0 although its own Transparency is 1: at 0.95 what is left
  // is 1 x (1 - 0.95) = 0.05. The mode does not blend; it switches to the target's between 0.95
  // and 0.96.
  VantreAppearance mid;
  mid.Blend(shown, hidden, 0.95);
  EXPECT_EQ(mid.RenderMode, shown.RenderMode);
  EXPECT_NEAR(mid.Transparency, 0.05f, 1e-6);
  EXPECT_EQ(mid.Background, VantreAppearance().Background);  // never mixed

  mid.Blend(shown, hidden, 0.96);
  EXPECT_EQ(mid.RenderMode, hidden.RenderMode);

  // In this direction the shown mode is there from the start and the opacity grows with t: 0.25 x
  // 1. mid still holds the hidden mode from the call before, so Blend has to replace it.
  mid.Blend(hidden, shown, 0.25);  // fades in
  EXPECT_TRUE(mid.RenderMode & VantreAppearance::kShown);
  EXPECT_NEAR(mid.Transparency, 0.25f, 1e-6);
}

TEST(VantreAppearanceTest, StoredFormsRoundTripAndRefuseTruncatedData) {
  VantreAppearance look;
  look.External = 0x11223344;
  look.RenderMode |= 0x80;
  look.ViewingType = 0x0102;
  look.SecondName = u"Steel";
  std::vector<uint8_t> full;
  VantreAppearance().WriteRecord(full);
  // The name is stored as UTF-16: nine characters and the zero take 20 bytes, and 30 + 4 + 20 + 4
  // + 2 = 60.
  EXPECT_EQ(full.size(), 60u);  // 30 + 4 + "KSDefault" with its zero + 4 + 2
  full.clear();
  look.WriteRecord(full);

  VantreAppearance read;
  const uint8_t* cursor = full.data();
  ASSERT_TRUE(read.ReadRecord(cursor, full.data() + full.size()));
  EXPECT_EQ(cursor, full.data() + full.size());
  EXPECT_EQ(read.External, 0x11223344u);
  EXPECT_EQ(read.RenderMode, look.RenderMode);  // the full form keeps 0x80
  EXPECT_EQ(read.ViewingType, 0x0102);
  EXPECT_EQ(read.SecondName, u"Steel");
  EXPECT_FLOAT_EQ(read.Transparency, 0.99f);

  // The short form reads the same bytes but stops after the first 30, and it drops bit 0x80 from
  // the mode.
  cursor = full.data();
  ASSERT_TRUE(read.ReadShortRecord(cursor, full.data() + full.size()));
  EXPECT_EQ(cursor - full.data(), 30);
  EXPECT_EQ(read.RenderMode, look.RenderMode & ~0x80u);

  // The cuts leave no data, one byte less than the fixed 30, one byte less than the four that
  // follow, and a record without its last byte. A refused read must move neither the cursor nor
  // any value already decoded, so the caller can try another form from the same place.
  for (size_t cut : {size_t(0), size_t(29), size_t(33), full.size() - 1}) {
    VantreAppearance untouched;
    cursor = full.data();
    EXPECT_FALSE(untouched.ReadRecord(cursor, full.data() + cut)) << cut;
    EXPECT_EQ(cursor, full.data());
    EXPECT_EQ(untouched.External, VantreAppearance().External);
  }
}

// Mask bit 0x01 takes the external colour, 0x02 the internal one and 0x20 the opacity; the rest
// keeps its default. A colour is too dark only if no channel reaches 0x28, so 0x280000 stays
// although green and blue are zero.
TEST(VantreAppearanceTest, SetColorsAppliesTheMaskAndTheDarkColourRule) {
  struct Case {
    uint32_t colour, mask, external, internal;
    float opacity;
  } cases[] = {
      {0x101010, 0x01, 0x282828, 0x00D700, 0.99f},  // too dark: lightened
      {0x280000, 0x01, 0x280000, 0x00D700, 0.99f},  // one channel at 0x28 stays
      {0x123456, 0x02, 0xD7D700, 0x123456, 0.99f},
      {0x123456, 0x20, 0xD7D700, 0x00D700, 0.5f},
      {0x123456, 0x00, 0xD7D700, 0x00D700, 0.99f},
  };
  for (const Case& c : cases) {
    VantrePolyLine element;
    element.SetColors(kA, c.colour, c.colour, c.colour, c.colour, c.colour, 0.5f, c.mask);
    EXPECT_TRUE(element.HasInstance(kA));  // even mask 0 leaves an entry
    const VantreAppearance& look = element.GetAppearance(kA);
    EXPECT_EQ(look.External, c.external) << std::hex << c.colour << " mask " << c.mask;
    EXPECT_EQ(look.Internal, c.internal);
    EXPECT_FLOAT_EQ(look.Transparency, c.opacity);
  }
}

TEST(VantreAppearanceTest, StacksPushPopAndNeverLoseTheBottomRecord) {
  VantrePolyLine element;
  element.PushAppearance(kA);  // unknown key: one default record only
  EXPECT_EQ(element.StackDepth(kA), 1u);
  element.PopAppearance(kA);
  EXPECT_EQ(element.StackDepth(kA), 1u);

  // 0x80 goes into the bottom record and the push copies it, so clearing kShown touches the copy
  // alone. The first pop uncovers the bottom record and the second changes nothing.
  element.SetRenderFlags(kA, 0x80);
  element.PushAppearance(kA);
  element.ClearRenderFlags(kA, VantreAppearance::kShown);
  EXPECT_EQ(element.GetRenderFlags(kA), (VantreAppearance::kDefaultRenderMode | 0x80) & ~VantreAppearance::kShown);
  element.PopAppearance(kA);
  element.PopAppearance(kA);
  EXPECT_EQ(element.GetRenderFlags(kA), VantreAppearance::kDefaultRenderMode | 0x80);
}

TEST(VantreAppearanceTest, CheckRenderFlagsAgreesAcrossElements) {
  VantrePolyLine set1, set2, clear;
  clear.ClearRenderFlags(kA, VantreAppearance::kShown);
  // -1 means that no element has been asked yet. The first one stores its answer, and later ones
  // return whether they agree; a disagreement leaves the stored state as it was.
  int state = -1;
  EXPECT_TRUE(set1.CheckRenderFlags(kA, VantreAppearance::kShown, state));
  EXPECT_EQ(state, 1);
  EXPECT_TRUE(set2.CheckRenderFlags(kA, VantreAppearance::kShown, state));
  EXPECT_FALSE(clear.CheckRenderFlags(kA, VantreAppearance::kShown, state));
  EXPECT_EQ(state, 1);
}

TEST(VantreAppearanceTest, RekeyAndCopyMoveLooksBetweenInstances) {
  VantrePolyLine element;
  element.RekeyInstance(kA, kB);  // no entries at all: nothing happens
  EXPECT_EQ(element.InstanceCount(), 0u);

  // Mask 0x23 is 0x01, 0x02 and 0x20 together: both colours and the opacity.
  element.SetColors(kA, 0x123456, 0x654321, 0, 0, 0, 0.5f, 0x23);
  element.PushAppearance(kA);
  element.CopyColorsToInstance(kA, kB);
  EXPECT_EQ(element.GetAppearance(kB).External, 0x123456u);
  EXPECT_EQ(element.GetAppearance(kB).Internal, 0x654321u);
  EXPECT_FLOAT_EQ(element.GetAppearance(kB).Transparency, 0.5f);

  element.SetColors(kB, 0x777777, 0, 0, 0, 0, 0, 0x01);
  // kA keeps its depth of two; its top record takes the look of kB, whose entry is removed.
  element.RekeyInstance(kB, kA);  // only the top is carried over
  EXPECT_FALSE(element.HasInstance(kB));
  EXPECT_EQ(element.StackDepth(kA), 2u);
  EXPECT_EQ(element.GetAppearance(kA).External, 0x777777u);

  // Moving an entry and then erasing the old key would lose it when both keys are the same.
  element.RekeyInstance(kA, kA);  // the same key keeps its entry
  EXPECT_TRUE(element.HasInstance(kA));
}

}  // namespace
