// The control: its life headless, the page set-up before and after its
// window, persistence in order, events, and the module's bookkeeping.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/lasterror.h"
#include "platform/base/resources.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/com/dispatchtable.h"
#include "platform/com/module.h"
#include "platform/com/storage.h"
#include "platform/ui/cursor_icon.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/fresh_registry.h"
#include "viewer2d/iplover.h"
#include "viewer2d/src/control/plover.h"
#include "viewer2d/src/control/plover_module.h"
#include "viewer2d/tests/plover_event_sink.h"

namespace {

// A sink that records the events it hears and can be made to fail.
class PloverTestSink final : public plover_test::PloverEventSink<PloverTestSink> {
 public:
  // The log is borrowed and must outlive the sink. Several sinks can share one log, which then
  // shows the order in which they were called.
  PloverTestSink(std::vector<std::string>* log, std::string name, HRESULT answer = S_OK)
      : log_(log), name_(std::move(name)), answer_(answer) {}
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    std::string entry = name_ + ":" + std::to_string(id);
    // Only a single VT_I4 argument is written out: event 10 with the value 3 gives "a:10(3)", and
    // any other argument list gives just "a:10".
    if (params->cArgs == 1 && params->rgvarg[0].vt == VT_I4) {
      entry.append(1, '(').append(std::to_string(params->rgvarg[0].lVal)).append(1, ')');
    }
    // Recorded before the answer is returned, so a sink that fails still shows up in the log.
    log_->push_back(entry);
    return answer_;
  }

 private:
  std::vector<std::string>* log_;
  std::string name_;
  HRESULT answer_;
};

// A container's property bag, keeping the order of the writes.
class PloverTestBag final : public ks::ComObject<PloverTestBag, IPropertyBag> {
 public:
  // Hands out a copy in the type that was stored and ignores the type the caller asks for, so a
  // text value reaches the control as text. An unknown name fails.
  HRESULT STDMETHODCALLTYPE Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override {
    auto it = values.find(std::u16string(name));
    if (it == values.end()) return E_INVALIDARG;
    return VariantCopy(value, &it->second);
  }
  // A name written twice would appear twice in order, while values keeps only the last value.
  HRESULT STDMETHODCALLTYPE Write(LPCOLESTR name, VARIANT* value) override {
    order.emplace_back(name);
    values[std::u16string(name)] = ks::Variant(*value);
    return S_OK;
  }
  std::vector<std::u16string> order;
  std::map<std::u16string, ks::Variant> values;
};

// Offers a host window, a site on demand and a shared log. The tests make their own controls,
// because several of them need one that never gets a window, or two at once.
class PloverControl : public ks::testing::FreshRegistryWithCom {
 protected:
  // Runs once for the whole suite, since a window class can be registered only once under a name.
  static void SetUpTestSuite() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"PloverHost";
    RegisterClassExW(&wc);
  }
  void SetUp() override {
    host_ = CreateWindowExW(0, u"PloverHost", u"host", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(host_, nullptr);
  }
  // site_ is null when the test never sited a control or has already detached it. The detaching
  // comes before the host window goes.
  void TearDown() override {
    if (site_) site_->Detach();
    DestroyWindow(host_);
  }
  // Sites the control in a 640 x 480 pane.
  void Site(plover::CPlover* control) {
    site_ = ks::MakeComObject<ks::ControlSite>(host_, RECT{0, 0, 640, 480});
    ASSERT_EQ(site_->Attach(static_cast<IPlover*>(control)), S_OK);
  }
  // Advise asks the sink for the events interface, which the sink's base class answers. Callers
  // that ignore the cookie leave the sink connected for the rest of the control's life.
  DWORD Connect(plover::CPlover* control, IUnknown* sink) {
    ks::ComPtr<IConnectionPoint> point;
    EXPECT_EQ(control->FindConnectionPoint(ks::IidOf<_IPloverEvents>(), point.Put()), S_OK);
    DWORD cookie = 0;
    EXPECT_EQ(point->Advise(sink, &cookie), S_OK);
    return cookie;
  }

  HWND host_ = nullptr;
  ks::ComPtr<ks::ControlSite> site_;
  std::vector<std::string> log_;
};

