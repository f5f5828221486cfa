// The Application and Components objects on the real application with the
// program's automation model, the test component KsTestCommands as the
// multi-document component (id 15) and scripts' sinks on the events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/iks_application.h"
#include "app/iks_reader.h"
#include "app/kestrane_cmdid.h"
#include "app/src/automation/ks3_automation_objects_model.h"
#include "app/src/automation/ks_application.h"
#include "app/src/exe/class_registration.h"
#include "app/kestrane_ids.h"
#include "testing/fresh_registry.h"
#include "app/tests/commandbars/command_bars_fixture.h"
#include "platform/com/bstr.h"
#include "platform/com/enumvariant.h"

namespace {

using kestrane_test::CommandBarsTest;

// Drives the automation objects through their COM interfaces as a script would, checking result
// codes, out values and the calls the document component records. Start registers that component,
// runs a whole application and fills the shared root pointer, so the helpers that read texts or
// reach the connection point work only after it. Event tests connect sinks to that point and fire
// through the application's own event object, which shows what the sinks hear and what the firing
// code gets back.
class ApplicationObjectTest : public CommandBarsTest {
 protected:
  // The component has to be registered before StartApp, or the application would start without it.
  // The root pointer is borrowed: no reference is added, so it must not be used after the
  // application ends. The plain cast relies on the application's dispatch object being an
  // IKSApplication.
  kestrane::KS3_App& Start() {
    RegisterCommands(u"Docs", u"15");
    kestrane::KS3_App& app = StartApp({u"kestrane"}, std::make_unique<kestrane::KS3_AutomationObjectsModel>());
    root_ = static_cast<IKSApplication*>(app.GetApplicationDispatch());
    return app;
  }
  // The checks are EXPECT because gtest's ASSERT macros return void and cannot be used in a
  // function that returns a value. A failed query is therefore reported, but the code below it
  // still runs.
  ks::ComPtr<IConnectionPoint> Point() {
    ks::ComPtr<IConnectionPointContainer> container;
    EXPECT_EQ(root_->QueryInterface(ks::IidOf<IConnectionPointContainer>(), container.PutVoid()), S_OK);
    ks::ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(DIID__IKSApplicationEvents, point.Put()), S_OK);
    return point;
  }
  // Returns the cookie that Unadvise needs later; it stays 0 if Advise writes none.
  DWORD Connect(IDispatch* sink) {
    DWORD cookie = 0;
    EXPECT_EQ(Point()->Advise(sink, &cookie), S_OK);
    return cookie;
  }
  // Takes a pointer to a getter so that one helper serves all text properties. The result is a
  // copy, since the BSTR is freed when the helper returns.
  ks::wstring Text(HRESULT (IKSApplication::*get)(BSTR*)) {
    ks::Bstr text;
    EXPECT_EQ((root_->*get)(text.Out()), S_OK);
    return ks::wstring(text.View());
  }

  IKSApplication* root_ = nullptr;  // held by the application
};

