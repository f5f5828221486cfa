// The free-edge markup: the chain's measures (length, fitted plane, slot
// centre) as tables, the label and the element, and the picking sequence
// over the real kernel's edge chains on the host (the rim of an open box
// grown edge by edge, or built in its plane for a slot).
#include <chrono>
#include <cmath>

#include "kernel/ivantre_edge.h"
#include "markups/host/src/host_free_edge.h"
#include "markups/iks_markup_free_edge.h"
#include "markups/src/kinds/free_edge_geometry.h"
#include "markups/src/kinds/markup_free_edge.h"
#include "markups/tests/markup_fixture.h"
#include "platform/com/safearray.h"
#include "viewer3d/iorbis.h"

namespace {

using Chain = std::vector<GP_Point<double>>;

// Closed chains repeat their first point as the last one. This square has side 10 and lies in the
// plane z = 5, so its perimeter is 40 and its centre is (5, 5, 5), the numbers most tables below
// rely on.
const Chain kSquare = {{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}, {0, 0, 5}};

// Compares each coordinate on its own with an absolute tolerance of 1e-9. The checks are
// non-fatal, so one wrong coordinate does not hide the others, and what names the failing case.
void ExpectPoint(const GP_Point<double>& p, double x, double y, double z, const char* what) {
  EXPECT_NEAR(p.x, x, 1e-9) << what;
  EXPECT_NEAR(p.y, y, 1e-9) << what;
  EXPECT_NEAR(p.z, z, 1e-9) << what;
}

TEST(MarkupFreeEdgeGeometry, LengthHasNoClosingSegment) {
  // The open L measures 10 + 10 = 20. Joining its ends would add about 14.14. The square reaches
  // 40 only because its repeated first point supplies the fourth side.
  EXPECT_EQ(ombra::ChainLength({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), 20);
  EXPECT_EQ(ombra::ChainLength(kSquare), 40);
  // With fewer than two points there is no segment to add, so the length is zero, not an error.
  EXPECT_EQ(ombra::ChainLength({{1, 2, 3}}), 0);
  EXPECT_EQ(ombra::ChainLength({}), 0);
}

TEST(MarkupFreeEdgeGeometry, FittedPlanes) {
  struct Case {
    const char* name;
    Chain points;
    ombra::EdgePlane plane;
  };
  // The normal is the unscaled cross product of two directions from the first point. For the
  // square that is (10, 0, 0) x (10, 10, 0) = (0, 0, 100), and d = -100 * 5 = -500. Chains that
  // define no plane get the default z = 0. In the last row (0, 1, 0) is the first point off the
  // line and gives (0, 0, 1); the later (0, 0, 7) has no say.
  const Case cases[] = {
      {"two points", {{0, 0, 0}, {1, 1, 1}}, {0, 0, 1, 0}},
      {"the square, not normalised", kSquare, {0, 0, 100, -500}},
      {"collinear, turning back", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {0.05, 0, 0}}, {0, 0, 1, 0}},
      {"straight within 1e-8 radians, either sense", {{0, 0, 0}, {1, 0, 0}, {2, 1e-12, 0}, {-3, 1e-12, 0}}, {0, 0, 1, 0}},
      {"the first point off the line decides", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 7}}, {0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    const ombra::EdgePlane p = ombra::FitEdgePlane(c.points);
    // Coefficients are compared one by one without normalising, so a plane that is geometrically
    // equal but flipped or scaled fails here.
    EXPECT_NEAR(p.a, c.plane.a, 1e-9) << c.name;
    EXPECT_NEAR(p.b, c.plane.b, 1e-9) << c.name;
    EXPECT_NEAR(p.c, c.plane.c, 1e-9) << c.name;
    EXPECT_NEAR(p.d, c.plane.d, 1e-9) << c.name;
  }
}

TEST(MarkupFreeEdgeGeometry, SlotCentresByTheNormalsDirection) {
  // The four chains are closed rectangles in the planes y = 3, x = 7, x + y = 10 and z = x.
  // Between them they need different coordinate pairs to measure an area: the walls and the
  // slanted one have no extent when seen along Z.
  const Chain wallXZ = {{0, 3, 0}, {4, 3, 0}, {4, 3, 2}, {0, 3, 2}, {0, 3, 0}};
  const Chain wallYZ = {{7, 0, 0}, {7, 6, 0}, {7, 6, 2}, {7, 0, 2}, {7, 0, 0}};
  const Chain slanted = {{10, 0, 0}, {0, 10, 0}, {0, 10, 4}, {10, 0, 4}, {10, 0, 0}};
  const Chain tilted = {{0, 0, 0}, {2, 0, 2}, {2, 2, 2}, {0, 2, 0}, {0, 0, 0}};
  struct Case {
    const char* name;
    Chain points;
    ombra::EdgePlane plane;
    GP_Point<double> centre;
  };
  // The centre must not depend on the sign or the length of the normal, so the square is tried
  // with +Z, -Z and the raw fitted (0, 0, 100). A chain that encloses no area has nothing to
  // divide by, and the expected answer is the origin.
  const Case cases[] = {
      {"normal along +Z", kSquare, {0, 0, 1, -5}, {5, 5, 5}},
      {"normal along -Z", kSquare, {0, 0, -1, 5}, {5, 5, 5}},
      {"a fitted normal along Z", kSquare, {0, 0, 100, -500}, {5, 5, 5}},
      {"normal along +Y", wallXZ, {0, 1, 0, -3}, {2, 3, 1}},
      {"normal along -Y", wallXZ, {0, -1, 0, 3}, {2, 3, 1}},
      {"normal along X", wallYZ, {1, 0, 0, -7}, {7, 3, 1}},
      {"parallel to Z", slanted, {1, 1, 0, -10}, {5, 5, 2}},
      {"tilted", tilted, {-1, 0, 1, 0}, {1, 1, 1}},
      {"collinear, no area", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {0.05, 0, 0}}, {0, 0, 1, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const GP_Point<double> centre = ombra::SlotCentre(c.points, c.plane);
    ExpectPoint(centre, c.centre.x, c.centre.y, c.centre.z, c.name);
  }
}

class MarkupFreeEdgeTest : public MarkupTest {
 protected:
  ks::ComPtr<IKS_MarkupFreeEdge> NewEdge() { return NewKind<IKS_MarkupFreeEdge>(u"freeedge"); }
  static ombra::KS_MarkupFreeEdge* Impl(IKS_MarkupFreeEdge* m) { return ImplOf<ombra::KS_MarkupFreeEdge>(m); }
  // Builds the XML a saved free edge would have. A null position leaves POSITION out altogether,
  // which differs from a label at the origin. Coordinates go through std::to_string and keep six
  // decimals, so a smaller offset such as 1e-12 would be written as zero.
  static std::u16string Element(const char16_t* attributes, const Chain& chain, const char16_t* position = nullptr) {
    std::u16string xml = u"<ks:MARKUP TYPE=\"FreeEdge\" ";
    xml += attributes;
    xml += u">";
    if (position) xml += u"<ks:POSITION>" + std::u16string(position) + u"</ks:POSITION>";
    xml += u"<ks:EDGEPOINTS>";
    for (const GP_Point<double>& p : chain)
      xml += u"<ks:POINT3D>" + ks::ToUtf16(std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                                            std::to_string(p.z)) + u"</ks:POINT3D>";
    return xml + u"</ks:EDGEPOINTS></ks:MARKUP>";
  }
  // A failed load is reported with its XML but does not stop the test, and the markup is handed
  // back either way.
  ks::ComPtr<IKS_MarkupFreeEdge> Read(const std::u16string& xml) {
    ks::ComPtr<IKS_MarkupFreeEdge> m = NewEdge();
    EXPECT_EQ(m->loadXML(ks::Bstr(xml.c_str())), S_OK) << ks::ToUtf8(xml);
    return m;
  }
  // Asks the general markup interface, which also wants the label placed. The IsComplete of
  // IKS_MarkupFreeEdge answers for the edge alone and can be true while this is still false.
  // Starting from VARIANT_FALSE makes an unanswered call count as incomplete.
  static bool Complete(IUnknown* m) {
    VARIANT_BOOL complete = VARIANT_FALSE;
    As<IKS_Markup>(m)->CheckComplete(&complete);
    return complete == VARIANT_TRUE;
  }
};

TEST_F(MarkupFreeEdgeTest, LabelsOfTheElementsChain) {
  struct Case {
    const char* name;
    const char16_t* attributes;
    Chain chain;
    const char16_t* text;
  };
  // Whether a chain counts as closed decides what a Center markup shows. An end gap of 0.05 is
  // closed and 0.2 is open, so the tolerance lies between them. The open square then falls back to
  // its length, 10 + 10 + 10 + 9.8 = 39.80, and that fallback carries no unit. A single point has
  // no length and reads N/A.
  const Case cases[] = {
      {"a length", u"PTYPE=\"Length\"", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, u"Length = 20.00 mm"},
      {"no length", u"", {{1, 1, 1}}, u"Length = N/A  mm"},
      {"the centre of a slot", u"PTYPE=\"Center\"", kSquare, u"[5.00,5.00,5.00] mm"},
      {"three decimals, no unit", u"PTYPE=\"Center\" DECIMALS=\"3\" SHOWUNIT=\"false\"", kSquare, u"[5.000,5.000,5.000]"},
      {"a gap of 0.2 is open: the length, without a unit", u"PTYPE=\"Center\"",
       {{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}, {0, 0.2, 5}}, u"Length = 39.80"},
      {"the length 12.5 shown for a centre", u"PTYPE=\"Center\"", {{0, 0, 0}, {12.5, 0, 0}}, u"Length = 12.50"},
      {"collinear and closed: the centre of no area", u"PTYPE=\"Center\"",
       {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {0.05, 0, 0}}, u"[0.00,0.00,0.00] mm"},
  };
  for (const Case& c : cases) {
    ks::ComPtr<IKS_MarkupFreeEdge> m = Read(Element(c.attributes, c.chain, u"1 2 3"));
    ASSERT_TRUE(m) << c.name;
    EXPECT_EQ(TextOf(m.Get()), c.text) << c.name;
  }
  // An open slot keeps the first point as its anchor.
  ks::ComPtr<IKS_MarkupFreeEdge> open =
      Read(Element(u"PTYPE=\"Center\"", {{0, 0, 5}, {10, 0, 5}, {10, 10, 5}, {0, 10, 5}, {0, 0.2, 5}}));
  EXPECT_FALSE(Impl(open.Get())->CentreValid());
  ExpectPoint(Impl(open.Get())->Anchor(), 0, 0, 5, "open slot");
  ks::Bstr type;
  // The type comes back in the spelling of the TYPE attribute, although NewEdge asked for the kind
  // in lower case.
  open->GetType(type.Out());
  EXPECT_EQ(type.Str(), u"FreeEdge");
}

TEST_F(MarkupFreeEdgeTest, TheElementRoundTripsItsChainAndIsReadWhole) {
  ks::ComPtr<IKS_MarkupFreeEdge> m = Read(Element(u"PTYPE=\"Center\" DECIMALS=\"1\"", kSquare, u"20 0 5"));
  EXPECT_TRUE(Complete(m.Get()));
  ks::ComPtr<IKS_MarkupFreeEdge> copy = RoundTrip(m.Get(), u"FreeEdge");
  ASSERT_TRUE(copy);
  // DECIMALS survived the round trip. At one decimal each number gets a leading space, which makes
  // it as wide as the four characters of 5.00.
  EXPECT_EQ(TextOf(copy.Get()), u"[ 5.0, 5.0, 5.0] mm");
  SAFEARRAY* points = nullptr;
  // The points arrive as one flat array of doubles, three for each point. The array belongs to the
  // caller, who destroys it below.
  ASSERT_EQ(copy->get_EdgePoints(&points), S_OK);
  VARTYPE vt = VT_EMPTY;
  SafeArrayGetVartype(points, &vt);
  EXPECT_EQ(vt, VT_R8);
  LONG high = -1;
  SafeArrayGetUBound(points, 1, &high);
  // The upper bound is inclusive, so the element count is one more: 5 points * 3 = 15.
  EXPECT_EQ(high + 1, 15);
  double* data = nullptr;
  SafeArrayAccessData(points, reinterpret_cast<void**>(&data));
  // Index 3 is the x of the second point, and index 14 is the z of the fifth, the repeated corner.
  EXPECT_EQ(data[3], 10);
  EXPECT_EQ(data[14], 5);
  // The access lock has to be given back first, because SafeArrayDestroy refuses an array that is
  // still locked.
  SafeArrayUnaccessData(points);
  SafeArrayDestroy(points);
  double length = 0;
  copy->GetLength(&length);
  EXPECT_EQ(length, 40);
  // Read again, the chain is replaced, not doubled.
  ks::Bstr xml;
  copy->GetXML(xml.Out());
  ASSERT_EQ(copy->loadXML(xml), S_OK);
  EXPECT_EQ(Impl(copy.Get())->EdgePointList().size(), 5u);
  // The limits cover the chain and the placed label.
  double box[6] = {1, 1, 1, 1, 1, 1};
  As<IKS_Markup>(copy.Get())->GetLimits(&box[0], &box[1], &box[2], &box[3], &box[4], &box[5]);
  EXPECT_EQ(box[0], 0);
  EXPECT_EQ(box[3], 20);
  EXPECT_EQ(box[4], 10);
  EXPECT_EQ(box[5], 5);
  // Not printed.
  EXPECT_TRUE(Printed(copy.Get()).empty());

  // An element with neither a chain nor a position is refused, and so is one whose EDGEPOINTS
  // holds no point. A position on its own, as in the bare markup below, is enough to load.
  ks::ComPtr<IKS_MarkupFreeEdge> refused = NewEdge();
  EXPECT_EQ(refused->loadXML(ks::Bstr(u"<ks:MARKUP TYPE=\"FreeEdge\"/>")), E_FAIL);
  EXPECT_EQ(refused->loadXML(ks::Bstr(u"<ks:MARKUP TYPE=\"FreeEdge\"><ks:EDGEPOINTS/></ks:MARKUP>")), E_FAIL);
  EXPECT_FALSE(Complete(refused.Get()));

  // A markup read without a chain is saved without one, and opens again.
  ks::ComPtr<IKS_MarkupFreeEdge> bare = NewEdge();
  ASSERT_EQ(bare->loadXML(ks::Bstr(u"<ks:MARKUP TYPE=\"FreeEdge\"><ks:POSITION>1 2 3</ks:POSITION></ks:MARKUP>")), S_OK);
  ks::Bstr saved;
  bare->GetXML(saved.Out());
  EXPECT_EQ(NewEdge()->loadXML(saved), S_OK) << saved.Utf8();
}

TEST_F(MarkupFreeEdgeTest, SavedViewsMoveTheLabelBetweenTheirPositions) {
  ks::ComPtr<IKS_MarkupFreeEdge> m = Read(Element(u"", kSquare, u"1 1 0"));
  ks::ComPtr<IKsXmlDocument> doc;
  KsXmlCreateDocument(&doc);
  VARIANT_BOOL ok = VARIANT_FALSE;
  // The nodes of a view are written without the ks: prefix that Element uses, and the second one
  // is deliberately empty.
  doc->loadXML(ks::Bstr(u"<r><MARKUP><POSITION>5 1 0</POSITION></MARKUP><MARKUP/></r>"), &ok);
  ks::ComPtr<IKsXmlElement> root;
  doc->get_documentElement(&root);
  ks::ComPtr<IKsXmlNode> a, b;
  root->get_firstChild(&a);
  a->get_nextSibling(&b);
  // The second view has no position: the label goes toward the one read (1 1 0).
  As<IKS_Markup>(m.Get())->xmlMixParse(0.5, a.Get(), b.Get(), &ok);
  EXPECT_EQ(ok, VARIANT_TRUE);
  double x = 0;
  m->get_PositionX(&x);
  EXPECT_DOUBLE_EQ(x, 3);
  // Going from the missing position (x = 1) toward 5 by a quarter gives 1 + 0.25 * 4 = 2. The
  // fallback is the position that was read, not the 3 left by the previous mix, which would have
  // given 3.5.
  As<IKS_Markup>(m.Get())->xmlMixParse(0.25, b.Get(), a.Get(), &ok);
  m->get_PositionX(&x);
  EXPECT_DOUBLE_EQ(x, 2);
}

TEST_F(MarkupFreeEdgeTest, PickPointAnswersTheCentreWithinTwoPixels) {
  host->FitView({-2, -2, 0}, {12, 12, 10}, false);
  ASSERT_TRUE(host->Render());
  ks::ComPtr<IKS_MarkupFreeEdge> m = Read(Element(u"PTYPE=\"Center\"", kSquare, u"20 0 5"));
  VARIANT_BOOL res = VARIANT_FALSE;
  graph->InsertMarkup(m.Get(), &res);
  ASSERT_TRUE(host->Render());
  double px = 0, py = 0;
  ASSERT_TRUE(host->Project({5, 5, 5}, px, py));
  // Rounding to whole pixels is off by up to half a pixel on each axis. One pixel aside is
  // therefore at most 1.5 away on that axis and three pixels at least 2.5, which keeps both probes
  // clear of the limit of two whatever the projection gives.
  const LONG sx = LONG(std::lround(px)), sy = LONG(std::lround(py));
  double x = 0, y = 0, z = 0;
  VARIANT_BOOL hit = VARIANT_FALSE;
  ks::ComPtr<IKS_Markup2> m2 = As<IKS_Markup2>(m.Get());
  m2->PickPoint(sx + 1, sy, &x, &y, &z, &hit);
  EXPECT_EQ(hit, VARIANT_TRUE) << "at most 1.5 pixels";
  // The answer is the stored centre itself, not a point recovered from the clicked pixel, so exact
  // equality holds.
  EXPECT_EQ(x, 5);
  m2->PickPoint(sx, sy - 3, &x, &y, &z, &hit);
  EXPECT_EQ(hit, VARIANT_FALSE) << "at least 2.5 pixels";
  // A chain without a centre answers no pick.
  ks::ComPtr<IKS_MarkupFreeEdge> length = Read(Element(u"", kSquare, u"20 0 5"));
  ASSERT_TRUE(As<IKS_Markup2>(length.Get()));
  As<IKS_Markup2>(length.Get())->PickPoint(LONG(std::lround(px)), LONG(std::lround(py)), &x, &y, &z, &hit);
  EXPECT_EQ(hit, VARIANT_FALSE);
}

// A free edge whose answers the test sets: how the markup takes a control's
// edge that hands out a broken point array, fails, or completes open.
class ScriptedFreeEdge : public ks::ComObject<ScriptedFreeEdge, ombra::HostEarlyBound<IKS_FreeEdge>> {
 public:
  // A failure returns before the output is touched. Otherwise the caller receives a new array to
  // destroy. The size is taken as it is, so a count that is no multiple of three reaches the
  // markup and tests how it treats a broken last triple.
  HRESULT STDMETHODCALLTYPE GetPoints(SAFEARRAY** out) override {
    if (failPoints) return E_FAIL;
    *out = SafeArrayCreateVector(VT_R8, 0, ULONG(points.size()));
    double* data = nullptr;
    SafeArrayAccessData(*out, reinterpret_cast<void**>(&data));
    std::copy(points.begin(), points.end(), data);
    SafeArrayUnaccessData(*out);
    return S_OK;
  }
  // The answer is no even for the same object, so a second click on this edge cannot be recognised
  // through IsEqual.
  HRESULT STDMETHODCALLTYPE IsEqual(IKS_FreeEdge*, VARIANT_BOOL* res) override { return Put(res, false); }
  // Claims success without joining anything. What changes between two clicks is only what the test
  // sets in the fields.
  HRESULT STDMETHODCALLTYPE Attach(IKS_FreeEdge*, VARIANT_BOOL* res) override { return Put(res, true); }
  HRESULT STDMETHODCALLTYPE IsComplete(VARIANT_BOOL* res) override { return Put(res, complete); }
  HRESULT STDMETHODCALLTYPE SetComplete() override { return (complete = true, S_OK); }
  HRESULT STDMETHODCALLTYPE get_Coplanarity(VARIANT_BOOL* res) override { return Put(res, coplanar); }
  HRESULT STDMETHODCALLTYPE put_Coplanarity(VARIANT_BOOL value) override {
    return (coplanar = value == VARIANT_TRUE, S_OK);
  }
  // The fake's plane is fixed (z = 5): there is nothing to build.
  HRESULT STDMETHODCALLTYPE BuildCoplanarEdge() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetEdgePlane(double* a, double* b, double* c, double* d) override {
    return (*a = 0, *b = 0, *c = 1, *d = -5, S_OK);
  }
  // Independent of the points, so a test can have the edge claim to be closed while its ends lie
  // apart.
  HRESULT STDMETHODCALLTYPE IsClosed(VARIANT_BOOL* res) override { return Put(res, closed); }

  // Flat x, y, z values, in the layout GetPoints hands out.
  std::vector<double> points;
  bool failPoints = false, complete = false, closed = false, coplanar = false;

 private:
  // Writes a true VARIANT_BOOL, where true is -1 and not 1, and reports S_OK in the same
  // expression.
  static HRESULT Put(VARIANT_BOOL* out, bool v) { return (*out = v ? VARIANT_TRUE : VARIANT_FALSE, S_OK); }
};

TEST_F(MarkupFreeEdgeTest, AControlsEdgeIsReadSafelyAndASlotThatEndsOpenOrApartIsHandled) {
  host->FitView({-2, -2, -2}, {12, 12, 7}, false);
  ASSERT_TRUE(host->Render());
  // Three sides of the square: 30 long, with the ends 10 apart.
  const std::vector<double> open = {0, 0, 5, 10, 0, 5, 10, 10, 5, 0, 10, 5};
  const std::vector<double> square = {0, 0, 5, 10, 0, 5, 10, 10, 5, 0, 10, 5, 0, 0, 5};
  // Sixteen doubles: five whole points and one value left over.
  std::vector<double> squareAndOne = square;
  squareAndOne.push_back(7);
  // What the scripted edge reports during one click.
  struct Pick {
    bool complete, closed, failPoints;
  };
  struct Case {
    const char* name;
    bool slot;
    std::vector<double> points;
    Pick first;
    bool second;  // the chain clicked again: the control completes it (or attaches it to itself)
    Pick then;
    // The answer of the last PickEdge call, and whether the markup still holds an edge after it.
    bool taken, hasEdge;
    size_t count;
    const char16_t* type;
    const char16_t* text;
  };
  // A second click that fails to read leaves the 4 points of the first in place. A slot that
  // completes open switches to its length, here with the unit. In the last row the edge claims to
  // be closed, but its ends are 10 apart: the click is refused, the chain emptied, and picking
  // restarts with freeformedge, not the coplanarfreeformedge a slot begins with. An empty Pick is
  // all false and goes unused when there is no second click.
  const Case cases[] = {
      {"an incomplete last triple is dropped", false, squareAndOne, {false, false, false}, false, {}, true, true, 5,
       u"lastfreeformedge", u"Length = 40.00 mm"},
      {"a failed read keeps the chain", false, open, {false, false, false}, true, {false, false, true}, true, true, 4,
       u"lastfreeformedge", u"Length = 30.00 mm"},
      {"a closed slot is centred", true, square, {true, true, false}, false, {}, true, true, 5, u"None",
       u"[5.00,5.00,5.00] mm"},
      {"a slot that ends open measures its length", true, open, {false, false, false}, true, {true, false, false},
       true, true, 4, u"lastfreeformedge", u"Length = 30.00 mm"},
      {"a slot whose ends lie apart starts again", true, open, {false, false, false}, true, {true, true, false},
       false, false, 0, u"freeformedge", nullptr},
  };
  for (const Case& c : cases) {
    ks::ComPtr<IKS_MarkupFreeEdge> m = NewEdge();
    if (c.slot) m->put_CenterOfSlot(VARIANT_TRUE);
    VARIANT_BOOL res = VARIANT_FALSE;
    graph->InsertMarkup(m.Get(), &res);
    ks::ComPtr<ScriptedFreeEdge> edge = ks::MakeComObject<ScriptedFreeEdge>();
    edge->points = c.points;
    edge->complete = c.first.complete, edge->closed = c.first.closed;
    bool taken = host->PickEdge(edge.Get());
    if (c.second) {
      // The same object is changed between the clicks, the way a control completes an edge the
      // markup already holds.
      edge->complete = c.then.complete, edge->closed = c.then.closed, edge->failPoints = c.then.failPoints;
      taken = host->PickEdge(edge.Get());
    }
    ombra::KS_MarkupFreeEdge* impl = Impl(m.Get());
    EXPECT_EQ(taken, c.taken) << c.name;
    EXPECT_EQ(impl->HasEdge(), c.hasEdge) << c.name;
    EXPECT_EQ(impl->EdgePointList().size(), c.count) << c.name;
    EXPECT_EQ(host->PickingTypes().back(), c.type) << c.name;
    if (c.text) {
      EXPECT_EQ(TextOf(m.Get()), c.text) << c.name;
    }
    // The last point kept must be the last whole triple. With a count of 5 the indices are 12 to
    // 14, so the stray 7 at index 15 is not read. A count of 0 is skipped because the unsigned
    // index would wrap.
    if (c.count) ExpectPoint(impl->EdgePointList().back(), c.points[3 * c.count - 3], c.points[3 * c.count - 2],
                             c.points[3 * c.count - 1], c.name);
    // The cases share one graph and host, so this markup's placing is ended before the next one is
    // inserted.
    graph->StopEditing();
  }
}

// The open box's rim on the host's kernel: picked edge by edge.
class MarkupFreeEdgePickTest : public MarkupFreeEdgeTest {
 protected:
  void SetUp() override {
    MarkupFreeEdgeTest::SetUp();
    ASSERT_TRUE(host->AddOpenBox({0, 0, 0}, {10, 10, 5}));
    host->FitView({-2, -2, -2}, {12, 12, 7}, false);
    ASSERT_TRUE(host->Render());
    const auto [x, y] = At({5, 0, 5});
    // The chains are not ready as soon as the model is rendered. Waiting here for one at the
    // middle of a rim side lets the tests pick without a wait of their own.
    ASSERT_TRUE(host->WaitForEdgeAt(x, y, std::chrono::seconds(20))) << "the kernel built no chain";
  }
  // Turns a model point into the nearest pixel. It uses EXPECT because the fatal ASSERT macros
  // only work in functions returning void.
  std::pair<int, int> At(const GP_Point<double>& p) {
    double x = 0, y = 0;
    EXPECT_TRUE(host->Project(p, x, y));
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
  }
  bool PickRimAt(const GP_Point<double>& p) {
    const auto [x, y] = At(p);
    return host->PickEdgeAt(x, y);
  }
  ks::ComPtr<IKS_MarkupFreeEdge> StartPlacing(bool slot) {
    ks::ComPtr<IKS_MarkupFreeEdge> m = NewEdge();
    // Set before InsertMarkup, since inserting starts the picking and the first type requested
    // depends on it.
    if (slot) m->put_CenterOfSlot(VARIANT_TRUE);
    VARIANT_BOOL res = VARIANT_FALSE;
    graph->InsertMarkup(m.Get(), &res);
    // InsertMarkup reports success as 1, not as VARIANT_TRUE.
    EXPECT_EQ(res, 1);
    return m;
  }
  // Calling back() on an empty list is undefined, so having no request yet reads as an empty
  // string.
  std::u16string LastPickingType() const {
    return host->PickingTypes().empty() ? std::u16string() : host->PickingTypes().back();
  }
};

TEST_F(MarkupFreeEdgePickTest, TheRimGrowsEdgeByEdgeToAClosedChain) {
  ks::ComPtr<IKS_MarkupFreeEdge> m = StartPlacing(false);
  EXPECT_EQ(LastPickingType(), u"freeformedge");
  ombra::KS_MarkupFreeEdge* impl = Impl(m.Get());
  // The middles of the four sides in order around the rim, so each pick adjoins the chain built so
  // far.
  const GP_Point<double> sides[] = {{5, 0, 5}, {10, 5, 5}, {5, 10, 5}, {0, 5, 5}};
  const char16_t* typeAfter[] = {u"lastfreeformedge", u"lastfreeformedge", u"lastfreeformedge", u"None"};
  // Forgets the calls made while inserting, so the SaveBackVport check sees only what the picks
  // cause.
  host->ClearCalls();
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(PickRimAt(sides[i])) << i;
    // A chain of n edges has n + 1 points: 2 after the first pick and 5 after the fourth, when the
    // first corner is repeated.
    EXPECT_EQ(impl->EdgePointList().size(), size_t(i + 2)) << i;
    EXPECT_EQ(LastPickingType(), typeAfter[i]) << i;
    EXPECT_EQ(Called("SaveBackVport(33)"), i == 3) << "the label follows once the chain is closed";
  }
  const Chain& chain = impl->EdgePointList();
  ExpectPoint(chain.front(), chain.back().x, chain.back().y, chain.back().z, "closed");
  for (const GP_Point<double>& p : chain) EXPECT_NEAR(p.z, 5, 1e-6);
  double length = 0;
  m->GetLength(&length);
  EXPECT_NEAR(length, 40, 1e-4);
  EXPECT_EQ(TextOf(m.Get()), u"Length = 40.00 mm");
  VARIANT_BOOL complete = VARIANT_FALSE;
  m->IsComplete(&complete);
  EXPECT_EQ(complete, VARIANT_TRUE);
  EXPECT_FALSE(Complete(m.Get())) << "the label is not placed yet";

  // Moving the mouse carries the label along, and the click then fixes it. Only after that does
  // the markup count as complete.
  const auto [mx, my] = At({12, -3, 8});
  EXPECT_TRUE(host->MouseMoveRay(mx, my));
  host->LButtonDown(mx, my);
  host->LButtonUp(mx, my);
  EXPECT_TRUE(Complete(m.Get()));
  EXPECT_EQ(Count(), 1);

  // The chain is drawn over the whole rim (here without the model).
  host->SetBackground(0, 0, 0);
  ASSERT_TRUE(host->BeginFrame(false));
  graph->Draw(0x20, 0, 0, kWidth, kHeight);
  graph->Draw(1, 0, 0, kWidth, kHeight);
  host->EndFrame();
  for (const GP_Point<double>& side : sides) {
    const auto [x, y] = At(side);
    bool lit = false;
    // Looks in a 5 by 5 block around the projected point, as the line may be drawn a pixel or so
    // away from it. The mask ignores the top byte of the pixel.
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) lit = lit || (host->PixelAt(x + dx, y + dy) & 0xFFFFFF) != 0;
    EXPECT_TRUE(lit) << side.x << " " << side.y;
  }
}