TEST_F(PloverControl, UnsitedControlHasNoWindowFiresNothingAndAnswersPending) {
  auto control = ks::MakeComObject<plover::CPlover>();
  auto sink = ks::MakeComObject<PloverTestSink>(&log_, "a");
  Connect(control.Get(), static_cast<IDispatch*>(sink.Get()));
  EXPECT_EQ(control->ControlWindow(), nullptr);
  EXPECT_FALSE(control->DeferredLoadTimerStarted());
  EXPECT_FALSE(control->Ready());

  // The variables start with values other than the expected ones, so each check also proves that
  // the getter wrote its result.
  float width = -1;
  LONG dpi = 0, page = 0;
  EXPECT_EQ(control->put_PageWidth(100), S_OK);  // stored for later
  EXPECT_EQ(control->get_PageWidth(&width), S_OK);
  EXPECT_EQ(width, 0.0f);
  EXPECT_EQ(control->get_PageDpi(&dpi), S_OK);
  EXPECT_EQ(dpi, -1);
  // 0x8000000A is E_PENDING, the answer of members that need a ready control.
  EXPECT_EQ(control->GetCurrentPageNumber(&page), static_cast<HRESULT>(0x8000000A));
  EXPECT_EQ(page, -1);
  EXPECT_EQ(control->SetUnit(1), static_cast<HRESULT>(0x8000000A));
  EXPECT_TRUE(log_.empty());
}

TEST_F(PloverControl, SitingCreatesTheWindowSetsReadyAndFiresControlInitializedOnce) {
  auto control = ks::MakeComObject<plover::CPlover>();
  auto sink = ks::MakeComObject<PloverTestSink>(&log_, "a");
  // The sink has to be connected before the siting, because event 1 is fired during it.
  Connect(control.Get(), static_cast<IDispatch*>(sink.Get()));
  control->put_PageWidth(10);  // 10 inches: the options' environment unit
  Site(control.Get());
  ASSERT_NE(control->ControlWindow(), nullptr);
  EXPECT_TRUE(control->Ready());
  EXPECT_TRUE(control->DeferredLoadTimerStarted());
  EXPECT_EQ(log_, (std::vector<std::string>{"a:1"}));
  float width = 0;
  control->get_PageWidth(&width);
  EXPECT_FLOAT_EQ(width, 10.0f);
  // The camera centres the page with a margin: 1.2 times the page fits the window.
  const plover::PlvCamera& camera = control->Camera();
  // Ten inches are 254 mm, and half of that is 127.
  EXPECT_FLOAT_EQ(camera.GetPosition().X, 127.0f);
  // The pane is 480 pixels high, so the scale is 480 / (1.2 * 254) = 480 / 304.8, about 1.575
  // pixels per millimetre.
  EXPECT_NEAR(camera.Dpm(), 480.0f / (1.2f * 254.0f), 1e-4);
  HWND window = nullptr;
  control->GetWinHandle(&window);
  EXPECT_EQ(window, control->ControlWindow());
  site_->Detach();  // deactivation destroys the window
  // Keeps TearDown from detaching the site a second time.
  site_ = nullptr;
  EXPECT_EQ(log_, (std::vector<std::string>{"a:1", "a:2"}));
}

TEST_F(PloverControl, TwoControlsStartGdiplusOnceAndCountForUnloading) {
  auto first = ks::MakeComObject<plover::CPlover>();
  auto second = ks::MakeComObject<plover::CPlover>();
  EXPECT_EQ(plover::GdiplusStartsByModule(), 1);
  // S_FALSE means that the module must stay loaded while controls are alive.
  EXPECT_EQ(ks::ComModule::Instance().CanUnloadNow(), S_FALSE);
  EXPECT_EQ(plover::FindLiveControl(first.Get()), first.Get());
  // Kept only as an address to look up. After the next line the control is gone, and the pointer
  // must not be dereferenced.
  plover::CPlover* gone = second.Get();
  second = nullptr;
  EXPECT_EQ(plover::FindLiveControl(gone), nullptr);
  // An address that was never a control is simply not found, so a caller may ask about any
  // pointer.
  EXPECT_EQ(plover::FindLiveControl(&log_), nullptr);
}

