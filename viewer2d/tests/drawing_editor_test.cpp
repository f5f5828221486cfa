// The drawing mode: a press on a drawing moves it at once, each handle
// resizes through its own operation with the pointer's page position, the
// rotation handle turns by the steps, modifiers and Stop during a drag,
// leaving the mode, right and double clicks and the hover repaints.
#include <cmath>

#include "platform/ui/cursor_icon.h"
#include "viewer2d/src/drawings/plv_drawing.h"
#include "viewer2d/src/modes/plv_drawing_editor.h"
#include "viewer2d/src/viewing/plv_camera.h"
#include "viewer2d/tests/editor_host.h"

namespace plover_test {
namespace {

using plover::PlvDrawingEditor;

// Drives the drawing editor through window messages. SetUp leaves the control in mode 1 with one
// visible, unselected drawing and an empty event list. Press, Drag and Release feed the pointer
// in; the tests then read the result from EditorEvents, Editor().State() and the drawing's box.
// State 0 means that nothing is selected, 1 that a drawing is selected and at rest.
class PlvDrawingEditorTest : public EditorHost {
 protected:
  void SetUp() override {
    EditorHost::SetUp();
    page_ = ShowPage();
    drawing_ = AddDrawing(true);
    // The mode is set once the drawing is in place. Pump and TakeEvents then drop whatever the
    // setup raised, because the tests compare whole event lists and a leftover event would fail
    // the first comparison.
    control_->put_SelectionMode(1);
    Pump();
    TakeEvents();
  }
  // The drawing of red.png placed at (x, y), 100 x 70 mm; a hidden one
  // is a twin the pointer never finds.
  ks::ComPtr<IPlvDrawing> AddDrawing(bool visible, float x = 40, float y = 40) {
    ks::ComPtr<IPlvDrawings> drawings;
    page_->get_Drawings(drawings.Put());
    ks::ComPtr<IKS_PaperSpace> sheet;
    control_->CreateDrawing(sheet.Put());
    ks::ComPtr<IPlvDrawing> drawing = plover::PlvQuery<IPlvDrawing>(sheet.Get());
    VARIANT_BOOL ok = VARIANT_FALSE;
    drawing->LoadImageW(ks::Bstr(ks::wstring_view(Path("red.png"))), &ok);
    drawings->Add(plover::PlvDispatchVariant(sheet.Get()));
    drawing->MoveTo(x, y);
    drawing->ResizeTo(100, 70);
    if (!visible) drawing->SetVisible(VARIANT_FALSE);
    Pump();
    return drawing;
  }
  PlvDrawingEditor& Editor() { return control_->DrawingEditor(); }
  // Selected and drawn with its handles.
  void SelectShown() {
    Editor().Select(drawing_.Get());
    control_->RedrawNow();
  }
  ks::ComPtr<IPlvResize> Resize(IPlvDrawing* d) { return plover::PlvQuery<IPlvResize>(d); }
  // Box corners are page millimetres and the mouse helpers take window pixels, hence WindowOf.
  // With the default placing, the box 40 to 140 by 40 to 110 gives page point (90, 75), well away
  // from the resize handles.
  POINT Centre() {
    const Box b = BoxOf(drawing_.Get());
    return WindowOf(static_cast<float>((b.minX + b.maxX) / 2), static_cast<float>((b.minY + b.maxY) / 2));
  }
  // A window point on the drawing's handle; {-1, -1} when none answers.
  POINT HandlePoint(int handle) {
    // Asks PickingHandle pixel by pixel, row by row, so the answer is the topmost, then leftmost
    // pixel of the handle and not its middle. The tests call SelectShown first, which draws the
    // handles.
    const Box b = BoxOf(drawing_.Get());
    const POINT p0 = WindowOf(static_cast<float>(b.minX), static_cast<float>(b.minY));
    const POINT p1 = WindowOf(static_cast<float>(b.maxX), static_cast<float>(b.maxY));
    // The 40 pixel margin takes in handles that lie outside the box, and min and max keep the scan
    // valid whichever way the page axes run in the window.
    const LONG x0 = std::min(p0.x, p1.x) - 40, x1 = std::max(p0.x, p1.x) + 40;
    const LONG y0 = std::min(p0.y, p1.y) - 40, y1 = std::max(p0.y, p1.y) + 40;
    for (LONG y = y0; y <= y1; ++y)
      for (LONG x = x0; x <= x1; ++x) {
        int h = -1;
        drawing_->PickingHandle(static_cast<float>(x), static_cast<float>(y), &h);
        if (h == handle) return {x, y};
      }
    return {-1, -1};
  }
  void Press(POINT p) { Mouse(WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON); }
  void Drag(POINT p) { Mouse(WM_MOUSEMOVE, p.x, p.y, MK_LBUTTON); }
  void Release(POINT p) { Mouse(WM_LBUTTONUP, p.x, p.y); }
  Gdiplus::PointF PageOf(POINT p) {
    return control_->Camera().ScreenToPaper({static_cast<float>(p.x), static_cast<float>(p.y)});
  }
  static void ExpectSameBox(const Box& a, const Box& b) {
    EXPECT_NEAR(a.minX, b.minX, 1e-3);
    EXPECT_NEAR(a.minY, b.minY, 1e-3);
    EXPECT_NEAR(a.maxX, b.maxX, 1e-3);
    EXPECT_NEAR(a.maxY, b.maxY, 1e-3);
  }
  long Id() { return IdOf(drawing_.Get()); }

