// The markup mode: every kind created with the mouse, selecting by click
// and Tab, editing by a drag, Backspace, Stop, the wheel while creating,
// double and right clicks, leaving the mode and the hover repaints.
#include <thread>

#include "viewer2d/src/modes/plv_drawing_editor.h"
#include "viewer2d/src/modes/plv_markup_editor.h"
#include "viewer2d/src/viewing/plv_camera.h"
#include "viewer2d/tests/box_markup_kind.h"
#include "viewer2d/tests/editor_host.h"

namespace plover_test {
namespace {

using plover::PlvMarkupEditor;

class PlvMarkupEditorTest : public EditorHost {
 protected:
  // Base setup comes first because it provides the control. Messages are pumped before the events
  // are taken, so that anything the page and the mode change still had queued is dropped too and
  // tests start from an empty list.
  void SetUp() override {
    EditorHost::SetUp();
    page_ = ShowPage();
    control_->put_SelectionMode(2);
    Pump();
    TakeEvents();
  }
  PlvMarkupEditor& Editor() { return control_->MarkupEditor(); }
  // The release carries no MK_LBUTTON, as Windows reports the button state after the change. No
  // move is sent first, so a test that depends on hover or on sampled modifiers must call Move
  // itself.
  void Click(POINT p) {
    Mouse(WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, p.x, p.y);
  }
  void Move(POINT p) { Mouse(WM_MOUSEMOVE, p.x, p.y); }
};

// How a kind is placed: a drag from the first point to the second, clicks
// on its two points and its label, or a click and a typed text ended with
// Enter.
enum class Gesture { kDrag, kClicks, kTyped };

struct CreationCase {
  const char16_t* kind;
  Gesture gesture;
};

TEST_F(PlvMarkupEditorTest, EveryKindIsCreatedWithTheMouseAndFiresCreateComplete) {
  const CreationCase cases[] = {{u"line", Gesture::kDrag},
                                 {u"shape", Gesture::kDrag},
                                 {u"measurement", Gesture::kClicks},
                                 {u"textbox", Gesture::kTyped}};
  for (const CreationCase& c : cases) {
    SCOPED_TRACE(ks::ToUtf8(c.kind));
    ks::ComPtr<IPlvMarkup> m = CreateInteractively(c.kind);
    ASSERT_TRUE(m);
    const long id = IdOf(m.Get());
    // The mode was already 2 from SetUp, yet beginning a creation announces it again, after the
    // selection of the new markup.
    EXPECT_EQ(EditorEvents(), (Events{Named(u"MarkupSelectionChange", id), u"SelectionModeChanged 2"}));
    // Across these tests State() is 0 with nothing selected, 1 with a markup selected, 2 while one
    // is being created and 3 while one is being edited.
    EXPECT_EQ(Editor().State(), 2);
    EXPECT_TRUE(Editor().Changed()) << "a markup being created holds the view";
    const POINT a = WindowOf(40, 40), b = WindowOf(90, 70);
    if (c.gesture == Gesture::kTyped) {
      Move(a);
      Click(a);
      // Placing a text box does not finish it. Only the carriage return at the end of the typed
      // text does.
      EXPECT_EQ(Editor().State(), 2);
      Type(u"ab\r");
    } else if (c.gesture == Gesture::kClicks) {
      const POINT label = WindowOf(65, 45);
      for (POINT p : {a, b, label}) {
        // Checked before each of the three clicks, so neither the first nor the second may
        // complete the measurement; only the label click does.
        EXPECT_EQ(Editor().State(), 2);
        Move(p);
        Click(p);
      }
    } else {
      Mouse(WM_LBUTTONDOWN, a.x, a.y, MK_LBUTTON);
      Mouse(WM_MOUSEMOVE, b.x, b.y, MK_LBUTTON);
      Mouse(WM_LBUTTONUP, b.x, b.y);
    }
    // The new markup was selected when its creation began, so completion brings no second
    // selection event.
    EXPECT_EQ(EditorEvents(), Events{Named(u"MarkupCreateComplete", id)});
    EXPECT_EQ(Editor().State(), 1);
    EXPECT_EQ(Editor().GetCurrent(), m.Get());
    EXPECT_FALSE(Editor().Changed());
    VARIANT_BOOL complete = VARIANT_FALSE;
    m->IsComplete(&complete);
    EXPECT_EQ(complete, VARIANT_TRUE);
    // Deselecting returns the editor to state 0, so the next kind starts from the same condition
    // as the first. The finished markup stays on the page, which the count of four at the end
    // confirms.
    Click(WindowOf(250, 190));  // empty paper
    EXPECT_EQ(EditorEvents(), Events{u"MarkupSelectionChange -1"});
    EXPECT_EQ(Editor().State(), 0);
  }
  EXPECT_EQ(MarkupCount(), 4);
}

TEST_F(PlvMarkupEditorTest, ADragOnAMarkupSelectsAndMovesItAndEmptyPaperDeselects) {
  ks::ComPtr<IPlvMarkup> line = AddLine(40, 50, 120, 50);
  TakeEvents();
  const long id = IdOf(line.Get());
  const Box before = BoxOf(line.Get());
  // Halfway between the ends at 40 and 120, so the press lands on the body, which moves the whole
  // line, and not on an end.
  const POINT on = WindowOf(80, 50);
  Mouse(WM_LBUTTONDOWN, on.x, on.y, MK_LBUTTON);
  EXPECT_EQ(Editor().State(), 3) << "a press the markup does not complete starts editing";
  EXPECT_TRUE(Editor().Changed());
  Mouse(WM_MOUSEMOVE, on.x + 20, on.y + 10, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, on.x + 20, on.y + 10);
  EXPECT_EQ(EditorEvents(), (Events{Named(u"MarkupSelectionChange", id), Named(u"MarkupEditingComplete", id)}));
  EXPECT_EQ(Editor().State(), 1);
  const Box after = BoxOf(line.Get());
  // The drag is given in pixels and the boxes are in paper units, so the expected shift is scaled
  // by MmPerPixel. The tolerance leaves room for rounding to whole pixels.
  EXPECT_NEAR(after.minX - before.minX, 20 * MmPerPixel(), 0.3);
  EXPECT_NEAR(after.minY - before.minY, 10 * MmPerPixel(), 0.3);
  // Pressing the selected markup's body edits it again: it stays selected.
  Click({on.x + 30, on.y + 10});
  // The line has moved by 20 and 10 pixels, so the click landed 10 pixels right of its new middle.
  // No selection event appears because the line was already current.
  EXPECT_EQ(EditorEvents(), Events{Named(u"MarkupEditingComplete", id)});
  EXPECT_EQ(Editor().GetCurrent(), line.Get());
  Click(WindowOf(200, 150));
  EXPECT_EQ(EditorEvents(), Events{u"MarkupSelectionChange -1"});
  EXPECT_EQ(Editor().GetCurrent(), nullptr);
}

// A markup that takes a press as complete is selected and nothing is
// dragged: the view stays free, and the release is a click, which
// deselects it again.
TEST_F(PlvMarkupEditorTest, AMarkupCompletingAtThePressLeavesTheViewFree) {
  ks::ComPtr<BoxMarkup> box = ks::MakeComObject<BoxMarkup>(40.0f, 40.0f, 30.0f, 20.0f);
  box->completesOnPress = true;
  ASSERT_EQ(Markups()->Add(plover::PlvDispatchVariant(static_cast<IDispatch*>(box.Get()))), S_OK);
  TakeEvents();
  const POINT on = WindowOf(50, 50);
  Mouse(WM_LBUTTONDOWN, on.x, on.y, MK_LBUTTON);
  EXPECT_EQ(Editor().State(), 1);
  // Changed() is what holds the view. It is false here, so the rotation below takes effect even
  // though the button is still down.
  EXPECT_FALSE(Editor().Changed());
  const float angle = control_->Camera().Angle();
  control_->Rotate(30);
  EXPECT_NE(control_->Camera().Angle(), angle);
  Mouse(WM_LBUTTONUP, on.x, on.y);
  EXPECT_EQ(EditorEvents(), (Events{Named(u"MarkupSelectionChange", IdOf(box.Get())), u"MarkupSelectionChange -1"}));
}

// Selected, a double click the markup takes as "edit" starts editing and a
// key completes it; Stop deselects a selected markup, and a markup being
// edited is completed first.
TEST_F(PlvMarkupEditorTest, ADoubleClickStartsEditingAKeyCompletesItAndStopDeselects) {
  ks::ComPtr<BoxMarkup> box = ks::MakeComObject<BoxMarkup>(40.0f, 40.0f, 30.0f, 20.0f);
  box->editsOnDoubleClick = true;
  ASSERT_EQ(Markups()->Add(plover::PlvDispatchVariant(static_cast<IDispatch*>(box.Get()))), S_OK);
  const long id = IdOf(box.Get());
  Type(u"\t");
  TakeEvents();
  const POINT on = WindowOf(50, 50);
  // Windows sends WM_LBUTTONDBLCLK in place of the second press, so only a release follows it.
  Mouse(WM_LBUTTONDBLCLK, on.x, on.y, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, on.x, on.y);
  EXPECT_EQ(EditorEvents(), Events{NamedAt(u"DoubleClickOnMarkup", id, on)});
  // Still 3 after the release, so letting go of the button does not end an edit that a double
  // click began.
  EXPECT_EQ(Editor().State(), 3);
  Type(u"k");
  EXPECT_EQ(box->lastKey, u'k');
  EXPECT_EQ(EditorEvents(), Events{Named(u"MarkupEditingComplete", id)});
  EXPECT_EQ(Editor().State(), 1);
  // From state 1 a single Stop deselects. Further down it is called in state 3 and has to complete
  // the edit and deselect in the same call, in that order.
  ASSERT_EQ(control_->Stop(), S_OK);
  EXPECT_EQ(EditorEvents(), Events{u"MarkupSelectionChange -1"});
  EXPECT_EQ(Editor().State(), 0);

  Type(u"\t");
  Mouse(WM_LBUTTONDOWN, on.x, on.y, MK_LBUTTON);
  EXPECT_EQ(Editor().State(), 3);
  TakeEvents();
  ASSERT_EQ(control_->Stop(), S_OK);
  EXPECT_EQ(EditorEvents(), (Events{Named(u"MarkupEditingComplete", id), u"MarkupSelectionChange -1"}));
  EXPECT_EQ(Editor().State(), 0);
  EXPECT_FALSE(Editor().Changed());
  // Stop already ended the edit this release belongs to, so the release must not complete it a
  // second time or select anything.
  Mouse(WM_LBUTTONUP, on.x, on.y);
  EXPECT_EQ(EditorEvents(), Events{});
}

TEST_F(PlvMarkupEditorTest, APressWithAModifierDoesNothingHere) {
  ks::ComPtr<IPlvMarkup> line = AddLine(40, 50, 120, 50);
  TakeEvents();
  const POINT on = WindowOf(80, 50);
  for (WPARAM key : {WPARAM{VK_SHIFT}, WPARAM{VK_CONTROL}}) {
    HoldKey(key);
    Move(on);  // modifiers are sampled on moves
    Click(on);
    DropKey(key);
    // The modifier has been let go, and this move lets the control notice that before the next
    // pass holds another key.
    Move(on);
    // Other events may still appear, since a modified press can mean something elsewhere. Only
    // those naming a markup are ruled out.
    for (const std::u16string& e : EditorEvents()) EXPECT_EQ(e.find(u"Markup"), std::u16string::npos) << ks::ToUtf8(e);
    EXPECT_EQ(Editor().State(), 0);
  }
}

TEST_F(PlvMarkupEditorTest, TabWalksTheMarkupsShiftTabFromTheEndAndBackspaceDeletes) {
  ks::ComPtr<IPlvMarkup> a = AddLine(40, 50, 120, 50), b = AddLine(40, 100, 120, 100);
  TakeEvents();
  Type(u"\t");
  EXPECT_EQ(Editor().GetCurrent(), a.Get()) << "Tab with nothing selected selects the first";
  Type(u"\t");
  EXPECT_EQ(Editor().GetCurrent(), b.Get());
  EXPECT_EQ(EditorEvents(), (Events{Named(u"MarkupSelectionChange", IdOf(a.Get())),
                                    Named(u"MarkupSelectionChange", IdOf(b.Get()))}));
  // b is current at this point, so without this a Shift+Tab that did nothing would pass the check
  // below.
  Editor().Deselect(false);
  HoldKey(VK_SHIFT);
  Type(u"\t");
  DropKey(VK_SHIFT);
  EXPECT_EQ(Editor().GetCurrent(), b.Get()) << "Shift+Tab with nothing selected selects the last";
  TakeEvents();
  Type(u"x");
  EXPECT_EQ(EditorEvents(), Events{}) << "another key changes nothing while selected";
  EXPECT_EQ(Editor().State(), 1);
  Type(u"\b");
  const Events heard = EditorEvents();
  // Fatal on purpose, because front() on an empty list is undefined. Only the first event is
  // compared, which leaves room for whatever the deletion itself fires.
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), u"MarkupSelectionChange -1") << "deselected before it is deleted";
  EXPECT_EQ(MarkupCount(), 1);
  EXPECT_EQ(Editor().State(), 0);
}