TEST_F(MarkupFreeEdgePickTest, ASlotIsBuiltInItsPlaneAndCentred) {
  ks::ComPtr<IKS_MarkupFreeEdge> m = StartPlacing(true);
  EXPECT_EQ(LastPickingType(), u"coplanarfreeformedge");
  ombra::KS_MarkupFreeEdge* impl = Impl(m.Get());
  // One straight edge has no plane yet; with the second the kernel builds the rest.
  ASSERT_TRUE(PickRimAt({5, 0, 5}));
  EXPECT_EQ(impl->EdgePointList().size(), 2u);
  EXPECT_EQ(LastPickingType(), u"lastfreeformedge");
  ASSERT_TRUE(PickRimAt({10, 5, 5}));
  // Two edges that meet at an angle fix the plane, so this pick jumps from 2 points to 5 instead
  // of 3, and picking ends without the other two sides being clicked.
  EXPECT_EQ(impl->EdgePointList().size(), 5u);
  EXPECT_EQ(LastPickingType(), u"None");
  EXPECT_TRUE(impl->CentreValid());
  // With a valid centre the anchor is that centre. An open slot would use its first point.
  ExpectPoint(impl->Anchor(), 5, 5, 5, "the slot's centre");
  EXPECT_EQ(TextOf(m.Get()), u"[5.00,5.00,5.00] mm");
  const auto [mx, my] = At({12, -3, 8});
  host->MouseMoveRay(mx, my);
  host->LButtonDown(mx, my);
  host->LButtonUp(mx, my);
  EXPECT_TRUE(Complete(m.Get()));
}