  ks::ComPtr<IPlvDrawing> drawing_;
};

TEST_F(PlvDrawingEditorTest, APressOnADrawingSelectsAndMovesItAtOnce) {
  const Box before = BoxOf(drawing_.Get());
  const POINT c = Centre();
  Press(c);
  EXPECT_EQ(EditorEvents(), Events{Named(u"DrawingSelectionChange", Id())});
  EXPECT_EQ(Editor().State(), PlvDrawingEditor::kMoving);
  Drag({c.x + 10, c.y + 5});
  EXPECT_TRUE(Editor().Changed()) << "a drag holds the view";
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEALL));
  // Both offsets are counted from the press point. The total must be 30 by 15 pixels; a step added
  // on top of the earlier one would give 40 by 20.
  Drag({c.x + 30, c.y + 15});
  Release({c.x + 30, c.y + 15});
  EXPECT_EQ(EditorEvents(), Events{Named(u"DrawingEditingComplete", Id())});
  EXPECT_EQ(Editor().State(), 1);
  EXPECT_FALSE(Editor().Changed());
  const Box after = BoxOf(drawing_.Get());
  EXPECT_NEAR(after.minX - before.minX, 30 * MmPerPixel(), 0.05);
  EXPECT_NEAR(after.minY - before.minY, 15 * MmPerPixel(), 0.05);
  EXPECT_NEAR(after.maxX - after.minX, before.maxX - before.minX, 1e-3) << "a move keeps the size";
}

// The first press lands on a drawing that is already selected, so no DrawingSelectionChange comes,
// just the completion at the release. The second press lands on another drawing and selects and
// grabs it in one go.
TEST_F(PlvDrawingEditorTest, APressOnTheSelectedBodyMovesItAndOneBesideItTakesTheDrawingThere) {
  ks::ComPtr<IPlvDrawing> other = AddDrawing(true, 160, 100);
  SelectShown();
  TakeEvents();
  const Box before = BoxOf(drawing_.Get());
  const POINT c = Centre();
  Press(c);
  EXPECT_EQ(Editor().State(), PlvDrawingEditor::kMoving);
  Drag({c.x + 20, c.y});
  Release({c.x + 20, c.y});
  EXPECT_EQ(EditorEvents(), Events{Named(u"DrawingEditingComplete", Id())});
  EXPECT_NEAR(BoxOf(drawing_.Get()).minX - before.minX, 20 * MmPerPixel(), 0.05);
  // The other drawing covers 160 to 260 by 100 to 170, so (210, 130) is inside it. The release
  // that follows without a drag still completes the edit.
  const POINT there = WindowOf(210, 130);
  Press(there);
  EXPECT_EQ(Editor().GetCurrent(), other.Get());
  EXPECT_EQ(Editor().State(), PlvDrawingEditor::kMoving);
  Release(there);
  EXPECT_EQ(EditorEvents(), (Events{Named(u"DrawingSelectionChange", IdOf(other.Get())),
                                    Named(u"DrawingEditingComplete", IdOf(other.Get()))}));
}