TEST_F(PlvMarkupEditorTest, StopDeletesAnUnfinishedMarkupAndCompletesAFinishedOne) {
  ks::ComPtr<IPlvMarkup> open = CreateInteractively(u"line");
  const POINT a = WindowOf(40, 40);
  // Press and release at one spot set only the first point. A drag would have supplied both and
  // finished the line.
  Click(a);  // the first point; the second waits for another click
  EXPECT_EQ(Editor().State(), 2);
  TakeEvents();
  ASSERT_EQ(control_->Stop(), S_OK);
  const Events stopped = EditorEvents();
  ASSERT_FALSE(stopped.empty());
  EXPECT_EQ(stopped.front(), u"MarkupSelectionChange -1");
  EXPECT_EQ(MarkupCount(), 0) << "the unfinished markup left the page";
  EXPECT_EQ(Editor().State(), 0);
  EXPECT_FALSE(Editor().Changed());

  ks::ComPtr<IPlvMarkup> done = AddLine(40, 50, 120, 50);
  // The line already has both points, so Stop finds it complete: it is kept, stays selected and
  // gets its completion event, where the open line above was removed.
  Editor().BeginCreation(done.Get());
  TakeEvents();
  ASSERT_EQ(control_->Stop(), S_OK);
  EXPECT_EQ(EditorEvents(), Events{Named(u"MarkupCreateComplete", IdOf(done.Get()))});
  EXPECT_EQ(MarkupCount(), 1);
  EXPECT_EQ(Editor().State(), 1);
}