TEST_F(MarkupFreeEdgePickTest, TheHostsFreeEdgeFollowsTheKernelChain) {
  // Before it is bound: nothing complete, no points, no plane.
  ks::ComPtr<ombra::HostFreeEdge> fresh = ks::MakeComObject<ombra::HostFreeEdge>();
  // Starts true, so the false expected below has to be written by the call.
  VARIANT_BOOL flag = VARIANT_TRUE;
  fresh->IsComplete(&flag);
  EXPECT_EQ(flag, VARIANT_FALSE);
  fresh->IsClosed(&flag);
  EXPECT_EQ(flag, VARIANT_FALSE);
  SAFEARRAY* points = nullptr;
  ASSERT_EQ(fresh->GetPoints(&points), S_OK);
  LONG high = 0;
  SafeArrayGetUBound(points, 1, &high);
  // An edge without a chain still succeeds with a real, empty array. With a lower bound of 0 its
  // upper bound is -1, and the caller has to destroy it all the same.
  EXPECT_EQ(high, -1);
  SafeArrayDestroy(points);
  // Starts from ones: outputs left untouched would add up to 4.
  double plane[4] = {1, 1, 1, 1};
  fresh->GetEdgePlane(&plane[0], &plane[1], &plane[2], &plane[3]);
  EXPECT_EQ(plane[0] + plane[1] + plane[2] + plane[3], 0);

  // One side of the rim, picked through the control.
  ks::ComPtr<IKS_MarkupFreeEdge> m = StartPlacing(false);
  ASSERT_TRUE(PickRimAt({5, 0, 5}));
  ks::ComPtr<IUnknown> picked;
  As<IOrbis>(host->Control())->PickGetEdge(picked.Put());
  ks::ComPtr<IKS_FreeEdge> edge = As<IKS_FreeEdge>(picked.Get());
  ASSERT_TRUE(edge);
  edge->IsEqual(edge.Get(), &flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
  // Completed by hand while the kernel chain is not; an attach copies the chain's state back.
  edge->SetComplete();
  edge->IsComplete(&flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
  ks::ComPtr<IUnknown> inner;
  As<IKS_FreeEdgePrivate>(edge.Get())->GetInternalEdge(inner.Put());
  ks::ComPtr<IVantreEdge> chain = As<IVantreEdge>(inner.Get());
  ASSERT_TRUE(chain);
  ks::ComPtr<IVantreEdge> next;
  chain->GetFollowingEdge(0, next.Put());
  ASSERT_TRUE(next);
  // Wraps the adjoining kernel edge in a host edge of its own, because Attach takes the host's
  // interface and not the kernel's.
  ks::ComPtr<IKS_FreeEdge> neighbour = ombra::HostFreeEdge::Make(next.Get());
  edge->Attach(neighbour.Get(), &flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
  edge->IsComplete(&flag);
  EXPECT_EQ(flag, VARIANT_FALSE);
  edge->GetPoints(&points);
  SafeArrayGetUBound(points, 1, &high);
  // Two sides that share a corner give three points, so nine doubles.
  EXPECT_EQ(high + 1, 9) << "three points";
  SafeArrayDestroy(points);
  // Only VARIANT_TRUE switches coplanarity on.
  edge->put_Coplanarity(static_cast<VARIANT_BOOL>(1));
  edge->get_Coplanarity(&flag);
  EXPECT_EQ(flag, VARIANT_FALSE);
  edge->put_Coplanarity(VARIANT_TRUE);
  // Read from the kernel's edge and not from the wrapper, which proves the setting was passed
  // down.
  chain->get_Coplanarity(&flag);
  EXPECT_EQ(flag, VARIANT_TRUE);
}

TEST_F(MarkupFreeEdgePickTest, CenterOfSlotOffStillMakesTheEdgeCoplanar) {
  ks::ComPtr<IKS_MarkupFreeEdge> m = StartPlacing(false);
  ASSERT_TRUE(PickRimAt({5, 0, 5}));
  ks::ComPtr<IOrbis> orbis = As<IOrbis>(host->Control());
  ASSERT_TRUE(orbis);
  ks::ComPtr<IUnknown> picked;
  orbis->PickGetEdge(picked.Put());
  ks::ComPtr<IKS_FreeEdge> edge = As<IKS_FreeEdge>(picked.Get());
  ASSERT_TRUE(edge);
  VARIANT_BOOL coplanar = VARIANT_TRUE;
  edge->get_Coplanarity(&coplanar);
  EXPECT_EQ(coplanar, VARIANT_FALSE);
  // The edge obtained from the control is the one the markup works on, so the effect shows there.
  // Switching the slot off still turns the edge's coplanarity on, while the markup's own answer
  // stays false and its display is the length.
  m->put_CenterOfSlot(VARIANT_FALSE);
  edge->get_Coplanarity(&coplanar);
  EXPECT_EQ(coplanar, VARIANT_TRUE);
  m->get_CenterOfSlot(&coplanar);
  EXPECT_EQ(coplanar, VARIANT_FALSE);
  // Starts as the other display type, so ksLength has to come from the call.
  KS_MarkupFreeEdgeDisplay shown = ksCenter;
  m->get_DisplayType(&shown);
  EXPECT_EQ(shown, ksLength);
  // 1 is not VARIANT_TRUE for the markup; the edge is handed the value as it is.
  m->put_EdgeCoplanarity(static_cast<VARIANT_BOOL>(1));
  m->get_EdgeCoplanarity(&coplanar);
  EXPECT_EQ(coplanar, VARIANT_FALSE);
}

}  // namespace