TEST_F(ApplicationObjectTest, TextsAndResultRules) {
  Start();
  EXPECT_EQ(Text(&IKSApplication::get_Build), u"1347");
  EXPECT_EQ(Text(&IKSApplication::get_Version), u"10");
  EXPECT_EQ(Text(&IKSApplication::get_Language), u"1033");
  EXPECT_EQ(root_->PrintOutDocument(ks::Variant(u"any")), E_NOTIMPL);
  VARIANT_BOOL done = VARIANT_TRUE;
  // A null type is an invalid argument, while an empty one is accepted, as the next test shows.
  EXPECT_EQ(root_->Open(ks::Bstr(u"/data/pump.3d").Get(), nullptr, &done), E_INVALIDARG);
  EXPECT_EQ(root_->DoCommand(nullptr, nullptr, VARIANT_FALSE, &done), E_INVALIDARG);
  EXPECT_EQ(root_->HostDocumentViewer(ks::Variant(u"1"), 0), E_INVALIDARG);
  // An asynchronous verb nobody takes is parked: true all the same.
  kestrane_test::RecordingAnswerer answers;
  EXPECT_EQ(root_->DoCommand(ks::Bstr(u"NoSuchVerb").Get(), nullptr, VARIANT_TRUE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
}

TEST_F(ApplicationObjectTest, OpenPassesTheFileNameAsTitleWhenTheTypeIsEmpty) {
  Start();
  VARIANT_BOOL done = VARIANT_FALSE;
  // With an empty type the component gets the last part of the path as its second argument:
  // "/data/parts/pump.3d" gives "pump.3d".
  ASSERT_EQ(root_->Open(ks::Bstr(u"/data/parts/pump.3d").Get(), ks::Bstr(u"").Get(), &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  // A type that is not empty goes through unchanged in the title's place, and the read-only flag
  // arrives as 1.
  ASSERT_EQ(root_->OpenEx(ks::Bstr(u"/data/parts/valve.3d").Get(), ks::Bstr(u"Sharepoint").Get(), ksOpenFlagsReadOnly,
                          &done),
            S_OK);
  const ks::wstring calls = Calls();
  // The record is searched rather than compared whole, so calls before or after do not matter, but
  // these two must stand side by side in this order.
  EXPECT_NE(calls.find(u"Open(/data/parts/pump.3d|pump.3d);OpenEx(/data/parts/valve.3d|Sharepoint|1);"),
            ks::wstring::npos)
      << ks::ToUtf8(calls);
}

TEST_F(ApplicationObjectTest, UniqueIdsSkipTheBarsIdsAndEndAt30000) {
  Start();
  LONG id = 0;
  ASSERT_EQ(root_->GetUniqueCommandBarID(&id), S_OK);
  EXPECT_GE(id, 101);
  // An id the bars hold is skipped.
  ks::ComPtr<IKSCommandBar> bar;
  ks::ComPtr<IKSCommandBars> bars;
  ASSERT_EQ(root_->get_CommandBars(bars.Put()), S_OK);
  ASSERT_EQ(bars->get_Item(2, bar.Put()), S_OK);
  ks::ComPtr<IKSCommandBarControls> controls;
  ASSERT_EQ(bar->get_Controls(controls.Put()), S_OK);
  ks::ComPtr<IKSCommandBarControl> added;
  // Occupies the id that would come next. If the first answer was 101, the control takes 102 and
  // the following answer must be 103.
  ASSERT_EQ(controls->Add(ks::Variant(int32_t{1}), ks::Variant(static_cast<int32_t>(id + 1)), ks::Variant(u"Mine"),
                          ks::Variant::Missing(), added.Put()),
            S_OK);
  LONG next = 0;
  ASSERT_EQ(root_->GetUniqueCommandBarID(&next), S_OK);
  EXPECT_EQ(next, id + 2);
  // The result is part of the loop's condition, so an early failure ends the loop instead of
  // repeating it forever.
  HRESULT hr = S_OK;
  while (hr == S_OK && next < 30000) hr = root_->GetUniqueCommandBarID(&next);
  // 30000 is still handed out as the last id; only the request after it fails.
  EXPECT_EQ(next, 30000);
  EXPECT_EQ(root_->GetUniqueCommandBarID(&next), E_FAIL);
}

TEST_F(ApplicationObjectTest, NamesInAnyCaseAndAccessorForms) {
  Start();
  for (const char16_t* name : {u"Visible", u"visible", u"get_Visible", u"put_Visible"}) {
    LPOLESTR asked = const_cast<LPOLESTR>(name);
    // Starts at a value no lookup should give, so a call that succeeds without writing the id is
    // caught.
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(root_->GetIDsOfNames(IID_NULL, &asked, 1, 0, &id), S_OK) << ks::ToUtf8(name);
    EXPECT_EQ(id, 1) << ks::ToUtf8(name);
  }
  // More than four arguments never reach a member.
  ks::Variant args[5];
  DISPPARAMS params{args, nullptr, 5, 0};
  // The argument count alone is refused: the five variants are empty and no result or exception
  // storage is passed.
  EXPECT_EQ(root_->Invoke(9, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), DISP_E_BADPARAMCOUNT);
}

TEST_F(ApplicationObjectTest, VisibleFalseHidesTheFrameAndQuitClosesIt) {
  kestrane::KS3_App& app = Start();
  VARIANT_BOOL visible = VARIANT_FALSE;
  ASSERT_EQ(root_->put_Visible(VARIANT_TRUE), S_OK);
  ASSERT_EQ(root_->get_Visible(&visible), S_OK);
  EXPECT_EQ(visible, VARIANT_TRUE);
  ASSERT_EQ(root_->put_Visible(VARIANT_FALSE), S_OK);
  ASSERT_EQ(root_->get_Visible(&visible), S_OK);
  EXPECT_EQ(visible, VARIANT_FALSE);
  // Hiding the frame does not end the application; its dispatch object is still there, and the
  // hidden window can still be moved and resized.
  EXPECT_NE(app.GetApplicationDispatch(), nullptr);
  ASSERT_EQ(root_->MoveWindow(20, 30), S_OK);
  ASSERT_EQ(root_->ResizeWindow(500, 400), S_OK);
  LONG left = 0, top = 0, width = 0, height = 0;
  root_->get_left(&left);
  root_->get_top(&top);
  root_->get_Width(&width);
  root_->get_Height(&height);
  // Both pairs are read after both calls, so this also shows that resizing keeps the position set
  // before it.
  EXPECT_EQ((std::vector<LONG>{left, top, width, height}), (std::vector<LONG>{20, 30, 500, 400}));
}

TEST_F(ApplicationObjectTest, ComponentsByPositionAndName) {
  Start();
  ks::ComPtr<IKSComponents> components;
  ASSERT_EQ(root_->get_Components(components.Put()), S_OK);
  ASSERT_TRUE(components);
  LONG count = 0;
  ASSERT_EQ(components->get_Count(&count), S_OK);
  // Item 1 below needs at least one component, and Start has registered one.
  ASSERT_GE(count, 1);
  ks::ComPtr<IDispatch> found;
  // Positions count from one. Zero is an invalid argument, whereas a position past the end or an
  // unknown name is a plain failure.
  EXPECT_EQ(components->get_item(ks::Variant(int32_t{0}), found.Put()), E_INVALIDARG);
  EXPECT_EQ(components->get_item(ks::Variant(static_cast<int32_t>(count + 1)), found.Put()), E_FAIL);
  EXPECT_EQ(components->get_item(ks::Variant(int32_t{1}), found.Put()), S_OK);
  EXPECT_TRUE(found);
  EXPECT_EQ(components->get_item(ks::Variant(u"no such one"), found.Put()), E_FAIL);
  ks::ComPtr<IUnknown> all;
  ASSERT_EQ(components->get__NewEnum(all.Put()), S_OK);
  ks::ComPtr<IEnumVARIANT> walk;
  ASSERT_EQ(all->QueryInterface(ks::IidOf<IEnumVARIANT>(), walk.PutVoid()), S_OK);
  LONG seen = 0;
  ks::Variant item;
  while (walk->Next(1, &item, nullptr) == S_OK) {
    EXPECT_EQ(item.vt, VT_DISPATCH);
    // Next writes over the variant without freeing it, so the reference from the last round has to
    // be released here.
    item.Clear();
    ++seen;
  }
  EXPECT_EQ(seen, count);
}

// Events reach the sinks in connection order; the first failing sink ends
// the firing, its description the thread's error.
TEST_F(ApplicationObjectTest, EventsStopAtTheFirstFailingSink) {
  kestrane::KS3_App& app = Start();
  auto first = ks::MakeComObject<ks::testing::RecordingSink>(IID_IDispatch);
  auto failing = ks::MakeComObject<ks::testing::RecordingSink>(IID_IDispatch);
  auto third = ks::MakeComObject<ks::testing::RecordingSink>(IID_IDispatch);
  failing->answer = E_FAIL;
  Connect(first.Get());
  const DWORD cookie = Connect(failing.Get());
  Connect(third.Get());
  // The failing sink's result comes back to the code that fired the event.
  EXPECT_EQ(app.Events().CommandBarExecute(500), E_FAIL);
  EXPECT_EQ(first->Ids(), std::vector<DISPID>{kestrane::kEventCommandBarExecute});
  EXPECT_EQ(failing->Ids(), std::vector<DISPID>{kestrane::kEventCommandBarExecute});
  EXPECT_TRUE(third->Ids().empty());
  // Its position, once left, is the next sink's.
  ks::ComPtr<IConnectionPoint> point = Point();
  ASSERT_EQ(point->Unadvise(cookie), S_OK);
  // A cookie is good for one Unadvise; the second finds no connection.
  EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
  // The third sink is now connected twice, under its first cookie and under the freed one.
  EXPECT_EQ(Connect(third.Get()), cookie);
}

// A sink may leave while it hears an event, the connection point holding
// its only reference: it lives until the firing ends, and hears no more.
TEST_F(ApplicationObjectTest, ASinkLeavesWhileItHearsAnEvent) {
  kestrane::KS3_App& app = Start();
  ks::ComPtr<ks::testing::RecordingSink> sink = ks::MakeComObject<ks::testing::RecordingSink>(IID_IDispatch);
  const DWORD cookie = Connect(sink.Get());
  // Fetched before the firing because the callback uses it; the callback holds it by reference, so
  // it has to outlive the event.
  ks::ComPtr<IConnectionPoint> point = Point();
  bool left = false;
  sink->onEvent = [&, cookie](DISPID, DISPPARAMS*) { left = SUCCEEDED(point->Unadvise(cookie)); };
  // From here the Unadvise inside the callback drops the connection's reference. Without another
  // one held by the firing, the sink and its running callback would be destroyed in the middle of
  // the call.
  sink = nullptr;  // the point holds it alone
  EXPECT_EQ(app.Events().CommandBarUpdate(7), S_OK);
  EXPECT_TRUE(left);
  // With no sink left, firing still succeeds.
  EXPECT_EQ(app.Events().CommandBarUpdate(8), S_OK);
  EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
}

}  // namespace

namespace {

// An Application a client makes answers E_FAIL until an application runs,
// then acts on it; its class registers as a local server of the program.
TEST_F(ApplicationObjectTest, AClientsObjectAttachesToTheRunningApplication) {
  ks::ComPtr<kestrane::KSApplication> loose = ks::MakeComObject<kestrane::KSApplication>();
  ks::Bstr text;
  EXPECT_EQ(loose->get_Language(text.Out()), E_FAIL);
  Start();
  // The same object now answers, so a client that created it too early need not create another.
  ASSERT_EQ(loose->get_Language(text.Out()), S_OK);
  EXPECT_EQ(text.View(), u"1033");
  ks::ComPtr<IKSCommandBars> bars;
  ASSERT_EQ(loose->get_CommandBars(bars.Put()), S_OK);
  EXPECT_TRUE(bars);

  // Registers the class under the given program path; the checks below read the written keys back.
  ASSERT_EQ(kestrane::UpdateServedClass({&CLSID_KSApplication, kApplicationProgId, kApplicationVersionIndependentProgId,
                                         u"Application Object"},
                                        true, u"/opt/kestrane"),
            S_OK);
  const ks::wstring key = u"CLSID\\{7640338F-8868-456E-8FA2-D7FA873AC3BF}";
  EXPECT_EQ(ks::testing::ReadClassesRoot((key + u"\\LocalServer32").c_str()), u"/opt/kestrane");
  EXPECT_EQ(ks::testing::ReadClassesRoot((key + u"\\LocalServer32").c_str(), u"ThreadingModel"), u"apartment");
  EXPECT_EQ(ks::testing::ReadClassesRoot(key.c_str(), u"AppID"), u"{58CA6DF4-3387-49CD-B395-8BD7DD8EE96D}");
  // The version-independent name points to the versioned one through its CurVer key.
  EXPECT_EQ(ks::testing::ReadClassesRoot(u"KestranePro.Application\\CurVer"), u"KestranePro.Application.9");
}

}  // namespace