TEST_F(PlvMarkupEditorTest, WhileAMarkupIsCreatedTheViewStaysPut) {
  plover::PlvCamera& camera = control_->Camera();
  ks::ComPtr<IPlvMarkup> open = CreateInteractively(u"line");
  const float dpm = camera.Dpm(), angle = camera.Angle();
  Wheel(2);
  Wheel(-2);
  // These calls return S_OK even though the view does not move, so a caller cannot learn from the
  // result that the request was ignored.
  EXPECT_EQ(control_->Zoom(0.5f), S_OK);
  EXPECT_EQ(control_->Rotate(45), S_OK);
  EXPECT_EQ(control_->Pan(10, 10), S_OK);
  // Exact comparison is intended for these floats: an untouched camera keeps the identical values.
  EXPECT_EQ(camera.Dpm(), dpm);
  EXPECT_EQ(camera.Angle(), angle);
  ASSERT_EQ(control_->Stop(), S_OK);
  EXPECT_EQ(control_->Rotate(45), S_OK);
  EXPECT_NE(camera.Angle(), angle) << "the view moves again once the creation ended";
}

TEST_F(PlvMarkupEditorTest, ADoubleClickFiresOnceAndTheReleaseAfterItChangesNothing) {
  ks::ComPtr<IPlvMarkup> line = AddLine(40, 50, 120, 50);
  Type(u"\t");
  TakeEvents();
  const POINT on = WindowOf(80, 50);
  Mouse(WM_LBUTTONDBLCLK, on.x, on.y, MK_LBUTTON);
  Mouse(WM_LBUTTONUP, on.x, on.y);
  EXPECT_EQ(EditorEvents(), Events{NamedAt(u"DoubleClickOnMarkup", IdOf(line.Get()), on)});
  // State 1, not 3: the line does not take a double click as a start of editing, unlike the box
  // with editsOnDoubleClick. The release does not count as a click on the selected line either,
  // which would have edited it.
  EXPECT_EQ(Editor().State(), 1);
  EXPECT_EQ(Editor().GetCurrent(), line.Get());
  EXPECT_FALSE(Editor().Swallowing());
}