// Controls on the threads of two windows enter and leave the one table at
// the same time, and each finds exactly the controls that are live.
TEST_F(PloverControl, ControlsOfSeveralThreadsShareTheLiveTable) {
  auto kept = ks::MakeComObject<plover::CPlover>();
  constexpr int kThreads = 4, kRounds = 2000;
  // The table is given plain addresses here, with no control behind them, so it must not
  // dereference what it holds. Each thread has four addresses of its own, so no thread can disturb
  // another's answer.
  char stand_ins[kThreads][4] = {};
  int misses[kThreads] = {};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int k = 0; k < kRounds; ++k) {
        // Cycles through the four addresses, so each one enters and leaves the table 500 times in
        // the 2000 rounds.
        auto* control = reinterpret_cast<plover::CPlover*>(&stand_ins[t][k % 4]);
        plover::AddLiveControl(control);
        // Adds 1 when the lookup fails. Each thread writes only its own counter, and the counters
        // are read after the joins, so they need no lock.
        misses[t] += plover::FindLiveControl(control) != control;
        plover::RemoveLiveControl(control);
        misses[t] += plover::FindLiveControl(control) != nullptr;
      }
    });
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(misses[t], 0) << t;
  // The real control must still be found after 8000 additions and removals around it.
  EXPECT_EQ(plover::FindLiveControl(kept.Get()), kept.Get());
}

TEST_F(PloverControl, PropertyPutsKeepTheirRules) {
  auto control = ks::MakeComObject<plover::CPlover>();
  Site(control.Get());
  LONG value = 0;
  EXPECT_EQ(control->put_BorderWidth(-3), S_OK);
  // A refused value leaves the former one in place, which the getter shows below.
  EXPECT_EQ(control->put_BorderWidth(7), E_INVALIDARG);
  control->get_BorderWidth(&value);
  EXPECT_EQ(value, -3);

  // Connected after the siting, so the log does not begin with event 1.
  auto sink = ks::MakeComObject<PloverTestSink>(&log_, "a");
  Connect(control.Get(), static_cast<IDispatch*>(sink.Get()));
  // An unknown mode is no error: the call succeeds, the mode becomes 0, and the event reports 0
  // and not 7.
  EXPECT_EQ(control->put_SelectionMode(7), S_OK);
  control->get_SelectionMode(&value);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(control->put_SelectionMode(3), S_OK);
  EXPECT_EQ(log_, (std::vector<std::string>{"a:10(0)", "a:10(3)"}));

  VARIANT_BOOL flag = VARIANT_FALSE;
  control->put_SnapToGrid(static_cast<VARIANT_BOOL>(1));  // only -1 is true
  control->get_SnapToGrid(&flag);
  EXPECT_EQ(flag, VARIANT_FALSE);
  // The result tells whether the call changed anything: S_FALSE when it turns the shadows off,
  // S_OK when they were off already.
  EXPECT_EQ(control->ShadowsSet(VARIANT_FALSE), S_FALSE);  // they were on
  EXPECT_EQ(control->ShadowsSet(VARIANT_FALSE), S_OK);

  // Lengths cross in the environment unit and are kept in millimetres.
  EXPECT_EQ(control->SetUnit(12), S_OK);
  // Eleven inches are kept as 11 * 25.4 = 279.4 mm, which is what the getter gives once the unit
  // is the millimetre.
  control->put_PageWidth(11);
  EXPECT_EQ(control->SetUnit(1), S_OK);
  float mm = 0;
  control->get_PageWidth(&mm);
  EXPECT_FLOAT_EQ(mm, 279.4f);
  control->SetUnit(5);  // no such unit: millimetres stay
  ks::Bstr name;
  control->GetUnitName(name.Out());
  EXPECT_EQ(ks::WView(name.Get()), u"Millimeters");
}

