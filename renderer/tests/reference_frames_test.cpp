#include "renderer/src/decorations/frame_pick.h"
#include "renderer/tests/overlay_fixture.h"

namespace {

TEST(FramePick, OriginAxesAndTheirLimits) {
  // Origin at (100, 100); X along +x, Y along +y, 50 pixels; Z seen end-on.
  const ksg::WindowPoint o{100, 100};
  const ksg::WindowPoint ends[3] = {{150, 100}, {100, 150}, {100, 100}};
  struct Case {
    double x, y;
    ReferenceFrame_Picking expected;
  };
  const Case cases[] = {
      {103.9, 100, KSG_RF_PICKORG}, {104, 100, KSG_RF_PICKX},   {100, 96.1, KSG_RF_PICKORG},
      {130, 103.9, KSG_RF_PICKX},   {130, 104, KSG_RF_PICKNONE}, {102, 140, KSG_RF_PICKY},
      {151, 100, KSG_RF_PICKNONE} /* beyond the end */,          {96, 100, KSG_RF_PICKNONE},
  };
  for (const Case& c : cases) EXPECT_EQ(ksg::PickFramePart({c.x, c.y}, o, ends), c.expected) << c.x << ", " << c.y;
  // An axis seen end-on is never picked, even at the origin's edge.
  const ksg::WindowPoint endOn[3] = {{100, 100}, {100, 100}, {100.000001, 100}};
  EXPECT_EQ(ksg::PickFramePart({104.5, 100}, o, endOn), KSG_RF_PICKNONE);
}

TEST(FramePick, FeetWithEqualSumsKeepTheFirstAxis) {
  // X runs along +x, Y along the diagonal (1, -1): from the pointer
  // (110, 0.5) both feet have x + y = 110.5 within the set's order; only X
  // keeps its candidate, though Y's foot is nearer.
  const ksg::WindowPoint o{0, 0};
  const ksg::WindowPoint ends[3] = {{200, 0}, {200, -200}, {0, 0}};
  // X's foot (110, 0) has sum 110; Y's foot (54.75, -54.75) has sum 0: Y is
  // visited first but lies far away, X is picked.
  EXPECT_EQ(ksg::PickFramePart({110, 0.5}, o, ends), KSG_RF_PICKX);
  // Two axes whose feet coincide in sum: the pointer (3, 3) - 4 px rule
  // aside - on X = (1, 0) and Y = (0, 1) from (-10, -10).
  const ksg::WindowPoint o2{-10, -10};
  const ksg::WindowPoint ends2[3] = {{90, -10}, {-10, 90}, {-10, -10}};
  // Feet (1, -10) and (-10, 1) both sum to -9: only X is a candidate, and
  // it is 11 pixels away, so nothing is picked although Y's foot would be.
  EXPECT_EQ(ksg::PickFramePart({1, 1}, o2, ends2), KSG_RF_PICKNONE);
  EXPECT_EQ(ksg::PickFramePart({1, -7}, o2, ends2), KSG_RF_PICKX);
}

using ReferenceFrames = OverlayFixture;

TEST_F(ReferenceFrames, CornerTriadSitsInTheCornerItsCodeNames) {
  ASSERT_TRUE(initialized);
  const int n = viewport->GetCornerIndicatorSize();
  struct Case {
    short code;
    int centreX, centreY;
  };
  const Case cases[] = {{1, n / 2, n / 2},
                        {2, n / 2, kHeight - n / 2},
                        {3, kWidth - n / 2, kHeight - n / 2},
                        {4, kWidth - n / 2, n / 2},
                        {7, n / 2, n / 2}};
  for (const Case& c : cases) {
    renderer->SetReferenceFrame(c.code);
    Begin();
    renderer->CloseWorld(Of(viewport.get()), VARIANT_FALSE, VARIANT_FALSE);
    End();
    // The red X axis leaves the square's centre to the right, the green Y axis upwards.
    const Box red = LitBox(2), green = LitBox(1);
    ASSERT_FALSE(red.Empty()) << c.code;
    EXPECT_NEAR(red.x0, c.centreX, 4) << c.code;
    EXPECT_GT(red.x1, c.centreX + n / 4) << c.code;
    EXPECT_NEAR(green.y0, c.centreY, 4) << c.code;
    EXPECT_GT(green.y1, c.centreY + n / 4) << c.code;
  }
  renderer->SetReferenceFrame(10);
  Begin();
  renderer->CloseWorld(Of(viewport.get()), VARIANT_FALSE, VARIANT_FALSE);
  End();
  EXPECT_TRUE(LitBox(2).Empty() || LitBox(2).x0 > n) << "units digit 0: no triad";
}

TEST_F(ReferenceFrames, PickFollowsTheDrawingProjection) {
  ASSERT_TRUE(initialized);
  Begin();
  // A unit is 8 pixels: the origin is pixel (80, 40), the X axis of length 2 ends at (96, 40).
  GP_Frame<double> frame(GP_Point<double>(0, 0, 0), GP_UnitVector<double>(1, 0, 0), GP_UnitVector<double>(0, 1, 0),
                         GP_UnitVector<double>(0, 0, 1));
  auto pick = [&](LONG x, LONG y) {
    ReferenceFrame_Picking result = KSG_RF_PICKORG;
    renderer->CheckPickOn(x, y, reinterpret_cast<LONG*>(&frame), &result, 2.0);
    return result;
  };
  EXPECT_EQ(pick(82, 41), KSG_RF_PICKORG);
  EXPECT_EQ(pick(90, 42), KSG_RF_PICKX);
  EXPECT_EQ(pick(79, 52), KSG_RF_PICKY);
  EXPECT_EQ(pick(100, 40), KSG_RF_PICKNONE);
  End();
}

}  // namespace