TEST_F(PlvMarkupEditorTest, ARightClickSelectsTheMarkupAndFiresRClickOnMarkup) {
  ks::ComPtr<IPlvMarkup> line = AddLine(40, 50, 120, 50);
  TakeEvents();
  const POINT on = WindowOf(80, 50);
  Mouse(WM_RBUTTONDOWN, on.x, on.y, MK_RBUTTON);
  Mouse(WM_RBUTTONUP, on.x, on.y);
  const long id = IdOf(line.Get());
  // Selection is announced first, so a handler of RClickOnMarkup already finds the markup
  // selected. Unlike a left press on the body, the right button starts no edit and leaves the view
  // free.
  EXPECT_EQ(EditorEvents(), (Events{Named(u"MarkupSelectionChange", id), NamedAt(u"RClickOnMarkup", id, on)}));
  EXPECT_EQ(Editor().State(), 1);
  EXPECT_FALSE(Editor().Changed());
}

TEST_F(PlvMarkupEditorTest, LeavingTheModeDeselectsAndALoadingControlFiresNoCompletion) {
  ks::ComPtr<IPlvMarkup> line = AddLine(40, 50, 120, 50);
  Type(u"\t");
  TakeEvents();
  control_->put_SelectionMode(0);
  // The deselection is reported before the mode change, so listeners hear about the markup while
  // its mode is still the last one announced.
  EXPECT_EQ(EditorEvents(), (Events{u"MarkupSelectionChange -1", u"SelectionModeChanged 0"}));
  EXPECT_EQ(Editor().State(), 0);

  control_->SetLoading(true);
  ks::ComPtr<IPlvMarkup> m = CreateInteractively(u"line");
  const POINT a = WindowOf(40, 40), b = WindowOf(90, 70);
  Mouse(WM_LBUTTONDOWN, a.x, a.y, MK_LBUTTON);
  // No move is sent between press and release, so the line takes its second point from the release
  // position alone.
  Mouse(WM_LBUTTONUP, b.x, b.y);
  control_->SetLoading(false);
  // Loading silences the completion event but must not skip the completion itself, or the editor
  // would stay in the creating state.
  for (const std::u16string& e : EditorEvents()) EXPECT_EQ(e.find(u"Complete"), std::u16string::npos) << ks::ToUtf8(e);
  EXPECT_EQ(Editor().State(), 1) << "the completion still switches the state";
}

