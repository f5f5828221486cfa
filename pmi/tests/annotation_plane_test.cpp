// The annotation plane: its starting values, the outline around its
// annotations, the pick test, bounds and world axes, the link to the
// control's views, the "ANNOTATIONPLANE" element with its annotation
// factory, and the pointer its annotations keep at it.
#include <gtest/gtest.h>

#include <string>

#include "platform/com/variant.h"
#include "pmi/pmi_ids.h"
#include "pmi/src/annotations/ks_geo_proxy.h"
#include "pmi/src/annotations/ks_leader.h"
#include "pmi/src/planes/ks_annotation_plane.h"
#include "pmi/tests/control_host.h"
#include "pmi/tests/note_fixture.h"
#include "pmi/tests/pmi_xml_fixture.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"

namespace {

using AnnotationPlane = pmi_test::ComTest;
using pmi_test::AsSlot;
using pmi_test::FragmentOf;
using pmi_test::MakeNote;
using pmi_test::ParseElement;

// Passes the plane along with the annotation, which is how the annotation learns which plane it
// belongs to. A failed assertion leaves only this helper, and the calling test goes on.
void Add(pmi::KS_AnnotationPlane& plane, IKS_Annotation* annotation) {
  ks::ComPtr<IKS_Annotations> list;
  ASSERT_EQ(plane.get_Annotations(list.Put()), S_OK);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->Add(ks::Variant(static_cast<IUnknown*>(annotation)), &plane), S_OK);
}

// A note at the origin whose leader reaches (10, 5, 0): its extents on the
// x-y plane are 0 … 10 by 0 … 5 before any layout.
ks::ComPtr<pmi::KS_Note> NoteSpanning(double x, double y) {
  // The note is made without texts, so nothing but its position and its leader counts towards the
  // extents.
  auto note = MakeNote({});
  ks::ComPtr<IKS_Leaders> leaders;
  note->get_Leaders(leaders.Put());
  auto leader = ks::MakeComObject<pmi::KS_Leader>();
  _KS_PointStruct points[2] = {{0, 0, 0}, {x, y, 0}};
  leader->AddLeader(points, 2);
  leaders->Add(ks::Variant(static_cast<IUnknown*>(static_cast<IKS_Leader*>(leader.Get()))));
  return note;
}

// Gives an x-y plane through the origin with its outline worked out. InitializeRendering comes
// last because the corners depend on the axes, the scale and the annotations set before it.
ks::ComPtr<pmi::KS_AnnotationPlane> OutlinedPlane(double scale = 2.0) {
  auto plane = ks::MakeComObject<pmi::KS_AnnotationPlane>();
  plane->CreatePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  plane->SetScaleFactor(scale);
  Add(*plane, NoteSpanning(10, 5).Get());
  EXPECT_EQ(plane->InitializeRendering(), S_OK);
  return plane;
}

// A bare control, without window or scene. It is enough for tests that only need something to link
// to.
ks::ComPtr<IOrbis> MakeControl() {
  ks::ComPtr<IOrbis> control;
  EXPECT_EQ(CoCreateInstance(CLSID_Orbis, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IOrbis>(), control.PutVoid()), S_OK);
  return control;
}

TEST_F(AnnotationPlane, StartsWithTheDocumentedValues) {
  auto first = ks::MakeComObject<pmi::KS_AnnotationPlane>();
  auto plane = ks::MakeComObject<pmi::KS_AnnotationPlane>();
  LONG id1 = 0, id2 = 0, view = 0;
  first->get_ID(&id1);
  plane->get_ID(&id2);
  // Ids rise by one from plane to plane. Only the difference is checked, since planes made earlier
  // in the same process have used up ids already.
  EXPECT_EQ(id2, id1 + 1);
  // Each variable starts at something other than the value expected below, so a getter that writes
  // nothing fails the test.
  VARIANT_BOOL visible = VARIANT_FALSE;
  PMIDisplayState state = PMIDisplaySelected;
  double scale = 0;
  plane->get_Visible(&visible);
  plane->get_DisplayState(&state);
  plane->get_AssociatedView(&view);
  plane->GetScaleFactor(&scale);
  EXPECT_EQ(visible, VARIANT_TRUE);
  EXPECT_EQ(state, PMIDisplayNormal);
  EXPECT_EQ(view, -1);
  EXPECT_EQ(scale, 1.0);
  // Starting from ones shows that GetPlane really writes the zeros of a plane that was never
  // placed.
  _KS_PointStruct o{1, 1, 1}, x{1, 1, 1}, y{1, 1, 1};
  plane->GetPlane(&o, &x, &y);
  EXPECT_EQ(o.x + o.y + o.z + x.x + x.y + x.z + y.x + y.y + y.z, 0.0);
  ks::Bstr name;
  EXPECT_EQ(plane->get_Name(name.Out()), S_OK);
  EXPECT_TRUE(name.IsNull());
  // A null target is accepted and reported as success.
  EXPECT_EQ(plane->get_Name(nullptr), S_OK);
  // VARIANT_TRUE is -1, so the 1 that C++ code would take for true hides the plane.
  plane->put_Visible(VARIANT_BOOL(1));
  plane->get_Visible(&visible);
  EXPECT_EQ(visible, VARIANT_FALSE) << "only VARIANT_TRUE shows";
  ks::ComPtr<IKS_Annotations> list;
  plane->get_Annotations(list.Put());
  EXPECT_TRUE(list) << "made through the registered module";
  ks::ComPtr<IDispatch> geometry;
  // Without a proxy the plane has no geometry, and that is success with a null pointer, not an
  // error.
  EXPECT_EQ(plane->get_geometry(geometry.Put()), S_OK);
  EXPECT_FALSE(geometry);
}

