// The control's events as connected hosts and a captured sink see them:
// slots and codes, the arguments of each kind of event, holding back while
// the scene is not ready or a load runs, the switches and the captured
// scene-event sink.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/comobject.h"
#include "platform/com/dispatchtable.h"
#include "testing/fake_unknown.h"
#include "viewer3d/src/events/orbis_error_codes.h"
#include "viewer3d/src/events/orbis_event_source.h"
#include "viewer3d/src/events/orbis_load_flags.h"
#include "viewer3d/src/events/tests/event_test_control.h"

namespace {

using orbis_events_test::ControlStandIn;
using orbis_events_test::FakeDispatch;
using orbis_events_test::ReceivedEvent;
using orbis_events_test::RecordingSink;

// A sink bound by the event's signature, as a typed host binds it: its
// table dispatches Message(long, BSTR) and refuses a call with another count.
class TypedMessageSink : public ks::ComObject<TypedMessageSink, ks::Dual<_IOrbisEvents, TypedMessageSink>> {
 public:
  HRESULT STDMETHODCALLTYPE Message(LONG msgId, BSTR text) {
    ids.push_back(msgId);
    // The text is copied, because a BSTR argument belongs to the caller and may be freed once the
    // call returns.
    texts.emplace_back(ks::BstrView(text));
    return S_OK;
  }
  std::vector<LONG> ids;
  std::vector<ks::wstring> texts;
};
// Ties Message to the dispatch id that Fire_Message sends, so a late-bound Invoke with that id
// ends in the method above with its arguments already unpacked.
KS_DISPATCH_TABLE(TypedMessageSink, ks::DispMethod<&TypedMessageSink::Message>(u"Message", kOrbisEventMessage))

// The in-process scene-event sink a component captures.
class CapturedSink : public ks::testing::FakeUnknown<IOX_KSEventSink> {
 public:
  HRESULT STDMETHODCALLTYPE OnRPick(LONG id, IDispatch* control, VARIANT_BOOL* res) override {
    return Record("OnRPick", id, control, res);
  }
  HRESULT STDMETHODCALLTYPE OnPick(LONG id, IDispatch* control, VARIANT_BOOL* res) override {
    return Record("OnPick", id, control, res);
  }
  HRESULT STDMETHODCALLTYPE OnViewportActiveChanged(LONG id, IDispatch* control, VARIANT_BOOL* res) override {
    return Record("OnViewportActiveChanged", id, control, res);
  }
  HRESULT STDMETHODCALLTYPE OnUserDefinedCmd(LONG id, IDispatch* control, VARIANT_BOOL* res) override {
    return Record("OnUserDefinedCmd", id, control, res);
  }
  HRESULT STDMETHODCALLTYPE OnImportModelCompleted(LONG id, IDispatch* control, VARIANT_BOOL* res) override {
    return Record("OnImportModelCompleted", id, control, res);
  }
  HRESULT STDMETHODCALLTYPE OnControlInitialized(IDispatch* control, VARIANT_BOOL* res) override {
    // This event carries no id, so 0 is recorded to keep the values in step with the calls.
    return Record("OnControlInitialized", 0, control, res);
  }
  HRESULT STDMETHODCALLTYPE OnMarkupComplete(IDispatch* markup, IDispatch* control, VARIANT_BOOL* res) override {
    // Kept before Record so that the markup can be compared by identity later. It has no place in
    // the values, where a markup event leaves 0.
    markups.push_back(markup);
    return Record("OnMarkupComplete", 0, control, res);
  }
  HRESULT STDMETHODCALLTYPE OnMarkupDelete(IDispatch* markup, IDispatch* control, VARIANT_BOOL* res) override {
    markups.push_back(markup);
    return Record("OnMarkupDelete", 0, control, res);
  }

  // Record adds one entry to calls, values and controls on each call, so the same index in all
  // three describes the same event. The markups grow only with the two markup events and have an
  // index of their own.
  std::vector<std::string> calls;
  std::vector<LONG> values;
  // Plain pointers without a reference, here and in the markups: they are only compared, never
  // called through.
  std::vector<IDispatch*> controls;
  std::vector<IDispatch*> markups;