TEST_F(PloverControl, PropertyBagRoundTripKeepsTheOrderAndTheValues) {
  // This control is never sited, so saving has to work from the stored values alone.
  auto control = ks::MakeComObject<plover::CPlover>();
  control->put_BorderWidth(2);
  control->put_PageDpi(300);
  control->put_GridX(0.5f);
  control->put_ViewGrid(VARIANT_TRUE);
  control->put_ShowRuler(VARIANT_FALSE);
  control->put_src(ks::Bstr(u"drawing.3D").Get());
  auto bag = ks::MakeComObject<PloverTestBag>();
  ASSERT_EQ(control->Save(static_cast<IPropertyBag*>(bag.Get()), TRUE, TRUE), S_OK);
  // The bag records the names as they are written, so this fails when a property is added, dropped
  // or moved.
  EXPECT_EQ(bag->order, (std::vector<std::u16string>{u"_cx", u"_cy", u"BorderWidth", u"PageWidth", u"PageHeight",
                                                      u"PageDpi", u"GridX", u"GridY", u"SnapToGrid",
                                                      u"SelectionMode", u"ViewGrid", u"LeftBorder", u"RightBorder",
                                                      u"TopBorder", u"BottomBorder", u"src", u"ShowRuler"}));
  EXPECT_EQ(bag->values[u"_cx"].ulVal, 5080u);
  EXPECT_EQ(bag->values[u"PageDpi"].lVal, 300);  // the stored value, though the control is not ready

  auto copy = ks::MakeComObject<plover::CPlover>();
  // The bag returns the text unchanged, so Load has to convert "4" to the number 4 itself.
  bag->values[u"BorderWidth"] = ks::Variant(u"4");  // a container's text parameter
  ASSERT_EQ(copy->Load(static_cast<IPropertyBag*>(bag.Get()), nullptr), S_OK);
  LONG border = 0;
  copy->get_BorderWidth(&border);
  EXPECT_EQ(border, 4);
  // Both flags start as the opposite of what is expected, so a getter that wrote nothing would
  // fail the test.
  VARIANT_BOOL grid = VARIANT_FALSE, ruler = VARIANT_TRUE;
  copy->get_ViewGrid(&grid);
  copy->get_ShowRuler(&ruler);
  EXPECT_EQ(grid, VARIANT_TRUE);
  EXPECT_EQ(ruler, VARIANT_FALSE);
  float step = 0;
  copy->get_GridX(&step);
  EXPECT_FLOAT_EQ(step, 0.5f);
  ks::Bstr src;
  copy->get_src(src.Out());
  EXPECT_EQ(ks::WView(src.Get()), u"drawing.3D");
}

TEST_F(PloverControl, StreamRoundTripAndABrokenStreamChangesNothing) {
  auto control = ks::MakeComObject<plover::CPlover>();
  control->put_TopBorder(2.5f);
  ks::ComPtr<IStream> stream;
  ASSERT_EQ(ks::CreateMemoryStream(stream.Put()), S_OK);
  ASSERT_EQ(control->Save(stream.Get(), TRUE), S_OK);
  // Saving leaves the position at the end of the data, and loading reads from the current
  // position.
  stream->Seek(0, STREAM_SEEK_SET, nullptr);
  auto copy = ks::MakeComObject<plover::CPlover>();
  ASSERT_EQ(copy->Load(stream.Get()), S_OK);
  float border = 0;
  copy->get_TopBorder(&border);
  EXPECT_FLOAT_EQ(border, 2.5f);

  ks::ComPtr<IStream> cut;
  ks::CreateMemoryStream(cut.Put());
  // The stream ends after these ten bytes, so Load runs out of data partway and has to fail.
  const BYTE head[10] = {0xC4, 0x13, 0, 0, 0xC4, 0x13, 0, 0, VT_I4, 0};
  cut->Write(head, sizeof head, nullptr);
  cut->Seek(0, STREAM_SEEK_SET, nullptr);
  auto untouched = ks::MakeComObject<plover::CPlover>();
  EXPECT_TRUE(FAILED(untouched->Load(cut.Get())));
  // border still holds 2.5 from the copy, so the check below also shows that the getter wrote
  // another value.
  untouched->get_TopBorder(&border);
  EXPECT_NE(border, 2.5f);
}