TEST_F(PlvDrawingEditorTest, EachHandleResizesThroughItsOwnOperationAtThePointersPagePosition) {
  using Operation = HRESULT (STDMETHODCALLTYPE IPlvResize::*)(float, float);
  // Handle numbers do not follow the border: 0 to 3 are the corners NW, SE, NE and SW, 4 to 7 the
  // sides W, E, N and S. The editor states do, running clockwise from 3 at NW to 10 at W.
  struct Case {
    int handle, state;
    Operation operation;
  } cases[] = {{0, 3, &IPlvResize::ResizeNW}, {6, 4, &IPlvResize::ResizeN},  {2, 5, &IPlvResize::ResizeNE},
               {5, 6, &IPlvResize::ResizeE},  {1, 7, &IPlvResize::ResizeSE}, {7, 8, &IPlvResize::ResizeS},
               {3, 9, &IPlvResize::ResizeSW}, {4, 10, &IPlvResize::ResizeW}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handle);
    ks::ComPtr<IPlvDrawing> twin = AddDrawing(false);
    // Undoes the resize of the case before, so the drawing starts from the same 100 x 70 box at
    // (40, 40) as the new twin.
    drawing_->MoveTo(40, 40);
    drawing_->ResizeTo(100, 70);
    SelectShown();
    TakeEvents();
    const POINT h = HandlePoint(c.handle);
    ASSERT_NE(h.x, -1);
    Press(h);
    EXPECT_EQ(Editor().State(), c.state);
    const POINT to{h.x + 12, h.y + 9};
    Drag({h.x + 5, h.y + 3});
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_CROSS));
    Drag(to);
    Release(to);
    EXPECT_EQ(EditorEvents(), Events{Named(u"DrawingEditingComplete", Id())});
    // The twin, given the last step's page position straight.
    ks::ComPtr<IPlvDrawingPrivate> bracket = plover::PlvQuery<IPlvDrawingPrivate>(twin.Get());
    // The twin gets both drag steps, not just the last, within one transform bracket, so it passes
    // through the same intermediate box as the dragged drawing.
    bracket->BeginTransform();
    const Gdiplus::PointF first = PageOf({h.x + 5, h.y + 3}), last = PageOf(to);
    (Resize(twin.Get()).Get()->*c.operation)(first.X, first.Y);
    (Resize(twin.Get()).Get()->*c.operation)(last.X, last.Y);
    bracket->EndTransform();
    ExpectSameBox(BoxOf(drawing_.Get()), BoxOf(twin.Get()));
    Editor().Deselect(false);
    VARIANT_BOOL gone = VARIANT_FALSE;
    twin->Delete(&gone);
  }
}

// The editor turns the drawing step by step, and the steps must add up to a single Rotate from the
// press point to the last position, which the hidden twin gets directly.
TEST_F(PlvDrawingEditorTest, TheRotationHandleTurnsByTheStepsBetweenPointerPositions) {
  ks::ComPtr<IPlvDrawing> twin = AddDrawing(false);
  SelectShown();
  const POINT h = HandlePoint(8);
  ASSERT_NE(h.x, -1);
  Press(h);
  EXPECT_EQ(Editor().State(), PlvDrawingEditor::kRotating);
  const POINT c = Centre();
  const POINT steps[] = {{h.x + 15, h.y + 5}, {h.x + 30, h.y + 20}, {c.x + 60, c.y}};
  for (const POINT& p : steps) Drag(p);
  Release(steps[2]);
  Resize(twin.Get())->Rotate(PageOf(h).X, PageOf(h).Y, PageOf(steps[2]).X, PageOf(steps[2]).Y);
  const float turned = static_cast<plover::PlvDrawing*>(drawing_.Get())->Angle();
  EXPECT_NEAR(turned, static_cast<plover::PlvDrawing*>(twin.Get())->Angle(), 0.01);
  EXPECT_GT(std::fabs(turned), 10.0f) << "the drawing turned";
}

TEST_F(PlvDrawingEditorTest, AModifierStopsTheStepsButTheDragLastsUntilTheRelease) {
  const Box before = BoxOf(drawing_.Get());
  const POINT c = Centre();
  Press(c);
  // Control goes down after the press, when the move is already running: the next drag must leave
  // the box alone yet keep the state at kMoving.
  HoldKey(VK_CONTROL);
  Drag({c.x + 30, c.y + 10});
  ExpectSameBox(BoxOf(drawing_.Get()), before);
  EXPECT_EQ(Editor().State(), PlvDrawingEditor::kMoving);
  DropKey(VK_CONTROL);
  TakeEvents();
  Release({c.x + 30, c.y + 10});
  EXPECT_EQ(EditorEvents(), Events{Named(u"DrawingEditingComplete", Id())});
}

TEST_F(PlvDrawingEditorTest, StopAbandonsADragWithoutEditingCompleteAndFreesTheView) {
  const POINT c = Centre();
  Press(c);
  Drag({c.x + 20, c.y});
  TakeEvents();
  ASSERT_EQ(control_->Stop(), S_OK);
  EXPECT_EQ(EditorEvents(), Events{u"DrawingSelectionChange -1"});
  EXPECT_EQ(Editor().State(), 0);
  const float angle = control_->Camera().Angle();
  // A drag holds the view, so a camera turn that takes effect shows that Stop has ended it.
  control_->Rotate(30);
  EXPECT_NE(control_->Camera().Angle(), angle) << "nothing is dragged any more";
  // The button comes up when the drag is already gone; this late release must not report a
  // completed edit.
  Release({c.x + 20, c.y});
  EXPECT_EQ(EditorEvents(), Events{});
}

