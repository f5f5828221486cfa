// The bounding-box markup on the host's real kernel: the box of a part in
// world and frame coordinates, a box read with its corners only, a node
// whose box is empty, dragging one label, the element round trip, the
// drawing and the print.
#include <gtest/gtest.h>

#include "markups/iks_markup_bound_box.h"
#include "markups/src/kinds/markup_bound_box.h"
#include "markups/tests/markup_fixture.h"
#include "viewer3d/ivel_vector_callback.h"

namespace {

// Drives a bounding-box markup through the in-process graph and host, and checks its label text,
// its corner and label coordinates, its element, its pixels and its printed lines. The fixture
// adds a part to the host, gives the part's node to a new markup, and casts the interface to the
// implementation where a test needs label places or corners. Text is read back through the
// interface, so it reflects whatever box the markup holds at that moment. Drawing, dragging and
// printing need the markup inserted in the graph first; the text and element tests work without
// that.
class BoundBoxPrintRecorder : public ks::ComObject<BoundBoxPrintRecorder, IVel_VectorCallback> {
 public:
  HRESULT STDMETHODCALLTYPE AddPolyline(int n, const double* points, const double*, int, int width) override {
    // The points arrive as n consecutive x, y, z triples, hence 3 * n doubles. Copying them keeps
    // the record independent of the caller's buffer once the call returns.
    lines.push_back({n, width, std::vector<double>(points, points + 3 * n)});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddText(const WCHAR*, const WCHAR*, int, const double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetScale(float) override { return E_NOTIMPL; }
  struct Line {
    int count, width;
    std::vector<double> xyz;
  };
  std::vector<Line> lines;
};

class MarkupBoundBoxTest : public MarkupTest {
 protected:
  // Creates the markup by kind name and asks it for the box interface. Failure is reported with
  // EXPECT because the method returns a value, so callers can receive null and must check before
  // using it.
  ks::ComPtr<IKS_MarkupBoundBox> NewBox(const char16_t* kind = u"boundbox") {
    ks::ComPtr<IUnknown> made;
    EXPECT_EQ(graph->CreateMarkup(ks::Bstr(kind), &made), S_OK);
    return As<IKS_MarkupBoundBox>(made.Get());
  }
  static ombra::KS_MarkupBoundBox* Impl(IKS_MarkupBoundBox* b) {
    // The cast goes through ks::Dual because that is the base through which the implementation
    // carries the interface. It is valid only for an object that really is a KS_MarkupBoundBox in
    // this process, which the fixture's own graph provides.
    return static_cast<ombra::KS_MarkupBoundBox*>(static_cast<ks::Dual<IKS_MarkupBoundBox>*>(b));
  }
  static std::u16string Text(IKS_MarkupBoundBox* b) {
    ks::Bstr text;
    b->get_text(text.Out());
    return text.Str();
  }
  // Adds a part, hands its node to a new markup and optionally returns the part's id. The markup
  // is not inserted in the graph, so a test that draws or prints must do that itself.
  ks::ComPtr<IKS_MarkupBoundBox> BoxOfPart(const GP_Point<double>& low, const GP_Point<double>& high,
                                           std::u16string* guid = nullptr) {
    std::u16string id;
    EXPECT_TRUE(host->AddBox(low, high, &id));
    if (guid) *guid = id;
    ks::ComPtr<IKS_MarkupBoundBox> box = NewBox();
    if (box) box->SetNode(host->Node(id).Get());
    return box;
  }
  static void ExpectPoint(const GP_Point<double>& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-4);
    EXPECT_NEAR(p.y, y, 1e-4);
    EXPECT_NEAR(p.z, z, 1e-4);
  }
};

TEST_F(MarkupBoundBoxTest, APartsBoxGivesTheThreeExtentsAndTheDefaultLabelPlaces) {
  ks::ComPtr<IKS_MarkupBoundBox> box = BoxOfPart({0, 0, 0}, {12, 3.5, 7.25});
  ASSERT_TRUE(box);
  EXPECT_EQ(Text(box.Get()), u"[Dx=12.00 mm][Dy=3.50 mm][Dz=7.25 mm]");
  ombra::KS_MarkupBoundBox* impl = Impl(box.Get());
  EXPECT_TRUE(impl->IsComplete());
  // The diagonals set how far the labels stand off. Here hypot(12, 3.5) is 12.5, so the X label
  // sits 1.25 below the edge's middle at (6, 0, 0); hypot(7.25, 3.5) is about 8.05, which moves
  // the Y and Z labels about 0.81 outwards along x.
  const double dx = std::hypot(12.0, 3.5), dz = std::hypot(7.25, 3.5);
  ExpectPoint(impl->LabelPosition(0), 6, 0, -0.1 * dx);
  ExpectPoint(impl->LabelPosition(1), 12 + 0.1 * dz, 1.75, 0);
  ExpectPoint(impl->LabelPosition(2), -0.1 * dz, 0, 3.625);
  // The offsets run from the dimensioned edges' middles to the labels.
  ExpectPoint(GP_Point<double>() + impl->LabelOffset(0), 0, 0, -0.1 * dx);
  ks::Bstr type;
  box->GetType(type.Out());
  EXPECT_EQ(type.Str(), u"boundbox");
  EXPECT_TRUE(NewBox(u"SceneExtents"));
}

TEST_F(MarkupBoundBoxTest, WithAFrameTheBoxIsTheNodesBoxInThatFrame) {
  std::u16string guid;
  ASSERT_TRUE(host->AddBox({0, 0, 0}, {12, 3.5, 7.25}, &guid));
  ks::ComPtr<IKS_ReferenceFrame> frame = host->AddReferenceFrame(u"turned", {1, 2, 3}, {0, 1, 0}, {-1, 0, 0});
  ks::ComPtr<IKS_MarkupBoundBox> box = NewBox();
  VARIANT_BOOL ok = VARIANT_FALSE;
  box->SetReferenceFrame(As<IDispatch>(frame.Get()).Get(), &ok);
  ASSERT_EQ(ok, VARIANT_TRUE);
  box->SetNode(host->Node(guid).Get());
  // Frame x runs along world y: the extents swap X and Y.
  EXPECT_EQ(Text(box.Get()), u"[Dx=3.50 mm][Dy=12.00 mm][Dz=7.25 mm]");
  ombra::KS_MarkupBoundBox* impl = Impl(box.Get());
  // World (0, 0, 0) less the origin is (-1, -2, -3), which reads (-2, 1, -3) on the turned axes;
  // the far corner reads (1.5, -11, 4.25). The minimum is taken per axis, so it mixes both
  // corners.
  ExpectPoint(impl->FrameMin(), -2, -11, -3);
  // The world corners are the frame corners taken back.
  ExpectPoint(impl->WorldMin(), 12, 0, 0);
  // The corners are not sorted again in world axes: WorldMin has x = 12 while WorldMax has x = 0.
  // Code that uses them must not assume that min is below max once a frame is attached.
  ExpectPoint(impl->WorldMax(), 0, 3.5, 7.25);
}

TEST_F(MarkupBoundBoxTest, ANodeWithAnEmptyBoxKeepsThePreviousBox) {
  ks::ComPtr<IKS_MarkupBoundBox> box = BoxOfPart({0, 0, 0}, {12, 3.5, 7.25});
  box->SetNode(host->Node(u"{00000000-0000-0000-0000-000000000009}").Get());
  EXPECT_EQ(Text(box.Get()), u"[Dx=12.00 mm][Dy=3.50 mm][Dz=7.25 mm]");
  // Without IKS_Node only the change is recorded.
  ks::ComPtr<IKS_ReferenceFrame> notANode = host->AddReferenceFrame(u"f", {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  // The success code does not tell whether the box changed, so the text is read again to show that
  // the old extents stand.
  EXPECT_EQ(box->SetNode(notANode.Get()), S_OK);
  EXPECT_EQ(Text(box.Get()), u"[Dx=12.00 mm][Dy=3.50 mm][Dz=7.25 mm]");
}

TEST_F(MarkupBoundBoxTest, TheElementRoundTripsWithThePathAndResolvesTheNode) {
  std::u16string guid;
  ks::ComPtr<IKS_MarkupBoundBox> box = BoxOfPart({1, 2, 3}, {4, 6, 8}, &guid);
  // Moves the Y label far from its default place, whose x would be 4 + 0.1 * hypot(5, 4), about
  // 4.64. A reading that recomputed the place could therefore not pass for the stored 9.
  box->SetYPosition(9, 9, 9);
  ks::Bstr xml;
  ASSERT_EQ(box->GetXML(xml.Out()), S_OK);
  ks::Bstr path;
  host->Node(guid)->get_Path(path.Out());
  EXPECT_NE(xml.Str().find(u"<ks:GEOMETRY>" + path.Str() + u"</ks:GEOMETRY>"), std::u16string::npos) << ks::ToUtf8(xml.View());
  EXPECT_NE(xml.Str().find(u"<ks:MINPOINT>1.00000000 2.00000000 3.00000000</ks:MINPOINT>"), std::u16string::npos);
  ks::ComPtr<IKS_MarkupBoundBox> copy = NewBox();
  ASSERT_EQ(copy->loadXML(xml.Get()), S_OK);
  // The stored corners and the part's own box both give 3, 4 and 5, so this text does not show
  // which one was used. The node check that follows is what proves the path was resolved.
  EXPECT_EQ(Text(copy.Get()), u"[Dx=3.00 mm][Dy=4.00 mm][Dz=5.00 mm]");
  ks::ComPtr<IUnknown> node;
  copy->get_node(node.Put());
  ASSERT_TRUE(node);
  // The label placed by hand survives the reading.
  double y = 0;
  copy->get_YPositionX(&y);
  EXPECT_EQ(y, 9);
}

TEST_F(MarkupBoundBoxTest, ABoxReadWithItsCornersOnlyIsShownAndPrintedFromThem) {
  const char16_t* element =
      u"<ks:MARKUP xmlns:ks=\"x\" TYPE=\"boundbox\" DECIMALS=\"1\" SHOWUNIT=\"false\"><ks:GEOMETRY></ks:GEOMETRY>"
      u"<ks:MINPOINT>0 0 0</ks:MINPOINT><ks:MAXPOINT>2 4 6</ks:MAXPOINT>"
      u"<ks:POSITIONX>1 0 -1</ks:POSITIONX><ks:POSITIONY>3 2 0</ks:POSITIONY><ks:POSITIONZ>-1 0 3</ks:POSITIONZ>"
      u"</ks:MARKUP>";
  ks::ComPtr<IKS_MarkupBoundBox> box = NewBox();
  ASSERT_EQ(box->loadXML(ks::Bstr(element)), S_OK);
  // With one decimal the numbers are padded to four characters, hence the blank before 2.0. The
  // two-decimal texts elsewhere, such as 3.50, already fill that width.
  EXPECT_EQ(Text(box.Get()), u"[Dx= 2.0][Dy= 4.0][Dz= 6.0]");
  VARIANT_BOOL res = VARIANT_FALSE;
  graph->InsertMarkup(box.Get(), &res);
  // Success is reported as 1 here, not as VARIANT_TRUE, which is -1; comparing with VARIANT_TRUE
  // would fail.
  ASSERT_EQ(res, 1);
  ks::ComPtr<BoundBoxPrintRecorder> engine = ks::MakeComObject<BoundBoxPrintRecorder>();
  graph->ScanGraphicData(1, 0, 0, kWidth, kHeight, static_cast<IVel_VectorCallback*>(engine.Get()));
  // The ten-point outline, three edges, then per axis a six-point dimension
  // and its two arrowheads of four segments each.
  ASSERT_GE(engine->lines.size(), 4u + 3u * 9u);
  EXPECT_EQ(engine->lines[0].count, 10);
  EXPECT_EQ(engine->lines[0].xyz[0], 2);  // Q100 first
  // Index 0 is the outline and 1 to 3 are the edges, so 4 is the first axis's dimension line.
  EXPECT_EQ(engine->lines[4].count, 6);
  // The element written again has an empty geometry.
  ks::Bstr xml;
  box->GetXML(xml.Out());
  EXPECT_NE(xml.Str().find(u"<ks:GEOMETRY/>"), std::u16string::npos) << ks::ToUtf8(xml.View());
}

TEST_F(MarkupBoundBoxTest, DraggingTheYLabelMovesItAlone) {
  ks::ComPtr<IKS_MarkupBoundBox> box = BoxOfPart({0, 0, 0}, {12, 3.5, 7.25});
  VARIANT_BOOL res = VARIANT_FALSE;
  graph->InsertMarkup(box.Get(), &res);
  // The view reaches beyond the part on every side, because the default labels lie outside it, for
  // example at z = -1.25 and x of about 12.8.
  host->FitView({-3, -3, -3}, {15, 6, 10}, false);
  ASSERT_TRUE(host->Render());
  // The box's far corner is drawn where it is projected: the pixels there
  // differ from the frame drawn without the markups.
  double ex = 0, ey = 0;
  host->Project(GP_Point<double>(12, 3.5, 7.25), ex, ey);
  const std::vector<uint32_t> with = host->Pixels();
  ASSERT_TRUE(host->Render(false));
  const std::vector<uint32_t> without = host->Pixels();
  int changed = 0;
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy) {
      // Projected y counts from the bottom while pixel rows count from the top, so y = 0 is row
      // 239 of 240.
      const int px = int(ex) + dx, row = kHeight - 1 - (int(ey) + dy);
      if (px >= 0 && px < kWidth && row >= 0 && row < kHeight) changed += with[row * kWidth + px] != without[row * kWidth + px];
    }
  EXPECT_GT(changed, 0);
  ASSERT_TRUE(host->Render());
  ombra::KS_MarkupBoundBox* impl = Impl(box.Get());
  const GP_Point<double> x0 = impl->LabelPosition(0), z0 = impl->LabelPosition(2);
  const std::u16string text = Text(box.Get());
  ombra::Ombra_Label* y = impl->AxisLabel(1);
  const int lx = int(y->GetWindowPosition().x) + y->GetBoxWidth() / 2;
  const int ly = int(y->GetWindowPosition().y) + y->GetBoxHeight() / 2;
  VARIANT_BOOL hit = VARIANT_FALSE;
  // The hit test also chooses the label to be dragged, so it has to come before GoMouseEditing.
  ASSERT_EQ(As<IKS_Markup>(box.Get())->CheckCoordinates(lx, ly, &hit), S_OK);
  ASSERT_EQ(hit, VARIANT_TRUE);
  EXPECT_EQ(impl->EditedLabel(), 1);
  As<IKS_Markup>(box.Get())->GoMouseEditing(VARIANT_TRUE);
  const GP_Point<double> y0 = impl->LabelPosition(1);
  GP_Point<double> start(0, 0, 50);
  // The first ray passes through the label's present place and the second through a point 2
  // further along y. Asking for a move of more than 1 leaves room for where the drag depth puts
  // the label.
  impl->EvMouseMoveRay(start, GP_UnitVector<double>(y0 - start));
  impl->EvMouseMoveRay(start, GP_UnitVector<double>(y0 + GP_Vector<double>(0, 2, 0) - start));
  EXPECT_GT(impl->LabelPosition(1).y, y0.y + 1);
  ExpectPoint(impl->LabelPosition(0), x0.x, x0.y, x0.z);
  ExpectPoint(impl->LabelPosition(2), z0.x, z0.y, z0.z);
  // Dragging changes where a label stands, not what is measured, so the extents must read as
  // before.
  EXPECT_EQ(Text(box.Get()), text);
}

}  // namespace
