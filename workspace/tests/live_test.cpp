// The workspace over the real 3D control: a host that makes each viewer as
// the multi-document component does (the control created by its ProgID and
// activated in place in a headless window, its document opened through
// SceneImportFile) opens a QVM file, which the 3D viewer imports itself.
#include <sys/wait.h>

#include <cstdlib>
#include <map>

#include "platform/base/clock.h"
#include "platform/base/wintime.h"
#include "platform/com/connectionpoint.h"
#include "platform/com/control_site.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/fake_unknown.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"
#include "workspace/tests/workspace_fixture.h"

namespace atelier3d_test {
namespace {

// Hears the control say it is ready.
class ReadySink : public ks::testing::FakeUnknown<_IOrbisEvents> {
 public:
  bool ready = false;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    if (id == kOrbisEventControlInitialized) ready = true;
    return S_OK;
  }
};

class LiveHost : public ks::testing::FakeUnknown<IWorksheetComponentMgr> {
 public:
  LiveHost() {
    static const bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = DefWindowProcW;
      wc.lpszClassName = u"Atelier3DLiveHost";
      return RegisterClassExW(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    window_ = CreateWindowExW(0, u"Atelier3DLiveHost", u"host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                              nullptr, nullptr, nullptr);
  }
  ~LiveHost() {
    for (auto& site : sites_) site->Detach();
    controls_.clear();
    DestroyWindow(window_);
  }
  std::vector<std::string> calls;
  LONG lastImport = -100;

  HRESULT STDMETHODCALLTYPE CreateComponent(WorksheetType type, BSTR uid, IDispatch** out) override {
    calls.push_back("Create " + std::to_string(type));
    *out = nullptr;
    CLSID clsid{};
    ks::ComPtr<IOrbis> control;
    HRESULT hr = CLSIDFromProgID(kOrbisProgId, &clsid);
    if (SUCCEEDED(hr)) hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, ks::IidOf<IOrbis>(), control.PutVoid());
    if (FAILED(hr)) return hr;
    ks::ComPtr<IConnectionPointContainer> points;
    ks::ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
    control->QueryInterface(ks::IidOf<IConnectionPointContainer>(), points.PutVoid());
    if (points && SUCCEEDED(points->FindConnectionPoint(ks::IidOf<_IOrbisEvents>(), point.Put())))
      point->Advise(static_cast<_IOrbisEvents*>(&sink_), &cookie);
    ks::ComPtr<ks::ControlSite> site = ks::MakeComObject<ks::ControlSite>(window_, RECT{0, 0, 640, 480});
    sites_.push_back(site);
    hr = site->Attach(control.Get());
    if (FAILED(hr)) return hr;
    const uint64_t deadline = ks::CurrentClock().Ticks() + 10000;
    while (!sink_.ready && ks::CurrentClock().Ticks() < deadline) {
      MSG msg;
      if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&msg);
      } else {
        Sleep(10);
      }
    }
    if (!sink_.ready) return E_FAIL;
    controls_[ks::wstring(ks::BstrView(uid))] = control;
    *out = control.Get();
    (*out)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OpenDocument(BSTR uid, BSTR name, BSTR path) override {
    calls.push_back("OpenDocument " + ks::ToUtf8(ks::BstrView(name)));
    auto found = controls_.find(ks::wstring(ks::BstrView(uid)));
    if (found == controls_.end()) return E_FAIL;
    found->second->SceneImportFile(path, &lastImport);
    return lastImport < 0 ? E_FAIL : S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetComponent(BSTR uid, IDispatch** out) override {
    auto found = controls_.find(ks::wstring(ks::BstrView(uid)));
    *out = found == controls_.end() ? nullptr : found->second.Get();
    if (*out) (*out)->AddRef();
    return *out ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE ActivateComponent(BSTR, BSTR, VARIANT_BOOL* res) override {
    calls.push_back("Activate");
    if (res) *res = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetActiveComponentUID(BSTR*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE GetComponentUIDfromName(BSTR, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ImportDocument(BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UpdateComponent(BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetDocSetting(BSTR, BSTR, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDocSetting(BSTR, BSTR, BSTR*, BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }

 private:
  HWND window_ = nullptr;
  ReadySink sink_;
  std::vector<ks::ComPtr<ks::ControlSite>> sites_;
  std::map<ks::wstring, ks::ComPtr<IOrbis>> controls_;
};

class Atelier3DLive : public WorkspaceTest {
 protected:
  void TearDown() override {
    if (workspace) workspace->SetQuayCallbacks(nullptr, nullptr, nullptr);
    WorkspaceTest::TearDown();
  }
  LiveHost host;
};

TEST_F(Atelier3DLive, QvmIsLeftToThe3DViewer) {
  const std::string model = root.File("model.qvm");
  if (!std::filesystem::exists(KESTRANE_BIN_DIR "/qvm-dump")) GTEST_SKIP() << "qvm-dump is not built";
  ASSERT_EQ(std::system(("'" KESTRANE_BIN_DIR "/qvm-dump' --write '" + model + "' > /dev/null").c_str()), 0);
  workspace->SetQuayCallbacks(&host, nullptr, nullptr);
  ASSERT_TRUE(Open(model, WorkspaceOpenFlagLoadComponents)) << ks::ToUtf8(LastError().title);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"Create 5", "OpenDocument model"}));
  EXPECT_GE(host.lastImport, 0);
  ASSERT_EQ(Count(workspace.Get()), 1);
  auto sheet = Sheet(workspace.Get(), 1);
  EXPECT_EQ(Name(sheet.Get()), u"model");
  EXPECT_EQ(Type(sheet.Get()), WorksheetTypeNative3D);
}

}  // namespace
}  // namespace atelier3d_test