TEST_F(AnnotationPlane, TheOutlineGoesAroundTheAnnotationsWithAMarginOfThreeOverTheScale) {
  auto plane = OutlinedPlane();
  // With a scale of 2 the margin is 3 / 2 = 1.5 on each side, so 0 … 10 by 0 … 5 becomes -1.5 …
  // 11.5 by -1.5 … 6.5. The corners run counter-clockwise from the lowest x and y, which goes with
  // a normal along +z.
  const double expected[4][2] = {{-1.5, -1.5}, {11.5, -1.5}, {11.5, 6.5}, {-1.5, 6.5}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(plane->Corner(i).x, expected[i][0]) << i;
    EXPECT_DOUBLE_EQ(plane->Corner(i).y, expected[i][1]) << i;
    EXPECT_EQ(plane->Corner(i).z, 0.0);
  }
  _KS_PointStruct n{};
  plane->get_TransformedNormal(&n);
  EXPECT_DOUBLE_EQ(n.z, 1.0);
  // Without annotations every corner is the origin and the normal 0.
  auto empty = ks::MakeComObject<pmi::KS_AnnotationPlane>();
  empty->CreatePlane({4, 5, 6}, {1, 0, 0}, {0, 1, 0});
  empty->InitializeRendering();
  EXPECT_EQ(empty->Corner(2).x, 4.0);
  empty->get_TransformedNormal(&n);
  // The axes were set above, so a normal of 0 shows that it depends on the outline and not just on
  // the vectors given to CreatePlane.
  EXPECT_EQ(n.x * n.x + n.y * n.y + n.z * n.z, 0.0);
  // A scale factor of 0 sizes the margin as a scale of 1, and is kept.
  auto zero = OutlinedPlane(0.0);
  // The margin is 3 / 1 = 3 here, which puts the first corner at 0 - 3.
  EXPECT_DOUBLE_EQ(zero->Corner(0).x, -3.0);
  double kept = 1;
  zero->GetScaleFactor(&kept);
  EXPECT_EQ(kept, 0.0);
}

TEST_F(AnnotationPlane, PicksOnlyNearTheOutline) {
  auto plane = OutlinedPlane();
  // Crossing and picking are separate: a segment through the interior meets the plane and reports
  // its point, yet picks nothing. crosses says whether the point is written, picked what the flag
  // must be.
  struct Case {
    _KS_PointStruct start, end;
    bool crosses;
    bool picked;
  };
  const Case cases[] = {
      {{5, 2, 1}, {5, 2, -1}, true, false},      // the interior
      {{-1.5, 2, 1}, {-1.5, 2, -1}, true, true},  // on the outline
      {{20, 2, 1}, {20, 2, -1}, true, false},    // outside
      {{5, 2, 0}, {6, 2, 0}, false, false},      // in the plane
      {{5, 2, 1}, {5, 2, 2}, false, false},      // one side
  };
  // Starts as true so that the call without a link has to write false itself. That call uses the
  // one segment that is picked once a control is linked.
  VARIANT_BOOL res = VARIANT_TRUE;
  // No segment below has -7 as its x, so finding it afterwards means that the point was left
  // alone.
  _KS_PointStruct hit{-7, -7, -7};
  // Without a control link nothing is tested.
  EXPECT_EQ(plane->LineIntersectsPlane(cases[1].start, cases[1].end, &hit, &res), S_OK);
  EXPECT_EQ(res, VARIANT_FALSE);
  auto control = MakeControl();
  ASSERT_EQ(plane->SetOrbisLink(control.Get()), S_OK);
  for (const Case& c : cases) {
    hit = {-7, -7, -7};
    ASSERT_EQ(plane->LineIntersectsPlane(c.start, c.end, &hit, &res), S_OK);
    EXPECT_EQ(res == VARIANT_TRUE, c.picked) << c.start.x << " " << c.start.z;
    if (c.crosses) {
      // The crossing segments all run along z, so the point has the x of the start and a z of 0.
      EXPECT_DOUBLE_EQ(hit.x, c.start.x);
      EXPECT_DOUBLE_EQ(hit.z, 0.0);
    } else {
      EXPECT_EQ(hit.x, -7.0) << "no crossing leaves the point";
    }
  }
  // The same segment on the outline was picked a moment ago; hiding the plane is the only change.
  plane->put_Visible(VARIANT_FALSE);
  plane->LineIntersectsPlane(cases[1].start, cases[1].end, &hit, &res);
  EXPECT_EQ(res, VARIANT_FALSE);
  plane->SetOrbisLink(nullptr);
}

