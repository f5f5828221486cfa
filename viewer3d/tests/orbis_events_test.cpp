// The control's event parts as its hosts meet them on a running control:
// messages as events or on the overlay by host, the captured scene-event
// sink taking the markup events, and one part-name tooltip whose hover pick
// runs through the control's scene link.
#include <gtest/gtest.h>

#include "platform/ui/common_controls.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "testing/fake_unknown.h"
#include "viewer3d/tests/orbis_fixture.h"

namespace {

using orbis_test::OrbisFixture;

// Each test starts a control through Start, which connects the event recorder before activation,
// so whatever the control fires while starting is already in `events`. Pump or Advance then
// delivers queued messages and due timers, and only after that is anything checked. The checks set
// what the host heard against what the control itself holds: its last message, its overlay or its
// tooltip.
class OrbisControlEvents : public OrbisFixture {};

ks::wstring OverlayText(const GL_RasterText& text) { return ks::wstring(text.GetTextView()); }

TEST_F(OrbisControlEvents, WithMessageEventsTheBannerReachesTheHostAsNumberAndText) {
  Orbis* control = Start(u"messageevent:on");
  Pump();
  // Fatal, because back() on an empty vector is undefined.
  ASSERT_FALSE(events.Messages().empty());
  EXPECT_EQ(events.Messages().back(), ks::wstring(control->LastMessage()));
  for (const auto& e : events.events) {
    // The recorder holds every event the control fired, so the other ids are passed over.
    if (e.id != kOrbisEventMessage) continue;
    ASSERT_EQ(e.args.size(), 2u);  // both declared arguments
    EXPECT_EQ(e.args[0].vt, VT_I4);
    EXPECT_EQ(e.args[0].lVal, 0);
  }
  // The route is exclusive: text sent to the host as an event must not show on the overlay as
  // well.
  EXPECT_EQ(OverlayText(control->Overlay().ErrorText()), u"");
}

TEST_F(OrbisControlEvents, WithoutMessageEventsTheBannerIsOnTheOverlayTitledForTheHost) {
  struct Case {
    const char16_t* process;
    const char16_t* title;
  };
  // Set before Start, so that timers made during activation already run on the test's clock.
  UseTestClock();
  for (const Case& c : {Case{u"/usr/bin/view3d-run", u"Kestrane "}, Case{u"/opt/netscape/NETSCAPE.EXE", u"Kestrane  (NS)"}}) {
    // Start calls `prepare` before it attaches the site, so the path is known when activation
    // begins. The lambda holds `c` by reference, so it is good only within this pass; the next
    // pass replaces it before its own Start.
    prepare = [&](Orbis& control) { control.SetProcessPath(c.process); };
    Orbis* control = Start();
    // Moves no time; it only handles what is already due.
    Advance(0);
    Advance(10);  // inside a browser the first tick initialises
    ASSERT_TRUE(control->IsInitialized()) << ks::ToUtf8(c.process);
    EXPECT_EQ(OverlayText(control->Overlay().ErrorTitle()), c.title);
    EXPECT_EQ(OverlayText(control->Overlay().ErrorText()), ks::wstring(control->LastMessage()));
  }
  // Both passes share one recorder, so this single check covers both controls.
  EXPECT_TRUE(events.Messages().empty());
}

// The in-process scene-event sink a markup graph hands over.
class MarkupEventSink : public ks::testing::FakeUnknown<IOX_KSEventSink> {
 public:
  HRESULT STDMETHODCALLTYPE OnRPick(LONG, IDispatch*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnPick(LONG, IDispatch*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnViewportActiveChanged(LONG, IDispatch*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUserDefinedCmd(LONG, IDispatch*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnImportModelCompleted(LONG, IDispatch*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnControlInitialized(IDispatch*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  // Answers S_OK with VARIANT_TRUE, where the members above refuse with E_NOTIMPL and leave their
  // result unwritten.
  HRESULT STDMETHODCALLTYPE OnMarkupComplete(IDispatch* markup, IDispatch* control, VARIANT_BOOL* res) override {
    completed.push_back(markup);
    controls.push_back(control);
    *res = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnMarkupDelete(IDispatch* markup, IDispatch* control, VARIANT_BOOL* res) override {
    deleted.push_back(markup);
    controls.push_back(control);
    *res = VARIANT_TRUE;
    return S_OK;
  }
  // Bare pointers without a reference, kept only to compare identity while the test holds the
  // objects. `controls` gets an entry from both callbacks, so one completion and one deletion
  // leave two.
  std::vector<IDispatch*> completed, deleted, controls;
};

TEST_F(OrbisControlEvents, ACapturedSinkTakesTheMarkupEventsUntilItIsReleased) {
  Orbis* control = Start();
  Pump();
  // Lives on the stack, so the control must let go of it before the test body ends.
  MarkupEventSink sink;
  // Any COM object with IDispatch can play the markup here; only its identity is compared.
  ks::ComPtr<orbis_test::EventRecorder> markup = ks::MakeComObject<orbis_test::EventRecorder>();
  IUnknown* markupUnknown = markup->Identity();
  ASSERT_EQ(control->CaptureKSEvents(&sink), S_OK);
  control->MarkupComplete(markupUnknown);
  control->MarkupDelete(markupUnknown);
  control->AbortMarkupEditing();
  ASSERT_EQ(sink.completed.size(), 1u);
  ASSERT_EQ(sink.deleted.size(), 1u);
  EXPECT_EQ(sink.completed[0], static_cast<IDispatch*>(markup.Get()));
  ks::ComPtr<IOrbis> orbis;
  // An object can have more than one IDispatch address, so the expected pointer is reached through
  // IOrbis before the comparison.
  ASSERT_EQ(control->QueryInterface(ks::IidOf<IOrbis>(), orbis.PutVoid()), S_OK);
  for (IDispatch* c : sink.controls) EXPECT_EQ(c, static_cast<IDispatch*>(orbis.Get()));
  // Counts are never negative, so a sum of zero means that neither event reached the host.
  EXPECT_EQ(events.Count(kOrbisEventMarkupComplete) + events.Count(kOrbisEventMarkupDelete), 0);
  EXPECT_EQ(events.Count(kOrbisEventMouseAction), 1);  // never captured

  ASSERT_EQ(control->CaptureKSEvents(nullptr), S_OK);
  EXPECT_EQ(sink.refs(), 0u);
  control->MarkupDelete(markupUnknown);
  EXPECT_EQ(events.Count(kOrbisEventMarkupDelete), 1);
  EXPECT_EQ(sink.deleted.size(), 1u);
}

TEST_F(OrbisControlEvents, TooltipsTurnedOnTwiceMakeOneTooltipAndAnEmptySceneShowsNoName) {
  UseTestClock();
  Orbis* control = Start(u"parttooltips:on");
  Pump();
  ASSERT_TRUE(control->IsInitialized());
  const HWND tip = control->Tooltip().Window();
  ASSERT_NE(tip, nullptr);
  // The second put comes on the running control. The same window handle alone would not show a
  // tool added twice to it, hence the tool count.
  control->put_Style(ks::Bstr(u"parttooltips:on"));
  EXPECT_EQ(control->Tooltip().Window(), tip);
  EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);

  // The hover pick runs through the control's scene link and renderer.
  HWND window = nullptr;
  control->GetWinHandle(&window);
  // The middle of the fixture's default 400 by 300 position. The message is only queued until Pump
  // dispatches it.
  ks::ui::PostMouse(window, WM_MOUSEMOVE, 200, 150);
  Pump();
  control->Tooltip().ArmHover();  // mouse input comes later: the test arms the hover step
  // Two steps rather than one sum: Advance moves the clock first and pumps afterwards, so a timer
  // set while the hover delay is handled starts counting only from the new time.
  Advance(orbis3d::OrbisPartTooltip::kHoverDelayMs);
  Advance(orbis3d::OrbisPartTooltip::kShowDelayMs);
  EXPECT_EQ(ks::wstring(control->Tooltip().Text()), u"");
  EXPECT_FALSE(IsWindowVisible(tip));

  control->put_Style(ks::Bstr(u"parttooltips:off"));
  EXPECT_FALSE(control->Tooltip().Enabled());
  EXPECT_EQ(control->Tooltip().Window(), tip);  // kept until the control shuts down
}

}  // namespace