 private:
  // The shared body of all the sink methods. It writes the result without a null test, so a caller
  // must pass a valid address for it.
  HRESULT Record(const char* name, LONG value, IDispatch* control, VARIANT_BOOL* res) {
    calls.push_back(name);
    values.push_back(value);
    controls.push_back(control);
    *res = VARIANT_TRUE;
    return S_OK;
  }
};

// Each test gets a new control whose scene is marked ready by its constructor, so events are not
// held back until a test changes the load flags.
class OrbisEvents : public ::testing::Test {
 protected:
  // Uses EXPECT_EQ, since the ASSERT macros cannot be used in a function that returns a value.
  // After a failed Advise the test goes on and the returned cookie tells what happened.
  DWORD Connect(IUnknown* sink) {
    DWORD cookie = 0;
    EXPECT_EQ(control->events.Point().Advise(sink, &cookie), S_OK);
    return cookie;
  }
  // The cookie is dropped, so a sink made here stays connected for the rest of the test. Tests
  // that disconnect a sink or look at cookies use Connect.
  ks::ComPtr<RecordingSink> ConnectNew() {
    auto sink = ks::MakeComObject<RecordingSink>();
    Connect(sink->Identity());
    return sink;
  }

  // Members are destroyed in reverse order, so this one has to stay declared before the control
  // that holds the connections.
  FakeDispatch markup;  // outlives the sinks, which keep the arguments they received
  ks::ComPtr<ControlStandIn> control = ks::MakeComObject<ControlStandIn>();
};

TEST_F(OrbisEvents, CookiesAreSlotsAndAnEmptiedSlotIsTakenFirst) {
  auto first = ks::MakeComObject<RecordingSink>(), second = ks::MakeComObject<RecordingSink>();
  EXPECT_EQ(Connect(first->Identity()), 1u);
  EXPECT_EQ(Connect(second->Identity()), 2u);
  // Empties slot 1 while slot 2 stays in use. The third sink below must then get cookie 1, not 3,
  // and the fire in between must pass over the gap and still reach the second sink.
  ASSERT_EQ(control->events.Point().Unadvise(1), S_OK);
  control->events.Fire_UpdatePMI(7);
  EXPECT_TRUE(first->received.empty());
  EXPECT_EQ(second->Ids(), std::vector<DISPID>{kOrbisEventUpdatePMI});

  auto third = ks::MakeComObject<RecordingSink>();
  EXPECT_EQ(Connect(third->Identity()), 1u);
  control->events.Fire_UpdateTreeViews();
  // Nothing clears the received events, so this counts both fires: UpdatePMI and UpdateTreeViews.
  EXPECT_EQ(second->received.size(), 2u);
  EXPECT_EQ(third->Ids(), std::vector<DISPID>{kOrbisEventUpdateTreeViews});
}

TEST_F(OrbisEvents, ThePointAnswersForTheControlWithTheConnectionCodes) {
  ks::ConnectionPoint& point = control->events.Point();
  IID iid{};
  ASSERT_EQ(point.GetConnectionInterface(&iid), S_OK);
  EXPECT_EQ(iid, ks::IidOf<_IOrbisEvents>());
  ks::ComPtr<IConnectionPointContainer> container;
  ASSERT_EQ(point.GetConnectionPointContainer(&container), S_OK);
  // COM promises a stable pointer only for IUnknown, so both sides are brought to it before they
  // are compared.
  EXPECT_EQ(container.As<IUnknown>().Get(), control->Identity());
  ks::ComPtr<IConnectionPoint> found;
  ASSERT_EQ(control->FindConnectionPoint(ks::IidOf<_IOrbisEvents>(), &found), S_OK);
  EXPECT_EQ(found.Get(), static_cast<IConnectionPoint*>(&point));

  // Starts at a value that no call here would hand out, so that the 0 below proves that the
  // failing Advise wrote to it.
  DWORD cookie = 99;
  EXPECT_EQ(point.Advise(nullptr, &cookie), E_POINTER);
  EXPECT_EQ(cookie, 0u);
  FakeDispatch notASink;
  EXPECT_EQ(point.Advise(&notASink, &cookie), CONNECT_E_CANNOTCONNECT);
  // No sink is connected at this point: 0 is not a cookie, 1 is the first slot but empty, and 5
  // lies beyond the slots in use.
  for (DWORD bad : {0u, 1u, 5u}) EXPECT_EQ(point.Unadvise(bad), CONNECT_E_NOCONNECTION) << bad;
}

TEST_F(OrbisEvents, EverySinkIsCalledAndTheLastOnesErrorIsAnswered) {
  auto failing = ConnectNew(), last = ConnectNew();
  // A failing RecordingSink returns DISP_E_EXCEPTION from Invoke and puts its answer into the
  // result variant. The fire must therefore give back the code from the variant, not the one
  // Invoke returned.
  failing->answer = E_FAIL;
  last->answer = static_cast<SCODE>(0x80040123);
  EXPECT_EQ(control->events.Fire_UpdatePart(3), static_cast<HRESULT>(0x80040123));
  // The first sink's failure must not stop the round, and its E_FAIL must not win over the later
  // code.
  EXPECT_EQ(failing->received.size(), 1u);
  last->answer = 0;
  EXPECT_EQ(control->events.Fire_UpdatePart(3), S_OK);  // only the last call's result counts
  const ReceivedEvent& e = last->received.back();
  EXPECT_EQ(e.locale, 1024u);
  EXPECT_EQ(e.flags, DISPATCH_METHOD);
}

TEST_F(OrbisEvents, WithoutSinksAFireDoesNothing) {
  // Pick runs with the scene ready, so S_OK comes from having nobody to call, not from an event
  // held back.
  EXPECT_EQ(control->events.Fire_Pick(1), S_OK);
  // The null cancel pointer shows that the flag's address is not needed when there is no sink to
  // set it.
  EXPECT_EQ(control->events.Fire_BeforeNavigate(u"http://example.test/", nullptr), S_OK);
}

// Each kind of argument list, as the sink receives it (the last one first).
TEST_F(OrbisEvents, ArgumentsTravelLastFirstWithTheirTypes) {
  // Messages and right clicks are off on a new event source. Without these two calls the Message
  // and RClickOnPartElement rows would receive nothing.
  control->events.SetMessageEvents(true);
  control->events.SetRClickEvents(true);
  auto sink = ConnectNew();
  struct Case {
    const char* name;
    std::function<void()> fire;
    DISPID id;
    // The reverse of the parameter order: PartTransformed(5, "Rotation", 1.5f) arrives as VT_R4,
    // VT_BSTR, VT_I4.
    std::vector<VARTYPE> types;  // last argument first
  };
  const std::vector<Case> cases = {
      {"ControlInitialized", [&] { control->events.Fire_ControlInitialized(); }, kOrbisEventControlInitialized, {}},
      {"MouseAction", [&] { control->events.Fire_MouseAction(u"ZOOM_MODE"); }, kOrbisEventMouseAction, {VT_BSTR}},
      {"MarkupComplete", [&] { control->events.Fire_MarkupComplete(&markup); }, kOrbisEventMarkupComplete,
       {VT_DISPATCH}},
      {"Message", [&] { control->events.Fire_Message(0, u"Loaded"); }, kOrbisEventMessage, {VT_BSTR, VT_I4}},
      {"ActiveFrameChanged", [&] { control->events.Fire_ActiveFrameChanged(4, 2); }, kOrbisEventActiveFrameChanged,
       {VT_I4, VT_I4}},
      {"RClickOnPartElement", [&] { control->events.Fire_RClickOnPartElement(u"{G}", 9); },
       kOrbisEventRClickOnPartElement, {VT_I4, VT_BSTR}},
      {"PartTransformed", [&] { control->events.Fire_PartTransformed(5, u"Rotation", 1.5f); },
       kOrbisEventPartTransformed, {VT_R4, VT_BSTR, VT_I4}},
      {"HilightedPart", [&] { control->events.Fire_HilightedPart(u"{G}", 2, VARIANT_TRUE); },
       kOrbisEventHilightedPart, {VT_BOOL, VT_I4, VT_BSTR}},
  };
  for (const Case& c : cases) {
    sink->received.clear();
    c.fire();
    // Stops the test here on a wrong count, because the next line indexes the first event.
    ASSERT_EQ(sink->received.size(), 1u) << c.name;
    const ReceivedEvent& e = sink->received[0];
    EXPECT_EQ(e.id, c.id) << c.name;
    std::vector<VARTYPE> types;
    for (const ks::Variant& v : e.args) types.push_back(v.vt);
    // Comparing whole vectors checks the number of arguments together with their types and order.
    EXPECT_EQ(types, c.types) << c.name;
  }
  sink->received.clear();
  // The table checks types only, so one event is also checked by value: 5 ends up in args[2], the
  // string in args[1] and 2.5 in args[0].
  control->events.Fire_PartTransformed(5, u"Translation", 2.5f);
  const std::vector<ks::Variant>& args = sink->received.at(0).args;
  EXPECT_EQ(args[2].lVal, 5);
  EXPECT_EQ(ks::BstrView(args[1].bstrVal), u"Translation");
  EXPECT_EQ(args[0].fltVal, 2.5f);
}

// RecordingSink accepts any argument list. This sink goes through a dispatch table, so a Message
// sent with the wrong number of arguments would be refused and leave texts empty.
TEST_F(OrbisEvents, AMessageReachesASinkBoundByTheEventsSignature) {
  control->events.SetMessageEvents(true);
  auto typed = ks::MakeComObject<TypedMessageSink>();
  Connect(typed->Identity());
  EXPECT_EQ(control->events.Fire_Message(0, u"Kestrane build 1"), S_OK);
  ASSERT_EQ(typed->texts.size(), 1u);
  EXPECT_EQ(typed->ids[0], 0);
  EXPECT_EQ(typed->texts[0], u"Kestrane build 1");
}

TEST_F(OrbisEvents, EachSinkGetsItsOwnStringAndTheCancelFlagComesBack) {
  auto first = ConnectNew(), second = ConnectNew();
  // Holds the raw string pointers seen during the calls. After the fire they are only compared,
  // never read, since the strings may be gone by then.
  std::vector<BSTR> seen;
  // Arguments are stored last first, so index 1 is the address and index 0 the cancel flag.
  auto record = [&](DISPPARAMS* p) { seen.push_back(p->rgvarg[1].bstrVal); };
  first->onInvoke = record;
  // Only the second sink sets the flag. Its change must pass through the by-reference argument
  // into the caller's variable.
  second->onInvoke = [&](DISPPARAMS* p) {
    record(p);
    ASSERT_EQ(p->rgvarg[0].vt, VT_BOOL | VT_BYREF);
    EXPECT_EQ(*p->rgvarg[0].pboolVal, VARIANT_FALSE);  // false on entry
    *p->rgvarg[0].pboolVal = VARIANT_TRUE;
  };
  VARIANT_BOOL cancel = VARIANT_FALSE;
  control->events.Fire_BeforeNavigate(u"[Section A]", &cancel);
  EXPECT_EQ(cancel, VARIANT_TRUE);
  ASSERT_EQ(seen.size(), 2u);
  // Different pointers mean that a sink which changes its string cannot change what the next sink
  // reads.
  EXPECT_NE(seen[0], seen[1]);
  // Reads the copy that the sink recorded, which outlives the call.
  EXPECT_EQ(ks::BstrView(second->received[0].args[1].bstrVal), u"[Section A]");
}

// Which events wait for a ready scene, and which also for the end of a load.
TEST_F(OrbisEvents, EventsAreHeldBackWhileTheSceneIsNotReadyOrALoadRuns) {
  auto sink = ConnectNew();
  struct Case {
    const char* name;
    std::function<void()> fire;
    bool duringLoad;  // fires once the scene is ready even though the loading flag is still set
  };
  // The rows marked true wait only for the ready scene. The others also need the loading flag to
  // be cleared.
  const std::vector<Case> cases = {
      {"Pick", [&] { control->events.Fire_Pick(1); }, false},
      {"ViewportActiveChanged", [&] { control->events.Fire_ViewportActiveChanged(2); }, false},
      {"UserDefinedCmd", [&] { control->events.Fire_UserDefinedCmd(10000); }, false},
      {"MarkupComplete", [&] { control->events.Fire_MarkupComplete(&markup); }, false},
      {"MarkupDelete", [&] { control->events.Fire_MarkupDelete(&markup); }, false},
      {"MouseAction", [&] { control->events.Fire_MouseAction(u"PAN_MODE"); }, false},
      {"PartTransformed", [&] { control->events.Fire_PartTransformed(1, u"Rotation", 90.0f); }, false},
      {"ImportModelCompleted", [&] { control->events.Fire_ImportModelCompleted(0); }, true},
      {"ControlInitialized", [&] { control->events.Fire_ControlInitialized(); }, true},
  };
  for (const Case& c : cases) {
    sink->received.clear();
    // The row before left the scene ready and the loading flag clear, so each row has to start a
    // load of its own.
    control->flags.StartLoad();
    c.fire();
    EXPECT_TRUE(sink->received.empty()) << c.name << " while the scene is not ready";
    // The load thread ends its load; the window thread has not taken over yet.
    std::thread([&] { control->flags.SetSceneReady(true); }).join();
    // The thread has been joined, so the scene is surely ready by now and only the loading flag
    // can still hold the event back.
    c.fire();
    EXPECT_EQ(sink->received.size(), c.duringLoad ? 1u : 0u) << c.name << " before the load is finished";
    control->flags.SetLoading(false);
    c.fire();
    // The list is not cleared between the three fires, so the counts add up: 0, 1, 2 for
    // ImportModelCompleted and 0, 0, 1 for Pick. A held event is dropped, not delivered later, or
    // these numbers would be higher.
    EXPECT_EQ(sink->received.size(), c.duringLoad ? 2u : 1u) << c.name << " once the load is finished";
  }
  // Events of the rest of the table never wait.
  control->flags.StartLoad();
  sink->received.clear();
  control->events.Fire_UpdateMarkup(1);
  control->events.Fire_UpdatePMI(2);
  control->events.Fire_UpdateAnnotationPlane(3);
  VARIANT_BOOL cancel = VARIANT_FALSE;
  control->events.Fire_BeforeNavigate(u"http://example.test/", &cancel);
  // All four fires arrive although the load started above is never ended.
  EXPECT_EQ(sink->received.size(), 4u);
}

TEST_F(OrbisEvents, TheSwitchesGateRightClicksErrorsAndMessages) {
  auto sink = ConnectNew();
  // Fires the same ten events each time and returns the ids in order of arrival, so the
  // comparisons below check the order as well as the set.
  auto fireAll = [&] {
    sink->received.clear();
    control->events.Fire_RClickOnPart(1);
    control->events.Fire_RClickOnMarkup(2);
    control->events.Fire_RClick();
    control->events.Fire_RClickOnReferenceFrame(3);
    control->events.Fire_RClickOnPartElement(u"{G}", 0);
    control->events.Fire_RClickOnAnnotationPlane(4);
    control->events.Fire_RClickOnAnnotation(5);
    control->events.Fire_RClickOnXSection();
    control->events.Fire_Error(orbis3d::kOrbisErrorNoRenderer, u"text");
    control->events.Fire_Message(0, u"text");
    return sink->Ids();
  };
  // On a new event source all three switches are off. RClickOnXSection comes through because the
  // right-click switch does not cover it.
  EXPECT_EQ(fireAll(), std::vector<DISPID>{kOrbisEventRClickOnXSection});
  control->events.SetRClickEvents(true);
  control->events.SetErrorEvents(true);
  control->events.SetMessageEvents(true);
  EXPECT_EQ(fireAll(), (std::vector<DISPID>{kOrbisEventRClickOnPart, kOrbisEventRClickOnMarkup, kOrbisEventRClick,
                                            kOrbisEventRClickOnReferenceFrame, kOrbisEventRClickOnPartElement,
                                            kOrbisEventRClickOnAnnotationPlane, kOrbisEventRClickOnAnnotation,
                                            kOrbisEventRClickOnXSection, kOrbisEventError, kOrbisEventMessage}));
}

TEST_F(OrbisEvents, ACapturedSinkTakesTheSceneEventsInsteadOfTheHosts) {
  auto host = ConnectNew();
  // Lives on the stack, so the control must let go of it before the test ends. Capturing nullptr
  // further down does that.
  CapturedSink captured;
  ASSERT_EQ(control->events.CaptureKSEvents(&captured), S_OK);
  // The ids 11 to 14 differ so that each recorded value can be matched to its own call.
  control->events.Fire_Pick(11);
  control->events.Fire_ViewportActiveChanged(12);
  control->events.Fire_UserDefinedCmd(13);
  control->events.Fire_ImportModelCompleted(14);
  control->events.Fire_ControlInitialized();
  control->events.Fire_MarkupComplete(&markup);
  control->events.Fire_MarkupDelete(&markup);
  control->events.Fire_MouseAction(u"LEFT_MOUSE_BUTTON");
  EXPECT_EQ(captured.calls,
            (std::vector<std::string>{"OnPick", "OnViewportActiveChanged", "OnUserDefinedCmd", "OnImportModelCompleted",
                                      "OnControlInitialized", "OnMarkupComplete", "OnMarkupDelete"}));
  EXPECT_EQ(captured.values, (std::vector<LONG>{11, 12, 13, 14, 0, 0, 0}));
  // The control argument is the object that the host's EventControl returns.
  for (IDispatch* c : captured.controls) EXPECT_EQ(c, &control->automation);
  EXPECT_EQ(captured.markups, (std::vector<IDispatch*>{&markup, &markup}));
  EXPECT_EQ(host->Ids(), std::vector<DISPID>{kOrbisEventMouseAction});  // never captured

  // Held back while loading, captured or not.
  control->flags.StartLoad();
  // The captured sink stands at seven calls, and this fire must not add an eighth.
  control->events.Fire_Pick(15);
  EXPECT_EQ(captured.calls.size(), 7u);
  control->flags.SetSceneReady(true);
  control->flags.SetLoading(false);

  // An object without the sink interface keeps the sink captured before.
  FakeDispatch notASink;
  EXPECT_EQ(control->events.CaptureKSEvents(&notASink), E_INVALIDARG);
  // A refused capture must change nothing: the old sink is still set and still referenced.
  EXPECT_EQ(control->events.CapturedSink(), &captured);
  EXPECT_GT(captured.refs(), 0u);

  ASSERT_EQ(control->events.CaptureKSEvents(nullptr), S_OK);
  // Zero references show that ending the capture released the sink completely.
  EXPECT_EQ(captured.refs(), 0u);
  control->events.Fire_Pick(16);
  EXPECT_EQ(captured.calls.size(), 7u);
  // Scene events go to the host again. Pick 16 is there, while 11 and 15 never reached it.
  EXPECT_EQ(host->Ids(), (std::vector<DISPID>{kOrbisEventMouseAction, kOrbisEventPick}));
}

TEST_F(OrbisEvents, StalePickResultsAreDroppedBeforeTheEventsThatEndThem) {
  // The sink itself is not needed later, so the returned pointer is dropped and only the
  // connection remains.
  ConnectNew();
  control->events.Fire_MouseAction(u"PAN_MODE");
  control->events.Fire_Pick(1);
  // Neither a pick nor a mouse action such as PAN_MODE drops the stored results.
  EXPECT_EQ(control->pickResultClears, 0);
  control->events.Fire_ImportModelCompleted(0);
  control->events.Fire_MarkupComplete(&markup);
  control->events.Fire_MarkupDelete(&markup);
  // Of the two mouse actions only MARKUP_ABORTED clears, which makes four with the import and the
  // two markup events.
  control->events.Fire_MouseAction(u"MARKUP_ABORTED");
  EXPECT_EQ(control->pickResultClears, 4);
}

}  // namespace
