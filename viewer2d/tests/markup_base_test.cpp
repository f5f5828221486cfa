// The markup base through a small box kind: binding, the editable rule,
// selection and picking, grid snapping, times and names through ks:MARKUP,
// the shared pen, brush and point elements, the tooltip and the metafile.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/gdi/enh_metafile.h"
#include "testing/environment_guard.h"
#include "utility/vel_xml_namespace.h"
#include "viewer2d/src/drawings/plv_query.h"
#include "viewer2d/src/markups/plv_markup_elements.h"
#include "viewer2d/tests/box_markup_kind.h"
#include "viewer2d/tests/document_host.h"

namespace plover_test {
namespace {

using plover::PlvMarkupBase;

// A page that records what markups ask of it.
class MarkupPage final
    : public ks::PlvDocPageNotImplemented<
          ks::testing::FakeUnknown<ks::testing::NoDispatch<IPlvDocPage>, IPlvDocPagePrivate>> {
 public:
  // The page stores the bare pointer without taking a reference, so entries serve only to compare
  // identity while the test still holds the markup. Answering VARIANT_TRUE lets a test see the
  // page's own result come back through the markup.
  HRESULT STDMETHODCALLTYPE DeleteMarkup(IPlvMarkup* mk, VARIANT_BOOL* res) override {
    deleted.push_back(mk);
    *res = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SendMarkupFront(IPlvMarkup* mk, VARIANT_BOOL* res) override {
    sentFront.push_back(mk);
    *res = VARIANT_TRUE;
    return S_OK;
  }
  std::vector<IPlvMarkup*> deleted, sentFront;
};

class PlvMarkupBaseTest : public DocumentHost {
 protected:
  // Checks here are EXPECT and not ASSERT because gtest's fatal assertions need a function
  // returning void. The default box covers 10 to 30 across and 10 to 20 down, numbers that later
  // tests rely on.
  ks::ComPtr<BoxMarkup> Bound(float x = 10, float y = 10, float w = 20, float h = 10) {
    ks::ComPtr<BoxMarkup> m = ks::MakeComObject<BoxMarkup>(x, y, w, h);
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(m->Init(Owner(), &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    return m;
  }
  // The markup written and read back into a fresh one.
  ks::ComPtr<BoxMarkup> RoundTrip(BoxMarkup* m, VARIANT_BOOL* complete = nullptr) {
    ks::ComPtr<IUnknown> fragment;
    EXPECT_EQ(m->GetMSXMLFragment(fragment.Put()), S_OK);
    // The reading box starts with zero geometry, so a size or position found in it afterwards must
    // have come from the fragment. Binding it also takes a new id.
    ks::ComPtr<BoxMarkup> back = Bound(0, 0, 0, 0);
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(back->LoadXML(fragment.Get(), nullptr, &ok), S_OK);
    if (complete) *complete = ok;
    return back;
  }
  // Taking the getter as a member pointer lets one helper serve the interface's string properties.
  // The call goes through IPlvMarkup, and the Bstr owns the returned string until it has been
  // copied.
  static std::u16string Text(HRESULT (STDMETHODCALLTYPE IPlvMarkup::*get)(BSTR*), IPlvMarkup* m) {
    ks::Bstr b;
    (m->*get)(b.Out());
    return std::u16string(b.View());
  }
  // A member of the fixture, so each test gets empty lists, and the page outlives the markups a
  // test body holds in local pointers.
  MarkupPage markupPage_;
};

TEST_F(PlvMarkupBaseTest, IdsGrowByOneAcrossMarkupsAndAreNotSaved) {
  ks::ComPtr<BoxMarkup> a = Bound(), b = Bound();
  LONG ia = 0, ib = 0;
  a->GetID(&ia);
  b->GetID(&ib);
  // The first id is only bounded from below, since its exact value depends on how many markups
  // came before. The step is exact: if a gets 1, b must get 2. Had the id been saved, the box read
  // back would carry a's id, which is less than b's, and the last check would fail.
  EXPECT_GE(ia, 1);
  EXPECT_EQ(ib, ia + 1);
  LONG ic = 0;
  RoundTrip(a.Get())->GetID(&ic);
  EXPECT_GT(ic, ib);
}

TEST_F(PlvMarkupBaseTest, InitTakesOnlyALiveControlAndOnlyOnce) {
  ks::ComPtr<BoxMarkup> m = ks::MakeComObject<BoxMarkup>();
  VARIANT_BOOL ok = VARIANT_FALSE;
  VARIANT number{};
  number.vt = VT_I4;
  number.lVal = 7;
  VARIANT nullPtr = plover::PlvOwnerVariant(nullptr);
  int stranger = 0;
  // This variant has the right type but points at a plain int, so Init has to recognise the
  // control itself and cannot rely on the variant type alone.
  VARIANT notAControl{};
  notAControl.vt = plover::kPlvVtPtr;
  notAControl.byref = &stranger;
  for (const VARIANT& v : {number, nullPtr, notAControl}) EXPECT_EQ(m->Init(v, &ok), E_INVALIDARG);
  // Refused calls must leave no half-made binding behind: the markup still reports unbound, and
  // work that needs a control answers kPlvNotReady.
  EXPECT_FALSE(m->Bound());
  EXPECT_EQ(m->Render(), plover::kPlvNotReady);
  EXPECT_EQ(m->SetPage(&markupPage_), plover::kPlvNotReady);

  EXPECT_EQ(m->Init(Owner(), &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
  // 5 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a write of either value by the second
  // Init would show.
  ok = static_cast<VARIANT_BOOL>(5);
  EXPECT_EQ(m->Init(Owner(), &ok), S_OK);
  EXPECT_EQ(ok, 5) << "a second Init leaves its result alone";
  ks::ComPtr<IKS_BoundingBox2D> box;
  ASSERT_EQ(m->GetBoundingBox(box.Put()), S_OK);
  EXPECT_EQ(box.Get(), static_cast<IKS_BoundingBox2D*>(m->Bounds())) << "the live box, not a copy";
}

TEST_F(PlvMarkupBaseTest, ALockedMarkupIgnoresChangesButCanBeDeleted) {
  ks::ComPtr<BoxMarkup> m = Bound();
  // The page is attached before locking, so that an empty sentFront list later proves the lock
  // stopped the call and not a missing page.
  ASSERT_EQ(m->SetPage(&markupPage_), S_OK);
  m->SetEditable(VARIANT_FALSE);
  // Taken after the lock is set, so the comparison below covers just the calls made on the locked
  // markup.
  const int64_t stamp = m->Modified().Value();
  m->SetUserID(ks::Bstr(u"u1"));
  m->SetXText(ks::Bstr(u"note"));
  m->SetHREF(ks::Bstr(u"http://x"));
  m->SetVisible(VARIANT_FALSE);
  m->SetCreatorName(ks::Bstr(u"c"));
  m->SetChangerName(ks::Bstr(u"c"));
  m->SetCreationDate(2001, 2, 3, 4, 5, 6);
  m->MoveTo(50, 50);
  m->MoveBy(5, 5);
  VARIANT_BOOL res = VARIANT_FALSE;
  m->SendFront(&res);
  EXPECT_EQ(Text(&IPlvMarkup::GetUserID, m.Get()), u"");
  EXPECT_EQ(Text(&IPlvMarkup::GetXText, m.Get()), u"");
  EXPECT_EQ(Text(&IPlvMarkup::GetHREF, m.Get()), u"");
  EXPECT_TRUE(m->Visible());
  // One check covers both moves: MoveTo alone would give 50, MoveBy alone 15, and both together
  // 55.
  EXPECT_EQ(m->X(), 10);
  EXPECT_TRUE(markupPage_.sentFront.empty());
  EXPECT_EQ(m->Modified().Value(), stamp);
  LONG y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  m->GetCreationDate(&y, &mo, &d, &h, &mi, &s);
  // The markup's own creation date is not fixed here, so the test only asks that the year passed
  // to the locked setter did not get in.
  EXPECT_NE(y, 2001);

  EXPECT_EQ(m->Delete(&res), S_OK);
  EXPECT_EQ(res, VARIANT_TRUE);
  ASSERT_EQ(markupPage_.deleted.size(), 1u);
  EXPECT_EQ(markupPage_.deleted[0], static_cast<IPlvMarkup*>(m.Get()));
}

TEST_F(PlvMarkupBaseTest, VisibilityFiresUpdateMarkupAndZOrderGoesToThePage) {
  ks::ComPtr<BoxMarkup> m = Bound();
  ASSERT_EQ(m->SetPage(&markupPage_), S_OK);
  m->SetVisible(VARIANT_FALSE);
  // Nothing in this test clears the log after binding, so a count of one also shows that Init and
  // SetPage left no event in it.
  ASSERT_EQ(log_->heard.size(), 1u);
  EXPECT_EQ(log_->heard[0].id, kPloverEventUpdateMarkup);
  EXPECT_EQ(log_->heard[0].objectId, m->Id());
  VARIANT_BOOL res = VARIANT_FALSE;
  m->SendFront(&res);
  EXPECT_EQ(res, VARIANT_TRUE);
  EXPECT_EQ(markupPage_.sentFront.size(), 1u);
}

TEST_F(PlvMarkupBaseTest, SelectAndPickAnswerTrueOnlyWhenNothingChanges) {
  ks::ComPtr<BoxMarkup> m = Bound();
  VARIANT_BOOL res = VARIANT_FALSE;
  // A new markup is unselected, so deselecting it changes nothing and answers true. The result is
  // therefore no success flag: the next call answers false and still sets the selected flag.
  m->Select(VARIANT_FALSE, &res);
  EXPECT_EQ(res, VARIANT_TRUE);
  m->Select(VARIANT_TRUE, &res);
  EXPECT_EQ(res, VARIANT_FALSE) << "no page to tell";
  EXPECT_TRUE(m->SelectedFlag());
  m->Select(VARIANT_TRUE, &res);
  EXPECT_EQ(res, VARIANT_TRUE);

  m->Pick(VARIANT_TRUE, &res);
  EXPECT_EQ(res, VARIANT_FALSE);
  EXPECT_TRUE(m->PickedFlag());
  EXPECT_EQ(control_->Picker().PickedMarkup(), static_cast<IPlvMarkup*>(m.Get()));
  // The picker and the markup both record the pick. Releasing it at the picker has to clear the
  // markup's flag as well, or the two would disagree.
  control_->Picker().Unpick();
  EXPECT_FALSE(m->PickedFlag());
  EXPECT_EQ(control_->Picker().PickedMarkup(), nullptr);
}

TEST_F(PlvMarkupBaseTest, MovesSnapToTheGridHalvesUpwards) {
  control_->SetUnit(1);  // millimetres
  control_->put_GridX(5);
  control_->put_GridY(5);
  control_->put_SnapToGrid(VARIANT_TRUE);
  ks::ComPtr<BoxMarkup> m = Bound();
  const struct {
    // The results fit floor(v / 5 + 0.5) * 5. 7.4 gives floor(1.98) = 1, so 5; 7.5 gives 2, so 10;
    // -2.5 gives floor(0) = 0; -2.6 gives floor(-0.02) = -1, so -5. Rounding halves away from
    // zero, as std::round does, would send -2.5 to -5 and fail.
    float in, out;
  } cases[] = {{7.4f, 5}, {7.5f, 10}, {-2.5f, 0}, {-2.6f, -5}};
  for (const auto& c : cases) {
    m->MoveTo(c.in, c.in);
    EXPECT_FLOAT_EQ(m->X(), c.out) << c.in;
    EXPECT_FLOAT_EQ(m->Y(), c.out) << c.in;
  }
  // The same 7.4 that snapped to 5 above now has to survive unchanged, which separates suspended
  // snapping from a value that happens to lie on the grid.
  m->SuspendSnap(true);
  m->MoveTo(7.4f, 7.4f);
  EXPECT_FLOAT_EQ(m->X(), 7.4f);
}

TEST_F(PlvMarkupBaseTest, InputArrivesAsPagePointsAndUnboundMarkupsAnswerFalse) {
  ks::ComPtr<BoxMarkup> m = Bound(0, 0, 0, 0);
  // The expected corners come from the same camera the markup is bound to, so the test holds for
  // whatever zoom and offset the host sets up.
  const Gdiplus::PointF down = control_->Camera().ScreenToPaper({100, 100});
  const Gdiplus::PointF up = control_->Camera().ScreenToPaper({200, 150});
  // Starts as true so that the false after the press must have been written by the call.
  VARIANT_BOOL complete = VARIANT_TRUE;
  m->OnLMouseDown(100, 100, &complete);
  EXPECT_EQ(complete, VARIANT_FALSE);
  m->OnLMouseUp(200, 150, &complete);
  EXPECT_EQ(complete, VARIANT_TRUE);
  EXPECT_NEAR(m->X(), down.X, 1e-3);
  EXPECT_NEAR(m->W(), up.X - down.X, 1e-3);
  VARIANT_BOOL hit = VARIANT_FALSE;
  // The drag spans 100 to 200 by 100 to 150 in window pixels, so (150, 120) lies inside the box
  // and (20, 20) outside. PickingHandle answers 1000 for the first and -1 for the second.
  m->Picking(150, 120, &hit);
  EXPECT_EQ(hit, VARIANT_TRUE);
  int handle = 0;
  m->PickingHandle(150, 120, &handle);
  EXPECT_EQ(handle, 1000);
  m->PickingHandle(20, 20, &handle);
  EXPECT_EQ(handle, -1);

  // This box would contain the tested point if it were bound, so the false answer comes from the
  // missing control. hit is still true from above, which proves the call wrote to it.
  ks::ComPtr<BoxMarkup> loose = ks::MakeComObject<BoxMarkup>(0, 0, 1000, 1000);
  loose->Picking(1, 1, &hit);
  EXPECT_EQ(hit, VARIANT_FALSE);
  loose->OnChar('a', &complete);
  EXPECT_EQ(complete, VARIANT_FALSE);
  EXPECT_EQ(loose->lastKey, 0);
}

TEST_F(PlvMarkupBaseTest, TheMarkupElementKeepsEverythingButTheId) {
  for (const char* zone : {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3"}) {
    ks::testing::EnvironmentGuard tz("TZ", zone);
    // The C library keeps the zone it last read, so tzset has to follow the change of TZ before
    // any date is converted.
    tzset();
    ks::ComPtr<BoxMarkup> m = Bound(1.5f, 2.5f, 30, 40);
    m->SetUserID(ks::Bstr(u"mk-7"));
    m->angle_ = 12.5f;
    m->SetXText(ks::Bstr(u"a <note> & more"));
    m->SetHREF(ks::Bstr(u"http://example.org/a?b=1&c=2"));
    m->SetCreatorName(ks::Bstr(u"ann"));
    m->SetChangerName(ks::Bstr(u"bob"));
    // In the second zone July is two hours ahead of UTC and January one, so this noon is 10:00 UTC
    // while 03:04:05 below is 02:04:05 UTC. One pass thus covers both offsets.
    m->SetCreationDate(2005, 7, 15, 12, 0, 1);
    m->SetLastChangeDate(2006, 1, 2, 3, 4, 5);
    m->SetVisible(VARIANT_FALSE);
    // Set again after SetVisible, so that the fixed date is what gets saved even if the visibility
    // change stamped its own time.
    m->SetLastChangeDate(2006, 1, 2, 3, 4, 5);
    // Locking comes last because a locked markup ignores the setters above.
    m->SetEditable(VARIANT_FALSE);
    VARIANT_BOOL complete = VARIANT_FALSE;
    ks::ComPtr<BoxMarkup> back = RoundTrip(m.Get(), &complete);
    EXPECT_EQ(complete, VARIANT_TRUE) << zone;
    EXPECT_EQ(Text(&IPlvMarkup::GetUserID, back.Get()), u"mk-7");
    EXPECT_EQ(Text(&IPlvMarkup::GetXText, back.Get()), u"a <note> & more");
    EXPECT_EQ(Text(&IPlvMarkup::GetHREF, back.Get()), u"http://example.org/a?b=1&c=2");
    EXPECT_EQ(Text(&IPlvMarkup::GetCreatorName, back.Get()), u"ann");
    EXPECT_EQ(Text(&IPlvMarkup::GetChangerName, back.Get()), u"bob");
    EXPECT_EQ(Text(&IPlvMarkup::GetTypeName, back.Get()), u"BoxMarkup");
    EXPECT_FALSE(back->Visible());
    EXPECT_FALSE(back->Editable());
    EXPECT_TRUE(back->editableWhileReading) << "EDITABLE is applied after the kind has read";
    EXPECT_FLOAT_EQ(back->angle_, 12.5f);
    EXPECT_FLOAT_EQ(back->X(), 1.5f);
    EXPECT_FLOAT_EQ(back->H(), 40);
    EXPECT_EQ(back->Created().Value(), m->Created().Value()) << zone;
    EXPECT_EQ(back->Modified().Value(), m->Modified().Value()) << zone;
  }
  // The guard's scope ended with the loop body, so this makes the library reread TZ as it now
  // stands.
  tzset();
}

TEST_F(PlvMarkupBaseTest, DatesSetInWinterOrSummerReadBackAsSet) {
  ks::testing::EnvironmentGuard tz("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
  tzset();
  ks::ComPtr<BoxMarkup> m = Bound();
  // January is at UTC+1 and July at UTC+2. A conversion using one offset for both would return 11
  // or 13 for one of the months instead of 12.
  for (LONG month : {1, 7}) {
    m->SetCreationDate(2005, month, 15, 12, 0, 0);
    LONG y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    m->GetCreationDate(&y, &mo, &d, &h, &mi, &s);
    EXPECT_EQ(y, 2005);
    EXPECT_EQ(mo, month);
    EXPECT_EQ(h, 12) << "month " << month;
  }
  // The guard is still alive at this point, so TZ is changed by hand first. Calling tzset alone
  // would read the Central European zone again.
  tz.Set(nullptr);
  tzset();
}

TEST_F(PlvMarkupBaseTest, ReadingAppliesTheAttributeRules) {
  const struct {
    const char16_t* attributes;
    bool visible, editable;
  } cases[] = {
      {u"VISIBLE='FALSE'", false, true},
      {u"VISIBLE='no'", true, true},
      {u"VISIBLE='False' EDITABLE='fAlSe'", false, false},
      {u"EDITABLE='0'", true, true},
  };
  // Only the word FALSE, in any mix of case, switches a flag off. Other values, including 'no' and
  // '0', leave it on.
  for (const auto& c : cases) {
    ks::ComPtr<BoxMarkup> m = Bound();
    VARIANT_BOOL complete = VARIANT_TRUE;
    const std::u16string xml = std::u16string(u"<ks:MARKUP xmlns:ks='") + kVelXmlNamespaceUri + u"' " +
                               c.attributes + u"><ks:PT>1 2</ks:PT></ks:MARKUP>";
    // An incomplete markup is not a failed call: LoadXML returns S_OK and reports the shortage
    // through its last parameter, and the attributes are applied all the same. The null node below
    // follows the same pattern.
    ASSERT_EQ(m->LoadXML(ParsedRoot(xml).Get(), nullptr, &complete), S_OK);
    EXPECT_EQ(complete, VARIANT_FALSE) << "one point is not enough";
    EXPECT_EQ(m->Visible(), c.visible) << ks::ToUtf8(c.attributes);
    EXPECT_EQ(m->Editable(), c.editable) << ks::ToUtf8(c.attributes);
  }
  ks::ComPtr<BoxMarkup> m = Bound();
  VARIANT_BOOL complete = VARIANT_TRUE;
  EXPECT_EQ(m->LoadXML(nullptr, nullptr, &complete), S_OK);
  EXPECT_EQ(complete, VARIANT_FALSE);
}

TEST_F(PlvMarkupBaseTest, StampsBefore1970AreTakenAs1970AndABrokenTimeLeavesTheStamp) {
  ks::testing::EnvironmentGuard tz("TZ", "UTC0");
  tzset();
  ks::ComPtr<BoxMarkup> m = Bound();
  const int64_t modified = m->Modified().Value();
  // The creation stamp parses, and its year 1960 is raised to 1970 with the other fields kept. The
  // weekday is not checked, as 14 March fell on a Friday in neither year. The modified stamp stops
  // after the minutes, so it does not parse and the earlier stamp stays.
  const std::u16string xml = std::u16string(u"<ks:MARKUP xmlns:ks='") + kVelXmlNamespaceUri +
                             u"'><ks:CREATE TIME='Fri 03 14 09:26:53 1960' BY='old'/>"
                             u"<ks:MODIFIED TIME='Fri 03 14 09:26'/></ks:MARKUP>";
  VARIANT_BOOL complete = VARIANT_FALSE;
  m->LoadXML(ParsedRoot(xml).Get(), nullptr, &complete);
  LONG y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  m->GetCreationDate(&y, &mo, &d, &h, &mi, &s);
  EXPECT_EQ((std::vector<LONG>{y, mo, d, h, mi, s}), (std::vector<LONG>{1970, 3, 14, 9, 26, 53}));
  EXPECT_EQ(Text(&IPlvMarkup::GetCreatorName, m.Get()), u"old");
  EXPECT_EQ(m->Modified().Value(), modified);
  EXPECT_EQ(Text(&IPlvMarkup::GetChangerName, m.Get()), u"") << "a missing BY empties the name";
  tz.Set(nullptr);
  tzset();
}

TEST_F(PlvMarkupBaseTest, PenBrushAndPointElementsRoundTrip) {
  Gdiplus::Pen pen(Gdiplus::Color(0x80FF0000u), 0.75f);
  pen.SetDashStyle(Gdiplus::DashStyleDashDot);
  Gdiplus::SolidBrush brush(Gdiplus::Color(0xFF00FF00u));
  VelXmlSerializer out(0);
  ASSERT_TRUE(out.BeginElement(u"ks:K", kVelXmlNamespaceUri));
  out.BeginElement(u"ks:PEN");
  // The pen and brush writers add attributes to the element already open, so the caller opens and
  // closes it. PlvWritePoint makes its own ks:PT element, which is looked up by name further down.
  plover::PlvWritePen(out, pen);
  out.EndElement();
  out.BeginElement(u"ks:BRUSH");
  plover::PlvWriteBrush(out, brush);
  out.EndElement();
  plover::PlvWritePoint(out, {1.25f, -3.5f});
  // Closing the outermost element yields the finished root node, from which the children are then
  // found.
  ks::ComPtr<IKsXmlNode> root = out.EndElement();
  ks::ComPtr<IKsXmlNode> penNode = plover::PlvFindChild(root.Get(), u"ks:PEN");
  // GDI+ colours keep red in the third byte (0xFF0000), a COLORREF in the lowest (0x0000FF), so
  // the two orders must be swapped on writing and again on reading.
  EXPECT_EQ(plover::PlvAttributeText(penNode.Get(), u"COLOR"), u"#0000ff") << "red as a COLORREF";
  EXPECT_EQ(plover::PlvAttributeText(penNode.Get(), u"DASH"), u"3");

  // The pen read into starts out black, one unit wide and solid, so the matches below cannot be
  // leftovers.
  Gdiplus::Pen readPen(Gdiplus::Color(0xFF000000u), 1);
  plover::PlvReadPen(penNode.Get(), readPen);
  EXPECT_EQ(readPen.GetColor().GetValue(), 0x7FFF0000u) << "alpha (1 - 0.498) * 255, truncated";
  EXPECT_FLOAT_EQ(readPen.GetWidth(), 0.75f);
  EXPECT_EQ(readPen.GetDashStyle(), Gdiplus::DashStyleDashDot);
  Gdiplus::SolidBrush readBrush(Gdiplus::Color(0));
  plover::PlvReadBrush(plover::PlvFindChild(root.Get(), u"ks:BRUSH").Get(), readBrush);
  EXPECT_EQ(readBrush.GetColor().GetValue(), 0xFF00FF00u);
  const std::optional<Gdiplus::PointF> p = plover::PlvReadPoint(plover::PlvFindChild(root.Get(), u"ks:PT").Get());
  ASSERT_TRUE(p);
  EXPECT_FLOAT_EQ(p->X, 1.25f);
  EXPECT_FLOAT_EQ(p->Y, -3.5f);

  // Values that do not scan leave the pen as it was.
  Gdiplus::Pen kept(Gdiplus::Color(0xFF112233u), 2);
  plover::PlvReadPen(ParsedRoot(u"<PEN COLOR='blue' WIDTH='-1' DASH='9' TRANSPARENCY='x'/>").Get(), kept);
  EXPECT_EQ(kept.GetColor().GetValue(), 0xFF112233u);
  EXPECT_FLOAT_EQ(kept.GetWidth(), 2);
  EXPECT_EQ(kept.GetDashStyle(), Gdiplus::DashStyleSolid);
  EXPECT_FALSE(plover::PlvReadPoint(ParsedRoot(u"<PT>1</PT>").Get()));
}

TEST_F(PlvMarkupBaseTest, TheTooltipCutsLongTextsAndTracksTheAnchor) {
  EXPECT_EQ(PlvMarkupBase::TooltipText(std::u16string(1023, u'a')), std::u16string(1023, u'a'));
  // At 1024 characters the text keeps its first 1023 and gains the five of the mark, so the result
  // is 1028 long. The limit applies to the text and not to text plus mark.
  EXPECT_EQ(PlvMarkupBase::TooltipText(std::u16string(1024, u'a')), std::u16string(1023, u'a') + u"(...)");

  ks::ComPtr<BoxMarkup> m = Bound(10, 10, 20, 10);
  EXPECT_EQ(m->TooltipWindow(), nullptr);
  m->ShowXText(VARIANT_TRUE);
  EXPECT_EQ(m->TooltipWindow(), nullptr) << "no text, no tooltip";
  m->SetXText(ks::Bstr(u"hello"));
  ASSERT_NE(m->TooltipWindow(), nullptr);
  m->ShowXText(VARIANT_TRUE);
  TooltipTrackState state{};
  ASSERT_TRUE(GetTooltipTrackState(m->TooltipWindow(), &state));
  EXPECT_TRUE(state.tracking);
  EXPECT_EQ(state.toolId, static_cast<UINT_PTR>(m->Id()));
  EXPECT_EQ(state.maxWidth, PlvMarkupBase::kTooltipWidth);
  // The anchor is the corner at x + w and y, here 10 + 20 = 30 and 10. It is cut to whole client
  // pixels before the shift to screen coordinates; shifting first could round differently.
  const Gdiplus::PointF anchor = control_->Camera().PaperToScreen({30, 10});
  POINT at{static_cast<LONG>(anchor.X), static_cast<LONG>(anchor.Y)};
  ClientToScreen(control_->ControlWindow(), &at);
  EXPECT_EQ(state.position.x, at.x);
  EXPECT_EQ(state.position.y, at.y);
  m->ShowXText(VARIANT_FALSE);
  // state.tracking is still true from the earlier query, so a query that failed to fill the
  // structure would fail the check too.
  GetTooltipTrackState(m->TooltipWindow(), &state);
  EXPECT_FALSE(state.tracking);
}

TEST_F(PlvMarkupBaseTest, RenderDrawsTheKindAndAPickedFrameAndTheMetafileHoldsIt) {
  ks::ComPtr<BoxMarkup> m = Bound(10, 10, 20, 10);
  m->UpdateBounds();
  EXPECT_EQ(m->Render(), S_OK);
  EXPECT_EQ(m->draws, 1);
  EXPECT_EQ(m->RenderEdit(), S_OK);
  EXPECT_EQ(m->decorations, 1);
  HENHMETAFILE metafile = nullptr;
  ASSERT_EQ(m->GetMetafile(&metafile), S_OK);
  ASSERT_NE(metafile, nullptr);
  // The count rises from 1 to 2 although RenderEdit ran in between, so the metafile draws the kind
  // afresh and RenderEdit adds only decorations.
  EXPECT_EQ(m->draws, 2);
  // The metafile handle belongs to the caller, who must delete it. The variable keeps the old
  // value, so the null found below must have been written by the unbound markup.
  DeleteEnhMetaFile(metafile);
  ks::ComPtr<BoxMarkup> loose = ks::MakeComObject<BoxMarkup>(0, 0, 1, 1);
  loose->GetMetafile(&metafile);
  EXPECT_EQ(metafile, nullptr);
}

}  // namespace
}  // namespace plover_test
