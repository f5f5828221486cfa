// The 3D control in a headless host for its tests: a popup window with a
// container site, the control made directly and activated in place, a
// late-bound sink recording its events, the message pump and a registry
// copy without one of the servers.
//
//   class MyTest : public OrbisFixture {};
//   TEST_F(MyTest, ...) { Start(u"errorevent:on"); Pump(); ... events.Codes() ... }
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/com/apartment.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/com/server.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/dib_pixels.h"
#include "testing/fresh_registry.h"
#include "testing/scratch_folder.h"
#include "viewer3d/gl/gl_color.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/src/control/orbis.h"

namespace orbis_test {

// What a host connected to _IOrbisEvents heard, in order.
class EventRecorder final : public ks::ComObject<EventRecorder, IDispatch> {
 public:
  struct Event {
    DISPID id;
    std::vector<ks::Variant> args;  // in declaration order
  };
  std::vector<Event> events;

  int Count(DISPID id) const {
    int n = 0;
    for (const Event& e : events) n += e.id == id;
    return n;
  }
  // The codes of the Error events.
  std::vector<LONG> ErrorCodes() const {
    std::vector<LONG> codes;
    for (const Event& e : events)
      if (e.id == kOrbisEventError) codes.push_back(e.args.at(0).lVal);
    return codes;
  }
  std::vector<ks::wstring> Messages() const {
    std::vector<ks::wstring> texts;
    for (const Event& e : events)
      if (e.id == kOrbisEventMessage) texts.emplace_back(ks::BstrView(e.args.at(1).bstrVal));
    return texts;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    Event e{id, {}};
    for (UINT i = params ? params->cArgs : 0; i > 0; --i) e.args.emplace_back(params->rgvarg[i - 1]);
    events.push_back(std::move(e));
    return S_OK;
  }
  HRESULT QueryOtherInterface(REFIID riid, void** ppv) {
    if (riid != ks::IidOf<_IOrbisEvents>()) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
};

// Counts the control's data changes.
class DataChanges final : public ks::ComObject<DataChanges, IAdviseSink> {
 public:
  int count = 0;
  void STDMETHODCALLTYPE OnDataChange(FORMATETC*, STGMEDIUM*) override { ++count; }
  void STDMETHODCALLTYPE OnViewChange(DWORD, LONG) override {}
  void STDMETHODCALLTYPE OnRename(IMoniker*) override {}
  void STDMETHODCALLTYPE OnSave() override {}
  void STDMETHODCALLTYPE OnClose() override {}
};

// A colour as a frame's pixels hold it.
inline Bgr BgrOf(COLORREF c) { return {GetBValue(c), GetGValue(c), GetRValue(c)}; }
inline Bgr BgrOf(const GL_Color& c) {
  return {int(c.Blue() * 255 + 0.5f), int(c.Green() * 255 + 0.5f), int(c.Red() * 255 + 0.5f)};
}

// A copy of the build's registry in which one server is not registered.
class RegistryWithout {
 public:
  explicit RegistryWithout(const char* server) {
    const char* root = std::getenv("KESTRANE_REGISTRY_ROOT");
    if (root) ks::testing::CopyRegistry(root, folder_.File("registry"));
    use_ = std::make_unique<ks::testing::ScopedRegistryRoot>(folder_.File("registry"));
    void* module = dlopen((std::string(KESTRANE_BIN_DIR) + "/" + server).c_str(), RTLD_NOW | RTLD_LOCAL);
    auto unregister = module ? reinterpret_cast<HRESULT (*)()>(dlsym(module, "DllUnregisterServer")) : nullptr;
    unregistered_ = unregister && SUCCEEDED(unregister());
  }
  bool Ready() const { return unregistered_; }

 private:
  ks::testing::ScratchFolder folder_;
  std::unique_ptr<ks::testing::ScopedRegistryRoot> use_;
  bool unregistered_ = false;
};

// A copy of the build's registry without the installed tools (the Skins
// key the sample tool's registration writes), which a test may fill itself.
class RegistryWithoutTools {
 public:
  RegistryWithoutTools() {
    const char* root = std::getenv("KESTRANE_REGISTRY_ROOT");
    if (root) ks::testing::CopyRegistry(root, folder_.File("registry"));
    use_ = std::make_unique<ks::testing::ScopedRegistryRoot>(folder_.File("registry"));
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\Skins");
  }

 private:
  ks::testing::ScratchFolder folder_;
  std::unique_ptr<ks::testing::ScopedRegistryRoot> use_;
};

class OrbisFixture : public ::testing::Test {
 protected:
  static constexpr RECT kPosition{0, 0, 400, 300};

  void SetUp() override {
    static const bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = DefWindowProcW;
      wc.lpszClassName = u"OrbisTestHost";
      return RegisterClassExW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    host_ = CreateWindowExW(0, u"OrbisTestHost", u"host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                            nullptr, nullptr);
  }
  void TearDown() override {
    // What the events carried (a markup that holds its control) goes first.
    events.events.clear();
    for (auto& site : sites_) site->Detach();
    sites_.clear();
    controls_.clear();
    DestroyWindow(host_);
    useClock_.reset();
  }

  // Timers and waits of this test run on a clock it moves.
  ks::TestClock& UseTestClock() {
    useClock_ = std::make_unique<ks::ScopedClock>(clock_);
    return clock_;
  }
  // Moves the test clock and handles what became due.
  void Advance(uint64_t milliseconds) {
    clock_.Advance(milliseconds);
    Pump();
  }

  // A new control, its events recorded, the style put before activation,
  // then activated in place at `position`.
  Orbis* Start(const OLECHAR* style = nullptr, const RECT& position = kPosition) {
    ks::ComPtr<Orbis> control = ks::MakeComObject<Orbis>();
    ks::ComPtr<IConnectionPoint> point;
    control->FindConnectionPoint(ks::IidOf<_IOrbisEvents>(), point.Put());
    DWORD cookie = 0;
    point->Advise(events.Identity(), &cookie);
    if (style) control->put_Style(ks::Bstr(style));
    prepare(*control);
    ks::ComPtr<ks::ControlSite> site = ks::MakeComObject<ks::ControlSite>(host_, position);
    prepareSite(*site);
    site->Attach(control->Identity());
    sites_.push_back(site);
    controls_.push_back(control);
    return control.Get();
  }
  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  void Stop(size_t index) {
    sites_.at(index)->Detach();
  }

  ks::ComInit com_;
  ks::TestClock clock_;
  std::unique_ptr<ks::ScopedClock> useClock_;
  ks::ComPtr<EventRecorder> recorder_ = ks::MakeComObject<EventRecorder>();
  EventRecorder& events = *recorder_;
  // Runs on each new control before its activation.
  std::function<void(Orbis&)> prepare = [](Orbis&) {};
  // Runs on each new control's site before the control is attached.
  std::function<void(ks::ControlSite&)> prepareSite = [](ks::ControlSite&) {};
  // A preparation for tests that read pixels: the user's settings bring
  // a smooth background, a ruler, a grid and the active viewport's frame;
  // these puts, made before the activation, take them away when the
  // control starts.
  static void PlainDisplay(Orbis& control) {
    control.put_ViewportActiveBorder(VARIANT_FALSE);
    control.put_BackgroundSmooth(VARIANT_FALSE);
    control.put_DisplayRuler(VARIANT_FALSE);
    control.put_DisplayGrid(VARIANT_FALSE);
  }
  HWND host_ = nullptr;
  std::vector<ks::ComPtr<ks::ControlSite>> sites_;
  std::vector<ks::ComPtr<Orbis>> controls_;
};

}  // namespace orbis_test
