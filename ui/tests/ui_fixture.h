// What the UI library's tests share: COM for the case, the settings object
// initialised on a host window of the process (as a host does), the
// library's language file from the build tree, a recording host context,
// the popup bars read back as text, and the real 3D control in a window.
//
//   ksui_test::UiTest: a fixture whose SetUp does the above;
//   ksui_test::RecordingContext host;  host.claimed = {359};
//   settings().SetAppContext(&host);   ...   host.popups[0]
//   ksui_test::ControlHost control;  ASSERT_TRUE(control.Start());
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/com/apartment.h"
#include "platform/com/comobject.h"
#include "platform/com/control_site.h"
#include "platform/com/dispatchtable.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/fake_unknown.h"
#include "testing/test_data_dir.h"
#include "ui/iksui_context.h"
#include "ui/kestraneui_ids.h"
#include "ui/src/menus/late_bound.h"
#include "ui/src/settings/ksui_command_window.h"
#include "ui/src/settings/ksui_settings.h"
#include "utility/vel_resource_dll.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"

namespace ksui_test {

inline HWND NewTestWindow(const WCHAR* title) {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"KsuiTestHost";
    return RegisterClassExW(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowExW(0, u"KsuiTestHost", title, WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr, nullptr,
                         nullptr);
}

// The host window of the process, kept for its life.
inline HWND ProcessHostWindow() {
  static const HWND window = NewTestWindow(u"host");
  return window;
}

inline void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// The library's own language file of the build tree.
inline HMODULE LibraryTexts() {
  static const HMODULE module = [] {
    VelSetResourceFolder(ks::ToUtf16(KESTRANE_BIN_DIR).c_str());
    HMODULE loaded = VelLoadResourceDll(1033, kKestraneUIResourceFile);
    VelSetResourceFolder(nullptr);
    return loaded;
  }();
  return module;
}

// A language file of the tests' data, tests/data/1033/<name>.ksres.
inline HMODULE TestTexts(const WCHAR* name) {
  VelSetResourceFolder(ks::ToUtf16(KESTRANE_TEST_DATA_DIR).c_str());
  HMODULE loaded = VelLoadResourceDll(1033, name);
  VelSetResourceFolder(nullptr);
  return loaded;
}

// The popup's controls, one a line: two blanks a depth, then
// "ID<TAB>STATE<TAB>CAPTION" (STATE enabled|disabled, then ,checked
// ,default ,group), a popup as "popup<TAB>STATE<TAB>CAPTION".
inline void DescribeControls(IDispatch* controls, int depth, std::string& out) {
  const LONG count = ksui::GetLong(controls, 1);
  for (LONG i = 1; i <= count; ++i) {
    ks::ComPtr<IDispatch> control = ksui::GetObject(controls, 0, {ks::Variant(i)});
    const auto flag = [&](DISPID id) { return ksui::Invoke(control.Get(), id, DISPATCH_PROPERTYGET).boolVal != 0; };
    std::string state = flag(13) ? "enabled" : "disabled";
    if (flag(14)) state += ",checked";
    if (flag(17)) state += ",default";
    if (flag(3)) state += ",group";
    const ks::Variant caption = ksui::Invoke(control.Get(), 4, DISPATCH_PROPERTYGET);
    const std::string text = ks::ToUtf8(ks::BstrView(caption.bstrVal));
    const bool popup = ksui::GetLong(control.Get(), 11) == 2;
    out += std::string(2 * depth, ' ') + (popup ? std::string("popup") : std::to_string(ksui::GetLong(control.Get(), 6))) +
           "\t" + state + "\t" + text + "\n";
    if (popup) {
      ks::ComPtr<IDispatch> bar = ksui::GetObject(control.Get(), 50);
      DescribeControls(ksui::GetObject(bar.Get(), 2).Get(), depth + 1, out);
    }
  }
}

// A host's UI context: claims the ids it is given, records every command
// offered and every popup (as DescribeControls writes it), and may hold a
// resource module of its own or answer `answer` instead of VARIANT_TRUE.
// The settings object lives as long as the process: a context that goes
// while the settings still hold it takes itself out of them first, or the
// settings would release it after its end.
class RecordingContext : public ks::testing::FakeUnknown<ks::testing::NoDispatch<IKSUIContext>> {
 public:
  RecordingContext() = default;
  RecordingContext(const RecordingContext&) = delete;
  RecordingContext& operator=(const RecordingContext&) = delete;
  ~RecordingContext();
  HRESULT STDMETHODCALLTYPE get_ResourceInstance(LONGLONG* module) override {
    *module = static_cast<LONGLONG>(reinterpret_cast<intptr_t>(resources));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetReader(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ExecuteCommand(LONG id, VARIANT_BOOL* handled) override {
    offered.push_back(id);
    if (claimed.count(id)) *handled = answer;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PreTrackMenu(IDispatch* popup) override {
    std::string text;
    DescribeControls(ksui::GetObject(popup, 2).Get(), 0, text);
    popups.push_back(text);
    return S_OK;
  }

  HMODULE resources = nullptr;
  std::set<LONG> claimed;
  VARIANT_BOOL answer = VARIANT_TRUE;
  std::vector<LONG> offered;
  std::vector<std::string> popups;
};

// An object that is no host context, for SetAppContext.
class NotAContext : public ks::testing::FakeUnknown<ks::testing::NoDispatch<IKsuiSettings>> {
  HRESULT STDMETHODCALLTYPE Initialize(LONGLONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetApplicationKey(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetAppContext(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Level(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Level(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_UserName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_UserName(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Style(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_RunningMode(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_RunningMode(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetApplicationDetails(int, int, int) override { return E_NOTIMPL; }
};

inline RecordingContext::~RecordingContext() {
  ksui::KsuiSettings& settings = ksui::KsuiSettings::GetInstance();
  if (settings.GetAppContext() != this) return;
  NotAContext none;  // no host context: the settings let theirs go
  settings.SetAppContext(&none);
}

// The settings object as a host leaves it: initialised on the process's
// host window, level 2, no host context, the library's texts. Each case
// puts back the level, the context and the resource module.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(ProcessHostWindow(), nullptr);
    ASSERT_NE(LibraryTexts(), nullptr) << "no KestraneUIRes.ksres in " << KESTRANE_BIN_DIR << "/1033";
    if (!ksui::KsuiCommandWindow::Instance().Exists()) {
      ASSERT_EQ(settings().Initialize(static_cast<LONGLONG>(reinterpret_cast<intptr_t>(ProcessHostWindow()))), S_OK);
    }
    ksui::SetUiResourceModule(LibraryTexts(), 1033);
    settings().put_Level(2);
  }
  void TearDown() override {
    settings().SetAppContext(&noContext_);
    ksui::SetUiResourceModule(LibraryTexts(), 1033);
    settings().put_Level(2);
  }
  static ksui::KsuiSettings& settings() { return ksui::KsuiSettings::GetInstance(); }

 private:
  ks::ComInit com_;
  NotAContext noContext_;
};

// The real 3D control, in place in a window of its own.
class ControlHost {
 public:
  ControlHost() = default;
  ControlHost(const ControlHost&) = delete;
  ControlHost& operator=(const ControlHost&) = delete;
  ~ControlHost() {
    if (site_) site_->Detach();
    control.Reset();
    if (window_) DestroyWindow(window_);
  }
  bool Start() {
    window_ = NewTestWindow(u"control");
    if (!window_ ||
        FAILED(CoCreateInstance(CLSID_Orbis, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IOrbis>(), control.PutVoid())))
      return false;
    site_ = ks::MakeComObject<ks::ControlSite>(window_, RECT{0, 0, 320, 240});
    site_->Attach(control.Get());
    Pump();
    return true;
  }
  HWND Window() const { return window_; }

  ks::ComPtr<IOrbis> control;

 private:
  HWND window_ = nullptr;
  ks::ComPtr<ks::ControlSite> site_;
};

}  // namespace ksui_test
