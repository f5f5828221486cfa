// What the 2D viewer component's tests stand on: COM, a copy of the build's
// registry (where the 2D control is registered), the component's English
// texts from the build, a test owner standing for the component, and the
// real 2D control hosted in an "AtlAxWin71" window as the component hosts
// it, pumped until it is ready.
#pragma once

#include <gtest/gtest.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "components/host/component_host.h"
#include "components/viewer2d/src/ks_2dviewer_owner.h"
#include "platform/com/apartment.h"
#include "platform/com/ax_host_window.h"
#include "platform/com/comobject.h"
#include "platform/com/connectionpoint.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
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
#include "viewer2d/iplv_drawing.h"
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

// Hears the control's Pick events (and nothing else) for a test.
class PickSink final : public ks::ComObject<PickSink, IDispatch> {
 public:
  std::function<void()> picked = [] {};
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (riid == ks::IidOf<_IPloverEvents>()) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    return ks::ComObject<PickSink, IDispatch>::QueryInterface(riid, ppv);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    if (id == kPickEvent) picked();
    return S_OK;
  }
  static constexpr DISPID kPickEvent = 25;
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
    if (point) point->Unadvise(cookie);
    point.Reset();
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
  // A page in millimetres showing one drawing of a 400 by 400 white picture
  // (141 mm a side) at (20, 20), fitted into the window; the drawing.
  ks::ComPtr<IPlvDrawing> ShowDrawing() {
    control->SetUnit(1);
    ks::ComPtr<IPlvDocPage> page;
    EXPECT_EQ(control->CreatePage(page.Put()), S_OK);
    ks::ComPtr<IPlvDocPages> pages;
    control->get_Pages(pages.Put());
    VARIANT v{};
    v.vt = VT_DISPATCH;
    v.pdispVal = page.Get();
    EXPECT_EQ(pages->Add(v), S_OK);
    EXPECT_EQ(control->DisplayPageNumber(1), S_OK);
    ks::ComPtr<IKS_PaperSpace> sheet;
    EXPECT_EQ(control->CreateDrawing(sheet.Put()), S_OK);
    ks::ComPtr<IPlvDrawing> drawing;
    sheet->QueryInterface(ks::IidOf<IPlvDrawing>(), drawing.PutVoid());
    WritePicture(scratch.File("white.bmp"), 400, 400);  // 141 mm at 72 dpi
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(drawing->LoadImageW(ks::Bstr(scratch.Wide("white.bmp").c_str()), &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    ks::ComPtr<IPlvDrawings> drawings;
    page->get_Drawings(drawings.Put());
    v.pdispVal = sheet.Get();
    EXPECT_EQ(drawings->Add(v), S_OK);
    drawing->MoveTo(20, 20);
    control->ZoomFitPage();
    component_host::ComponentHost::RunFor(100);
    return drawing;
  }
  // A 24-bit white picture with a black frame.
  static void WritePicture(const std::string& path, int width, int height) {
    const uint32_t row = static_cast<uint32_t>((width * 3 + 3) & ~3), size = row * height;
    std::string out = "BM";
    auto put = [&](uint32_t value, int bytes) {
      for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
    };
    put(54 + size, 4), put(0, 4), put(54, 4), put(40, 4), put(width, 4), put(height, 4), put(1, 2), put(24, 2);
    put(0, 4), put(size, 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool frame = x == 0 || y == 0 || x == width - 1 || y == height - 1;
        for (int c = 0; c < 3; ++c) out.push_back(frame ? 0 : static_cast<char>(0xFF));
      }
      out.append(row - width * 3, '\0');
    }
    std::ofstream(path, std::ios::binary) << out;
  }
  HWND ControlWindow() const {
    ks::ComPtr<IPloverPrivate> p;
    HWND window = nullptr;
    if (SUCCEEDED(control->QueryInterface(ks::IidOf<IPloverPrivate>(), p.PutVoid()))) p->GetWinHandle(&window);
    return window;
  }
  // The control window's pixel of a page point (millimetres), by the
  // control's own mapping of window pixels to the page.
  POINT WindowOf(float x, float y) const {
    ks::ComPtr<IPloverPrivate> p;
    control->QueryInterface(ks::IidOf<IPloverPrivate>(), p.PutVoid());
    float x0, y0, x1, y1, x2, y2;
    p->ScreenToPaper(0, 0, &x0, &y0);
    p->ScreenToPaper(1000, 0, &x1, &y1);
    p->ScreenToPaper(0, 1000, &x2, &y2);
    // Solve page = origin + sx * ax + sy * ay for the window point.
    const double ax = (x1 - x0) / 1000, ay = (y1 - y0) / 1000, bx = (x2 - x0) / 1000, by = (y2 - y0) / 1000;
    const double det = ax * by - bx * ay, dx = x - x0, dy = y - y0;
    return {static_cast<LONG>(std::lround((dx * by - bx * dy) / det)),
            static_cast<LONG>(std::lround((ax * dy - dx * ay) / det))};
  }
  // A left click on the control window at a page point.
  void ClickAt(float x, float y) {
    const POINT at = WindowOf(x, y);
    HWND window = ControlWindow();
    ks::ui::PostMouse(window, WM_MOUSEMOVE, at.x, at.y);
    ks::ui::PostMouse(window, WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
    ks::ui::PostMouse(window, WM_LBUTTONUP, at.x, at.y);
    component_host::ComponentHost::RunFor(600);  // never a double click
  }
  // Connects `sink` to the control's events until the test ends.
  void Listen(PickSink* sink) {
    ks::ComPtr<IConnectionPointContainer> points;
    ASSERT_EQ(control->QueryInterface(IID_IConnectionPointContainer, points.PutVoid()), S_OK);
    ASSERT_EQ(points->FindConnectionPoint(ks::IidOf<_IPloverEvents>(), point.Put()), S_OK);
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(sink), &cookie), S_OK);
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
  ks::ComPtr<IConnectionPoint> point;
  DWORD cookie = 0;
};

}  // namespace viewer2d_test