TEST_F(PloverControl, AFailingSinkStopsTheFiring) {
  auto control = ks::MakeComObject<plover::CPlover>();
  auto first = ks::MakeComObject<PloverTestSink>(&log_, "first");
  auto failing = ks::MakeComObject<PloverTestSink>(&log_, "failing", E_FAIL);
  auto last = ks::MakeComObject<PloverTestSink>(&log_, "last");
  Connect(control.Get(), static_cast<IDispatch*>(first.Get()));
  Connect(control.Get(), static_cast<IDispatch*>(failing.Get()));
  Connect(control.Get(), static_cast<IDispatch*>(last.Get()));
  EXPECT_EQ(control->ImportCompleted(nullptr), S_OK);  // the member is not affected
  // The sinks are called in the order they were connected. The failing one is logged because it
  // heard the event, and the last one never hears it.
  EXPECT_EQ(log_, (std::vector<std::string>{"first:7", "failing:7"}));
}

TEST_F(PloverControl, LateBoundCallsReachTheSameMembers) {
  auto control = ks::MakeComObject<plover::CPlover>();
  ks::ComPtr<IDispatch> disp;
  ASSERT_EQ(control->QueryInterface(IID_IDispatch, disp.PutVoid()), S_OK);
  // The lower-case spelling shows that names are found without regard to case. The cast is needed
  // because GetIDsOfNames takes a pointer that is not const.
  LPOLESTR name = const_cast<LPOLESTR>(u"topborder");
  DISPID id = 0;
  ASSERT_EQ(disp->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 111);
  ks::Variant value(3.0f);
  // A property put through IDispatch must name its value argument DISPID_PROPERTYPUT. The two ones
  // in the next line count the arguments and the named arguments.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS put{&value, &named, 1, 1};
  ASSERT_EQ(disp->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
  float border = 0;
  // Read through the direct member, to show that the late-bound put changed the same value.
  control->get_TopBorder(&border);
  EXPECT_FLOAT_EQ(border, 3.0f);
  ks::ComPtr<IUnknown> withSite;
  EXPECT_EQ(control->QueryInterface(ks::IidOf<IObjectWithSite>(), withSite.PutVoid()), S_OK);
  ks::ComPtr<IUnknown> saving;
  EXPECT_EQ(control->QueryInterface(ks::IidOf<IOrvSaving>(), saving.PutVoid()), S_OK);
}

}  // namespace

namespace {

// Needs no host window: a control has its cursors as soon as it is made.
class ModuleResources : public ks::testing::FreshRegistryWithCom {};

TEST_F(ModuleResources, TheControlLoadsItsCursorsFromItsModule) {
  auto control = ks::MakeComObject<plover::CPlover>();
  for (HCURSOR cursor : {control->ToolCursor(), control->IdleCursor()}) {
    const ks::ui::CursorPicture* picture = ks::ui::CursorPictureOf(cursor);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 32);
    EXPECT_EQ(picture->height, 32);
    // The hot spot is the middle of the 32 by 32 picture.
    EXPECT_EQ(picture->hotSpot.x, 16);
    EXPECT_EQ(picture->hotSpot.y, 16);
  }
  // A system cursor has no such picture, so a picture above means that the cursor did not fall
  // back to a stock one.
  EXPECT_EQ(ks::ui::CursorPictureOf(LoadCursorW(nullptr, IDC_ARROW)), nullptr);
  // Finds the module through the address of one of its functions, so the resources are looked up
  // where the control's code lives.
  HMODULE self = ks::ModuleHandleOf(reinterpret_cast<const void*>(&plover::AddLiveControl));
  EXPECT_EQ(FindResourceW(self, MAKEINTRESOURCEW(105), RT_CURSOR), nullptr);
  // The two failures differ: here the module has cursors but none numbered 105, while below it has
  // no icons at all. The error is read right after the call, before another one can replace it.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(FindResourceW(self, MAKEINTRESOURCEW(104), RT_ICON), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
  HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(202), RT_CURSOR);
  ASSERT_NE(found, nullptr);
  const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(self, found)));
  // A PNG starts with a signature of eight bytes, whose second to fourth bytes spell PNG. The size
  // check comes first, so that reading bytes[1] stays within the resource.
  ASSERT_GT(SizeofResource(self, found), 8u);
  EXPECT_EQ(bytes[1], 'P');  // a PNG
}

}  // namespace
