// The viewer events of the active document, passed on as the main
// program's events: both tables, and the connection following the
// active document.
#include <algorithm>

#include "components/mdoc/src/md_viewer_events.h"
#include "components/mdoc/tests/mdoc_fixture.h"
#include "viewer2d/iplover.h"
#include "viewer3d/iorbis.h"

namespace mdoc_test {
namespace {

using kestrane::KS3_ApplicationEventId;

class MDocViewerEvents : public MDocTest {
 protected:
  // The events `fire` makes the host's receiver forward.
  std::vector<Event> Through(mdoc::KS_MDCompHost* host, DISPID id, std::vector<ks::Variant> declared) {
    // Events from earlier calls are dropped, so the returned list belongs to this one call.
    ClearEvents();
    // The cast is unchecked: the host passed in must really be a KS_MDEventHost.
    auto* events = static_cast<mdoc::KS_MDEventHost*>(host)->Receiver();
    // The table lists arguments in declared order, but DISPPARAMS wants the last one first: (3, 2)
    // is passed as 2, 3. These are plain copies of the variants; their strings still belong to
    // `declared`, which lives until the call is over.
    std::vector<VARIANTARG> reversed(declared.rbegin(), declared.rend());
    // An event without arguments passes a null array and a count of 0.
    DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    lastResult = events->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    return Events();
  }
  // What the last Invoke in Through answered. An empty event list alone does not tell a handled
  // event from an unknown one; this does.
  HRESULT lastResult = S_OK;
};

TEST_F(MDocViewerEvents, TheTwoTables) {
  Start();
  ks::ComPtr<IDispatch> control;
  // The hosts are made directly, without a package, and are then found again by the UIDs given
  // here.
  mdoc_->CreateComponent(WorksheetTypeOrbisXML, ks::Bstr(ks::ToUtf16(kSceneUid)).Get(), control.Put());
  mdoc_->CreateComponent(WorksheetTypePloverXML, ks::Bstr(ks::ToUtf16(kSheetUid)).Get(), control.Put());
  mdoc::KS_MDCompHost* scene = Hosts().FindByUIDText(ks::ToUtf16(kSceneUid).c_str());
  mdoc::KS_MDCompHost* sheet = Hosts().FindByUIDText(ks::ToUtf16(kSheetUid).c_str());
  using V = std::vector<ks::Variant>;
  // One row: the viewer event sent to `host`, and the single event the main program must get for
  // it.
  struct Case {
    mdoc::KS_MDCompHost* host;
    DISPID id;
    V args;
    Event expected;
  };
  // Only part of an event's arguments is passed on. The active frame change (3, 2) arrives as
  // {"7", "3"}, and a renamed layer keeps its id 6 but loses the name "walls". A completed import
  // sends the document's UID in place of its argument 7. A selection mode with no name of its own,
  // such as 7, is still forwarded, as UNKNOWN_MODE.
  const Case cases[] = {
      {scene, kOrbisEventPick, V{ks::Variant(int32_t{42})}, {kestrane::kEventItemPick, {"1", "42"}}},
      {scene, kOrbisEventRClickOnPart, V{ks::Variant(int32_t{42})},
       {kestrane::kEventRClickAction, {"RIGHT_MOUSE_ON_PART", "42"}}},
      {scene, kOrbisEventRClickOnXSection, V{}, {kestrane::kEventRClickAction, {"RIGHT_MOUSE_ON_XSECTION", ""}}},
      {scene, kOrbisEventRClickOnRuler, V{}, {kestrane::kEventRClickAction, {"RIGHT_MOUSE_ON_RULER", ""}}},
      {scene, kOrbisEventImportModelCompleted, V{ks::Variant(int32_t{7})}, {kestrane::kEventDocumentLoaded, {kSceneUid}}},
      {scene, kOrbisEventActiveFrameChanged, V{ks::Variant(int32_t{3}), ks::Variant(int32_t{2})},
       {kestrane::kEventItemActivate, {"7", "3"}}},
      {scene, kOrbisEventViewportActiveChanged, V{ks::Variant(int32_t{-5})}, {kestrane::kEventItemActivate, {"8", "-5"}}},
      {scene, kOrbisEventFrameRemovedFromScene, V{ks::Variant(int32_t{9})}, {kestrane::kEventItemDelete, {"3", "9"}}},
      {scene, kOrbisEventUpdateMarkup, V{ks::Variant(int32_t{11})}, {kestrane::kEventItemChange, {"2", "11"}}},
      {sheet, kPloverEventSelectionModeChanged, V{ks::Variant(int32_t{7})},
       {kestrane::kEventMouseAction, {"UNKNOWN_MODE", ""}}},
      {sheet, kPloverEventSelectionModeChanged, V{ks::Variant(int32_t{1})},
       {kestrane::kEventMouseAction, {"SELECTION_MODE", ""}}},
      {sheet, kPloverEventDoubleClickOnMarkup, V{ks::Variant(int32_t{5}), ks::Variant(int32_t{10}), ks::Variant(int32_t{20})},
       {kestrane::kEventMouseAction, {"DBL_CLICK_ON_MARKUP", "5"}}},
      {sheet, kPloverEventRClickOnDrawing, V{ks::Variant(int32_t{4}), ks::Variant(int32_t{1}), ks::Variant(int32_t{2})},
       {kestrane::kEventRClickAction, {"RIGHT_MOUSE_ON_DRAWING", "4"}}},
      {sheet, kPloverEventMouseAction, V{ks::Variant(u"zoom window")}, {kestrane::kEventMouseAction, {"zoom window", ""}}},
      {sheet, kPloverEventRClick, V{ks::Variant(int32_t{1}), ks::Variant(int32_t{2})},
       {kestrane::kEventRClickAction, {"RIGHT_MOUSE_BUTTON_UP", ""}}},
      {sheet, kPloverEventPick, V{}, {kestrane::kEventItemPick, {"1", ""}}},
      {sheet, kPloverEventLayerRenamed, V{ks::Variant(int32_t{6}), ks::Variant(u"walls")},
       {kestrane::kEventItemChange, {"6", "6"}}},
      {sheet, kPloverEventMarkupCreateComplete, V{ks::Variant(int32_t{8})}, {kestrane::kEventItemAdd, {"5", "8"}}},
      {sheet, kPloverEventDrawingSelectionChange, V{ks::Variant(int32_t{2})}, {kestrane::kEventItemSelect, {"4", "2"}}},
      {sheet, kPloverEventDocumentLoadComplete, V{}, {kestrane::kEventDocumentLoaded, {kSheetUid}}},
  };
  for (const Case& c : cases) {
    // Whole lists are compared, so a second forwarded event fails the row as much as a missing
    // one. The event id is printed to tell which row failed.
    EXPECT_EQ(Through(c.host, c.id, c.args), std::vector<Event>{c.expected}) << c.id;
    EXPECT_EQ(lastResult, S_OK);
  }
  // Connected events without effect, and events not connected.
  EXPECT_TRUE(Through(scene, kOrbisEventRClick, {}).empty());
  // S_OK with no events means the receiver knows the event and ignores it; the two checks below
  // expect DISP_E_MEMBERNOTFOUND for events it does not handle.
  EXPECT_EQ(lastResult, S_OK);
  EXPECT_TRUE(Through(sheet, kPloverEventViewChanged, {}).empty());
  EXPECT_EQ(lastResult, DISP_E_MEMBERNOTFOUND);
  EXPECT_TRUE(Through(scene, kOrbisEventViewCameraAdded, {ks::Variant(int32_t{1})}).empty());
  EXPECT_EQ(lastResult, DISP_E_MEMBERNOTFOUND);
}

TEST_F(MDocViewerEvents, OnlyTheActiveDocumentIsHeard) {
  Start();
  ASSERT_TRUE(OpenPackage(TwoSheetPackage()));
  mdoc::KS_MDCompHost* a = Hosts().FindByUIDText(ks::ToUtf16(kSheetUid).c_str());
  mdoc::KS_MDCompHost* b = Hosts().FindByUIDText(ks::ToUtf16(kPageUid).c_str());
  ks::ComPtr<IPlover> ploverA, ploverB;
  // Here the events come from the real controls and not from a direct Invoke, since it is the
  // connection between control and receiver that is tested.
  ASSERT_EQ(a->GetControl()->QueryInterface(ks::IidOf<IPlover>(), ploverA.PutVoid()), S_OK);
  ASSERT_EQ(b->GetControl()->QueryInterface(ks::IidOf<IPlover>(), ploverB.PutVoid()), S_OK);
  // Changes the mode on the control itself and counts the mouse actions that reach the main
  // program; events of other kinds are left out of the count.
  auto modeEvents = [&](IPlover* plover, LONG mode) {
    ClearEvents();
    plover->put_SelectionMode(mode);
    const std::vector<Event> fired = Events();
    return std::count_if(fired.begin(), fired.end(),
                         [](const Event& e) { return e.id == kestrane::kEventMouseAction; });
  };
  mdoc_->ActivateDocument(a->GetKey());
  EXPECT_EQ(modeEvents(ploverA.Get(), 1), 1);
  // B's mode changes too, but nothing is heard, because A is the active document.
  EXPECT_EQ(modeEvents(ploverB.Get(), 1), 0);
  mdoc_->ActivateDocument(b->GetKey());
  // Both controls hold mode 1 by now, so 2 is a real change for each. A must have gone silent when
  // B was activated; otherwise both would be heard.
  EXPECT_EQ(modeEvents(ploverA.Get(), 2), 0);
  EXPECT_EQ(modeEvents(ploverB.Get(), 2), 1);
}

}  // namespace
}  // namespace mdoc_test
