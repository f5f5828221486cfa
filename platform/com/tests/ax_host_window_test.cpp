// The ActiveX host window: controls made by class id, kit name and ProgID,
// kept at the window's size, let go of with the window.
#include <gtest/gtest.h>

#include "platform/com/ax_host_window.h"
#include "platform/com/classfactory.h"
#include "platform/com/tests/test_gauge.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "testing/fresh_registry.h"

namespace {

// Makes the gauge reachable in three ways: its class object is registered with COM under the class
// id, the kit maps a plain name to that id, and the registry maps a ProgID to it.
class AxHostWindowTest : public ks::testing::FreshRegistryWithCom {
 protected:
  void SetUp() override {
    ASSERT_TRUE(AtlAxWinInit());
    ASSERT_TRUE(AtlAxWinInit());  // once is enough; again does no harm
    ks::ComPtr<IUnknown> factory;
    ASSERT_EQ(ks::ClassFactory<Gauge>::GetClassObject(ks::IidOf<IClassFactory>(), factory.PutVoid()), S_OK);
    // With the class object registered in the process, COM can create the gauge without a server
    // entry in the registry. The cookie is needed to revoke it in TearDown.
    ASSERT_EQ(CoRegisterClassObject(kGaugeClsid, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie_),
              S_OK);
    ks::RegisterControlClassName(u"TestGauge", kGaugeClsid);
    WCHAR clsid[39];
    StringFromGUID2(kGaugeClsid, clsid, 39);
    ks::testing::PutText(HKEY_CLASSES_ROOT, u"Test.Gauge\\CLSID", nullptr, clsid);
    parent_ = CreateWindowExW(0, u"Static", u"", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr, nullptr, nullptr,
                              nullptr);
  }
  void TearDown() override {
    // Destroying the parent takes any host windows left in it along, and with them their controls,
    // before the class object is revoked.
    DestroyWindow(parent_);
    CoRevokeClassObject(cookie_);
  }
  // The window text names the control to create at once; null leaves the host empty for a later
  // CreateControl or attach.
  HWND Host(const char16_t* text = nullptr) {
    return CreateWindowExW(0, kAxHostWindowClass, text, WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, parent_,
                           reinterpret_cast<HMENU>(100), nullptr, nullptr);
  }
  static ks::ComPtr<IAxWinHostWindow> HostObject(HWND host) {
    ks::ComPtr<IUnknown> unknown;
    EXPECT_EQ(AtlAxGetHost(host, unknown.Put()), S_OK);
    ks::ComPtr<IAxWinHostWindow> object;
    if (unknown) unknown.As(std::addressof(object));
    return object;
  }
  // The pointer returned is borrowed: both references taken here are released on return, so it
  // stays valid only while the host or the caller holds the control. The downcast relies on the
  // hosted control being a Gauge of this process.
  static Gauge* HostedGauge(HWND host) {
    ks::ComPtr<IUnknown> control;
    if (FAILED(AtlAxGetControl(host, control.Put()))) return nullptr;
    ks::ComPtr<ITestGauge> gauge;
    if (FAILED(control.As(std::addressof(gauge)))) return nullptr;
    return static_cast<Gauge*>(gauge.Get());
  }

  DWORD cookie_ = 0;
  HWND parent_ = nullptr;
};

TEST_F(AxHostWindowTest, ControlComesByClassIdKitNameOrProgId) {
  WCHAR clsid[39];
  StringFromGUID2(kGaugeClsid, clsid, 39);
  const char16_t* names[] = {clsid, u"TestGauge", u"Test.Gauge"};
  for (const char16_t* name : names) {
    HWND host = Host();
    ks::ComPtr<IUnknown> control;
    // IID_NULL with a null sink asks for the control without connecting to its events.
    EXPECT_EQ(HostObject(host)->CreateControlEx(name, host, nullptr, control.Put(), IID_NULL, nullptr), S_OK)
        << ks::ToUtf8(name);
    Gauge* gauge = HostedGauge(host);
    ASSERT_NE(gauge, nullptr) << ks::ToUtf8(name);
    EXPECT_TRUE(gauge->InPlaceActive());
    EXPECT_EQ(GetParent(gauge->ControlWindow()), host);
    DestroyWindow(host);
  }
  HWND host = Host();
  EXPECT_TRUE(FAILED(HostObject(host)->CreateControl(u"No.Such.Control", host, nullptr)));
  EXPECT_EQ(HostObject(host)->CreateControl(nullptr, host, nullptr), E_INVALIDARG);
  ks::ComPtr<IUnknown> none;
  // Neither of the failed creations left anything behind in the host.
  EXPECT_EQ(AtlAxGetControl(host, none.Put()), E_FAIL);
  EXPECT_EQ(AtlAxGetControl(parent_, none.Put()), E_INVALIDARG);  // no host window
  EXPECT_EQ(HostObject(host)->SetExternalDispatch(nullptr), E_NOTIMPL);
}

TEST_F(AxHostWindowTest, ControlFollowsTheWindowAndGoesWithIt) {
  HWND host = Host(u"TestGauge");  // named at creation: made at once
  Gauge* gauge = HostedGauge(host);
  ASSERT_NE(gauge, nullptr);
  // A reference of the test's own keeps the first gauge alive after the host drops it, so its
  // state can be checked once the second is attached.
  ks::ComPtr<ITestGauge> held(gauge);
  RECT placed;
  GetClientRect(gauge->ControlWindow(), &placed);
  EXPECT_EQ(placed.right, 300);
  EXPECT_EQ(placed.bottom, 200);
  // MoveWindow delivers the size change before it returns, so the control already has its new size
  // on the next line. The host has no border, and its client area is the full 420 by 330.
  MoveWindow(host, 10, 10, 420, 330, TRUE);
  GetClientRect(gauge->ControlWindow(), &placed);
  EXPECT_EQ(placed.right, 420);
  EXPECT_EQ(placed.bottom, 330);

  // Attaching another control lets go of the first.
  ks::ComPtr<Gauge> second = ks::MakeComObject<Gauge>();
  ks::ComPtr<IUnknown> container;
  EXPECT_EQ(AtlAxAttachControl(static_cast<ITestGauge*>(second.Get()), host, container.Put()), S_OK);
  EXPECT_NE(container.Get(), nullptr);
  EXPECT_FALSE(gauge->InPlaceActive());
  EXPECT_EQ(HostedGauge(host), second.Get());
  DestroyWindow(host);
  // The local pointer still holds the second gauge, so this shows that the host deactivated it
  // rather than just releasing it.
  EXPECT_FALSE(second->InPlaceActive());
  EXPECT_EQ(second->ControlWindow(), nullptr);
}

}  // namespace
