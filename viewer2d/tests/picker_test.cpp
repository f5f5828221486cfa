// The picker: kinds by name, points picked with the left button on a
// drawing, drawings and markups with the right button, Cancel, and the
// snap of the pick marker.
#include "viewer2d/src/picking/plv_picker.h"
#include "viewer2d/src/viewing/plv_camera.h"
#include "viewer2d/tests/input_host.h"

namespace plover_test {
namespace {

using Events = std::vector<std::u16string>;
using plover::PlvPicker;

// Each test starts from a shown page that holds one image drawing, moved to (20, 20), and from an
// emptied event list. The tests send mouse messages with Mouse, then compare what TakeEvents
// returns and what the picker holds.
class PlvPickerTest : public InputHost {
 protected:
  void SetUp() override {
    InputHost::SetUp();
    page_ = ShowPage();
    ks::ComPtr<IPlvDrawings> drawings;
    page_->get_Drawings(drawings.Put());
    control_->CreateDrawing(sheet_.Put());
    // sheet_ and drawing_ are two interfaces of one object: PickingType takes the first, while a
    // picked drawing is compared with the second.
    drawing_ = plover::PlvQuery<IPlvDrawing>(sheet_.Get());
    VARIANT_BOOL ok = VARIANT_FALSE;
    drawing_->LoadImageW(ks::Bstr(ks::wstring_view(Path("red.png"))), &ok);
    drawings->Add(plover::PlvDispatchVariant(sheet_.Get()));
    drawing_->MoveTo(20, 20);
    Pump();
    // Drops the events of the set-up, so that the first TakeEvents of a test returns only what the
    // test caused.
    TakeEvents();
  }
  // Passes the drawing as the reference with each kind, even with none. A failed ASSERT here
  // leaves only this helper, and the test goes on.
  void Picking(const char16_t* name) { ASSERT_EQ(control_->PickingType(ks::Bstr(name), sheet_.Get()), S_OK); }
  void RightClick(POINT p) {
    Mouse(WM_RBUTTONDOWN, p.x, p.y, MK_RBUTTON);
    Mouse(WM_RBUTTONUP, p.x, p.y);
  }
  ks::ComPtr<IPlvDocPage> page_;
  ks::ComPtr<IKS_PaperSpace> sheet_;
  ks::ComPtr<IPlvDrawing> drawing_;
};

TEST_F(PlvPickerTest, PickingTypeNamesIgnoreCaseAndUnknownNamesChangeNothing) {
  // The order of the rows counts, because the kind carries over from row to row: "bogus" expects 3
  // only because "markups" ran just before it.
  struct Case {
    const char16_t* name;
    int kind;
  } cases[] = {{u"POINTS", 1}, {u"Drawings", 2}, {u"markups", 3}, {u"bogus", 3}, {u"points_standby", 4}, {u"NONE", 0}};
  for (const Case& c : cases) {
    Picking(c.name);
    EXPECT_EQ(control_->Picker().GetKind(), c.kind) << ks::ToUtf8(c.name);
  }
  // The last row, "NONE", passed the drawing too, so a null reference shows that the kind decides
  // and not the argument.
  EXPECT_EQ(control_->Picker().ReferenceDrawing(), nullptr) << "kind none drops the reference drawing";
  Picking(u"drawings");
  EXPECT_EQ(control_->Picker().ReferenceDrawing(), sheet_.Get());
}

TEST_F(PlvPickerTest, ALeftClickOnADrawingPicksAPointAndPickGetPointGivesIt) {
  Picking(u"points");
  const POINT on = WindowOf(22, 22);
  Mouse(WM_MOUSEMOVE, on.x, on.y);
  Mouse(WM_LBUTTONDOWN, on.x, on.y, MK_LBUTTON);
  // The release is one pixel from the press and still makes a click. The picked point comes from
  // the release, which is why the expected point below is computed from on.x + 1.
  Mouse(WM_LBUTTONUP, on.x + 1, on.y);
  EXPECT_EQ(TakeEvents(), Events{u"Pick"});
  ASSERT_EQ(control_->Picker().PickedPoints().size(), 1u);
  float x = 0, y = 0;
  VARIANT_BOOL ok = VARIANT_FALSE;
  ASSERT_EQ(control_->PickGetPoint(&x, &y, &ok), S_OK);
  EXPECT_EQ(ok, VARIANT_TRUE);
  const Gdiplus::PointF expected = control_->Camera().ScreenPointToPaper(on.x + 1, on.y);
  EXPECT_NEAR(x, expected.X, 1e-3f);
  EXPECT_NEAR(y, expected.Y, 1e-3f);
  // Paper point (5, 5) lies off the drawing, so the same press and release there must fire
  // nothing.
  const POINT off = WindowOf(5, 5);
  Mouse(WM_LBUTTONDOWN, off.x, off.y, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, off.x, off.y);
  EXPECT_EQ(TakeEvents(), Events{}) << "no drawing under the pointer: nothing picked";
  Mouse(WM_LBUTTONDOWN, on.x, on.y, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, on.x + 3, on.y);
  EXPECT_EQ(TakeEvents(), Events{}) << "a release 3 pixels away is no click";
  // Still the one point of the first click: neither the click off the drawing nor the drag added
  // another.
  EXPECT_EQ(control_->Picker().PickedPoints().size(), 1u);
}

TEST_F(PlvPickerTest, ARightClickPicksADrawingAndEmptyPaperUnpicksIt) {
  Picking(u"drawings");
  LONG id = 0;
  drawing_->GetID(&id);
  const POINT on = WindowOf(22, 22);
  RightClick(on);
  // The event carries the drawing's id and then the window position: id 7 clicked at (120, 90)
  // would read "RClickOnDrawing 7 120 90".
  const std::u16string click = u"RClickOnDrawing " + ks::ToUtf16(std::to_string(id)) + u" " +
                               ks::ToUtf16(std::to_string(on.x)) + u" " + ks::ToUtf16(std::to_string(on.y));
  // The order is part of the check: the view's mouse action comes first, then the click on the
  // drawing, and Pick last.
  EXPECT_EQ(TakeEvents(), (Events{u"MouseAction RIGHT_MOUSE_BUTTON_UP", click, u"Pick"}));
  EXPECT_EQ(control_->Picker().PickedDrawing(), drawing_.Get());
  RightClick(WindowOf(5, 5));
  // A click that hits nothing clears the earlier pick, and it does so without a Pick event, as the
  // next check shows.
  EXPECT_EQ(control_->Picker().PickedDrawing(), nullptr);
  EXPECT_EQ(TakeEvents(), (Events{u"MouseAction RIGHT_MOUSE_BUTTON_UP", u"RClick " +
                                      ks::ToUtf16(std::to_string(WindowOf(5, 5).x)) + u" " +
                                      ks::ToUtf16(std::to_string(WindowOf(5, 5).y))}))
      << "the empty paper fires only the view's events";
}

// The drawing mode offers the picker no right-button message; the view
// mode does.
TEST_F(PlvPickerTest, ARightClickPicksAMarkupInTheViewModeOnly) {
  const std::u16string xml =
      u"<ks:MARKUP xmlns:ks='urn:k' TYPE='TextMarkup'><ks:TEXT SIZE='12'>x</ks:TEXT>"
      u"<ks:POINTS><ks:PT>60 60</ks:PT><ks:PT>90 80</ks:PT></ks:POINTS></ks:MARKUP>";
  ks::ComPtr<IDispatch> read;
  ASSERT_EQ(control_->CreateMarkupXMLText(ks::Bstr(ks::wstring_view(xml)), read.Put()), S_OK);
  ks::ComPtr<IPlvMarkups> markups;
  page_->get_Markups(markups.Put());
  ASSERT_EQ(markups->Add(plover::PlvDispatchVariant(read.Get())), S_OK);
  ks::ComPtr<IPlvMarkup> markup = plover::PlvQuery<IPlvMarkup>(read.Get());
  LONG id = 0;
  markup->GetID(&id);
  // The middle of the markup's two points: (60 + 90) / 2 = 75 and (60 + 80) / 2 = 70.
  const POINT on = WindowOf(75, 70);
  const std::u16string at = ks::ToUtf16(std::to_string(on.x)) + u" " + ks::ToUtf16(std::to_string(on.y));
  Picking(u"markups");
  control_->put_SelectionMode(1);
  // Setting the selection mode fires an event of its own, which must not mix with those of the
  // click.
  TakeEvents();
  RightClick(on);
  EXPECT_EQ(TakeEvents(), (Events{u"MouseAction RIGHT_MOUSE_BUTTON_DOWN", u"RClick " + at}));
  EXPECT_EQ(control_->Picker().PickedMarkup(), nullptr);
  control_->put_SelectionMode(0);
  TakeEvents();
  // The same point as before, so only the mode can explain the different outcome.
  RightClick(on);
  EXPECT_EQ(TakeEvents(), (Events{u"MouseAction RIGHT_MOUSE_BUTTON_UP",
                                  u"RClickOnMarkup " + ks::ToUtf16(std::to_string(id)) + u" " + at, u"Pick"}));
  EXPECT_EQ(control_->Picker().PickedMarkup(), markup.Get());
  EXPECT_EQ(control_->Picker().PickedDrawing(), nullptr);
}

TEST_F(PlvPickerTest, StopEndsPickingAndKeepsWhatIsPicked) {
  Picking(u"drawings");
  RightClick(WindowOf(22, 22));
  // Puts a point in directly, so that Stop has both a picked point and a picked drawing to deal
  // with. It drops the point, the kind and the reference drawing, and leaves the picked drawing.
  control_->Picker().AddPickedPoint({1, 2});
  ASSERT_EQ(control_->Stop(), S_OK);
  EXPECT_EQ(control_->Picker().GetKind(), PlvPicker::kNone);
  EXPECT_TRUE(control_->Picker().PickedPoints().empty());
  EXPECT_EQ(control_->Picker().ReferenceDrawing(), nullptr);
  EXPECT_EQ(control_->Picker().PickedDrawing(), drawing_.Get());
  EXPECT_FALSE(control_->Picker().Cancel()) << "nothing left to cancel";
}

TEST_F(PlvPickerTest, CtrlNeverSnapsAndNoPageGivesNoSnap) {
  HoldKey(VK_CONTROL);
  // Ctrl is both held as a key and flagged in the mouse message, so the two sources agree.
  Mouse(WM_MOUSEMOVE, 10, 10, MK_CONTROL);
  // Starts away from zero, so the zeros checked below prove that a refused snap still writes its
  // output.
  Gdiplus::PointF snapped{9, 9};
  EXPECT_FALSE(control_->SnapToPoint({20, 20}, &snapped));
  EXPECT_EQ(snapped.X, 0.0f);
  EXPECT_EQ(snapped.Y, 0.0f);
  DropKey(VK_CONTROL);
  // A move without the Ctrl flag follows the release of the key, so the next refusal comes from
  // the missing page and not from Ctrl.
  Mouse(WM_MOUSEMOVE, 11, 10);
  ASSERT_EQ(control_->ClearDocument(), S_OK);
  EXPECT_FALSE(control_->SnapToPoint({20, 20}, &snapped));
}

TEST_F(PlvPickerTest, TheMarkerFollowsThePointerOverADrawingAndHidesOffIt) {
  // The state is filled in by hand and passed straight to the control, with no window messages.
  // UpdateSnapMarker answers whether the marker changed, not whether it is visible.
  plover::PlvMouseState s;
  const POINT on = WindowOf(22, 22), off = WindowOf(5, 5);
  s.x = on.x;
  s.y = on.y;
  EXPECT_TRUE(control_->UpdateSnapMarker(s));
  Gdiplus::PointF point;
  EXPECT_TRUE(control_->ComputePickPoint(s, &point));
  s.x = off.x;
  s.y = off.y;
  EXPECT_TRUE(control_->UpdateSnapMarker(s)) << "hidden: changed";
  EXPECT_FALSE(control_->UpdateSnapMarker(s)) << "still hidden: unchanged";
  EXPECT_FALSE(control_->ComputePickPoint(s, &point));
}

}  // namespace
}  // namespace plover_test