TEST_F(PlvDrawingEditorTest, LeavingTheModeDeselectsAndFiresSelectionChangeWithNoDrawing) {
  Editor().Select(drawing_.Get());
  TakeEvents();
  control_->put_SelectionMode(2);
  EXPECT_EQ(TakeEvents(), (Events{u"DrawingSelectionChange -1", u"SelectionChange ?", u"SelectionModeChanged 2"}));
  EXPECT_EQ(Editor().State(), 0);
  control_->put_SelectionMode(0);
  EXPECT_EQ(TakeEvents(), Events{u"SelectionModeChanged 0"}) << "nothing was selected";
}

TEST_F(PlvDrawingEditorTest, RightClicksFireRClickOnDrawingAndEmptyPaperDeselects) {
  const POINT c = Centre(), off = WindowOf(250, 190);
  const std::u16string at = Text(c.x) + u" " + Text(c.y);
  Mouse(WM_RBUTTONDOWN, c.x, c.y, MK_RBUTTON);
  Mouse(WM_RBUTTONUP, c.x, c.y);
  EXPECT_EQ(EditorEvents(), (Events{Named(u"DrawingSelectionChange", Id()), NamedAt(u"RClickOnDrawing", Id(), c),
                                    u"RClick " + at}));
  EXPECT_EQ(Editor().State(), 1);
  Mouse(WM_RBUTTONDOWN, c.x, c.y, MK_RBUTTON);
  Mouse(WM_RBUTTONUP, c.x, c.y);
  // The drawing is still selected from the click before, so there is no selection event this time.
  EXPECT_EQ(EditorEvents(), (Events{NamedAt(u"RClickOnDrawing", Id(), c), u"RClick " + at}));
  Mouse(WM_RBUTTONDOWN, off.x, off.y, MK_RBUTTON);
  Mouse(WM_RBUTTONUP, off.x, off.y);
  EXPECT_EQ(EditorEvents(), (Events{u"DrawingSelectionChange -1", u"RClick " + Text(off.x) + u" " + Text(off.y)}));
  EXPECT_EQ(Editor().State(), 0);
}

TEST_F(PlvDrawingEditorTest, ClicksAndDoubleClicks) {
  const POINT c = Centre(), off = WindowOf(250, 190);
  // A lone double click message is sent, without the press and release that Windows would send
  // first, so that no press can do the selecting.
  Mouse(WM_LBUTTONDBLCLK, c.x, c.y, MK_LBUTTON);
  EXPECT_EQ(EditorEvents(), Events{NamedAt(u"DoubleClickOnDrawing", Id(), c)});
  EXPECT_EQ(Editor().State(), 0) << "a double click selects nothing";
  Editor().Select(drawing_.Get());
  TakeEvents();
  Press(off);
  Release(off);
  EXPECT_EQ(EditorEvents(), Events{u"DrawingSelectionChange -1"}) << "a click on empty paper deselects";
  EXPECT_EQ(Editor().State(), 0);
}

TEST_F(PlvDrawingEditorTest, HoverRepaintsOnEnteringAHandleAndOnComingBackToTheBody) {
  SelectShown();
  const POINT h = HandlePoint(1), c = Centre(), off = WindowOf(250, 190);
  ASSERT_NE(h.x, -1);
  // Starts from empty paper, so the frame counts below begin with the pointer on neither a handle
  // nor the body.
  Mouse(WM_MOUSEMOVE, off.x, off.y);
  int frames = control_->Frames();
  Mouse(WM_MOUSEMOVE, h.x, h.y);
  EXPECT_EQ(control_->Frames() - frames, 1);
  EXPECT_TRUE(plover::PlvHandleHoverFlag<PlvDrawingEditor>());
  frames = control_->Frames();
  Mouse(WM_MOUSEMOVE, c.x, c.y);
  EXPECT_EQ(control_->Frames() - frames, 2) << "the hover repaint, then the redraw its answer asks for";
  frames = control_->Frames();
  Mouse(WM_MOUSEMOVE, c.x + 1, c.y);
  Mouse(WM_MOUSEMOVE, off.x, off.y);
  EXPECT_EQ(control_->Frames() - frames, 0);
  EXPECT_FALSE(plover::PlvHandleHoverFlag<PlvDrawingEditor>());
}

}  // namespace
}  // namespace plover_test
