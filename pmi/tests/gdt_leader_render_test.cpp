// The leader terminators of datums (a filled triangle whose base sits on
// the leader's first point) and feature control frames (an arrow head
// whose tip is that point), drawn through the real renderer of a 3D
// control in a headless host.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "pmi/src/annotations/ks_leader.h"
#include "pmi/src/kinds/ks_datum.h"
#include "pmi/src/kinds/ks_feature_control_frame.h"
#include "pmi/tests/control_host.h"
#include "pmi/tests/note_fixture.h"
#include "pmi/tests/red_frame.h"

namespace {

using pmi_test::ControlHost;

class GdtLeaderRender : public pmi_test::ComTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host_.Start());
    ks::ComPtr<IDispatch> graphics;
    host_.control->get_KSGraphics(graphics.Put());
    ASSERT_TRUE(graphics);
    graphics->QueryInterface(ks::IidOf<IKSGraphics>(), renderer_.PutVoid());
    ASSERT_TRUE(renderer_);
  }
  void TearDown() override { renderer_.Reset(); }

  // A text of one run whose height makes the terminators large (h ≈ 19
  // model units, which are window pixels here).
  static ks::ComPtr<IKS_PMIText> TallText(const char16_t* body) {
    auto text = ks::MakeComObject<pmi::KS_PMIText>();
    int index = 0;
    text->Append(ks::Bstr(body), ks::Bstr(u"Arial"), 60.0, &index);
    return ks::ComPtr<IKS_PMIText>(text.Get());
  }
  // Adds a leader of these points.
  static void AddLeader(pmi::KS_Annotation& annotation, std::vector<_KS_PointStruct> points) {
    ks::ComPtr<IKS_Leaders> leaders;
    annotation.get_Leaders(leaders.Put());
    ASSERT_TRUE(leaders);
    auto leader = ks::MakeComObject<pmi::KS_Leader>();
    leader->AddLeader(points.data(), int(points.size()));
    ASSERT_EQ(leaders->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_Leader*>(leader.Get())))), S_OK);
  }
  // Links and lays the annotation out at (200, 180) on the window's axes.
  void Place(pmi::KS_Annotation& annotation) {
    annotation.put_Position({200, 180, 0});
    annotation.SetOrbisLink(host_.control.Get());
    ASSERT_EQ(annotation.InitializeRendering({200, 180, 0}, {1, 0, 0}, {0, 1, 0}, PMIAlignLeft, PMIAlignTop), S_OK);
  }
  // One frame of the annotation drawn in red; rows from the bottom.
  std::vector<uint8_t> Frame(pmi::KS_Annotation& annotation) {
    return pmi_test::RedFrame(renderer_.Get(), annotation, ControlHost::kWidth, ControlHost::kHeight, true);
  }
  // The brightest red over a window rectangle (y up).
  static int Red(const std::vector<uint8_t>& frame, double x0, double y0, double x1, double y1) {
    return pmi_test::PeakRed(frame, ControlHost::kWidth, ControlHost::kHeight, x0, y0, x1, y1);
  }

  pmi_test::ControlHost host_;
  ks::ComPtr<IKSGraphics> renderer_;
};

// The leader runs from (100, 100) to the right; off its line, above it.
TEST_F(GdtLeaderRender, ADatumTriangleSitsOnTheFirstPointAndPointsAlongTheLeader) {
  auto datum = ks::MakeComObject<pmi::KS_Datum>();
  datum->put_DatumType(ReferenceDatum);
  datum->put_UpText(TallText(u"A").Get());
  const double h = datum->GetTextHeight();
  ASSERT_GT(h, 15.0);
  AddLeader(*datum, {{100, 100, 0}, {260, 100, 0}});
  Place(*datum);
  const auto frame = Frame(*datum);
  EXPECT_GT(Red(frame, 100 + 0.5 * h, 100 + 0.5 * h, 100 + h, 100 + 0.8 * h), 100) << "inside the triangle";
  EXPECT_EQ(Red(frame, 100 - h, 100 + 0.5 * h, 100 - 0.5 * h, 100 + 0.8 * h), 0) << "behind the first point";

  // A leader of one point: the triangle points towards the attach point.
  auto single = ks::MakeComObject<pmi::KS_Datum>();
  single->put_DatumType(ReferenceDatum);
  single->put_UpText(TallText(u"A").Get());
  AddLeader(*single, {{100, 100, 0}});
  Place(*single);
  const pmi::Point attach = single->GetLeaderAttachPoint({100, 100, 0});
  ASSERT_GT(attach.x, 120.0) << "the cell lies to the right and above";
  const pmi::Vector u = pmi::NormalizedOrZero(attach - pmi::Point{100, 100, 0});
  const pmi::Point inside = pmi::Point{100, 100, 0} + u * h;
  const auto one = Frame(*single);
  EXPECT_GT(Red(one, inside.x - 2, inside.y - 2, inside.x + 3, inside.y + 3), 100);
}

TEST_F(GdtLeaderRender, TwoLeadersOrNoneDrawNoTriangle) {
  for (int leaders : {0, 2}) {
    auto datum = ks::MakeComObject<pmi::KS_Datum>();
    datum->put_DatumType(ReferenceDatum);
    datum->put_UpText(TallText(u"A").Get());
    const double h = datum->GetTextHeight();
    for (int i = 0; i < leaders; ++i) AddLeader(*datum, {{100, 100.0 - 40 * i, 0}, {260, 100.0 - 40 * i, 0}});
    Place(*datum);
    const auto frame = Frame(*datum);
    EXPECT_EQ(Red(frame, 100 + 0.5 * h, 100 + 0.5 * h, 100 + h, 100 + 0.8 * h), 0) << leaders << " leaders";
  }
}

TEST_F(GdtLeaderRender, AFrameArrowHasItsTipOnTheFirstPointAwayFromTheSecond) {
  auto frame = ks::MakeComObject<pmi::KS_FeatureControlFrame>();
  int row = 0;
  frame->AddRow(&row);
  frame->put_type(row, FCFFlatness);
  frame->put_Value(row, TallText(u"0.1").Get());
  const double h = frame->GetTextHeight();
  ASSERT_GT(h, 15.0);
  AddLeader(*frame, {{100, 100, 0}, {260, 100, 0}});
  Place(*frame);
  const auto pixels = Frame(*frame);
  // The head widens from its tip at (100, 100) to a base 1.0 h wide at
  // 2.4 h along the leader; the leader line itself is about a pixel wide.
  EXPECT_GT(Red(pixels, 100 + 1.6 * h, 103, 100 + 2.3 * h, 105), 100) << "the head's body, off the line";
  EXPECT_EQ(Red(pixels, 100 - 2.3 * h, 95, 100 - 1.6 * h, 105), 0) << "nothing beyond the tip";
  auto two = ks::MakeComObject<pmi::KS_FeatureControlFrame>();
  two->AddRow(&row);
  two->put_Value(row, TallText(u"0.1").Get());
  AddLeader(*two, {{100, 100, 0}, {260, 100, 0}});
  AddLeader(*two, {{100, 60, 0}, {260, 60, 0}});
  Place(*two);
  EXPECT_EQ(Red(Frame(*two), 100 + 1.6 * h, 103, 100 + 2.3 * h, 105), 0) << "two leaders: no head";
}

}  // namespace