namespace plover_test {
namespace {

// Like the fixture above, but with a line drawing, whose line ends give snap points. The events
// are not emptied here, since the test does not compare them.
class PlvPickerSnapTest : public InputHost {
 protected:
  void SetUp() override {
    InputHost::SetUp();
    page_ = ShowPage();
    ks::ComPtr<IPlvDrawings> drawings;
    page_->get_Drawings(drawings.Put());
    control_->CreateDrawing(sheet_.Put());
    ks::ComPtr<IPlvDrawing> drawing = plover::PlvQuery<IPlvDrawing>(sheet_.Get());
    VARIANT_BOOL ok = VARIANT_FALSE;
    drawing->LoadImageW(ks::Bstr(ks::wstring_view(Path("lines.emf"))), &ok);
    // Without the loaded lines there would be no candidate to snap to, so the set-up stops here.
    ASSERT_EQ(ok, VARIANT_TRUE);
    drawings->Add(plover::PlvDispatchVariant(sheet_.Get()));
    drawing->MoveTo(20, 20);
    Pump();
  }
  ks::ComPtr<IPlvDocPage> page_;
  ks::ComPtr<IKS_PaperSpace> sheet_;
};

// A snap reaches 20 window pixels: a candidate 19 pixels away snaps, one
// 21 pixels away does not.
TEST_F(PlvPickerSnapTest, ASnapReachesTwentyWindowPixels) {
  float cx = 0, cy = 0;
  VARIANT_BOOL hit = VARIANT_FALSE;
  ks::ComPtr<IKS_PaperSpace> holder;
  // Takes the real position of a snap point from the page, and the test points are then laid out
  // from (cx, cy).
  ASSERT_EQ(page_->FindSnapPoint(20, 20, &cx, &cy, holder.Put(), &hit), S_OK);
  ASSERT_EQ(hit, VARIANT_TRUE) << "the line's end is a snap point";
  // Close in, so that both points lie over the drawing, and towards its
  // middle, away from the line's other end.
  control_->Camera().SetDpm(10);
  // The view matrix is computed again after the scale changes, before the snap distances are
  // measured in window pixels.
  control_->Camera().ComputeViewMatrix();
  const float dpm = control_->Camera().Dpm();
  // For example, with cy = 20 the step goes up in y: at 10 pixels per unit, 19 pixels give 20 +
  // 1.9 = 21.9. With cy = 30 it goes down, to 28.1.
  const float toMiddle = cy < 26 ? 1.0f : -1.0f;
  for (const float pixels : {19.0f, 21.0f}) {
    const Gdiplus::PointF p{cx, cy + toMiddle * pixels / dpm};
    float nx = 0, ny = 0;
    ASSERT_EQ(page_->FindSnapPoint(p.X, p.Y, &nx, &ny, holder.Put(), &hit), S_OK);
    // The page finds the candidate at both distances, so the limit of 20 pixels is applied by
    // SnapToPoint and not by this search.
    ASSERT_EQ(hit, VARIANT_TRUE);
    ASSERT_EQ(nx, cx) << "the same candidate";
    Gdiplus::PointF snapped;
    EXPECT_EQ(control_->SnapToPoint(p, &snapped), pixels < 20) << pixels;
    if (pixels < 20) {
      EXPECT_EQ(snapped.X, cx);
    }
    // Holds for both distances: the drawing is known even when the point is too far away to snap.
    EXPECT_TRUE(control_->GetSnappedDrawing()) << "the drawing that holds the candidate";
  }
}

}  // namespace
}  // namespace plover_test