TEST_F(AnnotationPlane, BoundsGrowByTheOutlineWhenVisibleAndByTheAnnotationsAlways) {
  auto plane = OutlinedPlane();
  // The box starts inside out, lows far above highs, so the first point taken in sets both ends.
  // Here only the outline counts, as the note is not linked yet: 0 - 1.5 for the low x and 5 + 1.5
  // for the high y.
  double lo[3] = {1e10, 1e10, 1e10}, hi[3] = {-1e10, -1e10, -1e10};
  ASSERT_EQ(plane->GetBoundingLimits(&lo[0], &lo[1], &lo[2], &hi[0], &hi[1], &hi[2]), S_OK);
  EXPECT_DOUBLE_EQ(lo[0], -1.5);
  EXPECT_DOUBLE_EQ(hi[1], 6.5);
  // An annotation measures itself only when linked to a control.
  auto control = MakeControl();
  ks::ComPtr<IKS_Annotations> list;
  plane->get_Annotations(list.Put());
  ks::ComPtr<IKS_Annotation> note;
  // get_Item counts from 1, so this is the plane's only note.
  list->get_Item(1, note.Put());
  note.As<IKS_AnnotationPrivate>()->SetOrbisLink(control.Get());
  // With the outline out of the box, the low x moves from -1.5 to 0 and the high x is 10, the end
  // of the leader.
  plane->put_Visible(VARIANT_FALSE);
  double lo2[3] = {1e10, 1e10, 1e10}, hi2[3] = {-1e10, -1e10, -1e10};
  plane->GetBoundingLimits(&lo2[0], &lo2[1], &lo2[2], &hi2[0], &hi2[1], &hi2[2]);
  EXPECT_DOUBLE_EQ(lo2[0], 0.0) << "the note's own box: its position and leader";
  EXPECT_DOUBLE_EQ(hi2[0], 10.0);
  // The caller's values are grown, never reset.
  double far[3] = {-100, -100, -100}, near[3] = {100, 100, 100};
  plane->GetBoundingLimits(&far[0], &far[1], &far[2], &near[0], &near[1], &near[2]);
  EXPECT_EQ(far[0], -100.0);
  EXPECT_EQ(near[0], 100.0);
  note.As<IKS_AnnotationPrivate>()->SetOrbisLink(nullptr);
}

TEST_F(AnnotationPlane, FindsItsViewByNameThroughTheControl) {
  pmi_test::ControlHost host;
  ASSERT_TRUE(host.Start());
  IOrbis* control = host.control.Get();
  LONG first = -1, second = -1;
  ASSERT_EQ(control->NewViewXMLText(ks::Bstr(u"<ks:PSTATE xmlns:ks='urn:k' ID='Front'/>"), &first), S_OK);
  ASSERT_EQ(control->NewViewXMLText(ks::Bstr(u"<ks:PSTATE xmlns:ks='urn:k' ID='Top'/>"), &second), S_OK);
  // At 1 or more, the id of "Top" differs both from -1, which means no view, and from the 0 that
  // view starts with below. A match therefore cannot come from a leftover value.
  ASSERT_GE(second, 1);
  auto plane = ks::MakeComObject<pmi::KS_AnnotationPlane>();
  auto element = ParseElement(R"(<ANNOTATIONPLANE ID="3" ORBISVIEW="Top"/>)");
  ASSERT_EQ(plane->LoadFromMSXML(AsSlot(element.Get())), S_OK);
  LONG view = 0;
  plane->get_AssociatedView(&view);
  EXPECT_EQ(view, -1) << "no control: no search";
  ASSERT_EQ(plane->SetOrbisLink(control), S_OK);
  plane->get_AssociatedView(&view);
  EXPECT_EQ(view, second);
  EXPECT_NE(FragmentOf(plane.Get()).find(R"(ORBISVIEW="Top")"), std::string::npos);
  // Unlinked, the view id stays but no name is written.
  plane->SetOrbisLink(nullptr);
  EXPECT_EQ(FragmentOf(plane.Get()).find("ORBISVIEW"), std::string::npos);
}