TEST_F(PlvMarkupEditorTest, APointerRestingOnAHandleRepaintsOnceOnEnteringAndOnceOnLeaving) {
  ks::ComPtr<IPlvMarkup> line = AddLine(40, 50, 120, 50);
  Type(u"\t");
  // Parks the pointer off the line first, so the next move counts as entering the handle.
  Move(WindowOf(200, 150));
  const POINT end = WindowOf(40, 50);
  int handle = -1;
  line->PickingHandle(end.x, end.y, &handle);
  // The line itself is asked what lies at its end point. An answer of -1 would be a miss and 1000
  // the body, and with either one the repaint counts below would test the wrong thing.
  ASSERT_NE(handle, -1);
  ASSERT_NE(handle, 1000);
  int frames = control_->Frames();
  Move(end);
  EXPECT_EQ(control_->Frames() - frames, 1);
  EXPECT_TRUE(plover::PlvHandleHoverFlag<PlvMarkupEditor>());
  // Starts as true so that the false must come from the other thread, and join makes the value
  // ready to read.
  bool elsewhere = true;
  std::thread([&] { elsewhere = plover::PlvHandleHoverFlag<PlvMarkupEditor>(); }).join();
  EXPECT_FALSE(elsewhere) << "the flag is the thread's own";
  EXPECT_FALSE(plover::PlvHandleHoverFlag<plover::PlvDrawingEditor>()) << "and the handler class's own";
  frames = control_->Frames();
  // One pixel further is still on the handle, so nothing changes and no frame is drawn. The
  // baseline is not taken again, so the final count of one covers this move and the leaving move
  // together.
  Move({end.x + 1, end.y});
  EXPECT_EQ(control_->Frames() - frames, 0);
  Move(WindowOf(200, 150));
  EXPECT_EQ(control_->Frames() - frames, 1);
  EXPECT_FALSE(plover::PlvHandleHoverFlag<PlvMarkupEditor>());
}

}  // namespace
}  // namespace plover_test
