// The sample tool in the real 3D control, made by its ProgID in a headless
// host: the build registered the tool under the control's Skins key, so
// EnableTool finds it by its key, and its crosshair is drawn at the view's
// centre until it is stopped again.
#include <gtest/gtest.h>

#include "platform/com/activation.h"
#include "platform/com/apartment.h"
#include "platform/com/control_site.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/ui/paint.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/registry/registry.h"
#include "viewer3d/iorbis.h"
#include "viewer3d/orbis3d_ids.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;

class SampleSkin : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = DefWindowProcW;
      wc.lpszClassName = u"SampleSkinHost";
      return RegisterClassExW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    host = CreateWindowExW(0, u"SampleSkinHost", u"host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                           nullptr, nullptr, nullptr);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(kOrbisProgId, &clsid), S_OK);
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOrbis, control.PutVoid()), S_OK);
    // Nothing but the tool over a plain background.
    control->put_BackgroundSmooth(VARIANT_FALSE);
    control->put_RGBBackgroundColor(0x00FFFFFF);
    control->put_DisplayRuler(VARIANT_FALSE);
    control->put_DisplayGrid(VARIANT_FALSE);
    control->put_ViewportActiveBorder(VARIANT_FALSE);
    site = ks::MakeComObject<ks::ControlSite>(host, RECT{0, 0, kWidth, kHeight});
    ASSERT_EQ(site->Attach(control.Get()), S_OK);
    Pump();
  }
  void TearDown() override {
    if (site) site->Detach();
    control.Reset();
    DestroyWindow(host);
  }
  static void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  // How many pixels around the centre of the control's picture are red
  // after a full paint (the crosshair's arms cross there, under the
  // renderer's translucent logo of an empty scene).
  int RedAroundCentre() {
    control->Refresh();
    HDC dc = GetDC(host);
    int red = 0;
    for (int y = kHeight / 2 - 3; y <= kHeight / 2 + 3; ++y)
      for (int x = kWidth / 2 - 3; x <= kWidth / 2 + 3; ++x) {
        const COLORREF c = GetPixel(dc, x, y);
        red += GetRValue(c) > 100 && GetRValue(c) > 2 * GetGValue(c) && GetRValue(c) > 2 * GetBValue(c);
      }
    ReleaseDC(host, dc);
    return red;
  }

  ks::ComInit com;
  HWND host = nullptr;
  ks::ComPtr<IOrbis> control;
  ks::ComPtr<ks::ControlSite> site;
};

TEST_F(SampleSkin, ItsKeyStartsItsCrosshairAndStopsItAgain) {
  WCHAR name[64] = {};
  LONG size = sizeof name;
  ASSERT_EQ(RegQueryValueW(HKEY_LOCAL_MACHINE, u"Software\\Orvane\\Skins\\KSSampleCrosshair", name, &size),
            ERROR_SUCCESS)
      << "the build registers the tool";
  EXPECT_EQ(ks::WView(name), u"Sample Tool");
  EXPECT_EQ(RedAroundCentre(), 0);
  VARIANT_BOOL done = VARIANT_FALSE;
  ASSERT_EQ(control->EnableTool(ks::Bstr(u"T"), VARIANT_TRUE, &done), S_OK);
  ASSERT_EQ(done, VARIANT_TRUE);
  Pump();
  EXPECT_GE(RedAroundCentre(), 7) << "the two arms through the centre";
  ASSERT_EQ(control->EnableTool(ks::Bstr(u"Sample Tool"), VARIANT_FALSE, &done), S_OK);
  EXPECT_EQ(done, VARIANT_TRUE);
  Pump();
  EXPECT_EQ(RedAroundCentre(), 0) << "the tool left its slot";
}

}  // namespace
