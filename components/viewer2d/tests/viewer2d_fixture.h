// What the 2D viewer component's tests stand on: COM, a copy of the build's
// registry (where the 2D control is registered), the component's English
// texts from the build, a test owner standing for the component, and the
// real 2D control hosted in an "AtlAxWin71" window as the component hosts
// it, pumped until it is ready.
#pragma once

#include <gtest/gtest.h>
#include <dlfcn.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "components/host/component_host.h"
#include "components/viewer2d/src/ks_2dviewer_owner.h"
#include "platform/com/apartment.h"
#include "platform/com/ax_host_window.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/fresh_registry.h"
#include "testing/hosted_control.h"
#include "testing/scratch_folder.h"
#include "utility/vel_com_error.h"
#include "utility/vel_error.h"
#include "utility/vel_res_string.h"
#include "utility/vel_resource_dll.h"
#include "viewer2d/iplover.h"
#include "viewer2d/iplv_doc_page.h"
#include "viewer2d/plover_ids.h"

namespace viewer2d_test {

// The component as its parts see it: the errors they report are kept as
// "<message id> <HRESULT or what>".
class TestOwner final : public ks2dviewer::KS_2DViewerOwner {
 public:
  void ReportError(UINT messageId) override {
    std::string what = "unknown";
    try {
      throw;
    } catch (const VelComError& e) {
      what = "hr " + std::to_string(static_cast<unsigned>(e.Error()));
    } catch (const VelError& e) {
      what = ks::ToUtf8(e.GetMessage());
    } catch (...) {
    }
    reports.push_back(std::to_string(messageId) + " " + what);
  }
  HMODULE LanguageModule() const override { return module; }
  ks::wstring PageUnitText(long unit) const override {
    // The unit list's texts: millimetres unless the list knows the unit.
    static const std::pair<long, UINT> kTexts[] = {{1, 327}, {12, 328}, {0, 329}, {2, 330}, {3, 331},
                                                   {4, 332}, {10, 333}, {13, 335}, {11, 334}, {14, 336}};
    UINT id = 327;
    for (const auto& [u, text] : kTexts)
      if (u == unit) id = text;
    return VelResString(module, id).Text();
  }
  IPlover* Plover() const override { return control; }

  HMODULE module = nullptr;
  IPlover* control = nullptr;
  std::vector<std::string> reports;
};

class Viewer2DTest : public ::testing::Test {
 protected:
  Viewer2DTest() {
    // The control's server stays loaded: its window classes outlive a test.
    dlopen((std::string(KESTRANE_BIN_DIR) + "/libPlover.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (const char* build = std::getenv("KESTRANE_REGISTRY_ROOT"))
      ks::testing::CopyRegistry(build, scratch.File("registry"));
    registry.emplace(scratch.File("registry"));
    VelSetResourceFolder(ks::ToUtf16(KESTRANE_BIN_DIR).c_str());
    owner.module = VelLoadResourceDll(1033, u"KS_2DViewerRes.dll");
    VelSetResourceFolder(nullptr);
  }
  ~Viewer2DTest() override {
    control.Reset();
    if (parent) DestroyWindow(parent);
    component_host::ComponentHost::Pump();
  }

  // The 2D control in an "AtlAxWin71" child of a window of its own, ready
  // for its members (its page collection exists); the owner's control.
  void HostControl(int width = 640, int height = 480) {
    AtlAxWinInit();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"Viewer2DTestFrame";
    RegisterClassExW(&wc);
    parent = CreateWindowExW(0, u"Viewer2DTestFrame", u"2D viewer", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                             nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    axHost = ks::testing::HostControl(parent, kPloverProgId, {0, 0, width, height}, ks::IidOf<IPlover>(),
                                      control.PutVoid());
    ASSERT_TRUE(control) << "Orvane.Plover is registered in the build's registry";
    for (int waited = 0; waited < 10000 && !Ready(); waited += 20) component_host::ComponentHost::RunFor(20);
    ASSERT_TRUE(Ready()) << "the control never became ready";
    owner.control = control.Get();
  }
  bool Ready() const {
    ks::ComPtr<IPlvDocPages> pages;
    return SUCCEEDED(control->get_Pages(pages.Put())) && pages;
  }

  ks::testing::ScratchFolder scratch;
  std::optional<ks::testing::ScopedRegistryRoot> registry;
  ks::ComInit com;
  TestOwner owner;
  HWND parent = nullptr;
  HWND axHost = nullptr;
  ks::ComPtr<IPlover> control;
};

}  // namespace viewer2d_test
