// The module as hosts load it: registered, created by ProgID, sited, and
// unloadable only once its last object is gone.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "platform/com/activation.h"
#include "platform/com/comptr.h"
#include "platform/com/control_site.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/fresh_registry.h"
#include "viewer2d/iplover.h"

namespace {

using PloverEntry = HRESULT (*)();

// Loads the built library at run time and uses it as a COM host does: register, create by ProgID,
// site in a window, release, unload. The entry points are found by name after loading, so
// canUnload_ may be called only while module_ is open. Live references to the control decide what
// it answers.
class PloverModule : public ks::testing::FreshRegistryWithCom {
 protected:
  void SetUp() override {
    module_ = dlopen((std::string(KESTRANE_BIN_DIR) + "/libPlover.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module_, nullptr) << dlerror();
    auto reg = reinterpret_cast<PloverEntry>(dlsym(module_, "DllRegisterServer"));
    canUnload_ = reinterpret_cast<PloverEntry>(dlsym(module_, "DllCanUnloadNow"));
    ASSERT_TRUE(reg && canUnload_);
    ASSERT_EQ(reg(), S_OK);
  }
  void TearDown() override {
    // TearDown also runs after SetUp has failed, when module_ may be null.
    if (module_) dlclose(module_);
  }
  void* module_ = nullptr;
  PloverEntry canUnload_ = nullptr;
};

TEST_F(PloverModule, ALiveControlKeepsTheModuleAndSitingMakesItReady) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"PloverModuleHost";
  RegisterClassExW(&wc);
  HWND host = CreateWindowExW(0, u"PloverModuleHost", u"host", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                              nullptr, nullptr, nullptr);
  ks::ComPtr<IPlover> control;
  ASSERT_EQ(ks::CreateInstance(u"Orvane.Plover", &control), S_OK);
  EXPECT_EQ(canUnload_(), S_FALSE);
  // Starts at -1, so the 0 below shows that the call wrote a value.
  float width = -1;
  control->get_PageWidth(&width);
  EXPECT_EQ(width, 0.0f);  // not ready before its window
  {
    // The site and the private interface live in this block, so their references are gone before
    // the module is asked again.
    auto site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, 640, 480});
    ASSERT_EQ(site->Attach(control.Get()), S_OK);
    control->get_PageWidth(&width);
    // 266.7 mm is 10.5 inches.
    EXPECT_FLOAT_EQ(width, 266.7f / 25.4f);  // the options' unit: inches
    ks::ComPtr<IPloverPrivate> priv = control.As<IPloverPrivate>();
    ASSERT_TRUE(priv);
    HWND window = nullptr;
    priv->GetWinHandle(&window);
    EXPECT_NE(window, nullptr);
    site->Detach();
  }
  // The last reference goes here; while it was held the answer was S_FALSE.
  control = nullptr;
  EXPECT_EQ(canUnload_(), S_OK);
  DestroyWindow(host);
}

}  // namespace