TEST_F(AnnotationPlane, ReadsTheDocumentedEdgeCases) {
  struct Case {
    const char* element;
    bool visible;
    double scale;
    LONG annotations;
  };
  // VISIBLE is true only for "true" or "TRUE", so a missing attribute and "True" both hide the
  // plane. SCALING takes the number at the start of the text, 2.5 out of "2.5x", and stays at 1
  // when missing. Of the three PMIMARKUP elements only TYPE="NOTE" makes an annotation; "note" and
  // the one without a type are passed over, which leaves a count of 1.
  const Case cases[] = {
      {R"(<ANNOTATIONPLANE ID="7"/>)", false, 1.0, 0},
      {R"(<ANNOTATIONPLANE VISIBLE="TRUE" SCALING="2.5x"/>)", true, 2.5, 0},
      {R"(<ANNOTATIONPLANE VISIBLE="True"><PMIMARKUP TYPE="note"/><PMIMARKUP TYPE="NOTE"/><PMIMARKUP/></ANNOTATIONPLANE>)",
       false, 1.0, 1},
  };
  for (const Case& c : cases) {
    auto plane = ks::MakeComObject<pmi::KS_AnnotationPlane>();
    auto element = ParseElement(c.element);
    ASSERT_EQ(plane->LoadFromMSXML(AsSlot(element.Get())), S_OK) << c.element;
    VARIANT_BOOL visible = VARIANT_FALSE;
    double scale = 0;
    plane->get_Visible(&visible);
    plane->GetScaleFactor(&scale);
    ks::ComPtr<IKS_Annotations> list;
    plane->get_Annotations(list.Put());
    LONG count = -1;
    list->get_Count(&count);
    EXPECT_EQ(visible == VARIANT_TRUE, c.visible) << c.element;
    EXPECT_EQ(scale, c.scale) << c.element;
    EXPECT_EQ(count, c.annotations) << c.element;
  }
  auto plane = ks::MakeComObject<pmi::KS_AnnotationPlane>();
  // An origin of two numbers is dropped as a whole: x stays 0 and does not become 1.
  auto seven = ParseElement(R"(<ANNOTATIONPLANE ID="7"><ORIGIN>1 2</ORIGIN></ANNOTATIONPLANE>)");
  plane->LoadFromMSXML(AsSlot(seven.Get()));
  LONG id = 0;
  plane->get_ID(&id);
  EXPECT_EQ(id, 7);
  _KS_PointStruct o{}, x{}, y{};
  plane->GetPlane(&o, &x, &y);
  EXPECT_EQ(o.x, 0.0) << "fewer than three numbers leave the vector";
  // A kind the module does not know is passed over; the rest is read.
  auto weld = ParseElement(
      R"(<ANNOTATIONPLANE><PMIMARKUP TYPE="NOTE"/><PMIMARKUP TYPE="WELD"/><PMIMARKUP TYPE="NOTE"/></ANNOTATIONPLANE>)");
  auto stopped = ks::MakeComObject<pmi::KS_AnnotationPlane>();
  EXPECT_EQ(stopped->LoadFromMSXML(AsSlot(weld.Get())), S_OK);
  ks::ComPtr<IKS_Annotations> list;
  stopped->get_Annotations(list.Put());
  LONG count = 0;
  list->get_Count(&count);
  // One note stands before the unknown kind and one after it; a count of 1 would mean that reading
  // had ended there.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(stopped->LoadFromMSXML(nullptr), E_INVALIDARG);
}

TEST_F(AnnotationPlane, WritesItsElementAndReadsItBackWithANewProxy) {
  auto plane = ks::MakeComObject<pmi::KS_AnnotationPlane>();
  plane->CreatePlane({1, 2.5, -3}, {1, 0, 0}, {0, 0, 1});
  plane->SetScaleFactor(0.5);
  auto proxy = ks::MakeComObject<pmi::KS_GeoProxy>();
  // The id is carried as text: "{ABC}" does not have the form of a GUID and still has to come out
  // unchanged.
  proxy->PutSGGeometryID(ks::Bstr(u"{ABC}"), 4);
  plane->put_GeometryProxy(proxy.Get());
  for (const char16_t* text : {u"N1", u"N2"}) {
    auto note = MakeNote({text});
    pmi_test::LayOut(*note);
    Add(*plane, note.Get());
  }
  const std::string xml = FragmentOf(plane.Get());
  // A find at position 0 means that the text begins this way. The id itself is left open, since it
  // depends on the planes made earlier.
  EXPECT_EQ(xml.rfind(R"(<ANNOTATIONPLANE ID=")", 0), 0u) << xml;
  EXPECT_NE(xml.find(R"(VISIBLE="true" SCALING="0.50000000">)"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<ORIGIN>1.00000000 2.50000000 -3.00000000</ORIGIN>"), std::string::npos);
  EXPECT_NE(xml.find(R"(<PARTLINK GUID="{ABC}" ELEMENTID="4"/>)"), std::string::npos);
  auto copy = ks::MakeComObject<pmi::KS_AnnotationPlane>();
  auto element = ParseElement(xml);
  ASSERT_EQ(copy->LoadFromMSXML(AsSlot(element.Get())), S_OK);
  // Comparing the whole text covers the id as well: the copy has to give up its own number for the
  // one it read.
  EXPECT_EQ(FragmentOf(copy.Get()), xml);
  ks::ComPtr<IKS_GeoProxy> made;
  copy->get_GeometryProxy(made.Put());
  ASSERT_TRUE(made);
  // The copy names the same geometry through a proxy object of its own, so changing one plane's
  // proxy cannot change the other's.
  EXPECT_NE(made.Get(), static_cast<IKS_GeoProxy*>(proxy.Get()));
  // Reading again adds every annotation again.
  copy->LoadFromMSXML(AsSlot(element.Get()));
  ks::ComPtr<IKS_Annotations> list;
  copy->get_Annotations(list.Put());
  LONG count = 0;
  list->get_Count(&count);
  // Two notes from each reading; the collection is not emptied in between.
  EXPECT_EQ(count, 4);
}

TEST_F(AnnotationPlane, AnnotationsForgetAPlaneThatGoesOrLetsThemGo) {
  auto note = MakeNote({});
  auto kept = MakeNote({});
  // Declared outside the block so that the collection outlives its plane.
  ks::ComPtr<IKS_Annotations> list;
  {
    auto plane = ks::MakeComObject<pmi::KS_AnnotationPlane>();
    Add(*plane, note.Get());
    Add(*plane, kept.Get());
    plane->get_Annotations(list.Put());
    ks::ComPtr<IKS_AnnotationPlane> seen;
    note->get_AnnotationPlane(seen.Put());
    EXPECT_EQ(seen.Get(), static_cast<IKS_AnnotationPlane*>(plane.Get()));
    // Emptied first, so that the null checked below can only mean that the note no longer has a
    // plane.
    seen.Reset();
    // Removed from the plane's collection: no plane.
    VARIANT index{};
    index.vt = VT_INT;
    // Remove counts from 0, unlike get_Item, so this takes out note and leaves kept in the
    // collection.
    index.intVal = 0;
    ASSERT_EQ(list->Remove(index), S_OK);
    note->get_AnnotationPlane(seen.Put());
    EXPECT_FALSE(seen);
  }
  // Clear lets go of every annotation of the plane's collection.
  auto plane = ks::MakeComObject<pmi::KS_AnnotationPlane>();
  auto cleared = MakeNote({});
  Add(*plane, cleared.Get());
  ks::ComPtr<IKS_Annotations> itsList;
  plane->get_Annotations(itsList.Put());
  ASSERT_EQ(itsList->Clear(), S_OK);
  ks::ComPtr<IKS_AnnotationPlane> after;
  cleared->get_AnnotationPlane(after.Put());
  EXPECT_FALSE(after);
  // The plane went while its collection and annotation live on.
  ks::ComPtr<IKS_AnnotationPlane> seen;
  // kept was never removed from the collection. Being on a plane does not keep that plane alive,
  // so the annotation's pointer has to be cleared when the plane goes, or this call would reach a
  // destroyed object.
  kept->get_AnnotationPlane(seen.Put());
  EXPECT_FALSE(seen);
  LONG view = 0;
  EXPECT_EQ(kept->get_AssociatedView(&view), S_OK);
  // The view is asked for through the plane; without one the answer is -1, and the call still
  // succeeds.
  EXPECT_EQ(view, -1);
}

}  // namespace
